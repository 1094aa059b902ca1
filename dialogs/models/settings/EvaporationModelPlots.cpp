/*
 * Calculates and records two plots of a nucleus over excitation energies up to 600 MeV. The
 * level-density plot switches the global state-density mode at each energy, so that one pass fills
 * the curves of all three models. The decay-width plot takes the settings as they are and reads
 * widths and shares from one nucleus object that is recalculated at each energy. In both, the loop
 * also collects the extremes from which the axis ranges are made, then the panes are added, and
 * the vertical marks come last because they go into each pane.
 */
#include "dialogs/models/settings/EvaporationModelPlots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "models/DecayChannels.h"
#include "models/FissionDynamics.h"
#include "models/LevelDensity.h"
#include "models/SCelement.h"
#include "numerics/ScopedValue.h"
#include "physics/FormatText.h"
#include "plot/recording/RecordedPlot.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kTopEnergy = 600;  // [MeV]
// The decay-width plot relies on this being equal to kTopEnergy, because it takes the loop index
// itself as the energy in MeV. Changing one of the two alone would shift its curves.
constexpr int kIntervals = 600;
// The axis runs to 606 MeV, so the curves end a little before the frame.
constexpr double kAxisEnd = 1.01 * kTopEnergy;
// Indexed by the state-density mode: 0 is A, 1 is B and 2 is C.
constexpr std::array<const char*, 3> kStateDensityLetters{"A", "B", "C"};

std::vector<const distribution*> Pointers(const std::vector<std::unique_ptr<distribution>>& curves) {
  std::vector<const distribution*> list;
  for (const auto& c : curves) list.push_back(c.get());
  return list;
}

// Finish with the returned reference before adding another pane, since a growing container may
// move the panes it already holds. Curves and names must be in the same order.
RecordedPane& AddPane(RecordedPlot& plot, std::array<int, 4> frame, int yScaleMode, double y0, double y1, bool logY,
                      const std::vector<std::unique_ptr<distribution>>& curves, const std::vector<std::string>& names,
                      std::array<int, 4> drawing) {
  plot.panes.emplace_back();
  RecordedPane& pane = plot.panes.back();
  pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], yScaleMode, 0, kAxisEnd, y0, y1, logY ? 1 : 0, 1, 0);
  pane.SetDistributionCurves(Pointers(curves), names, std::vector<double>(curves.size(), 1.0), drawing);
  return pane;
}

// Turns two positions into a centre and a half width: a = 1.2 and b = 0.8 give 1.0 and 0.2. The
// floor keeps the window open when both positions coincide.
void Marks(RecordedPane& pane, bool vertical, double a, double b, double floor) {
  const double halfWidth = std::max(std::abs(a - b) / 2, floor);
  if (vertical)
    pane.SetXWindowMarks(halfWidth, (a + b) / 2);
  else
    pane.SetYWindowMarks(halfWidth, (a + b) / 2);
}

// Smallest positive and largest value seen.
struct Extent {
  // Zero and negative values change only the largest. If no positive value is taken this stays at
  // 1e300, so a caller that makes an axis limit of it may need a cap.
  double smallestPositive = 1e300;
  double largest = -1e300;
  void Take(double v) {
    if (v > 0) smallestPositive = std::min(smallestPositive, v);
    largest = std::max(largest, v);
  }
};

}  // namespace

void BuildLevelDensityPlot(RecordedPlot& plot, const Celement& nucleus) {
  EvaporationSettingsRecord& e = EvaporationSettings;
  // The first guard only keeps the mode, which the loop then changes; the second also sets manual
  // mode at once. Both put the old value back on every way out of the function.
  const ScopedValue<int> keepMode(e.stateDensityMode);
  const ScopedValue<int> keepManual(e.modeManual, 1);
  plot.SetTitle(FormatText("%s level density and temperature", nucleus.GetName(10).c_str()));
  // The grid starts at 0.1 MeV, so no model is asked for a value at zero excitation.
  auto grid = [] { return std::make_unique<distribution>(0.1, kTopEnergy, kIntervals, "MeV", "ExEn"); };
  std::vector<std::unique_ptr<distribution>> density, parameter, temperature;
  for (int m = 0; m < 3; ++m) {
    density.push_back(grid());
    parameter.push_back(grid());
    temperature.push_back(grid());
  }
  Extent densityA, densities, temperatures, parameters;
  plot.ShowProgress();
  for (int i = 0; i <= kIntervals; ++i) {
    const double E = density[0]->GetBinX(i);
    std::array<double, 3> rho{}, T{}, a{};
    // The mode is global state that the calls after it depend on, so each assignment must stay
    // directly ahead of its own group of calls.
    e.stateDensityMode = 0;
    rho[0] = LevelDensity(nucleus, E, false, false);
    T[0] = NuclearTemperature(nucleus, E, false);
    a[0] = LevelDensityParameter(nucleus, E, false, true);
    // Still calculated in mode 0. The second parameter curve is therefore model A with the fission
    // option, not model B, which is why the parameter pane has its own list of names.
    a[1] = LevelDensityParameter(nucleus, E, true, true);  // the fission option: at the saddle point
    e.stateDensityMode = 1;
    rho[1] = LevelDensity(nucleus, E, false, false);
    T[1] = NuclearTemperature(nucleus, E, false);
    e.stateDensityMode = 2;
    rho[2] = LevelDensity(nucleus, E, false, false);
    T[2] = NuclearTemperature(nucleus, E, false);
    a[2] = LevelDensityParameter(nucleus, E, false, true);
    for (std::size_t m = 0; m < 3; ++m) {
      density[m]->SetValue(i, rho[m]);
      temperature[m]->SetValue(i, T[m]);
      parameter[m]->SetValue(i, a[m]);
      // The point at the top energy is drawn but does not count for the upper edge of the density
      // axis.
      if (E < kTopEnergy) densities.largest = std::max(densities.largest, rho[m]);
      temperatures.Take(T[m]);
      parameters.Take(a[m]);
    }
    // The lower edge of the logarithmic density axis follows model A alone, so very small
    // densities of the other two models cannot stretch it.
    if (rho[0] > 0) densityA.Take(rho[0]);
  }
  plot.HideProgress();
  const std::vector<std::string> models{"[A]- Equidistant model", "[B]- as [A] + pairing corrections",
                                        "[C]- as [B] + shell corrections"};
  const std::vector<std::string> parameterModels{"[A]- Equidistant model", "[B]- as [A] + fission option",
                                                 "[C]- as [A] + shell corrections"};
  // The cap of 1.0 keeps the lower edge at 0.9 or below: a smallest density of 3 gives 0.9, one of
  // 0.2 gives 0.18. It also catches the case that no positive density was seen.
  RecordedPane& densityPane = AddPane(plot, {0, 1000, 500, 500}, 1, 0.9 * std::min(densityA.smallestPositive, 1.0),
                                      densities.largest, true, density, models, {1, 1, 1, 0});
  densityPane.SetAxisTitles("Excitation Energy [MeV]", "Level density [1/MeV]");
  densityPane.SetSubtitle("Level density");
  // The lower edge is set slightly under the smallest parameter but not below 0: 20 gives 17.9,
  // while 0.05 would give -0.055 and is raised to 0.
  RecordedPane& parameterPane =
      AddPane(plot, {0, 500, 500, 0}, 1, std::max(0.9 * parameters.smallestPositive - 0.1, 0.0), parameters.largest,
              false, parameter, parameterModels, {1, 1, 1, 0});
  parameterPane.SetAxisTitles("Excitation Energy [MeV]", "a - Level density parameter");
  parameterPane.SetSubtitle("Level density parameter");
  RecordedPane& temperaturePane = AddPane(plot, {500, 1000, 1000, 0}, 1, 0.9 * temperatures.smallestPositive,
                                          temperatures.largest, false, temperature, models, {1, 1, 1, 0});
  temperaturePane.SetAxisTitles("Excitation Energy [MeV]", "Temperature [MeV]");
  temperaturePane.SetSubtitle("Temperature");
  plot.SetHeaderText("Level density parameter: Ignatyuk et al., Sov. J. Nucl. Phys. 21 (1975) 255", 1);
  plot.SetHeaderText("without collective effects", 2);

  // The pairing shifts with manual mode and state-density mode 2 in force.
  const double delta = PairingShift(nucleus, false, false);
  const double deltaFission = PairingShift(nucleus, true, false);
  // The two shifts become the two edges of one window in all three panes. When they are equal, a
  // window of 0.001 MeV to either side remains.
  for (RecordedPane& pane : plot.panes) Marks(pane, true, delta, deltaFission, 0.001);
  // Both positions are the same limiting temperature, so the floor alone sets the width: with a
  // diffuseness of 0.5 MeV the window reaches 1 MeV to either side.
  Marks(temperaturePane, false, LimitingTemperature(nucleus.GetAInt()),
        LimitingTemperature(nucleus.GetAInt()), 2 * MechanismOptions.breakupDiffuseness);
}

// The result is in ascending order, so its last entry is the open channel with the highest number.
// The width plot uses that entry for its lower axis edge.
std::vector<int> OpenDecayChannels() {
  std::vector<int> open;
  for (int c = 0; c < kEvaporationChannelCount; ++c)
    if (IsChannelOn(c)) open.push_back(c);
  return open;
}

bool BuildDecayWidthPlot(RecordedPlot& plot, const Celement& nucleus) {
  const EvaporationSettingsRecord& e = EvaporationSettings;
  const std::vector<int> open = OpenDecayChannels();
  if (open.empty()) return false;
  SCelement decaying(nucleus, 0);
  plot.SetTitle(FormatText("%s  - deexcitation channels", nucleus.GetName(10).c_str()));
  std::vector<std::unique_ptr<distribution>> shares, widths;
  std::vector<std::string> names;
  // From here on curves and names are indexed by position in the open list, while the nucleus
  // object is indexed by channel number. With channels 0, 2 and 8 open, position 2 reads channel
  // 8.
  for (int c : open) {
    shares.push_back(std::make_unique<distribution>(0.0, kTopEnergy, kIntervals));
    widths.push_back(std::make_unique<distribution>(0.0, kTopEnergy, kIntervals));
    names.emplace_back(kDecayChannels[static_cast<std::size_t>(c)].key);
  }
  std::vector<double> largestShare(open.size(), 0), largestWidth(open.size(), 0);
  double lowestWidth = 0;
  plot.ShowProgress();
  for (int i = 0; i <= kIntervals; ++i) {
    plot.SetProgress(i * 100 / kIntervals);
    const double E = i;  // 1 MeV steps
    // Each call renews the widths and branching ratios held in the object, so they have to be
    // copied into the curves before the next energy.
    decaying.ChannelWidths(E, kWidthsAsSwitched);
    for (std::size_t k = 0; k < open.size(); ++k) {
      const auto c = static_cast<std::size_t>(open[k]);
      const double share = decaying.branchingRatio[c];
      const double width = static_cast<double>(decaying.width[c]);
      shares[k]->SetValue(i, share);
      widths[k]->SetValue(i, width);
      largestShare[k] = std::max(largestShare[k], share);
      if (E < kTopEnergy) largestWidth[k] = std::max(largestWidth[k], width);
    }
    // The width of the last open channel at 4 MeV becomes the lower edge of the width pane. If it
    // is 0 there, the floor of 1e-12 below keeps the logarithmic axis valid.
    if (i == 4) lowestWidth = static_cast<double>(decaying.width[static_cast<std::size_t>(open.back())]);
  }
  plot.HideProgress();
  // The weakest channel decides the share axis: with a best share of 0.02 the axis starts at
  // 0.002, so the peak of each channel that gets a noticeable share is in view.
  const double smallestMaximum = *std::min_element(largestShare.begin(), largestShare.end());
  const double largest = *std::max_element(largestWidth.begin(), largestWidth.end());
  RecordedPane& sharePane = AddPane(plot, {0, 1000, 500, 0}, 0, std::max(0.1 * smallestMaximum, 1e-12), 1.2, true,
                                    shares, names, {0, 1, 1, 0});
  sharePane.SetAxisTitles("Excitation energy [MeV]", "Wi / Wtotal");
  sharePane.SetSubtitle("Wi / Wtotal");
  Marks(sharePane, false, 1, 1, 0.0001);
  RecordedPane& widthPane =
      AddPane(plot, {500, 1000, 1000, 0}, 1, std::max(lowestWidth, 1e-12), largest, true, widths, names, {1, 1, 1, 0});
  widthPane.SetAxisTitles("Excitation energy [MeV]", "Width (a.u.)");
  widthPane.SetSubtitle("Widths (Wi)");
  const double separation = decaying.lowestSeparation;
  // A negative lowest separation energy is replaced by the value stored for the fission channel
  // before the two thresholds are marked.
  const double b1 = separation < 0 ? decaying.separation[kChannelFission] : separation;
  const double b2 = decaying.lowestParticleThreshold;
  for (RecordedPane& pane : plot.panes) Marks(pane, true, b1, b2, 0.001);

  const bool manual = e.modeManual == 1;
  // The clamp keeps a stored mode outside 0 to 2 from reading past the three letters.
  const auto letter = static_cast<std::size_t>(std::clamp(e.stateDensityMode, 0, 2));
  const std::string density = manual ? kStateDensityLetters[letter] : "auto";
  const std::string tunnelling = manual ? (e.tunnelling != 0 ? "On" : "Off") : "auto";
  std::string header = FormatText("g=%.2f;  St.Density: %s;  Geom.Corr: %s;  Tunnelling: %s",
                                  MechanismOptions.excitation.gammaSurface, density.c_str(),
                                  MechanismOptions.excitation.geomAACorrection == 1 ? "On" : "Off", tunnelling.c_str());
  // "On" can appear in manual mode only, since the text is "auto" otherwise, so the radius is
  // shown just where tunnelling was switched on by hand.
  if (tunnelling == "On") header += FormatText(";  dR=%.1f fm", e.radiusEvaporation);
  plot.SetHeaderText(header, 1);
  return true;
}
