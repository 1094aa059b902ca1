#include "platform/loss/BetheStopping.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "platform/loss/BarkasCorrection.h"
#include "platform/loss/DensityEffect.h"
#include "platform/loss/LossConstants.h"
#include "platform/loss/StoppingData.h"

namespace {

int ClampedTargetZ(int targetZ) { return std::clamp(targetZ, 1, kStoppingElementCount); }

// Largest energy transfer to a free electron [MeV] (Particle Data Group).
double MaximumEnergyTransfer(const loss::IonVelocity& v, double ionMass_u) {
  const double massRatio = loss::kElectronMass_MeV / (ionMass_u * loss::kAtomicMassUnit_MeV);
  const double bg2 = v.beta2 * v.gamma * v.gamma;
  return 2.0 * loss::kElectronMass_MeV * bg2 /
         (1.0 + 2.0 * v.gamma * massRatio + massRatio * massRatio);
}

// Real part of the digamma function at 1 + iy, by recurrence to 1 + N + iy and the asymptotic
// series.
double RealDigammaOnePlusIy(double y) {
  constexpr int kShift = 8;
  double sum = 0;
  for (int k = 1; k <= kShift; ++k) sum += k / (k * k + y * y);
  const std::complex<double> w(1.0 + kShift, y);
  const std::complex<double> w2 = w * w;
  const std::complex<double> asymptotic = std::log(w) - 0.5 / w - 1.0 / (12.0 * w2) +
                                          1.0 / (120.0 * w2 * w2) - 1.0 / (252.0 * w2 * w2 * w2);
  return asymptotic.real() - sum;
}

}  // namespace

double ShellCorrection(double betaGamma, double excitation_eV) {
  const double eta = std::max(betaGamma, 0.13);
  const double eta2 = 1.0 / (eta * eta), eta4 = eta2 * eta2, eta6 = eta4 * eta2;
  const double i2 = excitation_eV * excitation_eV;
  return (0.422377 * eta2 + 0.0304043 * eta4 - 0.00038106 * eta6) * 1e-6 * i2 +
         (3.858019 * eta2 - 0.1667989 * eta4 + 0.00157955 * eta6) * 1e-9 * i2 * excitation_eV;
}

double BlochCorrection(double charge, double beta2) {
  if (beta2 <= 0) return 0.0;
  const double y = charge * loss::kFineStructure / std::sqrt(beta2);
  // -y^2 sum 1/(n (n^2 + y^2)) = -(Euler gamma) - Re psi(1 + iy)
  constexpr double kEulerGamma = 0.5772156649015329;
  return -kEulerGamma - RealDigammaOnePlusIy(y);
}

double TargetExcitationEnergy(int targetZ) {
  const double tabulated = LoadedStoppingData().excitationEnergy_eV[ClampedTargetZ(targetZ)];
  return tabulated > 0 ? tabulated : 10.0 * ClampedTargetZ(targetZ);  // Bloch's rule I = 10 Z eV
}

double TargetDensity(int targetZ, bool gas) {
  const StoppingData& data = LoadedStoppingData();
  const int z = ClampedTargetZ(targetZ);
  constexpr double kGasLikeDensity_gcm3 = 0.01;
  const double nist = data.nistDensity_gcm3[z];
  if (gas) {
    if (nist > 0 && nist < kGasLikeDensity_gcm3) return nist;
    // A monatomic vapour at 1 atm and 20 C: molar volume 24.055 l.
    return data.zbl[z].atomicWeight_u / 24055.0;
  }
  if (data.zbl[z].density_gcm3 > 0) return data.zbl[z].density_gcm3;
  return nist;
}

BetheStoppingTerms BetheChargeFreeTerms(double ionMass_u, int targetZ, double targetAtomicWeight_u,
                                        double energy_MeVu, bool gas) {
  BetheStoppingTerms terms;
  if (energy_MeVu <= 0 || targetAtomicWeight_u <= 0) return terms;
  const loss::IonVelocity v = loss::VelocityFromEnergy(energy_MeVu);
  const int z2 = ClampedTargetZ(targetZ);
  const double excitation_MeV = TargetExcitationEnergy(z2) * 1e-6;
  const double bg2 = v.beta2 * v.gamma * v.gamma;
  terms.prefactor_MeVcm2mg = loss::kBetheK_MeVcm2mg * z2 / (targetAtomicWeight_u * v.beta2);
  terms.bethe =
      0.5 * std::log(2.0 * loss::kElectronMass_MeV * bg2 * MaximumEnergyTransfer(v, ionMass_u) /
                     (excitation_MeV * excitation_MeV)) -
      v.beta2;
  terms.shell = ShellCorrection(v.BetaGamma(), excitation_MeV * 1e6) / z2;
  terms.density =
      0.5 * DensityEffectCorrection(v.BetaGamma(), z2, excitation_MeV * 1e6,
                                    TargetDensity(z2, gas), z2 / targetAtomicWeight_u, gas);
  return terms;
}

BetheStoppingTerms BetheTerms(double charge, double ionMass_u, int targetZ,
                              double targetAtomicWeight_u, double energy_MeVu, bool gas) {
  BetheStoppingTerms terms =
      BetheChargeFreeTerms(ionMass_u, targetZ, targetAtomicWeight_u, energy_MeVu, gas);
  if (energy_MeVu <= 0 || targetAtomicWeight_u <= 0) return terms;
  const double beta2 = loss::VelocityFromEnergy(energy_MeVu).beta2;
  terms.barkas = BarkasCorrection(charge, ClampedTargetZ(targetZ), beta2);
  terms.bloch = BlochCorrection(charge, beta2);
  return terms;
}

double BetheStoppingNumber(const BetheStoppingTerms& terms) {
  return terms.bethe - terms.shell - terms.density + terms.barkas + terms.bloch;
}
