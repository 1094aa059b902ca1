/*
 * Draws a calculated fusion reaction as plots over angular momentum or distance, and as a grid of
 * the potential over both. The plot builders share one pattern: sample the physics into curves
 * while tracking the extremes, open panes with ranges from those extremes, hand the curves over,
 * then set marks and three header lines. Two of them take the reaction as non-const because its
 * methods are called for results it stores or may change. The Bass plot also depends on curves
 * kept outside the reaction, which a second calculation renews.
 */
#include "dialogs/models/settings/FusionPlots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "distributions/distribution.h"
#include "physics/FormatText.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "plot/recording/RecordedPlot.h"
#include "settings/MechanismOptions.h"

std::string FormatFusionReactionLine(const ReactionNew& r, bool hOmega) {
  std::string text = FormatText("%s(%.1f MeV/u) + ", r.projectile->GetName(10).c_str(), r.energyPerNucleon) +
                     FormatText("%s -> ", r.target->GetName(10).c_str()) +
                     FormatText("%s* (E~CM~=%.1f MeV)", r.compound->GetName(10).c_str(), r.cmEnergy);
  if (hOmega) text += FormatText(";     h_omega=%.1f", MechanismOptions.barrierCurvature);
  return text;
}

// Each level adds to the one before: 0 gives the limits only, 1 names the nuclear potential, 2
// appends the Woods-Saxon parameters. With the Bass potential levels 1 and 2 give the same text. L
// critical comes from the caller, so the line shows the limit in use there and not the reaction's
// own.
std::string FormatFusionLimitsLine(const ReactionNew& r, int lCritical, int level) {
  const MechanismOptionsRecord& m = MechanismOptions;
  std::string text = FormatText("L~crit~=%d;  L~ max~$Graz$=%.1f;  L~ max~$ORSO$=%.1f", lCritical, r.lGrazing,
                                r.lMaxFusion);
  const bool woodsSaxon = m.nuclearPotential == 1;
  if (level >= 1) text += FormatText(";  Nuclear potential: %s", woodsSaxon ? "WoodSaxon" : "Bass");
  if (level >= 2 && woodsSaxon)
    text += FormatText(";   WS params: %.1f,%.2f,%.2f", m.woodsSaxonDepth, m.woodsSaxonRadius, m.woodsSaxonDiffuseness);
  return text;
}

void BuildPartialCrossSectionPlot(RecordedPlot& plot, const ReactionNew& reaction, const FusionAngularLimits& limits,
                                  const PartialCrossSections& partial) {
  const MechanismOptionsRecord& m = MechanismOptions;
  plot.SetTitle("Partial cross sections");
  // Has to be the same truncation as in ComputePartialCrossSections, which sized perL to it: an
  // lEnd of 64.5 gives 64 intervals and 65 values, L = 0 to 64.
  const int intervals = static_cast<int>(partial.lEnd);
  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<const distribution*> pointers;
  std::vector<std::string> names;
  std::vector<double> weights;
  for (int i = 0; i < kFusionPartialCount; ++i) {
    const auto c = static_cast<std::size_t>(i);
    curves.push_back(std::make_unique<distribution>(0.0, partial.lEnd, intervals, "mb", "CS"));
    for (int L = 0; L <= intervals; ++L) curves.back()->SetValue(L, partial.perL[c][static_cast<std::size_t>(L)]);
    pointers.push_back(curves.back().get());
    names.emplace_back(kFusionPartialLongNames[c]);
    // A channel that is not shown keeps its place with weight 0, so curves, names and weights stay
    // aligned with the channel numbers.
    weights.push_back(partial.shown[c] ? 1.0 : 0.0);
  }
  const bool logarithmic = partial.plotFloor > 0;
  plot.CreatePanes(1);
  RecordedPane& pane = plot.panes[0];
  // The top follows the larger of interaction and elastic, which bound the other channels. The
  // added 0.001 keeps the range open when both are practically zero.
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, -0.2, partial.lEnd + 5, partial.plotFloor, 1.1 * partial.largestPlotted + 0.001,
                         logarithmic ? 1 : 0, 1, 0);
  pane.SetDistributionCurves(pointers, names, weights, {1, 1, 1, partial.lEnd <= 1 ? 1 : 0});
  pane.SetAxisTitles("Angular momentum  [hbar]", "Partial cross section [mb]");
  const double lMax = limits.lMax;
  // The marks are given as half-width and centre: limits of 40 and 60 become 10 and 50, which puts
  // the lines back at 40 and 60.
  pane.SetXWindowMarks(std::abs(limits.lCritical - lMax) / 2, (limits.lCritical + lMax) / 2);

  plot.SetHeaderText(FormatFusionReactionLine(reaction, false) +
                         FormatText(";    [%s P~CN~, Penetration$%s$]",
                                    m.compoundFormationProbability == 1 ? "with" : "no",
                                    m.barrierShape == 1 ? "Q.M" : "classical"),
                     0);
  std::string sums = "Cross Sections[mb] : ";
  for (int i = 0; i < kPartialElastic; ++i)
    if (partial.shown[static_cast<std::size_t>(i)])
      sums += FormatText("%s=%.2e; ", kFusionPartialShortNames[static_cast<std::size_t>(i)],
                         partial.sum[static_cast<std::size_t>(i)]);
  plot.SetHeaderText(sums, 1);
  plot.SetHeaderText(FormatFusionLimitsLine(reaction, limits.lCritical, 0) +
                         FormatText(";  L~B_fis=0~=%d;  Vertical lines correspond to L~crit~ &  L~max~",
                                    limits.lVanishing),
                     2);
}

namespace {

// The first and third numbers are the horizontal ends, so the panes meet at 500 and each takes
// half the width.
constexpr std::array<int, 4> kLeftPane{0, 1000, 500, 0};
constexpr std::array<int, 4> kRightPane{500, 1000, 1000, 0};
constexpr double kSmallestWaveNumber = 0.00001;  // [1/fm]

// Curves of one pane over a common grid, with their names.
struct PaneCurves {
  // The two vectors run in parallel, entry i of one naming entry i of the other, so both must grow
  // together. The curves are owned here and are destroyed when the builder returns.
  std::vector<std::unique_ptr<distribution>> curves;
  std::vector<std::string> names;

  distribution& Add(const std::string& name, double x0, double x1, int intervals, const char* text = nullptr) {
    // Because each curve is allocated on its own, the returned reference stays valid when later
    // additions make the vector reallocate. The builders rely on this by holding several
    // references at once.
    curves.push_back(std::make_unique<distribution>(x0, x1, intervals, nullptr, text));
    names.push_back(name);
    return *curves.back();
  }
  void SetInto(RecordedPane& pane, std::array<int, 4> drawing) const {
    std::vector<const distribution*> pointers;
    for (const auto& c : curves) pointers.push_back(c.get());
    pane.SetDistributionCurves(pointers, names, std::vector<double>(curves.size(), 1.0), drawing);
  }
};

RecordedPane& AddPane(RecordedPlot& plot, std::array<int, 4> frame, double x0, double x1, double y0, double y1,
                      bool logarithmic) {
  // Adding a pane may move those already stored. The builders therefore finish the left pane
  // before adding the right one, and reach both through plot.panes for the shared marks.
  plot.panes.emplace_back();
  RecordedPane& pane = plot.panes.back();
  pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], 1, x0, x1, y0, y1, logarithmic ? 1 : 0, 1, 0);
  return pane;
}

// Marks at a and b: centre (a + b) / 2, half-width |a - b| / 2, at least floor.
void VerticalMarks(RecordedPane& pane, double a, double b, double floor = 0) {
  // The floor keeps the half-width above zero when a and b coincide. A single line is drawn this
  // way: a centre-of-mass energy passed twice with 0.001 gives two marks 0.002 apart.
  pane.SetXWindowMarks(std::max(std::abs(a - b) / 2, floor), (a + b) / 2);
}
void HorizontalMarks(RecordedPane& pane, double a, double b, double floor = 0) {
  pane.SetYWindowMarks(std::max(std::abs(a - b) / 2, floor), (a + b) / 2);
}

}  // namespace

void BuildBarrierVersusLPlot(RecordedPlot& plot, ReactionNew& r, const FusionAngularLimits& limits) {
  plot.SetTitle("Barrier amplitude and position as f(L)");
  // At least 20 units of L are plotted, and 15 beyond lMax, so the mark at lMax stays inside the
  // pane.
  const double lEnd = std::max(limits.lMax + 15, 20.0);
  const int n = static_cast<int>(lEnd);
  // The lower bound keeps the impact parameter i / k finite.
  const double k = std::max(r.k, kSmallestWaveNumber);
  PaneCurves barriers, positions;
  distribution& fixed = barriers.Add("Barrier (R-fixed @ Rint)", 0, lEnd, n);
  distribution& calculated = barriers.Add("Barrier (R-calc)", 0, lEnd, n);
  distribution& bass = barriers.Add("Barrier (Bass, R-fixed @ Rint)", 0, lEnd, n);
  distribution& radius = positions.Add("R - Barrier position", 0, lEnd, n);
  distribution& along = positions.Add("X - Barrier position", 0, lEnd, n);
  distribution& across = positions.Add("Y - Barrier position", 0, lEnd, n);
  distribution& approach = positions.Add("R - max approach", 0, lEnd, n);
  // The extremes start inverted so that the first point replaces them; the distance can start at 0
  // because its axis begins there.
  double lowBarrier = 1e300, highBarrier = -1e300, farthest = 0;
  for (int i = 0; i <= n; ++i) {
    // The step lEnd / n is slightly above 1 when lEnd is not whole, such as 75.5 / 75, so the grid
    // position is cut back to a whole L.
    const double L = std::trunc(fixed.GetBinX(i));
    // Each BarrierForL call leaves the barrier height in barrierAtL, so the height for the fixed
    // radius must be saved before the second call overwrites it. Only the second call's return
    // value, the calculated barrier position, is used.
    r.BarrierForL(L, 0, -1);
    const double atInteraction = r.barrierAtL;
    const double R = r.BarrierForL(L, 1, -1);
    const double atCalculated = r.barrierAtL;
    // The Bass height carries no angular momentum, so the centrifugal energy at the Bass barrier
    // radius is added for this partial wave.
    const double atBass = r.bassBarrierHeight + r.CentrifugalPotential(r.bassBarrierRadius, i);
    const double b = i / k;  // impact parameter of partial wave i [fm]
    const double closest = r.TurningPoint(r.cmEnergy, L, -1);
    // SetValue raises a negative value to 0; the ranges take the values as they are.
    fixed.SetValue(i, atInteraction);
    calculated.SetValue(i, atCalculated);
    bass.SetValue(i, atBass);
    radius.SetValue(i, R);
    // Splits the barrier distance into parts along and across the beam: R = 13 fm with b = 5 fm
    // gives 12 fm along. When b exceeds R the trajectory passes outside the barrier, and 0 avoids
    // the root of a negative number.
    along.SetValue(i, R >= b ? std::sqrt(R * R - b * b) : 0);
    across.SetValue(i, b);
    approach.SetValue(i, closest);
    lowBarrier = std::min({lowBarrier, atInteraction, atCalculated, atBass});
    highBarrier = std::max({highBarrier, atInteraction, atCalculated, atBass});
    farthest = std::max({farthest, R, closest});
  }
  // The ranges use the values gathered before SetValue could raise them to 0.
  RecordedPane& left = AddPane(plot, kLeftPane, -0.2, lEnd, 0.9 * lowBarrier, 1.01 * highBarrier, false);
  barriers.SetInto(left, {1, 1, 1, 0});
  left.SetAxisTitles("Angular Momentum, hbar", "Barrier, MeV");
  left.SetSubtitle("Barrier value");
  HorizontalMarks(left, r.cmEnergy, r.cmEnergy, 0.001);
  RecordedPane& right = AddPane(plot, kRightPane, -0.2, lEnd, 0, 1.01 * farthest + 2, false);
  positions.SetInto(right, {1, 1, 5, 0});
  right.SetAxisTitles("Angular Momentum, hbar", "Barrier position with R-calc, fm");
  right.SetSubtitle("Barrier position");
  // The line pair brackets the region between the touching half-density radii and the interaction
  // radius; the floor keeps the two apart if they are equal.
  HorizontalMarks(right, r.sumCs, r.barrierRadius, 0.01);
  for (RecordedPane& pane : plot.panes) VerticalMarks(pane, limits.lCritical, limits.lMax, 0.01);
  plot.SetHeaderText(FormatFusionReactionLine(r, true), 0);
  plot.SetHeaderText(FormatFusionLimitsLine(r, limits.lCritical, 2), 1);
  plot.SetHeaderText("Vertical lines correspond to L~ critical~  &  L~ maximum~, Horizontal left line to E~ CM~ , "
                     "H.right to  (C~ p~ + C~ t ~)  &  R~ interaction~",
                     2);
}

void BuildProbabilitiesVersusLPlot(RecordedPlot& plot, ReactionNew& r, const FusionAngularLimits& limits,
                                   const DeexcitationChannels& channels) {
  plot.SetTitle("Probabilities as f (L)");
  const double lEnd = limits.lMax + 20;
  // At least one interval is needed for a grid, even if lMax were so negative that lEnd fell below
  // 1.
  const int n = std::max(1, static_cast<int>(lEnd));
  PaneCurves probabilities;
  distribution& formation = probabilities.Add("P_CN(L) - compound formation", 0, lEnd, n, "P");
  distribution& penetration = probabilities.Add("T(L) - penetration", 0, lEnd, n, "P");
  double smallest = 1;
  for (int i = 0; i <= n; ++i) {
    const double L = std::trunc(formation.GetBinX(i));
    const double P = r.CompoundFormationProbability(L);
    const double T = r.TransmissionCoefficient(L, 1);
    formation.SetValue(i, P);
    penetration.SetValue(i, T);
    // The lowest positive value: the lower end of a logarithmic axis.
    for (double v : {P, T})
      if (v > 0) smallest = std::min(smallest, v);
  }
  // The values at L = 0 decide the axis. With P_CN(0) = 0.5 and T(0) = 0.003 the left pane becomes
  // logarithmic; only when both reach 0.01 is it linear.
  const bool linear = formation.GetValue(0) >= 0.01 && penetration.GetValue(0) >= 0.01;
  RecordedPane& left = AddPane(plot, kLeftPane, -0.2, lEnd, 0.9 * smallest, 1.01, !linear);
  probabilities.SetInto(left, {1, 1, 4, 0});
  left.SetSubtitle("P~CN~, T(L)");

  // The channel minima become cumulative: their overall minimum sets the axis.
  double lowest = 1;
  // Each minimum starts at 1 and takes only positive values, so the logarithmic right axis always
  // has a positive lower end, also when the channels are empty.
  for (double minimum : channels.minimum) lowest = std::min(lowest, minimum);
  PaneCurves steps;
  if (!channels.Empty())
    for (int c = 0; c < kFusionChannelCount; ++c) {
      // With lastL intervals from 0 to lastL the step is exactly 1 and the point index equals L.
      // The curves may end before or after the pane's own range, which follows lMax.
      distribution& d = steps.Add(kFusionChannelCurveNames[static_cast<std::size_t>(c)], 0, channels.lastL,
                                  channels.lastL, "P");
      for (int L = 0; L <= channels.lastL; ++L) d.SetValue(L, channels.At(c, L));
    }
  // The pane is added even without channels, so a cancelled calculation still yields axes, marks
  // and headers, only without curves on this side.
  RecordedPane& right = AddPane(plot, kRightPane, -0.2, lEnd, 0.9 * lowest, 1.01, true);
  steps.SetInto(right, {1, 1, 4, 0});
  right.SetSubtitle("Compound 1st step de-excitation");
  for (RecordedPane& pane : plot.panes) {
    pane.SetAxisTitles("Angular Momentum, hbar", "Probability");
    VerticalMarks(pane, limits.lCritical, limits.lMax, 0.01);
    HorizontalMarks(pane, 1, 1, 1e-7);
  }
  plot.SetHeaderText(FormatFusionReactionLine(r, true), 0);
  plot.SetHeaderText(FormatFusionLimitsLine(r, limits.lCritical, 1), 1);
  plot.SetHeaderText("Vertical lines correspond to   L~ critical~  &   L~ maximum~", 2);
}

void BuildPotentialsPlot(RecordedPlot& plot, const ReactionNew& r, const FusionAngularLimits& limits) {
  plot.SetTitle("Potential energy plot");
  // The span reaches below the half-density distance and beyond the interaction radius, so that
  // both vertical marks have room around them: radii of 10 and 14 fm give 7.5 to 21 fm.
  const double r0 = 0.75 * r.sumCs;
  const double r1 = 1.5 * r.barrierRadius;
  constexpr int kIntervals = 128;
  const double lc = limits.lCritical;
  const double lMax = limits.lMax;
  PaneCurves components, totals;
  distribution& nuclear = components.Add("V_nuclear", r0, r1, kIntervals);
  distribution& coulomb = components.Add("V_Coulomb", r0, r1, kIntervals);
  distribution& at20 = components.Add("V_centrifugal at L=20", r0, r1, kIntervals);
  distribution& atCritical = components.Add("V_centrifugal at Lcrit", r0, r1, kIntervals);
  distribution& atMax = components.Add("V_centrifugal at Lmax", r0, r1, kIntervals);
  // Angular momenta and names are matched by position, and the range calculation below picks out
  // Lmax by its index 2. A change of order has to be made in all three places.
  const double totalL[] = {0, lc, lMax, 10, 20, 40};
  const char* totalNames[] = {"V_total at L=0", "V_total at Lcrit", "V_total at Lmax",
                              "V_total at L=10", "V_total at L=20", "V_total at L=40"};
  std::vector<distribution*> total;
  for (const char* name : totalNames) total.push_back(&totals.Add(name, r0, r1, kIntervals));
  double low = 1e300, high = -1e300, lowTotal = 1e300, highTotal = -1e300;
  for (int i = 0; i <= kIntervals; ++i) {
    const double R = nuclear.GetBinX(i);
    // Only these four values set the left range. The centrifugal term at Lmax is drawn but left
    // out, so its steep rise at short distance cannot flatten the other curves.
    const double v[] = {r.NuclearPotential(R, -1), r.CoulombPotential(R), r.CentrifugalPotential(R, 20),
                        r.CentrifugalPotential(R, lc)};
    nuclear.SetValue(i, v[0]);
    coulomb.SetValue(i, v[1]);
    at20.SetValue(i, v[2]);
    atCritical.SetValue(i, v[3]);
    atMax.SetValue(i, r.CentrifugalPotential(R, lMax));
    for (double x : v) low = std::min(low, x), high = std::max(high, x);
    for (std::size_t t = 0; t < total.size(); ++t) {
      // The total is evaluated anew for each L and taken unclipped for the range, as SetValue
      // would turn an attractive, negative potential into 0.
      const double V = r.TotalPotential(R, totalL[t], -1);
      total[t]->SetValue(i, V);
      if (t == 2) continue;  // the curve at Lmax stays out of the range
      lowTotal = std::min(lowTotal, V), highTotal = std::max(highTotal, V);
    }
  }
  RecordedPane& left = AddPane(plot, kLeftPane, r0, r1, low - 25, high + 1, false);
  components.SetInto(left, {1, 1, 1, 0});
  left.SetAxisTitles("Distance between centers, fm", "Potential Energy, MeV");
  left.SetSubtitle("Components");
  HorizontalMarks(left, 0, 0, 0.01);
  // The centre-of-mass energy takes part in the upper limit so that its horizontal line is
  // visible: with curves up to 60 MeV and an energy of 80 MeV the axis ends at 81.
  RecordedPane& right = AddPane(plot, kRightPane, r0, r1, lowTotal - 25, std::max(highTotal, r.cmEnergy) + 1, false);
  totals.SetInto(right, {1, 1, 1, 0});
  right.SetAxisTitles("Distance between centers, fm", "Total Potential Energy, MeV");
  right.SetSubtitle("Total");
  HorizontalMarks(right, r.cmEnergy, r.cmEnergy, 0.001);
  for (RecordedPane& pane : plot.panes) VerticalMarks(pane, r.sumCs, r.barrierRadius);
  plot.SetHeaderText(FormatFusionReactionLine(r, false), 0);
  plot.SetHeaderText(FormatFusionLimitsLine(r, limits.lCritical, 2), 1);
  plot.SetHeaderText("Vertical lines correspond to  (C~ p~ + C~ t~)  and  R~ interaction ~, Right horizontal line to "
                     "E~CM~",
                     2);
}

namespace {

// A copy of a Bass curve whose point 0 takes the value of point 1.
void AddBassCopy(PaneCurves& pane, const std::string& name, const distribution* curve) {
  // A missing curve adds nothing, and BuildBassFusionPlot tests for the empty list before it reads
  // a curve.
  if (curve == nullptr) return;
  // A copy is needed for two reasons: the source is const while point 0 is changed here, and the
  // next BassFusion run can renew the curve behind the same getter.
  auto copy = std::make_unique<distribution>(*curve);
  copy->SetBinValue(0, copy->GetValue(1));  // as given: the potential may be negative
  pane.curves.push_back(std::move(copy));
  pane.names.push_back(name);
}

}  // namespace

void BuildBassFusionPlot(RecordedPlot& plot, const ReactionNew& r) {
  plot.SetTitle("Fusion Cross Section from Bass");
  double barrier = 0, fusionRadius = 0, barrierRadius = 0;
  double sigma[3] = {0, 0, 0};
  PaneCurves crossSections, potential;
  // Two runs are needed, one per barrier treatment, and the curves of the first are copied before
  // the second starts. The barrier, the radii and both cross sections used further down are read
  // after the second run.
  BassFusion(*r.projectile, *r.target, r.cmEnergy, barrier, fusionRadius, barrierRadius, sigma, r.Q,
             kBarrierSharpCutoff, true);
  AddBassCopy(crossSections, "Classical", GetBassCrossSectionCurve());
  AddBassCopy(potential, "Potential energy (L=0)", GetBassPotentialCurve());
  BassFusion(*r.projectile, *r.target, r.cmEnergy, barrier, fusionRadius, barrierRadius, sigma, r.Q, kBarrierWong,
             true);
  const double classical = sigma[kFusionSharpCutoff];
  const double quantum = sigma[kFusionWong];
  // Equal cross sections mean the second curve would only cover the first, so it is left out.
  if (classical != quantum) AddBassCopy(crossSections, "Quantum-Mechanical", GetBassCrossSectionCurve());

  // Point 1 gives the start because point 0 holds only a copied value. The axis begins there or at
  // 0.99 of the fusion radius, whichever is smaller, so the mark at the fusion radius stays
  // inside; without a curve the radius alone decides.
  const double x0 = crossSections.curves.empty()
                        ? 0.99 * fusionRadius
                        : std::min(crossSections.curves[0]->GetBinX(1), 0.99 * fusionRadius);
  const double x1 = 1.3 * r.barrierRadius;
  // The range is 2.5 times the larger of the two results, which leaves room above the horizontal
  // marks.
  RecordedPane& left = AddPane(plot, kLeftPane, x0, x1, 0, 2.5 * std::max(classical, quantum), false);
  crossSections.SetInto(left, {1, 1, 1, 0});
  left.SetAxisTitles("Distance between centers, fm", "Fusion Cross Section, mb");
  left.SetSubtitle("CS");
  HorizontalMarks(left, classical, quantum, 0.01);
  // If no potential curve exists the range falls back to -5 to 5; otherwise both limits start from
  // the first point, so a wholly negative potential is not stretched up to 0.
  double low = 0, high = 0;
  if (!potential.curves.empty()) {
    const distribution& v = *potential.curves[0];
    low = high = v.GetValue(0);
    for (int i = 0; i <= v.GetLastIndex(); ++i) low = std::min(low, v.GetValue(i)), high = std::max(high, v.GetValue(i));
  }
  RecordedPane& right = AddPane(plot, kRightPane, x0, x1, low - 5, high + 5, false);
  potential.SetInto(right, {1, 1, 1, 0});
  right.SetAxisTitles("Distance between centers, fm", "Potential Energy, MeV");
  right.SetSubtitle("Barrier");
  HorizontalMarks(right, barrier, barrier, 0.01);
  for (RecordedPane& pane : plot.panes) VerticalMarks(pane, fusionRadius, barrierRadius, 0.01);
  plot.SetHeaderText(FormatFusionReactionLine(r, true), 0);
  plot.SetHeaderText(FormatText("CS~ fusion~$classical$=%.1f mb;    CS~ fusion~$Q-M$=%.1f mb;    B~ fusion~=%.1f MeV;    "
                                "R~ fusion~=%.2f fm;    R~ barrier~=%.2f fm",
                                classical, quantum, barrier, fusionRadius, barrierRadius),
                     1);
  plot.SetHeaderText("Vertical lines correspond to R~ fusion~   &   R~ barrier~;   Horizontal: Left plot to CS~ fusion~   "
                     "&   Right plot for B~ fusion~",
                     2);
}

FusionPotentialMap BuildFusionPotentialMap(const ReactionNew& r, const FusionAngularLimits& limits,
                                           const std::function<void(int percent)>& progress) {
  FusionPotentialMap map;
  map.rMin = 0.8 * r.sumRs;
  map.rMax = r.barrierRadius + 3;
  // One step fewer than columns puts the first column on rMin and the last on rMax.
  map.dr = (map.rMax - map.rMin) / (kPotentialMapColumns - 1);
  // With lMax = 60.3 and Lc = 55 lEnd is 61.8 and the map has 62 rows, L = 0 to 61. The lower
  // bound of 10 keeps a map for reactions with hardly any angular momentum.
  map.lEnd = std::max({limits.lMax + 0.5, 10.0, static_cast<double>(limits.lCritical)}) + 1;
  const int rows = static_cast<int>(map.lEnd + 1);
  const auto cells = static_cast<std::size_t>(rows) * kPotentialMapColumns;
  // The six vectors are parallel and filled row by row, so the cell of L and column j has index L
  // * kPotentialMapColumns + j in each of them.
  for (auto* v : {&map.x, &map.halfWidth, &map.y, &map.halfHeight, &map.potential, &map.slope}) v->reserve(cells);
  for (int L = 0; L < rows; ++L) {
    // The callback is optional, and it is called once per row before the row is calculated.
    if (progress) progress(static_cast<int>(100 * L / map.lEnd));
    for (int j = 0; j < kPotentialMapColumns; ++j) {
      const double R = map.rMin + j * map.dr;
      const double V = r.TotalPotential(R, L, -1);
      map.x.push_back(R);
      // Each cell is centred on its point and reaches half a step to either side, so neighbouring
      // cells touch without gaps or overlap.
      map.halfWidth.push_back(map.dr / 2);
      map.y.push_back(L);
      map.halfHeight.push_back(0.5);
      map.potential.push_back(V);
      // The slope is the change from the column to the left, not divided by dr. The first column
      // has no such neighbour in the map and carries the fixed value -777 instead.
      map.slope.push_back(j == 0 ? -777 : V - r.TotalPotential(R - map.dr, L, -1));
    }
  }
  // The colour scale rests on three characteristic energies, not on the extremes of the map, so
  // cells can lie below scaleLow or above the top step.
  const double corners[] = {r.TotalPotential(r.sumRs, 0, -1), r.TotalPotential(map.rMin, r.lTouch, -1),
                            r.TotalPotential(r.barrierRadius, 0, -1)};
  const auto [low, high] = std::minmax_element(std::begin(corners), std::end(corners));
  map.scaleLow = *low;
  // At least 1 MeV is spread over the colour steps, which keeps the step positive when the three
  // energies are equal.
  map.scaleStep = std::max(*high - *low, 1.0) / kColourSteps;
  map.halfDensityRadii = r.sumCs;
  map.interactionRadius = r.barrierRadius;
  map.lCritical = limits.lCritical;
  map.header = {FormatFusionReactionLine(r, false), FormatFusionLimitsLine(r, limits.lCritical, 2),
                "Vertical lines correspond to  (C~p~ + C~t~)  and R~interaction~, Horizontal line to L~critical~"};
  return map;
}
