#include "plot/chains/MatterCurves.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "distributions/DistributionDefaults.h"
#include "numerics/ScopedValue.h"
#include "physics/Compound.h"
#include "physics/EquilibriumThickness.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/RangeEnergyGrid.h"
#include "physics/matter/StoppingPower.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kZoomNote = "apply ZOOM for details";
constexpr double kNoPoint = -777;

// The curve labels: the energy-loss methods, range straggling and lateral straggling.
constexpr std::array<const char*, 11> kEnergyLossLabels = {
    "Hubert tables (He based)", "Ziegler (H based, low energy)", "ATIMA 1.2 with LS theory",
    "ATIMA 1.2 without LS correction", "Ziegler electronic stopping", "Ziegler nuclear stopping",
    "Range straggling: parametrisation", "Range straggling: ATIMA 1.2", "Lateral range: parametrisation",
    "Lateral range: Moliere theory as in ATIMA 1.2", "Lateral range: Highland (1975) formula"};
constexpr std::array<const char*, 2> kEquilibriumLabels = {"GLOBAL code", "Charge-changing cross sections"};
constexpr std::array<const char*, 3> kAngularLabels = {"Parametrisation", "Moliere theory as in ATIMA 1.2",
                                                       "Highland (1975) formula"};

using Value = std::function<double(double energy)>;

std::unique_ptr<distribution2> Curve(const std::vector<double>& energies, const Value& value) {
  const int n = static_cast<int>(energies.size()) - 1;
  auto curve = std::make_unique<distribution2>(energies.front(), energies.back(), n, "MeV/u");
  for (int i = 0; i <= n; ++i) curve->SetPoint(i, energies[static_cast<std::size_t>(i)],
                                               value(energies[static_cast<std::size_t>(i)]));
  return curve;
}

std::vector<double> RangeGrid() {
  const auto& grid = RangeEnergyGrid();
  return {grid.begin(), grid.end()};
}

// Tells the progress before each of a build's curves.
class MatterCurveProgress {
 public:
  MatterCurveProgress(const MatterProgress& progress, int curves) : progress_(progress), curves_(curves) {}
  void Next() {
    if (progress_) progress_(100 * done_ / curves_);
    ++done_;
  }

 private:
  const MatterProgress& progress_;
  int curves_;
  int done_ = 0;
};

void Add(MatterPlot& plot, const char* name, std::unique_ptr<distribution2> curve) {
  plot.names.emplace_back(name);
  plot.curves.push_back(std::move(curve));
}

// Smallest and largest known value over every curve.
std::pair<double, double> ValueRange(const MatterPlot& plot) {
  double low = 1e50, high = 0;
  for (const auto& curve : plot.curves)
    for (int i = 0; i <= curve->GetLastIndex(); ++i) {
      const double v = curve->GetValue(i);
      if (v == kNoPoint) continue;
      low = std::min(low, v);
      high = std::max(high, v);
    }
  return {low, high};
}

std::string UnitName(bool micron) { return micron ? "micron" : "mg/cm2"; }

}  // namespace

std::vector<double> LogarithmicEnergies(double low, double high, int intervals) {
  std::vector<double> energies{low};
  const double step = std::exp(std::log(high / low) / intervals);
  for (int j = 1; j <= intervals; ++j) energies.push_back(energies.back() * step);
  return energies;
}

double MatterLengthFactor(const Compound& material, bool micron) {
  return micron && material.GetDensity() > 0 ? 10.0 / material.GetDensity() : 1.0;
}

MatterPlot BuildRangePlot(const Celement& ion, const Compound& material, bool micron,
                          const MatterProgress& progress) {
  MatterPlot plot;
  MatterCurveProgress curves(progress, 9);
  plot.title = "Plot " + ion.GetName(0) + " range in " + material.GetName(-1);
  const double factor = MatterLengthFactor(material, micron);
  const std::vector<double> energies = RangeGrid();
  {
    const ScopedValue<int> energyLoss(MechanismOptions.energyLossMethod);
    for (int method = 0; method < 4; ++method) {
      MechanismOptions.energyLossMethod = method;
      curves.Next();
      Add(plot, kEnergyLossLabels[static_cast<std::size_t>(method)],
          Curve(energies, [&](double E) { return factor * RangeFromEnergy(ion, E, material); }));
    }
  }
  {
    const ScopedValue<int> straggling(MechanismOptions.energyStragglingModel);
    for (int model = 0; model < 2; ++model) {
      MechanismOptions.energyStragglingModel = model;
      curves.Next();
      Add(plot, kEnergyLossLabels[static_cast<std::size_t>(6 + model)],
          Curve(energies, [&](double E) { return factor * RangeStraggling(ion, E, material); }));
    }
  }
  // Lateral spreads [mm] through a thick layer, as areal densities: 100 x density [g/cm3].
  const double arealPerMillimetre = 100 * material.GetDensity();
  for (int method = 0; method < 3; ++method) {
    curves.Next();
    Add(plot, kEnergyLossLabels[static_cast<std::size_t>(8 + method)], Curve(energies, [&](double E) {
          return factor * arealPerMillimetre * LateralStraggling(ion, E, material, 1e20, method);
        }));
  }
  plot.xLow = energies.front();
  plot.xHigh = energies.back();
  const distribution2& hubert = *plot.curves[0];
  const distribution2& ziegler = *plot.curves[1];
  const int last = hubert.GetLastIndex();
  plot.yLow = std::min(hubert.GetValue(0), ziegler.GetValue(0));
  plot.yHigh = std::max(hubert.GetValue(last), ziegler.GetValue(last));
  plot.yTitle = "Range, " + UnitName(micron);
  plot.header[1] = kZoomNote;
  // Drawn through the grid's points and saved on them: the grid is dense enough for straight
  // segments on the logarithmic axes, and the values are the library's own at its energies.
  plot.drawMethod = 0;
  return plot;
}

MatterPlot BuildStoppingPowerPlot(const Celement& ion, const Compound& material, bool micron,
                                  const MatterProgress& progress) {
  MatterPlot plot;
  plot.title = "Plot " + ion.GetName(0) + " energy loss (dE/dX) in " + material.GetName(-1);
  const double factor = 1.0 / MatterLengthFactor(material, micron);
  const std::array<Value, 6> stoppings = {
      [&](double E) { return HubertCompoundStopping(ion, E, material); },
      [&](double E) { return ZieglerCompoundStopping(ion, E, material); },
      [&](double E) { return AtimaCompoundStopping(ion, E, material, 1); },
      [&](double E) { return AtimaCompoundStopping(ion, E, material, 0); },
      [&](double E) { return ZieglerElectronicStopping(ion, E, material); },
      [&](double E) { return ZieglerNuclearStopping(ion, E, material); }};
  const std::vector<double> energies = RangeGrid();
  MatterCurveProgress curves(progress, static_cast<int>(stoppings.size()));
  for (std::size_t k = 0; k < stoppings.size(); ++k) {
    curves.Next();
    Add(plot, kEnergyLossLabels[k],
        Curve(energies, [&](double E) { return std::max(0.0, factor * stoppings[k](E)); }));
  }
  plot.xLow = energies.front();
  plot.xHigh = energies.back();
  std::tie(plot.yLow, plot.yHigh) = ValueRange(plot);
  plot.yTitle = "dE/dx, MeV/" + UnitName(micron);
  plot.header[1] = kZoomNote;
  return plot;
}

MatterPlot BuildEquilibriumThicknessPlot(const Celement& ion, const Compound& material, bool micron,
                                         const MatterProgress& progress) {
  MatterPlot plot;
  MatterCurveProgress curves(progress, 2);
  plot.title = "Plot of equilibrium thickness of " + material.GetName(-1) + " for " + ion.GetName(0);
  const double factor = MatterLengthFactor(material, micron);
  const std::vector<double> energies = LogarithmicEnergies(1, 2000, GetDistributionDefaults().pointCount);
  for (int method = 0; method < 2; ++method) {
    curves.Next();
    Add(plot, kEquilibriumLabels[static_cast<std::size_t>(method)], Curve(energies, [&](double E) {
          const double t = std::max(0.0, factor * EquilibriumThickness(method, ion, E, material));
          return t == 0 ? kNoPoint : t;
        }));
  }
  plot.xLow = 0.999;
  plot.xHigh = 2002;
  const auto [low, high] = ValueRange(plot);
  plot.yLow = low < 1e50 ? 0.95 * low : 1e-5;
  plot.yHigh = 1.05 * high;
  plot.yTitle = "Equilibrium thickness, " + UnitName(micron);
  plot.header = {kZoomNote, "\"GLOBAL\" works just for projectile with Z > 28 ",
                 "and for energy region 30 < E [MeV/u]< 2000"};
  plot.drawMethod = 1;
  plot.symbols = true;
  return plot;
}

MatterPlot BuildAngularStragglingPlot(const Celement& ion, const Compound& material, const MatterProgress& progress) {
  MatterPlot plot;
  MatterCurveProgress curves(progress, 3);
  plot.title = "Plot " + ion.GetName(0) + " angular (PLANE) straggling in " + material.GetName(-1);
  const std::vector<double> energies = LogarithmicEnergies(0.03, 1000, GetDistributionDefaults().pointCount);
  for (int method = 0; method < 3; ++method) {
    curves.Next();
    Add(plot, kAngularLabels[static_cast<std::size_t>(method)],
        Curve(energies, [&](double E) { return AngularStraggling(ion, E, material, 1, method); }));
  }
  plot.xLow = 0.99 * 0.03;
  plot.xHigh = 1.01 * 1000;
  double smallestLast = 1e50, largestFirst = 0;
  for (const auto& curve : plot.curves) {
    smallestLast = std::min(smallestLast, curve->GetValue(curve->GetLastIndex()));
    largestFirst = std::max(largestFirst, curve->GetValue(0));
  }
  plot.yLow = 0.99 * smallestLast;
  plot.yHigh = 1.01 * largestFirst;
  plot.yScaleMode = 0;
  plot.yTitle = "Angle, mrad";
  plot.header = {"Theta$rms$~PLANE~ = 1/sqrt(2) * Theta$rms$~SPACE~",
                 "The thickness of material used in calculations is equal to 1 mg/cm$2$", kZoomNote};
  return plot;
}
