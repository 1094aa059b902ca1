/*
 * Builds the six-pane result description from the curves of a finished calculation, which must
 * exist in the state beforehand. The chosen sets decide how many curves four of the panes get; the
 * velocity and field panes show the traced ray regardless. Curves are copied into the panes first,
 * then the frames are computed from them, and block marks and header lines are added last. The
 * pane order is shared with the window code, which treats pane 4 as the XY plane.
 */
#include "tools/utilities/twinsol/TwinsolResultPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physics/Kinematics.h"
#include "physics/NumberText.h"
#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

// Indexed by set number, which is also the index of the set's flag in the state.
constexpr const char* kSetNames[kTwinSets] = {"MatrSigma", "MatrRay", "RayTrace"};
// Indexed by coordinate number: even positions are lengths, odd ones angles.
constexpr const char* kLetters = "XTYPra";

// The result holds at most 255 characters; longer text is cut. Strings must be passed as C
// strings.
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

std::string Trimmed(double value) {
  std::string text = Format("%.2f", value);
  TrimNumberText(text);
  return text;
}

// Shows only the first four rows, each rounded to two decimals at most, so 0.126 appears as 0.13.
std::string FourValues(const BEAM& beam) {
  std::string text;
  for (int k = 0; k < 4; ++k) text += (k ? "," : "") + Trimmed(beam[k][0]);
  return text;
}

std::string SolenoidLine(const char* label, const o_solenoid& s) {
  return Format("%s: L1=%.1fm L2=%.1fm Coil=%.1fm B0=%.3fT Efield=%s", label, s.FirstHalf, s.SecondHalf,
                s.CoilLength, s.BfieldMax, s.electrode.inUse ? "Yes" : "No");
}

// Each block enters both lists, first without bounds and then, from the same mark, with heights in
// millimetres. A Bore of 0.15 m gives -150 to 150.
void AddMarks(TwinsolResultPlot& plot, const G_twinsol& system) {
  const char* names[o_twinsol::kCoils] = {"SOL1", "SOL2", "Defs"};
  const int colours[o_twinsol::kCoils] = {12, 12, 5};
  for (int i = 0; i < o_twinsol::kCoils; ++i) {
    const o_solenoid& s = system.coils[i];
    if (!s.inUse) continue;
    TwinsolPlotMark mark{names[i], s.GetCoilEntranceAfter(true), s.GetCoilExitBefore(true),
                         kTwinsolNoBound, kTwinsolNoBound, colours[i]};
    plot.unboundedMarks.push_back(mark);
    mark.y1 = -1000 * s.Bore;  // [mm]
    mark.y2 = 1000 * s.Bore;
    plot.boundedMarks.push_back(mark);
  }
  if (system.absorberInUse) {
    // The absorber is drawn 0.05 m wide from its position, whatever its thickness. Its height
    // follows the first coil: a Bore of 0.15 m gives -30 to 30 mm.
    TwinsolPlotMark mark{"Degr", system.absorberPosition, system.absorberPosition + 0.05, kTwinsolNoBound,
                         kTwinsolNoBound, 3};
    plot.unboundedMarks.push_back(mark);
    mark.y1 = -200 * system.coils[0].Bore;
    mark.y2 = 200 * system.coils[0].Bore;
    plot.boundedMarks.push_back(mark);
  }
}

// The first solenoid is described even when it is not in use, the others only when they are. The
// third line stays empty without a third solenoid and an absorber, and the separator is added only
// between two texts.
std::array<std::string, 3> HeaderLines(const G_twinsol& system) {
  const Cproj& p = system.projectile;
  std::array<std::string, 3> header;
  header[0] = Format("%s   (E=%.2f MeV/u or Ptrans=%.3f GeV/c)    Emittance:", p.GetName(11).c_str(),
                     p.GetEnergy(), RigidityFromEnergy(p, p.GetEnergy(), 0.0)) +
              FourValues(system.beam) + "    Init.Ray:" + FourValues(system.initialRay);
  header[1] = SolenoidLine("1st SOL", system.coils[0]);
  if (system.coils[1].inUse) header[1] += ";    " + SolenoidLine("2nd SOL", system.coils[1]);
  if (system.coils[2].inUse) header[2] = SolenoidLine("Defoc.Solenoid", system.coils[2]);
  if (system.absorberInUse) {
    if (!header[2].empty()) header[2] += ";    ";
    header[2] += Format("Absorber: %s L=%.1fm ZmQ=%d", system.absorber->GetName(3).c_str(),
                        system.absorberPosition, system.chargeChange);
  }
  return header;
}

// The frame around the pane's curves.
void SetRanges(TwinsolPane& pane) {
  // xMin starts at 0 rather than at a huge value, so the frame always includes the origin. The
  // other limits start beyond any expected value and need at least one curve to become meaningful.
  double xMin = 0, xMax = -1e50, yMin = 1e50, yMax = -1e50;
  for (const auto& curve : pane.curves) {
    xMin = std::min(xMin, curve->GetXLow());
    xMax = std::max(xMax, curve->GetXHigh());
    yMin = std::min(yMin, curve->GetMinValue());
    yMax = std::max(yMax, curve->GetMaxValue());
  }
  // The floor keeps the frame open for a flat curve: all zeros give -3e-7 to 3e-7. Values from -10
  // to 30 give a dy of 40 and a frame from -11.2 to 31.2.
  const double dy = std::max(yMax - yMin, 1e-5);
  pane.xLow = xMin - 0.1;
  pane.xHigh = xMax + 1.0;
  pane.yLow = yMin - 0.03 * dy;
  pane.yHigh = yMax + 0.03 * dy;
}

}  // namespace

// Three coordinates with two chosen sets make 6 curves; the velocity pane stays at 4 for any
// number of sets.
int TwinsolPaneCount(TwinsolPane& pane, int sets) {
  pane.count = pane.baseCount * (pane.timesSets ? sets : 1);
  return pane.count;
}

TwinsolResultPlot BuildTwinsolResultPlot(TwinsolState& state, const G_twinsol& system) {
  TwinsolResultPlot plot;
  std::vector<int> sets;
  for (int set = 0; set < kTwinSets; ++set)
    if (state.setFlags[set] >= 1) sets.push_back(set);
  // Only flags below kTwinSets count as sets. Forcing one here guarantees that every pane gets a
  // curve, which SetRanges relies on.
  if (sets.empty()) {
    state.setFlags[kFlagRayTrace] = 1;
    plot.rayTraceForced = true;
    sets.push_back(kRayTrace);
  }
  const TwinsolCurves& curves = state.curves;
  const int selected = state.selectedCoordinate;
  const bool selectedIsSpatial = selected % 2 == 0;

  struct Layout {
    int baseCount;
    bool timesSets;
    std::array<double, 4> place;
    const char* subtitle;
    const char* xTitle;
    const char* yTitle;
    TwinsolMarkList marks;
  };
  // Bounded marks go only to panes whose vertical axis is in millimetres, as their heights would
  // mean nothing against angles, beta or tesla. The XY pane has none because its horizontal axis
  // is not Z.
  const Layout layouts[6] = {
      {1, true, {0, 1000, 333, 500}, "select:  ", "Z (m)",
       selectedIsSpatial ? "X,Y,R (mm)" : "angle (mrad)", selectedIsSpatial ? kBoundedMarks : kUnboundedMarks},
      {4, false, {0, 500, 333, 0}, "velocity", "Z (m)", "beta", kUnboundedMarks},
      {3, true, {334, 1000, 666, 500}, "spatial", "Z (m)", "X,Y,R (mm)", kBoundedMarks},
      {3, true, {334, 500, 666, 0}, "angular", "Z (m)", "angle (mrad)", kUnboundedMarks},
      {1, true, {667, 1000, 1000, 500}, "XY-plane", "X (mm)", "Y (mm)", kNoMarks},
      {2, false, {667, 500, 1000, 0}, "B-field (@ ray trajectory)", "Z (m)", "B (Tesla)", kUnboundedMarks},
  };
  for (int p = 0; p < 6; ++p) {
    TwinsolPane& pane = plot.panes[p];
    const Layout& l = layouts[p];
    pane.baseCount = l.baseCount;
    pane.timesSets = l.timesSets;
    TwinsolPaneCount(pane, static_cast<int>(sets.size()));
    pane.place = l.place;
    pane.subtitle = l.subtitle;
    pane.xTitle = l.xTitle;
    pane.yTitle = l.yTitle;
    pane.marks = l.marks;
  }
  // Replaces the trailing space of "select:  " with the letter, so coordinate 2 gives "select: Y";
  // the layout text must keep that spare last character.
  plot.panes[0].subtitle.back() = kLetters[selected];

  // Stores copies, so the plot stays valid when the state's curves are recalculated.
  auto add = [](TwinsolPane& pane, const distribution& curve, std::string name) {
    pane.curves.push_back(std::make_unique<distribution>(curve));
    pane.names.push_back(std::move(name));
  };
  const int spatial[3] = {kTwinX, kTwinY, kTwinR}, angular[3] = {kTwinT, kTwinP, kTwinA};
  for (int set : sets) {
    const char* setName = kSetNames[set];
    add(plot.panes[0], curves.Coordinate(set, selected), Format("%c  %s", kLetters[selected], setName));
    for (int c : spatial) add(plot.panes[2], curves.Coordinate(set, c), Format("%c  %s", kLetters[c], setName));
    for (int c : angular) add(plot.panes[3], curves.Coordinate(set, c), Format("%c  %s", kLetters[c], setName));
    // Starts as the Y curve over Z, then swaps each Z for the X value with the same index. Both
    // curves must therefore have matching points.
    auto xy = std::make_unique<distribution2>(curves.Coordinate(set, kTwinY));
    xy->SetAllX(curves.Coordinate(set, kTwinX).GetBins());
    plot.panes[4].curves.push_back(std::move(xy));
    plot.panes[4].names.push_back(Format("XY  %s", setName));
  }

  // Velocity components along the traced ray.
  const distribution& beta = *curves.beta;
  // Copies of beta supply the Z grid; their values are overwritten below.
  std::array<distribution, 3> components{beta, beta, beta};
  for (int i = 0; i <= beta.GetLastIndex(); ++i) {
    const double tT = std::tan(0.001 * curves.Coordinate(kRayTrace, kTwinT).GetValue(i));
    const double tP = std::tan(0.001 * curves.Coordinate(kRayTrace, kTwinP).GetValue(i));
    // Angles are in mrad and their tangents are slopes against Z, so the three squares add up to
    // beta squared. With beta 0.1, T 100 mrad and P 0, betaZ is 0.0995 and betaX 0.00998.
    const double betaZ = beta.GetValue(i) / std::sqrt(tT * tT + tP * tP + 1);
    components[0].SetBinValue(i, betaZ * tT);
    components[1].SetBinValue(i, betaZ * tP);
    components[2].SetBinValue(i, betaZ);
  }
  const char* velocityNames[4] = {"betaX", "betaY", "betaZ", "beta"};
  for (int k = 0; k < 4; ++k)
    add(plot.panes[1], k < 3 ? components[k] : beta, Format("%s  %s", velocityNames[k], "RayTrace"));
  add(plot.panes[5], *curves.BR, " BR ");
  add(plot.panes[5], *curves.BZ, " BZ ");

  const double firstEnd = system.coils[0].GetEnd(true), systemEnd = system.GetLength();
  for (int p = 0; p < 6; ++p) {
    TwinsolPane& pane = plot.panes[p];
    // Must follow the last added curve, since the frame is taken from the curves present.
    SetRanges(pane);
    if (p != 4) {
      // Places the mark pair at the end of the first coil's section and at the end of the system:
      // ends at 1.5 and 6 m give centre 3.75 and half-width 2.25. The added 1e-5 keeps the width
      // above zero when both ends coincide.
      pane.xMarkCentre = (firstEnd + systemEnd) / 2;
      pane.xMarkHalfWidth = (systemEnd - firstEnd) / 2 + 1e-5;
    }
  }
  AddMarks(plot, system);
  plot.header = HeaderLines(system);
  return plot;
}
