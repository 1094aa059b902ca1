/*
 * Scans one parameter of a two-solenoid system and collects, at a fixed z, how a chosen quantity
 * and its relatives respond. FindParameter turns a list index into a Varied, which knows the field
 * to write, its range and its starting value. BuildTwinsolScan lays out panes with a parallel
 * table of Sources, then for each step sets the parameter, traces the ray and reads every source.
 * Quantity and parameter indices are positions in the two name lists, so those lists, the enums
 * and the group table must keep the same order. The caller's system is changed during the scan and
 * put back at the end.
 */
#include "tools/utilities/twinsol/TwinsolScan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "separator/TwinSolenoid.h"
#include "tools/utilities/twinsol/TwinsolCalculation.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

// Order follows kTwinX to kTwinA: even entries are positions in mm, odd ones angles in mrad.
// BuildTwinsolScan relies on this parity for its units.
constexpr const char* kCoordinateTexts[kTwinCoordinates] = {"X", "T (X')", "Y", "P (Y')", "R (X&Y)", "A (P&T)"};
constexpr const char* kParameterTexts[6] = {"B_field Max", "I (Current)", "Coil Length",
                                            "Effective Radius", "1-st part", "2-nd part"};
constexpr const char* kMatrixLetters = "XTYP";
// The first six values index both kParameterTexts and the starts array in FindParameter. kEnergy
// lies outside those arrays and goes with solenoid = -1.
enum Parameter { kField, kCurrent, kCoilLength, kEffRadius, kFirstPart, kSecondPart, kEnergy };
enum Group { kSigmaGroup, kRayGroup, kTraceGroup, kMatrixGroup, kFieldGroup };
// Index of each group's first quantity: three groups of 6 coordinates, 16 matrix elements from 18,
// two fields from 34.
constexpr int kGroupFirst[5] = {0, 6, 12, 18, 34};
constexpr const char* kGroupHeaders[5] = {"Beam Sigma", "Matrix Rays", "Trace rays", "Matrix coefficients",
                                          "Magnetic fields"};
// Matrix elements (row, column) of each pane of the matrix group.
constexpr int kMatrixPanes[4][4][2] = {{{0, 0}, {1, 1}, {2, 2}, {3, 3}},
                                       {{0, 1}, {0, 3}, {2, 1}, {2, 3}},
                                       {{1, 0}, {1, 2}, {3, 0}, {3, 2}},
                                       {{0, 2}, {1, 3}, {2, 0}, {3, 1}}};
constexpr const char* kMatrixTitles[4] = {"X/X", "X/T [mm/mrad]", "T/X [mrad/mm]", "X/Y"};
// The four quarters of the grid. Entries 0 and 2 share the y band 500 to 1000, which leaves the
// band below it free for the pane of the chosen coordinate.
constexpr std::array<double, 4> kQuarterPlaces[4] = {
    {0, 1000, 500, 500}, {0, 500, 500, 0}, {500, 1000, 1000, 500}, {500, 500, 1000, 0}};

// Text beyond 127 characters is cut off by snprintf, still terminated, so long names belong in
// string concatenation instead.
std::string Format(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// One curve: where its values come from.
struct Source {
  // Points to the owning pointer, not to the distribution: TwinsolCurves::Rebuild replaces the
  // distributions, and the owner's address stays valid through that.
  const std::unique_ptr<distribution>* curve = nullptr;  // a result curve (groups 0 to 2, 4)
  int row = 0, column = 0;                     // a matrix element (group 3)
};

// The parameter's field in the system.
struct Varied {
  int solenoid = -1;  // -1: the fragment energy
  int kind = kEnergy;
  double blockLength = 0;  // L1 + L2, kept by the part lengths
  double start = 0, low = 0, high = 0;  // the value before the scan and the range

  // Changes only the system. Results and positions are not recalculated here, so a trace or
  // UpdatePositions has to follow.
  void Set(G_twinsol& system, double x) const {
    if (solenoid < 0) return system.projectile.SetEnergy(x);
    o_solenoid& s = system.coils[solenoid];
    switch (kind) {
      case kField: s.BfieldMax = x; break;
      case kCurrent: s.Current = x; break;
      case kCoilLength: s.CoilLength = x; break;
      case kEffRadius: s.EffRadius = x; break;
      // Moving one part moves the other so that the block length stays fixed: with a length of
      // 1.0, x = 0.3 gives 0.3 and 0.7.
      case kFirstPart: s.FirstHalf = x, s.SecondHalf = blockLength - x; break;
      default: s.SecondHalf = x, s.FirstHalf = blockLength - x; break;
    }
  }
};

// The parameter of the list's item: each used solenoid owns six items, the last one is the
// fragment energy.
Varied FindParameter(const G_twinsol& system, int parameter) {
  Varied varied;
  // item advances for used solenoids only, as in TwinsolParameterNames. With both in use,
  // parameter 8 passes the first six and becomes kind 2 (coil length) of the second; parameter 12
  // matches neither and stays the energy.
  for (int i = 0, item = 0; i < o_twinsol::kCoils; ++i) {
    if (!system.coils[i].inUse) continue;
    if (parameter < item + 6) {
      varied.solenoid = i;
      varied.kind = parameter - item;
      break;
    }
    item += 6;
  }
  const double energy = system.projectile.GetEnergy();
  varied.start = energy, varied.low = 0.2 * energy, varied.high = 4 * energy;
  if (varied.solenoid < 0) return varied;
  const o_solenoid& s = system.coils[varied.solenoid];
  varied.blockLength = s.GetLength();
  const double L = varied.blockLength, C = s.CoilLength;
  // Ordered as the Parameter enum, since varied.kind picks the element.
  const double starts[6] = {s.BfieldMax, s.Current, C, s.EffRadius, s.FirstHalf, s.SecondHalf};
  varied.start = starts[varied.kind];
  switch (varied.kind) {
    // The coil must stay shorter than the smaller part: parts of 0.5 and 0.6 give an upper limit
    // of 0.499.
    case kCoilLength: varied.low = 0.001, varied.high = std::min(s.FirstHalf, s.SecondHalf) - 0.001; break;
    case kFirstPart:
    case kSecondPart: varied.low = C / 2 + 0.01, varied.high = L - C - 0.1; break;
    default: varied.low = 0.2 * varied.start, varied.high = 4 * varied.start; break;
  }
  return varied;
}

// Five percent of the span, but at least 0.1, so that a constant curve still gets a pane with some
// height: a constant 3 is shown from 2.9 to 3.1.
double PaneMargin(double low, double high) { return std::max(0.05 * std::abs(high - low), 0.1); }

}  // namespace

bool TwinsolScanHasRange(const G_twinsol& system, int parameter) {
  const Varied varied = FindParameter(system, parameter);
  // A coil as long as its block, both 1.0, gives the part range 0.51 to -0.1, hence false. A
  // field, current, radius or energy of zero gives 0 to 0, which is false too.
  return varied.high > varied.low;
}

std::vector<std::string> TwinsolQuantityNames() {
  std::vector<std::string> names;
  const char* groups[3] = {"beam sigma", "beam ray", "ray trace"};
  // The running number is the index plus one, so matrix X/T at index 19 reads "20. matrix: X/T".
  for (const char* group : groups)
    for (const char* c : kCoordinateTexts) names.push_back(Format("%02d. %s: %s", int(names.size()) + 1, group, c));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      names.push_back(Format("%02d. matrix: %c/%c", int(names.size()) + 1, kMatrixLetters[r], kMatrixLetters[c]));
  names.push_back(Format("%02d. Field: BR", int(names.size()) + 1));
  names.push_back(Format("%02d. Field: BZ", int(names.size()) + 1));
  return names;
}

std::vector<std::string> TwinsolParameterNames(const G_twinsol& system) {
  std::vector<std::string> names;
  for (int i = 0; i < o_twinsol::kCoils; ++i) {
    if (!system.coils[i].inUse) continue;
    for (const char* p : kParameterTexts) names.push_back(Format("%d-%s solenoid: %s", i + 1, i == 0 ? "st" : "nd", p));
  }
  names.push_back("Fragment energy (MeV/u)");
  return names;
}

TwinsolScan BuildTwinsolScan(TwinsolState& state, G_twinsol& system, int parameter, int quantity,
                             const TwinsolPlace& place, const TwinsolScanProgress& progress) {
  const std::vector<std::string> parameterNames = TwinsolParameterNames(system);
  const std::vector<std::string> quantityNames = TwinsolQuantityNames();
  // Indices out of bounds are moved to the nearest item, so an index past the end of the parameter
  // list scans the fragment energy.
  parameter = std::clamp(parameter, 0, static_cast<int>(parameterNames.size()) - 1);
  quantity = std::clamp(quantity, 0, kTwinsolQuantities - 1);

  // 1, 2: the parameter, its range and its starting value.
  const Varied varied = FindParameter(system, parameter);
  const double g = varied.low, h = varied.high, start = varied.start;
  std::unique_ptr<o_solenoid> saved;
  if (varied.solenoid >= 0) {
    o_solenoid& s = system.coils[varied.solenoid];
    // The copy is taken before Sstate changes below, so the final Assign brings back that setting
    // together with the dimensions.
    saved = std::make_unique<o_solenoid>(s);
    if (varied.kind == kField) s.Sstate = 0;
    if (varied.kind == kCurrent) s.Sstate = 1;
  }

  // 3, 5: the quantity's group and the curves of its panes.
  int group = 4;
  while (quantity < kGroupFirst[group]) --group;
  // Position inside the group: quantity 13 lies in group 2 (first index 12), so b = 1, the T
  // coordinate.
  const int b = quantity - kGroupFirst[group];
  TwinsolScan scan;
  std::vector<std::vector<Source>> sources;
  const auto newCurve = [&](TwinsolScanPane& pane, std::string name, Source source) {
    // Curve, name and source are added together, which keeps sources[p][k] the origin of curve k
    // in pane p. The pane's entry in sources must exist before the first call.
    pane.curves.push_back(std::make_unique<distribution>(g, h, kTwinsolScanIntervals));
    pane.names.push_back(std::move(name));
    sources.back().push_back(source);
  };
  TwinsolCurves& curves = state.curves;
  if (group <= kTraceGroup) {
    const int spatial[3] = {kTwinX, kTwinY, kTwinR}, angular[3] = {kTwinT, kTwinP, kTwinA};
    const bool chosenSpatial = b % 2 == 0;
    const struct {
      std::array<double, 4> place;
      const int* coordinates;
      int count;
      std::string yTitle, subtitle;
    } layouts[3] = {{kQuarterPlaces[0], spatial, 3, "mm", "mm"},
                    {{100, 500, 900, 0}, &b, 1, chosenSpatial ? "mm" : "mrad", quantityNames[quantity]},
                    {kQuarterPlaces[2], angular, 3, "mrad", "mrad"}};
    for (const auto& l : layouts) {
      // This reference is good only until the next emplace_back, which may move the panes, so each
      // pane is filled before another is added.
      TwinsolScanPane& pane = scan.panes.emplace_back();
      sources.emplace_back();
      pane.place = l.place;
      pane.yTitle = l.yTitle;
      pane.subtitle = l.subtitle;
      for (int k = 0; k < l.count; ++k) {
        const int c = l.coordinates[k];
        newCurve(pane, quantityNames[kGroupFirst[group] + c],
                 {&curves.sets[group][c]});
      }
    }
  } else if (group == kMatrixGroup) {
    // All 16 elements are shown whichever one was chosen; only the choice of the group matters
    // here.
    for (int p = 0; p < 4; ++p) {
      TwinsolScanPane& pane = scan.panes.emplace_back();
      sources.emplace_back();
      pane.place = kQuarterPlaces[p];
      pane.yTitle = pane.subtitle = kMatrixTitles[p];
      for (const auto& element : kMatrixPanes[p]) {
        const int r = element[0], c = element[1];
        newCurve(pane, Format("matr \"%c/%c\"    ", kMatrixLetters[r], kMatrixLetters[c]), {nullptr, r, c});
      }
    }
  } else {
    TwinsolScanPane& pane = scan.panes.emplace_back();
    sources.emplace_back();
    pane.place = {0, 1000, 1000, 0};
    pane.yTitle = pane.subtitle = "Field [T]";
    newCurve(pane, quantityNames[34], {&curves.BR});
    newCurve(pane, quantityNames[35], {&curves.BZ});
  }

  // 6: the scan.
  std::vector<double> low(scan.panes.size(), 1e50), high(scan.panes.size(), -1e50);
  const double z = place.z;
  // Steps 0 and 128 hit both ends of the range. An energy of 10 is scanned from 2 to 40, with step
  // 64 at 21.
  const auto parameterAt = [g, h](int m) { return g + m * (h - g) / kTwinsolScanIntervals; };
  int m = 0;
  for (; m <= kTwinsolScanIntervals; ++m) {
    // Asked before the system is touched, so a stop at m means exactly the steps 0 to m - 1 have
    // values.
    if (progress && !progress(m * 100 / kTwinsolScanIntervals)) break;
    varied.Set(system, parameterAt(m));
    TraceTwinsolRay(state, system, kTwinsolScan);
    // Fetched anew after each trace, because the matrix depends on the parameter just set.
    const OPTICAL_MATRIX* M = group == kMatrixGroup ? &system.MatrixUpTo(z) : nullptr;
    for (std::size_t p = 0; p < scan.panes.size(); ++p) {
      for (std::size_t k = 0; k < sources[p].size(); ++k) {
        const Source& source = sources[p][k];
        const double value = M ? (*M)[source.row][source.column] : (*source.curve)->ValueAtX(z, 2);
        low[p] = std::min(low[p], value);
        high[p] = std::max(high[p], value);
        // Matrix curves are lifted by 0.001 per index so that equal elements do not hide each
        // other. The limits above use the values without this lift.
        scan.panes[p].curves[k]->SetBinValue(m, value + (M ? 0.001 * static_cast<double>(k) : 0.0));
      }
    }
  }
  // A complete scan leaves m at 129, one past the last step, so the gap call below then starts
  // after the last point.
  scan.stepsDone = m;
  for (TwinsolScanPane& pane : scan.panes)
    for (const auto& curve : pane.curves)
      curve->SetNoValueFrom(m);

  // 7, 8: ranges (of the steps calculated) and texts.
  for (std::size_t p = 0; p < scan.panes.size(); ++p) {
    if (low[p] > high[p]) low[p] = high[p] = 0.0;  // stopped before the first step
    const double w = PaneMargin(low[p], high[p]);
    TwinsolScanPane& pane = scan.panes[p];
    // The margin alone does not push a positive curve's axis below zero: values from 0.05 to 1.05
    // have a margin of 0.1, and the axis starts at 0, not -0.05.
    pane.yLow = low[p] > 0 && low[p] - w < 0 ? 0.0 : low[p] - w;
    pane.yHigh = high[p] + w;
  }
  scan.xTitle = parameterNames[parameter];
  scan.xLow = 0.99 * g;
  scan.xHigh = 1.01 * h;
  scan.start = start;
  scan.header[0] = std::string(kGroupHeaders[group]) + "     from      \"" + scan.xTitle + "\"";
  scan.header[1] = place.text + Format(" ;      Z = %.3f m", z);
  // Coil length and the two part lengths qualify: they can shift the coil edges, so a place named
  // after such an edge no longer matches the fixed z.
  const bool lengthParameter = varied.solenoid >= 0 && varied.kind >= kCoilLength && varied.kind != kEffRadius;
  if (lengthParameter && place.insideCoil)
    scan.header[2] = "Attention!!!    x1L, x1R, xC, x2L, x2R  on these plots are not equal to shown Z!";
  // Only a stopped scan has 128 or fewer steps done. A stop at step 64 reports 6400 / 129 = 49
  // percent, and the value named is the first one left out.
  if (scan.stepsDone <= kTwinsolScanIntervals) {
    if (!scan.header[2].empty()) scan.header[2] += "    ";
    scan.header[2] += Format("Scan stopped at %.4g (%d%% done): the values from there on were not calculated",
                             parameterAt(scan.stepsDone), 100 * scan.stepsDone / (kTwinsolScanIntervals + 1));
  }
  scan.maximised = group != kFieldGroup;

  // 10: the system as it was; the results hold the last step.
  varied.Set(system, start);
  if (saved) system.coils[varied.solenoid].Assign(*saved);
  system.UpdatePositions();
  state.calculated = false;
  return scan;
}
