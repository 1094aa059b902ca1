#include "platform/loss/ZieglerStopping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/loss/BetheStopping.h"
#include "platform/loss/LossConstants.h"
#include "platform/loss/StoppingData.h"

namespace {

constexpr double kFitLowLimit_keVu = 25.0;      // below: velocity-proportional (ZBL 1985)
constexpr double kFitHighLimit_keVu = 10000.0;  // above: Bethe formula joined here
constexpr double kHeliumMass_u = 4.0026;

int ClampedElementZ(int z) { return std::clamp(z, 1, kStoppingElementCount); }

// ZBL (1985) proton electronic stopping fit, E in keV/u; below 25 keV/u proportional to
// E^0.45 (E^0.25 for targets up to carbon), as in ZBL's own program.
double ProtonFit(int targetZ, double e_keVu) {
  const auto& a = LoadedStoppingData().zbl[targetZ].protonCoefficients;
  const double pe = std::max(e_keVu, kFitLowLimit_keVu);
  const double sLow = a[0] * std::pow(pe, a[1]) + a[2] * std::pow(pe, a[3]);
  const double sHigh = a[4] / std::pow(pe, a[5]) * std::log(a[6] / pe + a[7] * pe);
  double s = sLow + sHigh > 0 ? sLow * sHigh / (sLow + sHigh) : 0.0;
  if (e_keVu < kFitLowLimit_keVu)
    s *= std::pow(e_keVu / kFitLowLimit_keVu, targetZ <= 6 ? 0.25 : 0.45);
  return s;
}

// Low-energy branch of Ziegler's (1977) helium stopping, T the helium energy [MeV] (<= 10 MeV);
// proportional to the velocity below 1 keV.
double HeliumLowBranch(const std::array<double, 5>& a, double t_MeV) {
  const double t = std::max(t_MeV, 1e-3);
  const double sLow = a[0] * std::pow(t * 1000.0, a[1]);
  const double sHigh = a[2] / t * std::log(1.0 + a[3] / t + a[4] * t);
  return 1.0 / (1.0 / sLow + 1.0 / sHigh);
}

// Solid-to-gas ratio of the stopping for the five elements fitted in both phases.
double PhaseFactor(int targetZ, double e_keVu, bool gas) {
  if (gas) return 1.0;
  const double t_MeV = kHeliumMass_u * e_keVu * 1e-3;  // helium of the same velocity
  if (t_MeV >= 10.0) return 1.0;
  for (const HeliumPhaseCoefficients& row : LoadedStoppingData().heliumPhases)
    if (row.z == targetZ)
      return HeliumLowBranch(row.solid, t_MeV) / HeliumLowBranch(row.gas, t_MeV);
  return 1.0;
}

double FitWithPhase(int targetZ, double e_keVu, bool gas) {
  return ProtonFit(targetZ, e_keVu) * PhaseFactor(targetZ, e_keVu, gas);
}

double BetheProtonStopping(int targetZ, double energy_MeVu, bool gas) {
  const double at = LoadedStoppingData().zbl[targetZ].atomicWeight_u;
  const BetheStoppingTerms terms =
      BetheTerms(1.0, loss::kProtonMass_u, targetZ, at, energy_MeVu, gas);
  return loss::MassToStoppingCrossSection(terms.prefactor_MeVcm2mg * BetheStoppingNumber(terms),
                                          at);
}

// Ratio fit/Bethe at the join, per target and phase, computed once.
double JoinRatio(int targetZ, bool gas) {
  static std::array<double, 2 * (kStoppingElementCount + 1)> ratios = [] {
    std::array<double, 2 * (kStoppingElementCount + 1)> empty;
    empty.fill(std::numeric_limits<double>::quiet_NaN());
    return empty;
  }();
  double& ratio = ratios[2 * targetZ + (gas ? 1 : 0)];
  if (std::isnan(ratio)) {
    const double bethe = BetheProtonStopping(targetZ, kFitHighLimit_keVu * 1e-3, gas);
    ratio = bethe > 0 ? FitWithPhase(targetZ, kFitHighLimit_keVu, gas) / bethe : 1.0;
  }
  return ratio;
}

// The proton stopping: the fit up to fitLimit_keVu, above it the Bethe formula joined to the fit
// at 10 MeV/u.
double ProtonStopping_keVu(int targetZ, double e_keVu, bool gas, double fitLimit_keVu) {
  if (e_keVu <= std::max(fitLimit_keVu, kFitHighLimit_keVu))
    return FitWithPhase(targetZ, e_keVu, gas);
  // The mismatch at the join fades as 1/E, leaving the Bethe formula at high energy.
  const double fade = kFitHighLimit_keVu / e_keVu;
  return BetheProtonStopping(targetZ, e_keVu * 1e-3, gas) *
         (1.0 + (JoinRatio(targetZ, gas) - 1.0) * fade);
}

// Helium: proton stopping times the squared helium effective charge, ZBL (1985) polynomial in
// ln(E / keV/u); proportional to the velocity below 1 keV/u.
double HeliumStopping_keVu(int targetZ, double e_keVu, bool gas, double fitLimit_keVu) {
  static constexpr double c[6] = {0.2865, 0.1266, -0.001429, 0.02402, -0.01135, 0.001475};
  const double he = std::max(e_keVu, 1.0);
  const double b = std::log(he);
  const double a = c[0] + b * (c[1] + b * (c[2] + b * (c[3] + b * (c[4] + b * c[5]))));
  const double lnShift = 7.6 - std::max(0.0, b);
  const double correction = 1.0 + (0.007 + 0.00005 * targetZ) * std::exp(-lnShift * lnShift);
  const double chargeSquared = 4.0 * (1.0 - std::exp(-std::min(30.0, a))) * correction * correction;
  double s = ProtonStopping_keVu(targetZ, he, gas, fitLimit_keVu) * chargeSquared;
  if (e_keVu < 1.0) s *= std::sqrt(e_keVu);
  return s;
}

// Heavy ions: Brandt-Kitagawa effective charge as parametrised by ZBL (1985), Ch. 3, with the
// target's Fermi velocity and the ion's screening factor (the correction to the screening length
// of the ion's own bound electrons); W. Brandt, M. Kitagawa, Phys. Rev. B 25 (1982) 5631.
double HeavyIonStopping_keVu(int ionZ, int targetZ, double e_keVu, bool gas,
                             double fitLimit_keVu) {
  const StoppingData& data = LoadedStoppingData();
  const double vFermi = data.zbl[targetZ].fermiVelocity_v0;
  const double ionScreeningFactor = data.zbl[ClampedElementZ(ionZ)].screeningFactor;
  const double z1 = ionZ;
  const double z13 = std::pow(z1, 1.0 / 3.0), z23 = z13 * z13;
  constexpr double yrMin = 0.13;
  double vrMin = 1.0;
  // Mean relative velocity of ion and target electrons [v0] (free-electron gas average).
  const double v = std::sqrt(e_keVu / loss::kBohrEnergy_keVu) / vFermi;
  const double vr = v < 1.0 ? 0.75 * vFermi * (1.0 + 2.0 * v * v / 3.0 - std::pow(v, 4) / 15.0)
                            : v * vFermi * (1.0 + 1.0 / (5.0 * v * v));
  const double yrFloor = std::max(yrMin, vrMin / z23);
  const double yr = std::max(vr / z23, yrFloor);
  // Ionisation fraction q of the ion.
  const double a =
      -0.803 * std::pow(yr, 0.3) + 1.3167 * std::pow(yr, 0.6) + 0.38157 * yr + 0.008983 * yr * yr;
  const double q = std::clamp(1.0 - std::exp(-std::min(a, 50.0)), 0.0, 1.0);
  // Screening length of the bound electrons [Bohr radius].
  const double b = std::clamp(0.12 + 0.025 * z1, 0.32, 0.43) / z13;
  const double l0 = (0.8 - q * std::min(1.2, 0.6 + z1 / 30.0)) / z13;
  const double qUpper = std::max(0.0, 0.9 - 0.025 * z1);
  const double qPlateau = std::max(0.0, 1.0 - 0.025 * std::min(16.0, z1));
  double l1;
  if (q < 0.2)
    l1 = 0.0;
  else if (q < qUpper)
    l1 = b * (q - 0.2) / std::abs(qUpper - 0.2000001);
  else if (q < qPlateau)
    l1 = b;
  else
    l1 = b * (1.0 - q) / (0.025 * std::min(16.0, z1));
  const double screening = std::max(l1, l0 * ionScreeningFactor);
  // Effective charge fraction zeta, with ZBL's small low-energy correction.
  const double shift = 7.6 - std::max(0.0, std::log(e_keVu));
  const double zeta = (q + (1.0 / (2.0 * vFermi * vFermi)) * (1.0 - q) *
                               std::log(1.0 + std::pow(4.0 * screening * vFermi / 1.919, 2))) *
                      (1.0 + (0.18 + 0.0015 * targetZ) * std::exp(-shift * shift) / (z1 * z1));
  const double chargeSquared = (zeta * z1) * (zeta * z1);
  if (yr > yrFloor)
    return ProtonStopping_keVu(targetZ, e_keVu, gas, fitLimit_keVu) * chargeSquared;
  // Slower ions: velocity-proportional below the lowest relative velocity of the model.
  vrMin = std::max(vrMin, yrMin * z23);
  const double vMin =
      0.5 * (vrMin + std::sqrt(std::max(0.0, vrMin * vrMin - 0.8 * vFermi * vFermi)));
  const double eMin = loss::kBohrEnergy_keVu * vMin * vMin;
  const double power =
      (targetZ == 6 || ((targetZ == 14 || targetZ == 32) && ionZ <= 19)) ? 0.375 : 0.5;
  return ProtonStopping_keVu(targetZ, eMin, gas, fitLimit_keVu) * chargeSquared *
         std::pow(e_keVu / eMin, power);
}

// Ziegler stopping of any ion with the proton fit up to fitLimit_keVu.
double IonStopping(int ionZ, double energy_MeVu, int targetZ, bool gas, double fitLimit_keVu) {
  if (energy_MeVu <= 0 || ionZ < 1) return 0.0;
  const int z2 = ClampedElementZ(targetZ);
  const double e_keVu = energy_MeVu * 1000.0;
  if (ionZ == 1) return ProtonStopping_keVu(z2, e_keVu, gas, fitLimit_keVu);
  if (ionZ == 2) return HeliumStopping_keVu(z2, e_keVu, gas, fitLimit_keVu);
  return HeavyIonStopping_keVu(ionZ, z2, e_keVu, gas, fitLimit_keVu);
}

}  // namespace

double ZieglerProtonStopping(double energy_MeVu, int targetZ, bool gas) {
  if (energy_MeVu <= 0) return 0.0;
  return ProtonStopping_keVu(ClampedElementZ(targetZ), energy_MeVu * 1000.0, gas,
                             kFitHighLimit_keVu);
}

double ZieglerStopping(int ionZ, double energy_MeVu, int targetZ, bool gas) {
  return IonStopping(ionZ, energy_MeVu, targetZ, gas, kFitHighLimit_keVu);
}

double ZieglerFitStopping(int ionZ, double energy_MeVu, int targetZ, bool gas) {
  return IonStopping(ionZ, energy_MeVu, targetZ, gas, std::numeric_limits<double>::infinity());
}
