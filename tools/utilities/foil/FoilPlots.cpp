/*
 * Turns the results of the last foil calculation into three recorded plots: radiation damage
 * against current density, sublimation under a stationary beam, and sublimation under a pulsed
 * beam. Each builder sets the title, runs its sweep or simulation while reporting progress, then
 * creates the panes and fills in axes, curves, marks and header lines. Extremes gathers the values
 * worth showing and RangeOf makes an axis of them. Where the stationary or damage models yield
 * nothing to draw, the pane keeps a default axis and its subtitle gives the reason. The pulsed
 * builder can refuse to run, and then leaves only a title and one header line.
 */
#include "tools/utilities/foil/FoilPlots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilCalculation.h"
#include "physics/foil/FoilModels.h"
#include "physics/matter/RangeEnergy.h"

namespace {

constexpr int kPlotNameFormat = 10;  // mass number raised, no charge

// The name is matched against GetName(0) of the user's projectile, so it must be spelled exactly
// as that call returns it; otherwise the same nuclide gets two curves. Z + N has to give the mass
// number in the name, as 18 + 22 = 40 for 40Ar.
struct StandardProjectile {
  const char* name;
  int Z, N;
};
constexpr StandardProjectile kStandardProjectiles[] = {
    {"11B", 5, 6}, {"20Ne", 10, 10}, {"40Ar", 18, 22}, {"58Ni", 28, 30}, {"78Kr", 36, 42}};

// Indexed by settings.fluxStructure, so the order must follow the values of that setting. Entry 0
// is the one without pulse data in the header line.
constexpr const char* kFluxStructureNames[kFluxStructureCount] = {
    "Stationary beam", "Pulsed beam", "Rotating target", "Pulsed beam + Rotating target"};

// The values go through C varargs: each must match its conversion in the format, and a std::string
// has to be passed as c_str().
template <typename... Values>
std::string Format(const char* format, Values... values) {
  // Longer text is cut to 511 characters, without an error.
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Smallest and largest of the values met.
struct Extremes {
  // The inverted start values mark the empty state; the first value within +-1e50 replaces both.
  double min = 1e50, max = -1e50;
  // The argument order matters: with v second, std::min and std::max keep the old limit when v is
  // NaN, so a NaN never reaches an axis.
  void Add(double v) { min = std::min(min, v), max = std::max(max, v); }
  bool Empty() const { return min > max; }
};

// Used for window marks on logarithmic scales. A result of zero or below, such as the negative
// lifetime that stands for "not halved", puts the mark at 0.
double Log10OrZero(double value) { return value > 0 ? std::log10(value) : 0.0; }

std::string EnergyAndFoilLine(const FoilPlotInputs& in) {
  return Format("Projectile Energy: %.2f MeV/u       Foil: %s", in.projectile.GetEnergy(),
                in.foil.GetName(3).c_str());
}

std::string PulseStructureLine(const FoilPlotInputs& in) {
  const FoilResults& r = in.calculation.results;
  // Keeps the index inside the name table even if the setting is out of range: -1 is shown as
  // entry 0.
  const int structure = std::clamp(in.settings.fluxStructure, 0, kFluxStructureCount - 1);
  // The ratio is held as a fraction and printed in percent: 0.25 gives 25.00%.
  std::string line = Format("Left plot:   %s;   On-off Ratio=%.2f%%    ", kFluxStructureNames[structure],
                            100 * r.pulse.onOffRatio);
  if (structure > 0)
    line += Format("Red.PulseLength=%.3gsec;   Reduc.Rate=%.2gsec$-1$", r.pulse.pulseLength,
                   r.pulse.repetitionRate);
  return line;
}

// Builds the curves' projectiles: the standard ones at the user's energy, then the user's own
// unless a standard one has the same name. An own 40Ar gives five curves, an own 48Ca six. The
// intensity of 1 is a placeholder which the sweep overwrites at each point.
std::vector<Cproj> RadiationDamageProjectiles(const Cproj& own) {
  std::vector<Cproj> projectiles;
  bool ownIsStandard = false;
  for (const StandardProjectile& p : kStandardProjectiles) {
    projectiles.emplace_back(p.Z, p.N, p.Z, own.GetEnergy(), 1, kIntensityPnA);
    ownIsStandard = ownIsStandard || own.GetName(0) == p.name;
  }
  if (!ownIsStandard) projectiles.push_back(own);
  return projectiles;
}

struct AxisRange {
  double low, high;
};
// A logarithmic axis without values.
constexpr AxisRange kEmptyLogAxis{1, 10};

// The values met, widened outward by the fractions of their own magnitudes below and above: on
// either sign they stay inside (0.9 x a negative smallest value would cut it off). `none` when no
// value was met; a single value gets half its magnitude either side (1 for 0).
AxisRange RangeOf(const Extremes& e, double lowMargin, double highMargin, AxisRange none = {0, 1}) {
  if (e.Empty()) return none;
  // With margins of 0.1, values from -2 to 3 give an axis from -2.2 to 3.3.
  const AxisRange range{e.min - lowMargin * std::abs(e.min), e.max + highMargin * std::abs(e.max)};
  // The fallback below is needed only when the margins leave no width: a lone 4 with margins of
  // 0.1 already spans 3.6 to 4.4. With zero margins it becomes 2 to 6, which stays positive and so
  // remains valid on a logarithmic axis. All zeros give -1 to 1.
  if (range.low < range.high) return range;
  const double half = e.min != 0 ? 0.5 * std::abs(e.min) : 1.0;
  return {e.min - half, e.min + half};
}

// A pane's subtitle with the words on what it cannot draw (none: the subtitle alone).
std::string Subtitle(const char* name, const std::string& note) { return note.empty() ? name : name + (": " + note); }

// Why the stationary model gives a foil of thicknessMm no sublimation lifetime under the power P
// [W/cm2] at the emissivity (the hottest point of a sweep).
std::string WhyNoSublimationLifetime(double P, double epsilon, double thicknessMm, const FoilSettingsRecord& s) {
  // The tests run from the foil to the beam to the model, and the first that fails names the
  // reason. Written as !(x > 0), they also catch NaN, and they keep zero power or emissivity out
  // of the temperature formula below.
  if (!(thicknessMm > 0)) return "the foil has no thickness";
  if (!(epsilon > 0)) return "epsilon = 0: the foil radiates no heat";
  if (!(P > 0)) return "the beam leaves no power in the foil";
  if (!(s.alphaStationary > 0)) return Format("alpha = %.2g: no sublimation", s.alphaStationary);
  // The model's foil temperature: the power times its coefficient radiated from both faces.
  const double T = RadiativeEquilibriumTemperature(s.stationaryPowerCoefficient * P, epsilon, 0);
  return Format("%.0f K under %.2g W/cm$2$, too cold to sublimate", T, P);
}

// Why no projectile of the radiation-damage sweep has a positive lifetime.
std::string WhyNoRadiationLifetime(bool anyDisplaced, const FoilPlotInputs& in) {
  // Displaced atoms rule out the cross-section as the cause, so what remains is the lifetime
  // formula's k1 or temperature.
  if (anyDisplaced) return "none positive, as k1 or T is not";
  const double Ed = in.settings.displacementEnergy;
  return Ed > 0 ? Format("no atom displaced at %.3g MeV/u", in.projectile.GetEnergy())
                : Format("no atom displaced at Ed = %.3g eV", Ed);
}

// The dialog's thickness curve against time. The last recalculation left it empty when the
// stationary model gave this beam no thinning: the pane then says why.
void FillThicknessPane(const FoilPlotInputs& in, const std::string& name, RecordedPane& pane) {
  const FoilResults& r = in.calculation.results;
  const distribution& thickness = in.calculation.thicknessCurve;
  const double foilMicron = in.foil.GetThicknessInUnit(kMicronAlongBeam);
  Extremes values;
  // A maximum of zero is the sign of an empty curve. The extremes then stay empty, which selects
  // both the default axis and the explanatory note below.
  if (thickness.GetMaxValue() > 0) values.Add(thickness.GetMinValue()), values.Add(thickness.GetMaxValue());
  // Without a curve the axis still runs from 0 to 1.1 times the foil thickness, so that the
  // half-thickness mark falls inside it.
  const AxisRange y = RangeOf(values, 0.1, 0.1, {0, foilMicron > 0 ? 1.1 * foilMicron : 1});
  pane.SetFrameAndRanges(0, 1000, 500, 500, 1, thickness.GetXMin(), thickness.GetXmax(), y.low, y.high, 0, 1, 0);
  std::string note;
  if (values.Empty()) {
    // The dialog's lifetime is that of the power during the pulse times the on-off ratio.
    note = WhyNoSublimationLifetime(r.powerLost * r.pulse.onOffRatio, in.settings.emissivity,
                                    in.foil.GetThicknessInUnit(kMillimetreAlongBeam), in.settings);
  } else {
    pane.SetDistributionCurves({&thickness}, {name}, {1}, {1, 1, 1, 0});
    // A negative lifetime with a curve present means the foil thinned but did not reach half its
    // thickness in the time covered. The x axis holds log10 of seconds, so an end at 6 reads "1e6
    // s".
    if (r.sublimationLifetime < 0) note = Format("not halved by 1e%.0f s", thickness.GetXmax());
  }
  pane.SetAxisTitles("Log10( time / sec )", "Thickness (micron)");
  pane.SetXWindowMarks(0.0001, Log10OrZero(r.sublimationLifetime));
  // Half the starting thickness, the level that defines the lifetime marked on the time axis.
  pane.SetYWindowMarks(0.0001, foilMicron / 2);
  pane.SetSubtitle(Subtitle("Foil thickness", note));
}

}  // namespace

// For each projectile the sweep goes from current density to deposited power and displacement
// rate, from the power to the foil temperature, and from rate and temperature to the lifetime. The
// curves hold steady-beam values; the on-off ratio enters only as a drawing weight.
void BuildRadiationDamagePlot(const FoilPlotInputs& in, RecordedPlot& plot) {
  const FoilResults& r = in.calculation.results;
  const FoilSettingsRecord& settings = in.settings;
  plot.SetTitle("Influence of radiation damages");
  plot.ShowProgress();
  std::vector<Cproj> projectiles = RadiationDamageProjectiles(in.projectile);
  std::vector<distribution> lifetimes, temperatures;
  // The sweep is for a steady beam: a pulsed beam lives longer by 1 / r, and is drawn so.
  const double lifetimeWeight = 1 / r.pulse.onOffRatio;
  Extremes lifetimeRange, temperatureRange;  // of the values drawn
  bool anyDisplaced = false;
  const double thickness = in.foil.GetBeamThicknessMgCm2();
  // The reference changes the intensity of the local list's entries; the projectile in the inputs
  // keeps its own.
  for (Cproj& projectile : projectiles) {
    // Counts finished projectiles: with five of them the bar goes through 0, 20, 40, 60 and 80.
    plot.SetProgress(static_cast<int>(100 * lifetimes.size() / projectiles.size()));
    distribution lifetime(-1, 6, 60), temperature(-1, 6, 60);  // x: log10(j / [puA/cm2])
    const double k1 = RadiationDamageK1(projectile.GetZAsReal(), settings);
    const double E = projectile.GetEnergy();
    const double sigma = DisplacementCrossSection(projectile, in.targetElement, settings.displacementEnergy);
    anyDisplaced = anyDisplaced || sigma > 0;
    // The energy loss, like k1 and sigma, does not depend on the intensity, so it is worked out
    // once per projectile and not at each of the sweep's points.
    const double Eout = E > 0 ? EnergyAfterThickness(projectile, E, in.foil, thickness) : 0.0;
    for (int i = 0; i <= lifetime.GetLastIndex(); ++i) {
      // The intensity of one cm2 at the centre.
      projectile.SetIntensity(1000 * std::pow(10.0, lifetime.GetBinX(i)), kIntensityPnA);
      // The share of the energy left in the foil times the beam power, converted from kW to W. As
      // the intensity is that of one cm2, the result is in W/cm2: E = 10, Eout = 9.5 and a 2 kW
      // beam give 0.05 x 2 x 1000 = 100. The test on E also prevents a division by zero.
      const double P = E > 0 ? (1 - Eout / E) * projectile.GetIntensity(kIntensityKW) * 1000 : 0.0;
      // Particles per second on one cm2 times the cross-section: the rate at which an atom of the
      // foil is displaced.
      const double Kd = projectile.GetIntensity(kIntensityPps) * sigma;
      const double T = RadiativeEquilibriumTemperature(P, settings.emissivity, settings.initialTemperature);
      const double L = RadiationDamageLifetime(k1, Kd, T, settings);
      lifetime.SetValue(i, L);
      temperature.SetValue(i, T);
      // Both axes are logarithmic: only positive values give them their ranges.
      if (L > 0) lifetimeRange.Add(L * lifetimeWeight);
      // Temperatures of 7000 K and more stay in the curve but do not stretch the axis.
      if (T > 0 && T < 7000) temperatureRange.Add(T);
    }
    lifetimes.push_back(std::move(lifetime));
    temperatures.push_back(std::move(temperature));
  }
  plot.HideProgress();
  plot.CreatePanes(2);

  // The pointers are taken only now that both vectors are complete: a push_back could move the
  // elements and leave earlier pointers dangling.
  std::vector<const distribution*> lifetimeCurves, temperatureCurves;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < projectiles.size(); ++i) {
    lifetimeCurves.push_back(&lifetimes[i]);
    temperatureCurves.push_back(&temperatures[i]);
    names.push_back(projectiles[i].GetName(kPlotNameFormat));
  }
  const std::vector<double> lifetimeWeights(projectiles.size(), lifetimeWeight);
  const std::vector<double> temperatureWeights(projectiles.size(), 1.0);
  const double centre = Log10OrZero(r.centreDensity);
  RecordedPane& left = plot.panes[0];
  const AxisRange lifetimeAxis = RangeOf(lifetimeRange, 0, 0, kEmptyLogAxis);
  left.SetFrameAndRanges(0, 1000, 500, 0, 1, -1, 6, lifetimeAxis.low, lifetimeAxis.high, 1, 1, 0);
  left.SetDistributionCurves(lifetimeCurves, names, lifetimeWeights, {1, 1, 1, 0});
  left.SetAxisTitles("Log10( j / [puA/cm$2$])", "Lifetime (sec)");
  left.SetXWindowMarks(0.001, centre);
  left.SetSubtitle(Subtitle("Lifetime", lifetimeRange.Empty() ? WhyNoRadiationLifetime(anyDisplaced, in) : ""));
  RecordedPane& right = plot.panes[1];
  const AxisRange temperatureAxis = RangeOf(temperatureRange, 0, 0, kEmptyLogAxis);
  right.SetFrameAndRanges(500, 1000, 1000, 0, 1, -1, 6, temperatureAxis.low, temperatureAxis.high, 1, 1, 0);
  right.SetDistributionCurves(temperatureCurves, names, temperatureWeights, {1, 1, 1, 0});
  right.SetAxisTitles("Log10( j / [puA/cm$2$])", "Temperature (K)");
  right.SetXWindowMarks(0.001, centre);
  right.SetSubtitle(Subtitle("Temperature for stationary beam",
                             temperatureRange.Empty() ? "none between 0 and 7000 K" : ""));

  plot.SetHeaderText(EnergyAndFoilLine(in), 0);
  plot.SetHeaderText(PulseStructureLine(in), 1);
  plot.SetHeaderText(Format("epsilon=%.2f      Displacement Energy=%.1f      %s=%.1f    k2=%.1f",
                            settings.emissivity, settings.displacementEnergy,
                            settings.k1FromZ ? "k1_reduced" : "k1", r.k1, settings.k2),
                     2);
}

// Runs the stationary model in two sweeps, over emissivity at the present power and over current
// density at the present emissivity, and adds the thickness curve that the last recalculation
// left. The progress bar and the callback follow the second sweep only.
void BuildStationarySublimationPlot(const FoilPlotInputs& in, RecordedPlot& plot,
                                    const FoilPlotProgress& progress) {
  const FoilResults& r = in.calculation.results;
  const double thicknessMm = in.foil.GetThicknessInUnit(kMillimetreAlongBeam);
  plot.SetTitle("Influence of sublimation (Stationary beam [2])");
  plot.ShowProgress();
  distribution byCurrent(std::log10(0.01), std::log10(1e6), 256);  // log10 L against log10 j
  distribution byEmissivity(0.01, 1, 50);                            // log10 L against epsilon
  // Handed to the model in both sweeps; only the returned lifetime is used and this curve is never
  // drawn.
  distribution scratch(0, 1, 256);

  FoilSettingsRecord settings = in.settings;  // the sweep changes its emissivity
  Extremes emissivityValues;
  for (int i = 0; i <= byEmissivity.GetLastIndex(); ++i) {
    settings.emissivity = byEmissivity.GetBinX(i);
    const double L = StationarySublimationLifetime(scratch, r.powerLost, thicknessMm, settings);
    // Lifetimes outside these limits are not entered and do not widen the axis; the lower limit
    // also keeps log10 away from zero and negative results.
    if (L > 1e-30 && L < 1e60) {
      byEmissivity.SetBinValue(i, std::log10(L));
      emissivityValues.Add(std::log10(L));
    }
  }
  // Must come before the current sweep, which would otherwise run at the last emissivity of the
  // loop above.
  settings.emissivity = in.settings.emissivity;

  // The power lost scales with the current density x [log10 puA/cm2].
  const auto powerAt = [&r](double x) {
    return r.centreDensity > 0 ? r.powerLost * std::pow(10.0, x) / r.centreDensity : 0.0;
  };
  // The x values are collected too, so that the pane zooms in on the densities that have a
  // lifetime within the limits.
  Extremes currentValues, currentX;
  const int last = byCurrent.GetLastIndex();
  for (int i = 0; i <= last; ++i) {
    plot.SetProgress(100 * i / last);
    if (progress) progress(plot.progress);
    const double L = StationarySublimationLifetime(scratch, powerAt(byCurrent.GetBinX(i)), thicknessMm, settings);
    // Out-of-range lifetimes are pinned so that the curve stays finite: 1e-40 or a negative value
    // is entered as 0, 1e35 as 30, while 5000 s becomes 3.70. Pinned points are left out of both
    // axis ranges.
    if (L <= 1e-30) {
      byCurrent.SetValue(i, 0);
    } else if (L >= 1e30) {
      byCurrent.SetValue(i, 30);
    } else {
      byCurrent.SetBinValue(i, std::log10(L));
      currentValues.Add(std::log10(L));
      currentX.Add(byCurrent.GetBinX(i));
    }
  }
  plot.HideProgress();
  plot.CreatePanes(3);

  const double lifetimeMark = Log10OrZero(r.sublimationLifetime);
  const std::string name = in.projectile.GetName(kPlotNameFormat);
  FillThicknessPane(in, name, plot.panes[0]);

  RecordedPane& emissivity = plot.panes[1];
  const AxisRange emissivityAxis = RangeOf(emissivityValues, 0.1, 0.1);
  emissivity.SetFrameAndRanges(0, 500, 500, 0, 1, 0, 1, emissivityAxis.low, emissivityAxis.high, 0, 1, 0);
  emissivity.SetDistributionCurves({&byEmissivity}, {name}, {1}, {1, 1, 1, 0});
  emissivity.SetAxisTitles("epsilon", "Log10( time / sec )");
  emissivity.SetXWindowMarks(0.0001, in.settings.emissivity);
  emissivity.SetYWindowMarks(0.0001, lifetimeMark);
  // A sweep without lifetimes says why at its hottest foil: the lowest emissivity.
  std::string note;
  if (emissivityValues.Empty())
    note = WhyNoSublimationLifetime(r.powerLost, byEmissivity.GetBinX(0), thicknessMm, settings);
  emissivity.SetSubtitle(Subtitle("Lifetime(epsilon)", note));

  RecordedPane& current = plot.panes[2];
  const AxisRange currentAxis = RangeOf(currentValues, 0.1, 0.1);
  // When no density gave a usable lifetime, the pane shows the whole sweep.
  const AxisRange densityAxis = RangeOf(currentX, 0.01, 0.01, {byCurrent.GetXMin(), byCurrent.GetXmax()});
  current.SetFrameAndRanges(500, 1000, 1000, 0, 1, densityAxis.low, densityAxis.high, currentAxis.low,
                            currentAxis.high, 0, 1, 0);
  current.SetDistributionCurves({&byCurrent}, {"j = beam power"}, {1}, {1, 1, 0, 0});
  current.SetAxisTitles("Log10( j / [puA/cm$2$]", "Log10( time / sec )");
  current.SetXWindowMarks(0.0001, Log10OrZero(r.centreDensity));
  current.SetYWindowMarks(0.0001, lifetimeMark);
  // Its hottest foil: the highest current density.
  note.clear();
  if (currentValues.Empty())
    note = WhyNoSublimationLifetime(powerAt(byCurrent.GetXmax()), settings.emissivity, thicknessMm, settings);
  current.SetSubtitle(Subtitle("Lifetime(j)", note));
  for (RecordedPane& pane : plot.panes) pane.SetSymbols(true);

  plot.SetHeaderText(EnergyAndFoilLine(in), 0);
  plot.SetHeaderText(Format("Left top plot : power lost = %.2g W/cm$2$ corresponds to current = %.2g W/cm$2$  "
                            "or  %.2g puA/cm$2$    ",
                            r.powerLost, r.powerDensity, r.centreDensity),
                     1);
  plot.SetHeaderText(Format(" epsilon=%.2f      Method [2] :  alpha=%.2g cm K$1/2$ sec$-1$ ",
                            in.settings.emissivity, in.settings.alphaStationary),
                     2);
}

// Simulates the foil step by step through the pulses and draws temperature, power and thickness
// against time. Returns false, with no panes created, when the plan has no time steps or the foil
// no thickness; the header line then tells the user why.
bool BuildPulsedSublimationPlot(const FoilPlotInputs& in, RecordedPlot& plot, const FoilPlotProgress& progress) {
  const FoilResults& r = in.calculation.results;
  plot.SetTitle("Influence of sublimation (Pulsed beam [1])");
  if (!in.calculation.plan.Usable()) {
    plot.SetHeaderText("The pulse structure gives no time steps (no pulse and no pause): nothing to simulate.", 0);
    return false;
  }
  // In g/cm2, the unit the simulation starts from. The thickness pane is in mg/cm2, which explains
  // the factors of 1000 and 500 further down.
  const double m0 = in.foil.GetThicknessInUnit(kGCm2AlongBeam);
  if (!(m0 > 0)) {
    plot.SetHeaderText("The foil has no thickness: nothing to simulate.", 0);
    return false;
  }
  plot.ShowProgress();
  const PulsedSimulationInput input{r.powerLost, m0, r.pulse, r.times, in.calculation.plan};
  // Has to precede the simulation: the hook below hands it the shared abort flag, and one still
  // set from an earlier plot would ask this run to stop too.
  ResetPlotAbort();
  // The lambda captures plot and progress by reference, which holds because the simulation is
  // called within this function.
  const PulsedSimulationHooks hooks{[&](int percent) {
                                      plot.SetProgress(percent);
                                      if (progress) progress(percent);
                                    },
                                    [] { return PlotAbortFlag; }};
  const PulsedSimulationResult run = SimulatePulsedFoil(input, in.settings, hooks);
  plot.HideProgress();
  plot.CreatePanes(2);

  const std::string name = in.projectile.GetName(kPlotNameFormat);
  RecordedPane& heat = plot.panes[0];
  heat.SetFrameAndRanges(0, 1000, 500, 0, 1, -run.startTime, run.endTime, 0, 1.1 * run.maxTemperature, 0, 1, 0);
  heat.SetDistribution2Curves({&run.temperature, &run.power}, {"Temperature (K)", "Power Lost (% to t=0)"},
                              {1, 1}, {1, 1, 4, 0});
  heat.SetAxisTitles("Time (sec)", "Temperature (K)");
  heat.SetSubtitle("Temperature");
  heat.SetSymbols(false);

  Extremes thicknessRange;
  // A run that ends before noting a thickness leaves the maximum below the minimum. The axis is
  // then built around the starting thickness: 2e-5 g/cm2 becomes 0.02 mg/cm2.
  if (run.maxThickness >= run.minThickness) thicknessRange.Add(run.minThickness), thicknessRange.Add(run.maxThickness);
  else thicknessRange.Add(1000 * m0);  // ended in the first step
  RecordedPane& mass = plot.panes[1];
  mass.SetFrameAndRanges(500, 1000, 1000, 0, 1, run.startTime, run.endTime, std::max(0.0, 0.9 * thicknessRange.min),
                         1.1 * thicknessRange.max, 0, 1, 0);
  mass.SetDistribution2Curves({&run.thickness}, {name}, {1}, {1, 1, 0, 0});
  mass.SetAxisTitles("Time (sec)", "Thickness (mg/cm2)");
  // 500 x m0 is half the starting thickness in mg/cm2: for 2e-5 g/cm2 the mark lies at 0.01.
  mass.SetYWindowMarks(1e-5 * m0, 500 * m0);
  mass.SetSubtitle("Foil thickness");
  mass.SetSymbols(false);
  // Zero or less means that the run gave no half-life; both time marks and the lifetime in the
  // header are then left out.
  if (run.halfLife > 0) {
    heat.SetXWindowMarks(1e-6, run.halfLife);
    mass.SetXWindowMarks(1e-6, run.halfLife);
  }

  plot.SetHeaderText(name + " " + EnergyAndFoilLine(in), 0);
  plot.SetHeaderText(PulseStructureLine(in), 1);
  std::string line = Format("Beam current = %.2g W/cm$2$  or  %.2g puA/cm$2$;    epsilon=%.2f", r.powerDensity,
                            r.centreDensity, in.settings.emissivity);
  if (run.halfLife > 0) line += Format(";   Lifetime  = %.3g sec", run.halfLife);
  plot.SetHeaderText(line, 2);
  return true;
}
