/*
 * Calculates and records two plots of the electromagnetic excitation of the global projectile in
 * the production target. The first walks over excitation energies at the current projectile energy
 * and starts an evaporation cascade at each of them, with the summed excitation cross section as
 * its input. The second integrates the excitation functions at seven projectile energies. Both
 * gather the axis limits while the curves are filled, so the panes can be added only after the
 * loops. The cascades take their channels and point count from the global evaporation settings,
 * which the first plot overwrites under a guard.
 */
#include "dialogs/models/settings/EMExcitationPlots.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "models/ElectromagneticExcitation.h"
#include "models/FissionExcitationFunction.h"
#include "models/ManagementAbrationAblation.h"
#include "models/ProductionTarget.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/reactions/FissionBarrier.h"
#include "settings/EvaporationSettings.h"

namespace {

// The filling loops include both ends, so a curve holds 33 points. Over 2 to 38 MeV the step is 36
// / 32 = 1.125 MeV.
constexpr int kIntervals = 32;
constexpr double kLowest = 2, kHighest = 38;  // excitation energies of the curves [MeV]
constexpr double kMarkHalfWidth = 0.0001;
constexpr int kNeutronChannels = 4;

// 1n, 2n, 1p, 2p, alpha, d, t, 3He, fission, break-up, gamma.
constexpr std::array<int, kEvaporationChannelCount> kEMChannels{1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1};

using Curves = std::vector<std::unique_ptr<distribution>>;

Curves MakeCurves(int count, double low, double high) {
  Curves curves;
  for (int i = 0; i < count; ++i) curves.push_back(std::make_unique<distribution>(low, high, kIntervals, "MeV"));
  return curves;
}

// The last index is itself a valid point, hence the comparison with <=.
bool HasPositiveValue(const distribution& d) {
  for (int i = 0; i <= d.GetLastIndex(); ++i)
    if (d.GetValue(i) > 0) return true;
  return false;
}

// A logarithmic pane leaves out the curves of 0 everywhere (no fission of a projectile that does
// not fission) and names them after its subtitle: its legend names only what it draws.
void AddPane(RecordedPlot& plot, std::array<int, 4> frame, double x0, double x1, double y0, double y1, int logFlag,
             const Curves& curves, const std::vector<std::string>& names, std::array<int, 4> drawing,
             const char* xTitle, const char* yTitle, const char* subtitle) {
  // Callers reach the new pane through plot.panes.back() to set its marks, so this must be done
  // before the next pane is added.
  plot.panes.emplace_back();
  RecordedPane& pane = plot.panes.back();
  pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], 1, x0, x1, y0, y1, logFlag, 1, 0);
  std::vector<const distribution*> drawn;
  std::vector<std::string> drawnNames;
  std::string none;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    // A linear pane keeps curves of 0, while a logarithmic one has no place for them. Curve and
    // name are pushed together, so the two lists stay in step; names must hold at least one entry
    // per curve.
    if (logFlag == 0 || HasPositiveValue(*curves[c])) {
      drawn.push_back(curves[c].get());
      drawnNames.push_back(names[c]);
    } else {
      // The padding blanks of a legend name are cut off, so "fission  " and "4n" end up in the
      // subtitle as ": no fission, 4n". A name of blanks alone becomes empty, because npos + 1
      // wraps to 0.
      none += (none.empty() ? "" : ", ") + names[c].substr(0, names[c].find_last_not_of(' ') + 1);
    }
  }
  pane.SetDistributionCurves(drawn, drawnNames, std::vector<double>(drawn.size(), 1.0), drawing);
  pane.SetAxisTitles(xTitle, yTitle);
  pane.SetSubtitle(none.empty() ? subtitle : std::string(subtitle) + ": no " + none);
}

// Without a target material the name is empty and the header ends after the plus sign.
std::string TargetName() {
  const Compound* target = ProductionTargetMaterial();
  return target ? target->GetFormula() : "";
}

double ProjectileBarrier() { return FissionBarrierOf(GlobalProjectile, 0, -1, -1, false); }

}  // namespace

// The comparisons are strict and energies below the barrier fall through to 32. With a barrier of
// 6 MeV, E = 7 is 1 MeV above it and gives 32 points, E = 26 is exactly 20 above and still gives
// 16, and E = 38 gives 8.
int EMCascadePointCount(double E, double barrier) {
  const double above = E - barrier;
  return above > 50 ? 4 : above > 20 ? 8 : above > 3 ? 16 : 32;
}

void BuildEMExcitationPlot(RecordedPlot& plot) {
  // The guard has to be built before the first write below, since it keeps the values that are to
  // be put back when the function is left.
  const EvaporationSettingsGuard keep(EvaporationSettings);
  for (int c = 0; c < kEvaporationChannelCount; ++c)
    EvaporationSettings.channels[static_cast<std::size_t>(c)] = kEMChannels[static_cast<std::size_t>(c)];
  // A starting value only: the loop sets the count anew for each energy before its cascade runs.
  EvaporationSettings.pointCount = 16;

  const Cproj& projectile = GlobalProjectile;
  const Compound* target = ProductionTargetMaterial();
  const double T = projectile.GetEnergy();
  const double barrier = ProjectileBarrier();
  // The photon curves are filled by the same index i as the spectra but drawn over X. X is
  // proportional to E, as the axis title shows, so equal steps in E are equal steps in X and bin i
  // means the same energy in both.
  const double xLow = AdiabaticityParameter(kLowest, &projectile, target, T);
  const double xHigh = AdiabaticityParameter(kHighest, &projectile, target, T);
  Curves spectra = MakeCurves(4, kLowest, kHighest);    // set A
  Curves photons = MakeCurves(3, xLow, xHigh);          // set B
  Curves channels = MakeCurves(6, kLowest, kHighest);   // set C: fission, 1n .. 4n, dSigma/dE
  Curves probabilities = MakeCurves(5, kLowest, kHighest);  // set D
  plot.SetTitle("Electromagnetic excitation");
  plot.ShowProgress();
  // Each minimum starts above and each maximum below the expected values, so the first value taken
  // replaces them.
  double min1 = 1e50, max1 = -1e50, min2 = 1e50, max2 = -1e50;
  const double w = spectra[0]->GetBinWidth();
  for (int i = 0; i <= kIntervals; ++i) {
    plot.SetProgress(i * 100 / kIntervals);
    const double E = spectra[0]->GetBinX(i);
    for (int j = 0; j < 4; ++j) {
      const double s = EMExcitationCrossSection(E, &projectile, target, T, j);
      spectra[static_cast<std::size_t>(j)]->SetBinValue(i, s);
      // Only positive values may lower the minimum, because it becomes the lower edge of a
      // logarithmic axis. The photon numbers below follow the same rule.
      if (s > 0) min1 = std::min(min1, s);
      max1 = std::max(max1, s);
    }
    for (int k = 0; k < 3; ++k) {
      double xi = 0;
      const double n = EquivalentPhotonNumber(E, &projectile, target, T, k, &xi);
      photons[static_cast<std::size_t>(k)]->SetBinValue(i, n);
      if (n > 0) min2 = std::min(min2, n);
      max2 = std::max(max2, n);
    }
    // Index 3 is the sum of the resonances. It feeds the cascade, is drawn again as the sixth
    // channel curve and divides the channels into probabilities.
    const double S = spectra[3]->GetValue(i);
    channels[5]->SetBinValue(i, S);
    // Must be set before the cascade is constructed. Energies near the barrier get the finest
    // distributions; those far above it get by with fewer points.
    EvaporationSettings.pointCount = EMCascadePointCount(E, barrier);
    AbrasionAblationRunArguments arguments;
    arguments.runMode = kRunFusion;
    arguments.lowestZ = projectile.GetZ() - 1;
    // The cascade starts from a narrow window around E, half a step wide: with a step of 1.125 MeV
    // it covers about E - 0.28 to E + 0.28 MeV, so neighbouring energies do not overlap.
    arguments.excitationLow = E - w / 4;
    arguments.excitationHigh = E + w / 4;
    // As the cascade starts from S, its channel results are on the same scale as S and can be
    // compared with it directly.
    arguments.initialCrossSection = S;
    const ManagementAbrationAblation cascade(projectile, arguments);
    // A negative fission result is raised to 0, so neither the curve nor the probability derived
    // from it goes below zero.
    channels[0]->SetBinValue(i, std::max(0.0, cascade.emittedPerChannel[kChannelFission]));
    // The channel with k neutrons is read as the fragment that lost k mass units at unchanged
    // charge: for 238U, k = 2 reads 236U.
    for (int k = 1; k <= kNeutronChannels; ++k)
      channels[static_cast<std::size_t>(k)]->SetBinValue(
          i, cascade.FragmentCrossSection(projectile.GetAInt() - k, projectile.GetZ()));
    // The loop ends at the five probabilities, so the sixth channel curve, the sum itself, is not
    // divided. Where S is 0 the probability is set to 0 rather than dividing by it.
    for (std::size_t c = 0; c < probabilities.size(); ++c)
      probabilities[c]->SetBinValue(i, S > 0 ? channels[c]->GetValue(i) / S : 0);
  }
  // The margins widen the cross-section range only; the photon pane uses its extremes as found.
  // Both limits serve two panes, which therefore share one scale.
  min1 *= 0.9;
  max1 *= 1.1;
  plot.HideProgress();

  // The order must match the channel curves: fission first, then one to four neutrons. The longer
  // list adds the name of the sixth curve, the sum.
  const std::vector<std::string> channelNames{"fission  ", "1n", "2n", "3n", "4n"};
  std::vector<std::string> channelAndSum = channelNames;
  channelAndSum.emplace_back("dSigma/dE");
  // Frames are pairs of corners on a grid of 0 to 1000, and the four panes each take a quarter.
  // The flag 1 after the y limits makes the axis logarithmic.
  AddPane(plot, {0, 1000, 500, 500}, kLowest, kHighest, min1, max1, 1, spectra, {"GDR", "GQR-IS", "GQR-IV", "Sum"},
          {1, 1, 1, 0}, "Energy (MeV)", "dSigma/dE (mb/MeV)", "Diff. cross section");
  plot.panes.back().SetXWindowMarks(kMarkHalfWidth, barrier);
  // The other panes name their curves in a box too: names over the maxima are left out where a
  // maximum stands at the frame's edge (the photon numbers fall from the lowest X on, the fission
  // probability reaches 1).
  AddPane(plot, {0, 500, 500, 0}, xLow, xHigh, min2, max2, 1, photons, {"E1   ", "M1   ", "E2   "}, {1, 1, 1, 0},
          "X= E*R / G*h_bar*v", "N", "equivalent photons number");
  AddPane(plot, {500, 1000, 1000, 500}, kLowest, kHighest, min1, max1, 1, channels, channelAndSum, {1, 1, 1, 0},
          "Energy (MeV)", "dSigma/dE (mb/MeV)", "deexcitation channels");
  plot.panes.back().SetXWindowMarks(kMarkHalfWidth, barrier);
  // A linear pane, so curves of 0 stay in it. Its lower edge is the ratio of the smallest to the
  // largest cross section, close to 0 when the spectra span decades.
  AddPane(plot, {500, 500, 1000, 0}, kLowest, kHighest, min1 / max1, 1, 0, probabilities, channelNames, {1, 1, 1, 0},
          "Energy (MeV)", "Pf  or  Pxn", "deexcitation probabilities");
  plot.panes.back().SetXWindowMarks(kMarkHalfWidth, barrier);
  plot.panes.back().SetYWindowMarks(kMarkHalfWidth, 1);

  const distribution& fission = *channels[0];
  const double mean = fission.GetMean();
  plot.SetHeaderText(FormatText("%s + %s", projectile.GetNameWithEnergy(0).c_str(), TargetName().c_str()), 0);
  // The sum curve is in mb/MeV, so its integral is in mb and the factor 0.001 turns it into barn:
  // 2500 mb is shown as 2.500 barn.
  plot.SetHeaderText(FormatText("Total EM excitation cross section: %.3f barn", channels[5]->Integral() * 0.001), 1);
  plot.SetHeaderText(FormatText("Fission ==>  CS: %.1f mb       <E>: %.1f MeV       sigma(E): %.1f MeV       "
                                "Barrier(%s): %.1f MeV",
                                fission.Integral(), std::max(mean, 0.0), fission.GetSigma(),
                                projectile.GetName(10).c_str(), barrier),
                     2);
}

void BuildEMCrossSectionsVersusEnergyPlot(RecordedPlot& plot) {
  const Cproj& projectile = GlobalProjectile;
  const double barrier = ProjectileBarrier();
  constexpr int kEnergies = static_cast<int>(std::size(kEMPlotEnergies));
  std::array<std::unique_ptr<distribution2>, 4> curves;  // total EM, EM Fission, <Ex> fission, sigma
  // Seven energies need six intervals. The even grid made here is only a start, as SetPoint gives
  // each point its own, unevenly spaced energy.
  for (auto& c : curves)
    c = std::make_unique<distribution2>(kEMPlotEnergies[0], kEMPlotEnergies[kEnergies - 1], kEnergies - 1);
  plot.SetTitle("Electromagnetic & EM Fission cross sections");
  plot.ShowProgress();
  double minFission = 1e50, maxTotal = -1e50, minSigma = 1e50, maxMean = -1e50;
  for (int k = 0; k < kEnergies; ++k) {
    plot.SetProgress(k * 100 / (kEnergies - 1));
    const double Ek = kEMPlotEnergies[k];
    // Both functions are built anew for each projectile energy on the same grid of 16 intervals up
    // to 60 MeV, so the two integrals cover the same excitation energies.
    distribution fissionFunction(0, 60, 16);
    FissionExcitationFunction(nullptr, &fissionFunction, Ek, 60);
    distribution spectrum(0, 60, 16);
    EMExcitationFunction(&spectrum, Ek, 60);
    const double total = spectrum.Integral();
    const double fission = fissionFunction.Integral();
    const double mean = std::max(fissionFunction.GetMean(), 0.0);
    const double sigma = fissionFunction.GetSigma();
    const double values[] = {total, fission, mean, sigma};
    for (std::size_t c = 0; c < curves.size(); ++c) curves[c]->SetPoint(k, Ek, values[c]);
    // Zero is accepted here, unlike in the spectra, because these panes have linear axes. Negative
    // results do not move the lower edge.
    if (fission >= 0) minFission = std::min(minFission, fission);
    if (sigma >= 0) minSigma = std::min(minSigma, sigma);
    maxTotal = std::max(maxTotal, total);
    maxMean = std::max(maxMean, mean);
  }
  plot.HideProgress();
  const double xHigh = kEMPlotEnergies[kEnergies - 1] + 100;
  const std::vector<double> weights{1, 1};
  plot.panes.resize(2);
  RecordedPane& cross = plot.panes[0];
  cross.SetFrameAndRanges(0, 1000, 500, 0, 1, 0, xHigh, minFission, 1.1 * maxTotal, 0, 1, 0);
  cross.SetDistribution2Curves({curves[0].get(), curves[1].get()}, {"total EM", "EM Fission"}, weights, {1, 1, 3, 1});
  cross.SetAxisTitles("Projectile Energy (MeV/u)", "Cross section (mb)");
  cross.SetSubtitle("cross sections");
  cross.SetXWindowMarks(kMarkHalfWidth, barrier);
  RecordedPane& excitation = plot.panes[1];
  // The added 1 MeV keeps the axis open: with mean and sigma 0 at every energy the range is 0 to 1
  // instead of empty.
  excitation.SetFrameAndRanges(500, 1000, 1000, 0, 1, 0, xHigh, minSigma, maxMean + 1, 0, 1, 0);
  excitation.SetDistribution2Curves({curves[2].get(), curves[3].get()}, {"<Ex> fission", "sigma (d_Ex)"}, weights,
                                    {1, 1, 3, 1});
  excitation.SetAxisTitles("Projectile Energy (MeV/u)",
                           FormatText("%s (MeV)", "Average fission deexcitation energy"));
  excitation.SetSubtitle("Average fission deexcitation energy");
  plot.SetHeaderText(FormatText("%s + %s", projectile.GetName(10).c_str(), TargetName().c_str()), 1);
}
