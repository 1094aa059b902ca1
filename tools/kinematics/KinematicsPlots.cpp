/*
 * Prepares the curves, axes, marks and header lines of two displays: three panes for Rutherford
 * scattering and four for the kinematics of a reaction. For the second, a request is packed either
 * from the solved calculator or from an existing kinematics object, its Q value is settled, and
 * the builder computes fresh tables from it. Requests hold plain pointers to nuclei and material,
 * so their source must outlive the build. Panes likewise point to curves that the plot's owned
 * lists keep alive, so panes must not be used after their plot is gone.
 */
#include "tools/kinematics/KinematicsPlots.h"

#include <algorithm>
#include <cmath>

#include "numerics/NoValue.h"
#include "numerics/ScopedValue.h"
#include "physics/Angles.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/SoundFiles.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/ReactionProducts.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "platform/win/MessageBox.h"
#include "tools/kinematics/KinematicsCalculator.h"
#include "tools/kinematics/ScatteringGeometry.h"

namespace {

constexpr int kLinear = 2;                  // interpolation order
// The Rutherford cross section diverges at 0 degrees, so the curves start slightly above it.
constexpr double kSmallestCmAngle = 0.05;   // [deg] of the Rutherford curves
constexpr double kVisibleGrazing = 0.0099;  // [deg] smallest LAB grazing angle marked
constexpr double kThinMark = 0.01;
constexpr int kPoints = 1000;
constexpr int kMottPoints = 4000;
constexpr double kRightAngleCosine = 1e-20;

std::string PlotName(const Celement& nucleus) { return nucleus.GetName(10); }

// Starts inverted so that the first Add sets both ends. If nothing is added, low stays above high.
struct Range {
  double low = 1e50;
  double high = -1e50;
  void Add(double v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

// The plot owns the curve and the caller gets a plain pointer. Each curve has its own heap
// allocation, so the pointer stays good when the vector grows.
distribution* Owned(KinematicsPlot& plot, double from, double to, int n, const char* text) {
  plot.owned.push_back(std::make_unique<distribution>(from, to, n, "deg", text));
  return plot.owned.back().get();
}

}  // namespace

// Computes five cross-section and five impact-parameter curves: index 0 against the CM angle, 1
// and 2 against the LAB angle of C on its two branches, 3 and 4 the same for D. The closest
// approach is drawn against the impact parameter from the CM points alone.
KinematicsPlot BuildRutherfordPlot(const ReactionCinematiqueDistribution& k, double E,
                                   const Celement& A, const Celement& B, const Celement& C,
                                   const Celement& D) {
  KinematicsPlot plot;
  plot.title = kRutherfordPlotTitle;
  // Identical nuclei interfere in Mott scattering and the cross section oscillates with angle, so
  // that case gets a grid four times finer.
  const int n = k.IsIdenticalPair() ? kMottPoints : kPoints;
  // The LAB curves end just inside the largest LAB angle. Where that maximum is below 180 degrees,
  // the two CM solutions merge there and the conversion to the LAB cross section diverges.
  const double maxC = 0.9999 * k.GetMaxLabAngle(0);
  const double maxD = 0.9999 * k.GetMaxLabAngle(1);
  const double upper[5] = {179.9, maxC, maxC, maxD, maxD};
  const char* texts[5] = {"CM", "Lab3", "Lab3", "Lab4", "Lab4"};
  distribution* sigma[5];
  distribution* impact[5];
  for (int c = 0; c < 5; ++c) {
    sigma[c] = Owned(plot, kSmallestCmAngle, upper[c], n, texts[c]);
    impact[c] = Owned(plot, kSmallestCmAngle, upper[c], n, texts[c]);
  }
  plot.owned2.push_back(
      std::make_unique<distribution2>(kSmallestCmAngle, 179.9, n, "deg", "CM-Closest"));
  distribution2& closest = *plot.owned2.back();

  const ReactionNew reaction(A, B, E, true);
  const double a = reaction.halfApproach;
  const double grazing = reaction.grazingAngle;

  Range sigmaRange, impactRange;
  // Feeds the axis ranges only; the curves keep their points. Angles within 1 degree of 0 or 180
  // are left out, because the steep rise forward and the impact parameter falling to 0 backward
  // would stretch the logarithmic axes.
  const auto enter = [&](double cmAngle, double s, double b) {
    if (cmAngle <= 1 || cmAngle >= 179) return;
    sigmaRange.Add(s);
    impactRange.Add(b);
  };
  // One index serves all the curves because they were made with the same n, although the angle
  // behind it differs from curve to curve.
  for (int i = 0; i <= sigma[0]->GetLastIndex(); ++i) {
    const double x = sigma[0]->GetBinX(i);
    const double s = k.RutherfordCmCrossSectionDeg(x);
    const double b = ImpactParameter(x, a);
    sigma[0]->SetValue(i, s);
    impact[0]->SetValue(i, b);
    closest.SetPoint(i, b, ClosestApproach(x, b));
    enter(x, s, b);
    for (int c = 1; c < 5; ++c) {
      // Curves 1 and 2 belong to C, 3 and 4 to D; the odd ones take branch 0 and the even ones
      // branch 1. Curve 4, for example, is D on branch 1.
      const int side = c <= 2 ? 0 : 1;
      const int branch = (c == 1 || c == 3) ? 0 : 1;
      // The inversion may return an angle close to 0, where the cross section and the impact
      // parameter would blow up.
      const double cm =
          std::max(k.CmAngleFromLab(sigma[c]->GetBinX(i), side, branch), kSmallestCmAngle);
      // The CM cross section times the Jacobian at the same CM angle gives the LAB value for this
      // product.
      const double sc = k.RutherfordCmCrossSectionDeg(cm) * k.JacobianCmToLab(cm, side);
      const double bc = ImpactParameter(cm, a);
      sigma[c]->SetValue(i, sc);
      impact[c]->SetValue(i, bc);
      enter(cm, sc, bc);
    }
  }
  // A logarithmic axis cannot start at 0 or below.
  if (sigmaRange.low <= 0) sigmaRange.low = 0.001;

  PlotPaneDescription cross, impactPane, approach;
  cross.frame = {0, 1000, 500, 0};
  cross.xLow = 0, cross.xHigh = 180, cross.yLow = 0.9 * sigmaRange.low, cross.yHigh = sigmaRange.high;
  cross.yLog = true;
  cross.xTitle = "Angle [deg]", cross.yTitle = "dSigma/dOmega [mb/sr]", cross.subtitle = "Cross section";
  impactPane.frame = {500, 600, 1000, 0};
  impactPane.xLow = 0, impactPane.xHigh = 180;
  // Small angles give very large impact parameters; the cap keeps the rest of the curve readable.
  impactPane.yLow = 0.9 * impactRange.low, impactPane.yHigh = std::min(impactRange.high, 10000.0);
  impactPane.yLog = true;
  impactPane.xTitle = "Angle [deg]", impactPane.yTitle = "Impact parameter [fm]";
  impactPane.subtitle = "Impact parameter";
  approach.frame = {500, 1000, 1000, 600};
  approach.xLow = 0, approach.xHigh = 1000, approach.yLow = 0, approach.yHigh = 1000;
  approach.xTitle = "Impact parameter [fm]", approach.yTitle = "Closest approach [fm]";
  approach.subtitle = "Closest approach";
  const std::string names[5] = {"CM", "Lab (0->) " + PlotName(C), "Lab (0<-) " + PlotName(C),
                                "Lab (0->) " + PlotName(D), "Lab (0<-) " + PlotName(D)};
  for (int c = 0; c < 5; ++c) {
    cross.curves.push_back(sigma[c]);
    impactPane.curves.push_back(impact[c]);
    cross.names.push_back(names[c]);
    impactPane.names.push_back(names[c]);
  }
  approach.curves2.push_back(&closest);
  approach.names.push_back("CM closest approach ");

  plot.header[1] = FormatText("Projectile Energy at the reaction place: %.2f MeV/u", E) +
                   FormatText("        Grazing angle :  CMS = %.2f deg", grazing);
  const double grazingLab = k.LabAngle(grazing, 0);
  // With a smaller LAB grazing angle no marks are drawn, and the closest-approach pane keeps its
  // full range of 0 to 1000 fm.
  if (grazingLab > kVisibleGrazing) {
    plot.header[1] += FormatText(";  Lab = %.2f deg ~(vertical lines)~ ", grazingLab);
    // Marks are a half-width and a centre, which here yield one line at each grazing angle. For 12
    // degrees CM and 10 LAB they are {1, 11}, so the lines fall at 10 and 12.
    const PlotMarks lines{std::fabs(grazing - grazingLab) / 2, (grazing + grazingLab) / 2};
    cross.xMarks = impactPane.xMarks = lines;
    cross.hasXMarks = impactPane.hasXMarks = true;
    const double sigmaGrazing = sigma[0]->ValueAtXClamped(grazing, kLinear);
    const double bGrazing = impact[0]->ValueAtXClamped(grazing, kLinear);
    // Has to be read before the loop below overwrites the inner points of this same curve. The
    // impact parameter found at the grazing angle is the abscissa of this lookup.
    const double rGrazing = closest.ValueAtXClamped(bGrazing, kLinear);
    // The tiny half-width makes the pair of lines practically coincide, so the mark looks like a
    // single line.
    cross.yMarks = {kThinMark, sigmaGrazing};
    impactPane.yMarks = {kThinMark, bGrazing};
    approach.xMarks = {kThinMark, bGrazing};
    approach.yMarks = {kThinMark, rGrazing};
    cross.hasYMarks = impactPane.hasYMarks = approach.hasXMarks = approach.hasYMarks = true;
    // Inside the grazing distance the orbits end in the nucleus: one point stands for them.
    for (int i = 0; i <= closest.GetLastIndex(); ++i)
      if (closest.GetX(i) < bGrazing) closest.SetPoint(i, bGrazing, rGrazing);
    // Zooms in on the grazing point. An impact parameter of 12 fm gives an axis from 10 to 32; one
    // of 5 fm gives 3 to 30, as the upper end never drops below 30.
    approach.xLow = std::max(bGrazing - 2, 0.0);
    approach.xHigh = std::max(bGrazing + 20, 30.0);
    approach.yLow = std::max(rGrazing - 10, 0.0);
    approach.yHigh = std::max(rGrazing + 20, 30.0);
  }
  // The panes are copied here, so ranges, marks and curves must be complete by now; later changes
  // to the local panes would not reach the plot.
  plot.panes = {cross, impactPane, approach};
  plot.header[0] = PlotName(A) + " + " + PlotName(B) + " => " + PlotName(C) + " + " + PlotName(D);
  plot.header[2] = PlotName(B) + "(" + PlotName(A) + "," + PlotName(C) + ")" + PlotName(D) +
                   "       Use Mott's scattering =" + (k.GetCorrections() ? "Yes" : "No");
  return plot;
}

// A known Q passes through unchanged, without any message. Otherwise the user is told, and a copy
// is returned with Q and the four excitations set to 0. The caller's request is not modified, and
// the copy still points to the same nuclei and material.
ReactionKinematicsRequest WithKnownQ(const ReactionKinematicsRequest& request, win::HWND owner) {
  if (request.q != kNoValue) return request;
  PlaySoundFile("laughter.wav", 0);
  win::MessageBox(owner, "Check Mass Excess of reaction's components\nQ-reaction is taken equal to 0!", "Attention!",
                  win::MB_OK | win::MB_ICONINFORMATION);
  ReactionKinematicsRequest known = request;
  known.q = 0;
  known.exA = known.exB = known.exC = known.exD = 0;
  return known;
}

// Everything is computed anew from the request, not taken from the calculator's own tables. Index
// i stands for the same CM angle in all four tables, which lets angles and energies be paired
// point by point.
KinematicsPlot BuildReactionKinematicsPlot(const ReactionKinematicsRequest& request) {
  KinematicsPlot plot;
  plot.title = kReactionKinematicsTitle;
  // From here on only r may be used: its Q and excitations can differ from those of the request.
  const ReactionKinematicsRequest r = WithKnownQ(request, nullptr);
  const double q = r.q;
  const std::array<double, 4> ex = {r.exA, r.exB, r.exC, r.exD};
  std::unique_ptr<ReactionCinematiqueDistribution> k;
  {
    // NP is a global, so the braces confine the changed point count to the construction of this
    // object.
    ScopedValue<int> points(NP, kPoints);
    k = std::make_unique<ReactionCinematiqueDistribution>(r.energy, *r.A, *r.B, *r.C, *r.D, ex[0],
                                                           ex[1], ex[2], ex[3], r.breakup);
  }
  // Ten percent of headroom above the larger maximum, but not past 180: a maximum of 30 gives 33,
  // one of 170 gives 180.
  const double angleRange =
      std::min(std::max(k->GetMaxLabAngle(0), k->GetMaxLabAngle(1)) * 1.1, 180.0);

  // Copies of the four tables (the energies optionally at the detectors).
  auto fragAngle = std::make_unique<distribution>(k->GetAngleTable(0));
  auto resAngle = std::make_unique<distribution>(k->GetAngleTable(1));
  auto fragEnergy = std::make_unique<distribution>(k->GetEnergyTable(0));
  auto resEnergy = std::make_unique<distribution>(k->GetEnergyTable(1));
  // The material pointer may be null, and the energies then stay those after the reaction whatever
  // the option.
  if (r.option == 1 && r.material) {
    const double full = r.material->GetBeamThicknessMgCm2();
    // Thickness still ahead of the reaction place: the whole target for a reaction at the
    // entrance, half for the middle, none at the exit.
    const double t = r.place == 0 ? full : r.place == 1 ? full / 2 : 0;
    const auto atDetector = [&](const distribution& angles, distribution& energies,
                                const Celement& product) {
      for (int i = 0; i <= angles.GetLastIndex(); ++i) {
        const double theta = angles.GetValue(i);
        const double c = std::fabs(std::cos(DegToRad(theta)));
        // A product leaving along the target plane has a practically endless path, so it is given
        // no energy and the division by the cosine is avoided.
        if (c <= kRightAngleCosine) {
          energies.SetValue(i, 0);
          continue;
        }
        // Backward products cross the layer in front of the reaction place. For a reaction at the
        // entrance of a 10 mg/cm2 target, a product at 60 degrees crosses 10 / 0.5 = 20 and one at
        // 120 degrees crosses 0.
        const double path = (theta > 90 ? full - t : t) / c;
        // Overwrites the copied table in place; the tables inside the kinematics object keep the
        // energies after the reaction.
        energies.SetValue(i, EnergyAfterThickness(product, energies.GetValue(i), *r.material, path));
      }
    };
    atDetector(*fragAngle, *fragEnergy, *r.C);
    atDetector(*resAngle, *resEnergy, *r.D);
  }
  // Taken after the energy-loss step, so the axis fits the energies actually drawn, for both
  // products together.
  Range energy;
  for (const distribution* e : {fragEnergy.get(), resEnergy.get()})
    for (int i = 0; i <= e->GetLastIndex(); ++i) energy.Add(e->GetValue(i));
  const double energyLow = 0.99 * energy.low;
  const double energyHigh = 1.1 * energy.high;

  const int n = fragAngle->GetLastIndex();
  // These three are built from the angle table to get its number of points; the loop then replaces
  // each point.
  auto labLab = std::make_unique<distribution2>(*fragAngle);
  auto fragCurve = std::make_unique<distribution2>(*fragAngle);
  auto resCurve = std::make_unique<distribution2>(*fragAngle);
  double maxFrag = 0, maxRes = 0;
  for (int i = 0; i <= n; ++i) {
    // The CM angle is the hidden parameter of these curves. The same LAB angle can therefore occur
    // twice with different energies, which a table with one value per abscissa could not hold.
    labLab->SetPoint(i, fragAngle->GetValue(i), resAngle->GetValue(i));
    fragCurve->SetPoint(i, fragAngle->GetValue(i), fragEnergy->GetValue(i));
    resCurve->SetPoint(i, resAngle->GetValue(i), resEnergy->GetValue(i));
    maxFrag = std::max(maxFrag, fragAngle->GetValue(i));
    maxRes = std::max(maxRes, resAngle->GetValue(i));
  }
  maxFrag *= 1.01;
  maxRes *= 1.01;

  const std::string nameC = PlotName(*r.C), nameD = PlotName(*r.D);
  const std::string names[2] = {"Fragment - " + nameC, "Residual - " + nameD};
  const std::string cmOfC = ProductAngleTitle(nameC, 8, "[CMS-deg]");
  const std::string labOfC = ProductAngleTitle(nameC, 8, "[Lab-deg]");
  const std::string labOfD = ProductAngleTitle(nameD, 7, "[Lab-deg]");

  std::array<PlotPaneDescription, 4> p;
  p[0].frame = {0, 1000, 500, 500};
  p[0].xLow = 0, p[0].xHigh = 180, p[0].yLow = 0, p[0].yHigh = angleRange;
  p[0].curves = {fragAngle.get(), resAngle.get()};
  p[0].names = {names[0], names[1]};
  p[0].xTitle = cmOfC, p[0].yTitle = "Angle [Lab-deg]", p[0].subtitle = "A_CM  &  A_lab";
  p[0].xMarks = r.cm, p[0].yMarks = r.lab;
  p[1].frame = {0, 500, 500, 0};
  // The small negative start keeps a curve that begins at 0 clear of the frame.
  p[1].xLow = -0.1, p[1].xHigh = maxFrag + 0.1, p[1].yLow = -0.1, p[1].yHigh = maxRes + 0.1;
  p[1].curves2 = {labLab.get()};
  p[1].names = {"Lab angle of " + nameD + " vs " + nameC};
  p[1].xTitle = labOfC, p[1].yTitle = labOfD, p[1].subtitle = "A_lab  &  A_lab";
  p[1].xMarks = r.labC, p[1].yMarks = r.labD;
  p[2].frame = {500, 1000, 1000, 500};
  p[2].xLow = 0, p[2].xHigh = 180, p[2].yLow = 0.8 * energyLow, p[2].yHigh = energyHigh;
  p[2].curves = {fragEnergy.get(), resEnergy.get()};
  p[2].names = {names[0], names[1]};
  p[2].xTitle = cmOfC, p[2].yTitle = "Energy [Lab-MeV/u] ", p[2].subtitle = "A_CM  &  E_lab";
  p[2].xMarks = r.cm, p[2].yMarks = r.energyMarks;
  p[3].frame = {500, 500, 1000, 0};
  p[3].xLow = 0.01 * angleRange, p[3].xHigh = angleRange, p[3].yLow = p[2].yLow, p[3].yHigh = energyHigh;
  p[3].curves2 = {fragCurve.get(), resCurve.get()};
  p[3].names = {names[0], names[1]};
  p[3].xTitle = "Angle [Lab-deg]", p[3].yTitle = "Energy [Lab-MeV/u] ", p[3].subtitle = "A_lab  &  E_lab";
  p[3].xMarks = r.lab, p[3].yMarks = r.energyMarks;
  p[1].methodLocked = p[3].methodLocked = true;
  for (PlotPaneDescription& pane : p) pane.hasXMarks = pane.hasYMarks = true;
  plot.panes.assign(p.begin(), p.end());

  const std::string A = PlotName(*r.A), B = PlotName(*r.B);
  // A breakup is written as A splitting into C and D, without the target nucleus.
  if (r.breakup) {
    plot.header[0] = A + " => " + nameC + " + " + nameD + "       x(" + A + "," + nameC + "+" +
                     nameD + ")x";
  } else {
    plot.header[0] = A + " + " + B + " => " + nameC + " + " + nameD + "      " + B + "(" + A +
                     "," + nameC + ")" + nameD;
  }
  const char* placeWords[3] = {"\"entrance\"", "\"middle\"", "\"exit\""};
  // The charge separates the beam kinds: Z of 1 or more counts as a heavy ion with energy in
  // MeV/u. With Z = 0, an empty nuclide is a gamma and anything else a neutron, both in MeV.
  const bool heavyIon = r.A->GetZ() >= 1;
  if (heavyIon)
    plot.header[0] += std::string(";  Reaction at the ") + placeWords[r.place] + " of the target";
  const char* kindWord = heavyIon ? "Projectile" : (r.A->IsEmpty() ? "Gamma" : "Neutron");
  plot.header[1] = FormatText("%s Energy at the reaction place:  %.2f MeV%s", kindWord, r.energy,
                              heavyIon ? "/u" : " ");
  // Grazing comes from the Coulomb orbit of the projectile around the target, so it is given
  // neither for an uncharged beam nor for a breakup.
  if (heavyIon && !r.breakup) {
    const ReactionNew reaction(*r.A, *r.B, r.energy, true);
    plot.header[1] += FormatText("         Grazing angle:  CMS = %.2f deg", reaction.grazingAngle);
    const double grazingLab = k->LabAngle(reaction.grazingAngle, 0);
    if (grazingLab > kVisibleGrazing) plot.header[1] += FormatText(";  Lab = %.2f deg", grazingLab);
  }
  // The breakup form leaves out the target's excitation: A alone at 5 MeV going to 1 and 0 reads
  // 5.0=>1.0+0.0.
  plot.header[2] = FormatText("Q reaction : %.2f MeV  (Excitations ", q) +
                   (r.breakup ? FormatText("%.1f=>%.1f+%.1f)", ex[0], ex[2], ex[3])
                              : FormatText("%.1f+%.1f=>%.1f+%.1f)", ex[0], ex[1], ex[2], ex[3])) +
                   ";   Plotted Energy option is " +
                   (r.option == 1 ? "\"before entrance of detectors\"" : "\"after reaction\"");

  // Moving a unique_ptr does not move the curve it owns, so the pointers already stored in the
  // panes remain valid. Without this transfer the curves would be destroyed on return.
  plot.owned.push_back(std::move(fragAngle));
  plot.owned.push_back(std::move(resAngle));
  plot.owned.push_back(std::move(fragEnergy));
  plot.owned.push_back(std::move(resEnergy));
  plot.owned2.push_back(std::move(labLab));
  plot.owned2.push_back(std::move(fragCurve));
  plot.owned2.push_back(std::move(resCurve));
  return plot;
}

// Call it after SolveKinematics, since the marks come from the monitor results. The request points
// into the calculator, which must stay alive and unchanged until the plot is built.
ReactionKinematicsRequest KinematicsPlotRequest(const KinematicsCalculator& c) {
  const KinematicsCalculatorSettings& s = KinematicsSettings;
  ReactionKinematicsRequest r;
  r.energy = c.reactionEnergy;
  r.A = &c.beam, r.B = &c.target, r.C = &c.fragment, r.D = &c.residual;
  r.exA = c.excitation[0], r.exB = c.excitation[1], r.exC = c.excitation[2], r.exD = c.excitation[3];
  r.material = &c.material;
  r.place = s.reactionPlace;
  r.option = s.plotEnergyOption;
  r.breakup = s.reactionKind == kKindBreakup;
  r.q = c.qValue;
  // The marks follow the product whose angle was typed: LAB D or CM D selects the residual's
  // monitor, the other two inputs the fragment's.
  const int side = (s.angleInput == kInputCmD || s.angleInput == kInputLabD) ? 1 : 0;
  const MonitorResults& m = c.monitors[side];
  // Each mark is ordered half-width first, then centre, so a CM window from 48 to 52 degrees is
  // stored as {2, 50}.
  r.cm = {m.cmHalfWidth, m.cmCentre};
  r.lab = {m.halfOpening, s.labAngle[side]};
  r.labC = {c.monitors[0].halfOpening, s.labAngle[0]};
  r.labD = {c.monitors[1].halfOpening, s.labAngle[1]};
  // The centre of the energy mark follows the plotted option, so that it lies on the curve: the
  // entrance energy for energies at the detectors, otherwise the mean after the reaction.
  r.energyMarks = {m.energyHalfSpread, s.plotEnergyOption == 1 ? m.entranceEnergy : m.energyMean};
  return r;
}

// Takes nuclei, excitations and Q from a finished kinematics object, which must outlive the
// request. Place, option, breakup flag and marks are not set here and keep the request's defaults.
ReactionKinematicsRequest ConverterKinematicsRequest(const ReactionCinematiqueDistribution& kinematics, double E,
                                                     const Compound* material) {
  ReactionKinematicsRequest r;
  r.energy = E;
  r.A = &kinematics.GetBeam();
  r.exA = static_cast<double>(kinematics.GetBeam().GetExcitation());
  r.B = &kinematics.GetTarget();
  r.exB = static_cast<double>(kinematics.GetTarget().GetExcitation());
  r.C = &kinematics.GetFragment();
  r.exC = static_cast<double>(kinematics.GetFragment().GetExcitation());
  r.D = &kinematics.GetResidue();
  r.exD = static_cast<double>(kinematics.GetResidue().GetExcitation());
  r.material = material;
  r.q = kinematics.GetQValue();
  return r;
}
