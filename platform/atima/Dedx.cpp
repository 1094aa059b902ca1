#include <algorithm>
#include <cmath>

#include "platform/atima/Atima.h"
#include "platform/atima/EffectiveCharge.h"
#include "platform/atima/LindhardSorensen.h"
#include "platform/loss/BetheStopping.h"
#include "platform/loss/LossConstants.h"
#include "platform/loss/NuclearStopping.h"
#include "platform/loss/ZieglerStopping.h"

namespace {

// Below the first energy the Ziegler stopping holds, above the second the Bethe formula; in
// between the two are blended linearly in energy, the Ziegler side with ZBL's proton fit itself
// (not the Bethe formula that the Ziegler model joins to it above 10 MeV/u).
constexpr double kBlendLow_MeVu = 10.0, kBlendHigh_MeVu = 30.0;
// The shell correction is dropped below this beta gamma, where its expansion fails.
constexpr double kShellCorrectionLowestBetaGamma = 0.13;

// Barkas (z^3) effect as a relative correction of the stopping number, J.D. Jackson,
// R.L. McCarthy, Phys. Rev. B 6 (1972) 4131: 1 + 2 z F(V) / (V^2 sqrt(Z2)), V = beta gamma /
// (alpha sqrt(Z2)), with V^2 F(V) read off their function at V = 1..4, 0.45/sqrt(V) above and
// 0 below V = 1.
double BarkasFactor(double charge, double betaGamma, double targetZ) {
  static constexpr double kVSquaredF[] = {0.33, 0.30, 0.26, 0.23};  // at V = 1, 2, 3, 4
  const double v = betaGamma / (loss::kFineStructure * std::sqrt(targetZ));
  double vSquaredF = 0.0;
  if (v >= 4.0) {
    vSquaredF = 0.45 / std::sqrt(v);
  } else if (v >= 1.0) {
    const int i = std::min(static_cast<int>(v), 3);  // V in [i, i + 1]
    vSquaredF = kVSquaredF[i - 1] + (v - i) * (kVSquaredF[i] - kVSquaredF[i - 1]);
  }
  return 1.0 + 2.0 * charge * vSquaredF / (v * v * std::sqrt(targetZ));
}

// Electronic stopping of the Bethe part [MeV/(mg/cm2)] for the effective charge q:
//   K q^2 Z2/(A2 beta^2) [ (ln(2 m c^2 beta^2 gamma^2 / I) - beta^2 - C/Z2) B + dL - delta/2 ],
// C the shell correction, B the Barkas factor, delta the density effect, and dL the
// higher-order term of the bare nucleus: the Lindhard-Sorensen correction with ls (it holds the
// Bloch and Mott corrections), the Bloch correction alone without it.
double BetheIonStopping(int ionZ, double ionMass_u, int targetZ, double targetAtomicWeight_u,
                        double energy_MeVu, bool gas, bool lindhardSorensen, double charge) {
  const BetheStoppingTerms terms =
      BetheChargeFreeTerms(ionMass_u, targetZ, targetAtomicWeight_u, energy_MeVu, gas);
  const loss::IonVelocity v = loss::VelocityFromEnergy(energy_MeVu);
  const double shell = v.BetaGamma() >= kShellCorrectionLowestBetaGamma ? terms.shell : 0.0;
  const double higherOrder = lindhardSorensen ? LindhardSorensenStoppingTerm(ionZ, energy_MeVu)
                                              : BlochCorrection(ionZ, v.beta2);
  const double number = (terms.bethe - shell) * BarkasFactor(charge, v.BetaGamma(), targetZ) +
                        higherOrder - terms.density;
  return terms.prefactor_MeVcm2mg * charge * charge * number;
}

}  // namespace

double dedx(double ionZ, double targetZ, double ionMass_u, double targetAtomicWeight_u,
            double* scratch, double /*reserved0*/, double /*reserved1*/, double energy_MeVu,
            int gas, int ls) {
  const int z1 = static_cast<int>(std::lround(ionZ)), z2 = static_cast<int>(std::lround(targetZ));
  if (energy_MeVu <= 0 || z1 < 1 || z2 < 1 || targetAtomicWeight_u <= 0) return 0.0;
  const double charge = PierceBlannCharge(z1, loss::VelocityFromEnergy(energy_MeVu).Beta());
  if (scratch) *scratch = charge;
  const double nuclear = NuclearStopping(z1, ionMass_u, z2, targetAtomicWeight_u, energy_MeVu);
  const auto ziegler = [&] {
    return loss::StoppingCrossSectionToMass(
        ZieglerFitStopping(z1, energy_MeVu, z2, gas != kAtimaCondensedElement),
                                            targetAtomicWeight_u);
  };
  if (energy_MeVu <= kBlendLow_MeVu) return ziegler() + nuclear;
  const double bethe = BetheIonStopping(z1, ionMass_u, z2, targetAtomicWeight_u, energy_MeVu,
                                        gas == kAtimaGas, ls != 0, charge);
  if (energy_MeVu >= kBlendHigh_MeVu) return bethe + nuclear;
  const double weight = (energy_MeVu - kBlendLow_MeVu) / (kBlendHigh_MeVu - kBlendLow_MeVu);
  return (1.0 - weight) * ziegler() + weight * bethe + nuclear;
}
