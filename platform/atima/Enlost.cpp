#include <cmath>

#include "platform/atima/Atima.h"
#include "platform/atima/EffectiveCharge.h"
#include "platform/atima/LindhardSorensen.h"
#include "platform/loss/LossConstants.h"

namespace {

// 4 pi e^4 N_A [MeV^2 cm2/mg]: Bohr's straggling Omega^2 = this z^2 Z2/A2 per mg/cm2.
constexpr double kBohrStraggling_MeV2cm2mg = 1.56915e-4;

// Lindhard & Scharff, K. Dan. Vidensk. Selsk. Mat.-Fys. Medd. 27 no. 15 (1953): at low velocity
// the straggling is Bohr's times L(chi)/2, L = 1.36 chi^(1/2) - 0.016 chi^(3/2), chi = v^2/(v0^2
// Z2).
double LindhardScharffFactor(double beta2, double targetZ) {
  const double chi = beta2 / (loss::kFineStructure * loss::kFineStructure * targetZ);
  if (chi >= 3.0) return 1.0;
  return 0.5 * (1.36 * std::sqrt(chi) - 0.016 * chi * std::sqrt(chi));
}

}  // namespace

double enlost(double ionZ, double /*ionMass_u*/, double targetZ, double targetAtomicWeight_u,
              double energy_MeVu) {
  if (energy_MeVu <= 0 || ionZ < 1 || targetZ < 1 || targetAtomicWeight_u <= 0) return 0.0;
  const loss::IonVelocity v = loss::VelocityFromEnergy(energy_MeVu);
  const double charge = PierceBlannCharge(ionZ, v.Beta());
  const int z = static_cast<int>(std::lround(ionZ));
  const double relativistic = v.gamma * v.gamma * LindhardSorensenStragglingTerm(z, energy_MeVu);
  return kBohrStraggling_MeV2cm2mg * charge * charge * targetZ / targetAtomicWeight_u *
         relativistic * LindhardScharffFactor(v.beta2, targetZ);
}
