#include "physics/foil/FoilModels.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "numerics/Interpolation.h"
#include "physics/Celement.h"
#include "physics/Cproj.h"

namespace {

// Reduced nuclear stopping of the universal fit. The low-energy branch keeps ln(e) + 2.72 as
// the fit is published; it turns negative for e below about 0.066, where no energy is
// transferred: the stopping is held at 0 there.
double ReducedNuclearStopping(double e) {
  if (e > 10) return 0.5 * std::log(e) / e;
  const double s = 1.7 * std::sqrt(e) * (std::log(e) + 2.72) / (1 + 6.8 * e + 3.4 * std::pow(e, 1.5));
  return std::max(s, 0.0);
}

}  // namespace

double DisplacementCrossSection(const Cproj& projectile, const Celement& target, double Ed) {
  const double Z1 = projectile.GetZAsReal(), M1 = projectile.GetBareIonMass();
  const double Z2 = target.GetZAsReal(), M2 = target.GetAtomicMass();
  if (Z1 <= 0 || Z2 <= 0 || M1 + M2 <= 0) return 0.0;
  const double a = 0.9 * 5.3e-9 * std::pow(std::sqrt(Z1) + std::sqrt(Z2), -2.0 / 3.0);  // [cm]
  const double reducedEnergy = 6.945e12 * a * M1 * M2 * projectile.GetEnergy() / (Z1 * Z2 * (M1 + M2));
  if (!(reducedEnergy >= 1e-10) || Ed < 1e-10) return 0.0;
  const double Sn = 1.809557368467719e-6 * a * Z1 * Z2 * M1 / (M1 + M2) *
                    ReducedNuclearStopping(reducedEnergy);  // [eV cm2]
  return 0.5 * Sn / Ed;
}

double RadiativeEquilibriumTemperature(double P, double epsilon, double T0) {
  if (epsilon < 1e-10) return T0;
  return std::pow(std::pow(T0, 4) + P / (2 * epsilon * kStefanBoltzmann), 0.25);
}

double RadiationDamageK1(double Z, const FoilSettingsRecord& settings) {
  return settings.k1FromZ ? settings.k10 * std::exp(settings.k11 * Z) : settings.k1;
}

double RadiationDamageLifetime(double k1, double Kd, double T, const FoilSettingsRecord& settings) {
  if (!(Kd * T > 0)) return 0.0;
  return k1 * std::pow(Kd, -1.25) * std::exp(-settings.k2 / T);
}

double FoilHeatCapacity(double T, const FoilSettingsRecord& settings) {
  if (settings.heatCapacityMode == 1) return settings.heatCapacity;
  const double t = std::max(std::min(T, 3973.0), settings.initialTemperature);
  return 0.0127 + t * (0.002872 + t * (-1.45e-6 + t * (3.12e-10 + t * -2.38e-14)));
}

double FoilHeatingRate(double T, double m, double Q, const FoilSettingsRecord& settings) {
  if (m <= 0) return 0.0;
  const double T0 = settings.initialTemperature;
  const double Tc = std::clamp(T, 0.1, 7946.0);
  const double Tr = std::clamp(T, T0, 1e10);
  const double balance =
      Q - 2 * settings.emissivity * kStefanBoltzmann * (std::pow(Tr, 4) - std::pow(T0, 4));
  const double capacity = FoilHeatCapacity(Tc, settings) * m;  // [J/cm2/K]
  return capacity > 1e-30 ? balance / capacity : balance * capacity;
}

double StationarySublimationRate(double h, double X, double alpha) {
  if (h * X * alpha < 1e-20) return 0.0;
  const long double T = std::pow(static_cast<long double>(X) * h * h, 0.25L);
  return static_cast<double>(-alpha * std::exp(-kSublimationTemperature / T) / std::sqrt(T));
}

double StationarySublimationLifetime(distribution& thicknessCurve, double P, double thicknessMm,
                                     const FoilSettingsRecord& settings) {
  const double h0 = thicknessMm * 0.1;  // [cm]
  const double K = 2 * h0 * settings.emissivity * kStefanBoltzmann / settings.stationaryPowerCoefficient;
  if (!(K >= 1e-30)) return -1;
  // The foil temperature (X h^2)^(1/4) falls with its thickness, as the deposited power does.
  const double X = (P / h0) / K;
  const double alpha = settings.alphaStationary;
  double rate = StationarySublimationRate(h0, X, alpha);
  if (!(rate < -1e-40)) return -2;
  const double L = std::fabs(h0 / rate);
  if (L > 1e60) return -2;

  thicknessCurve.SetRange(std::log10(0.01 * L), std::log10(1e15 * L));
  thicknessCurve.SetValue(0, h0);
  double lifetime = -1;
  double previousTime = std::pow(10.0, thicknessCurve.GetXMin());
  for (int i = 1; i <= thicknessCurve.GetLastIndex(); ++i) {
    const double t = std::pow(10.0, thicknessCurve.GetBinX(i));
    const double previous = thicknessCurve.GetValue(i - 1);
    const double h = rate * (t - previousTime) + previous;
    thicknessCurve.SetValue(i, h);
    if (lifetime < 0 && h < h0 / 2) lifetime = InterpolateLinear(previous, previousTime, h, t, h0 / 2);
    rate = StationarySublimationRate(h, X, alpha);
    previousTime = t;
  }
  thicknessCurve.Scale(10000);  // cm -> micron
  return lifetime;
}
