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

struct StandardProjectile {
  const char* name;
  int Z, N;
};
constexpr StandardProjectile kStandardProjectiles[] = {
    {"11B", 5, 6}, {"20Ne", 10, 10}, {"40Ar", 18, 22}, {"58Ni", 28, 30}, {"78Kr", 36, 42}};

constexpr const char* kFluxStructureNames[kFluxStructureCount] = {
    "Stationary beam", "Pulsed beam", "Rotating target", "Pulsed beam + Rotating target"};

template <typename... Values>
std::string Format(const char* format, Values... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// Smallest and largest of the values met.
struct Extremes {
  double min = 1e50, max = -1e50;
  void Add(double v) { min = std::min(min, v), max = std::max(max, v); }
  bool Empty() const { return min > max; }
};

double Log10OrZero(double value) { return value > 0 ? std::log10(value) : 0.0; }

std::string EnergyAndFoilLine(const FoilPlotInputs& in) {
  return Format("Projectile Energy: %.2f MeV/u       Foil: %s", in.projectile.GetEnergy(),
                in.foil.GetName(3).c_str());
}

std::string PulseStructureLine(const FoilPlotInputs& in) {
  const FoilResults& r = in.calculation.results;
  const int structure = std::clamp(in.settings.fluxStructure, 0, kFluxStructureCount - 1);
  std::string line = Format("Left plot:   %s;   On-off Ratio=%.2f%%    ", kFluxStructureNames[structure],
                            100 * r.pulse.onOffRatio);
  if (structure > 0)
    line += Format("Red.PulseLength=%.3gsec;   Reduc.Rate=%.2gsec$-1$", r.pulse.pulseLength,
                   r.pulse.repetitionRate);
  return line;
}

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

// Keeps a range drawable when no value was recorded.
void RangeOf(const Extremes& e, double lowFactor, double highFactor, double& low, double& high) {
  low = e.Empty() ? 0.0 : lowFactor * e.min;
  high = e.Empty() ? 1.0 : highFactor * e.max;
}

}  // namespace

void BuildRadiationDamagePlot(const FoilPlotInputs& in, RecordedPlot& plot) {
  const FoilResults& r = in.calculation.results;
  const FoilSettingsRecord& settings = in.settings;
  plot.SetTitle("Influence of radiation damages");
  plot.ShowProgress();
  std::vector<Cproj> projectiles = RadiationDamageProjectiles(in.projectile);
  std::vector<distribution> lifetimes, temperatures;
  Extremes lifetimeRange, temperatureRange;
  const double thickness = in.foil.GetBeamThicknessMgCm2();
  for (Cproj& projectile : projectiles) {
    plot.SetProgress(static_cast<int>(100 * lifetimes.size() / projectiles.size()));
    distribution lifetime(-1, 6, 60), temperature(-1, 6, 60);  // x: log10(j / [puA/cm2])
    const double k1 = RadiationDamageK1(projectile.GetZAsReal(), settings);
    const double E = projectile.GetEnergy();
    const double sigma = DisplacementCrossSection(projectile, in.targetElement, settings.displacementEnergy);
    const double Eout = E > 0 ? EnergyAfterThickness(projectile, E, in.foil, thickness) : 0.0;
    for (int i = 0; i <= lifetime.GetLastIndex(); ++i) {
      // The intensity of one cm2 at the centre.
      projectile.SetIntensity(1000 * std::pow(10.0, lifetime.GetBinX(i)), kIntensityPnA);
      const double P = E > 0 ? (1 - Eout / E) * projectile.GetIntensity(kIntensityKW) * 1000 : 0.0;
      const double Kd = projectile.GetIntensity(kIntensityPps) * sigma;
      const double T = RadiativeEquilibriumTemperature(P, settings.emissivity, settings.initialTemperature);
      const double L = RadiationDamageLifetime(k1, Kd, T, settings);
      lifetime.SetValue(i, L);
      temperature.SetValue(i, T);
      lifetimeRange.Add(L);
      if (T < 7000) temperatureRange.Add(T);
    }
    lifetimes.push_back(std::move(lifetime));
    temperatures.push_back(std::move(temperature));
  }
  plot.HideProgress();
  plot.CreatePanes(2);

  std::vector<const distribution*> lifetimeCurves, temperatureCurves;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < projectiles.size(); ++i) {
    lifetimeCurves.push_back(&lifetimes[i]);
    temperatureCurves.push_back(&temperatures[i]);
    names.push_back(projectiles[i].GetName(kPlotNameFormat));
  }
  // The sweep is for a steady beam: a pulsed beam lives longer by 1 / r.
  const std::vector<double> lifetimeWeights(projectiles.size(), 1 / r.pulse.onOffRatio);
  const std::vector<double> temperatureWeights(projectiles.size(), 1.0);
  const double centre = Log10OrZero(r.centreDensity);
  double low, high;
  RecordedPane& left = plot.panes[0];
  RangeOf(lifetimeRange, 1, 1, low, high);
  left.SetFrameAndRanges(0, 1000, 500, 0, 1, -1, 6, low, high, 1, 1, 0);
  left.SetDistributionCurves(lifetimeCurves, names, lifetimeWeights, {1, 1, 1, 0});
  left.SetAxisTitles("Log10( j / [puA/cm$2$])", "Lifetime (sec)");
  left.SetXWindowMarks(0.001, centre);
  left.SetSubtitle("Lifetime");
  RecordedPane& right = plot.panes[1];
  RangeOf(temperatureRange, 1, 1, low, high);
  right.SetFrameAndRanges(500, 1000, 1000, 0, 1, -1, 6, low, high, 1, 1, 0);
  right.SetDistributionCurves(temperatureCurves, names, temperatureWeights, {1, 1, 1, 0});
  right.SetAxisTitles("Log10( j / [puA/cm$2$])", "Temperature (K)");
  right.SetXWindowMarks(0.001, centre);
  right.SetSubtitle("Temperature for stationary beam");

  plot.SetHeaderText(EnergyAndFoilLine(in), 0);
  plot.SetHeaderText(PulseStructureLine(in), 1);
  plot.SetHeaderText(Format("epsilon=%.2f      Displacement Energy=%.1f      %s=%.1f    k2=%.1f",
                            settings.emissivity, settings.displacementEnergy,
                            settings.k1FromZ ? "k1_reduced" : "k1", r.k1, settings.k2),
                     2);
}

void BuildStationarySublimationPlot(const FoilPlotInputs& in, RecordedPlot& plot,
                                    const FoilPlotProgress& progress) {
  const FoilResults& r = in.calculation.results;
  const double thicknessMm = in.foil.GetThicknessInUnit(kMillimetreAlongBeam);
  plot.SetTitle("Influence of sublimation (Stationary beam [2])");
  plot.ShowProgress();
  distribution byCurrent(std::log10(0.01), std::log10(1e6), 256);  // log10 L against log10 j
  distribution byEmissivity(0.01, 1, 50);                            // log10 L against epsilon
  distribution scratch(0, 1, 256);

  FoilSettingsRecord settings = in.settings;  // the sweep changes its emissivity
  Extremes emissivityValues;
  for (int i = 0; i <= byEmissivity.GetLastIndex(); ++i) {
    settings.emissivity = byEmissivity.GetBinX(i);
    const double L = StationarySublimationLifetime(scratch, r.powerLost, thicknessMm, settings);
    if (L > 1e-30 && L < 1e60) {
      byEmissivity.SetBinValue(i, std::log10(L));
      emissivityValues.Add(std::log10(L));
    }
  }
  settings.emissivity = in.settings.emissivity;

  Extremes currentValues, currentX;
  const int last = byCurrent.GetLastIndex();
  for (int i = 0; i <= last; ++i) {
    plot.SetProgress(100 * i / last);
    if (progress) progress(plot.progress);
    const double density = std::pow(10.0, byCurrent.GetBinX(i));
    // The power lost scales with the current density.
    const double P = r.centreDensity > 0 ? r.powerLost * density / r.centreDensity : 0.0;
    const double L = StationarySublimationLifetime(scratch, P, thicknessMm, settings);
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
  const double currentMark = Log10OrZero(r.centreDensity);
  const distribution& thickness = in.calculation.thicknessCurve;
  const std::string name = in.projectile.GetName(kPlotNameFormat);
  double low, high, left, right;

  RecordedPane& time = plot.panes[0];
  time.SetFrameAndRanges(0, 1000, 500, 500, 1, thickness.GetXMin(), thickness.GetXmax(),
                         0.9 * thickness.GetMinValue(), 1.1 * thickness.GetMaxValue(), 0, 1, 0);
  time.SetDistributionCurves({&thickness}, {name}, {1}, {1, 1, 1, 0});
  time.SetAxisTitles("Log10( time / sec )", "Thickness (micron)");
  time.SetXWindowMarks(0.0001, lifetimeMark);
  time.SetYWindowMarks(0.0001, in.foil.GetThicknessInUnit(kMicronAlongBeam) / 2);
  time.SetSubtitle("Foil thickness");

  RecordedPane& emissivity = plot.panes[1];
  RangeOf(emissivityValues, 0.9, 1.1, low, high);
  emissivity.SetFrameAndRanges(0, 500, 500, 0, 1, 0, 1, low, high, 0, 1, 0);
  emissivity.SetDistributionCurves({&byEmissivity}, {name}, {1}, {1, 1, 1, 0});
  emissivity.SetAxisTitles("epsilon", "Log10( time / sec )");
  emissivity.SetXWindowMarks(0.0001, in.settings.emissivity);
  emissivity.SetYWindowMarks(0.0001, lifetimeMark);
  emissivity.SetSubtitle("Lifetime(epsilon)");

  RecordedPane& current = plot.panes[2];
  RangeOf(currentValues, 0.9, 1.1, low, high);
  RangeOf(currentX, 0.99, 1.01, left, right);
  current.SetFrameAndRanges(500, 1000, 1000, 0, 1, left, right, low, high, 0, 1, 0);
  current.SetDistributionCurves({&byCurrent}, {"j = beam power"}, {1}, {1, 1, 0, 0});
  current.SetAxisTitles("Log10( j / [puA/cm$2$]", "Log10( time / sec )");
  current.SetXWindowMarks(0.0001, currentMark);
  current.SetYWindowMarks(0.0001, lifetimeMark);
  current.SetSubtitle("Lifetime(j)");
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

bool BuildPulsedSublimationPlot(const FoilPlotInputs& in, RecordedPlot& plot, const FoilPlotProgress& progress) {
  const FoilResults& r = in.calculation.results;
  plot.SetTitle("Influence of sublimation (Pulsed beam [1])");
  if (!in.calculation.plan.Usable()) {
    plot.SetHeaderText("The pulse structure gives no time steps (no pulse and no pause): nothing to simulate.", 0);
    return false;
  }
  const double m0 = in.foil.GetThicknessInUnit(kGCm2AlongBeam);
  plot.ShowProgress();
  const PulsedSimulationInput input{r.powerLost, m0, r.pulse, r.times, in.calculation.plan};
  ResetPlotAbort();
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
  if (run.maxThickness >= run.minThickness) thicknessRange.Add(run.minThickness), thicknessRange.Add(run.maxThickness);
  else thicknessRange.Add(1000 * m0);  // ended in the first step
  RecordedPane& mass = plot.panes[1];
  mass.SetFrameAndRanges(500, 1000, 1000, 0, 1, run.startTime, run.endTime, std::max(0.0, 0.9 * thicknessRange.min),
                         1.1 * thicknessRange.max, 0, 1, 0);
  mass.SetDistribution2Curves({&run.thickness}, {name}, {1}, {1, 1, 0, 0});
  mass.SetAxisTitles("Time (sec)", "Thickness (mg/cm2)");
  mass.SetYWindowMarks(1e-5 * m0, 500 * m0);
  mass.SetSubtitle("Foil thickness");
  mass.SetSymbols(false);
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
