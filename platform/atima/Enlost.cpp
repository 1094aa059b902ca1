#include <algorithm>
#include <cmath>

#include "platform/atima/Atima.h"
#include "platform/atima/EffectiveCharge.h"
#include "platform/atima/LindhardSorensen.h"
#include "platform/loss/LossConstants.h"

namespace {

// 4 pi e^4 N_A [MeV^2 cm2/mg]: Bohr's straggling Omega^2 = this z^2 Z2/A2 per mg/cm2.
constexpr double kBohrStraggling_MeV2cm2mg = 1.56915e-4;

// The heaviest ion whose straggling is reduced at low velocity (helium).
constexpr int kHeaviestReducedIonZ = 2;

// Lindhard & Scharff, K. Dan. Vidensk. Selsk. Mat.-Fys. Medd. 27 no. 15 (1953): at low velocity
// the straggling of a point charge is Bohr's times L(chi)/2, L = 1.36 chi^(1/2) - 0.016
// chi^(3/2), chi = v^2/(v0^2 Z2); held at Bohr's value from where L/2 reaches 1 (chi = 2.3), so
// that it joins Bohr's without the step of 14 % that the formula's own limit chi = 3 leaves.
// Measured straggling of helium below 0.5 MeV/u lies below Bohr's value (J.M. Harris,
// M.-A. Nicolet, Phys. Rev. B 11 (1975) 1013: 4He in Ni and Au). For heavier ions the
// measurements at 1 to 10 MeV/u show no such reduction: the fluctuation of their charge adds
// straggling beyond Bohr's value for the mean effective charge (Q. Yang, D.J. O'Connor, Z. Wang,
// Nucl. Instr. Meth. B 61 (1991) 149), and the ATIMA method applies none.
double LowVelocityFactor(int ionZ, double beta2, double targetZ) {
  if (ionZ > kHeaviestReducedIonZ) return 1.0;
  const double chi = beta2 / (loss::kFineStructure * loss::kFineStructure * targetZ);
  if (chi >= 3.0) return 1.0;
  return std::min(1.0, 0.5 * (1.36 * std::sqrt(chi) - 0.016 * chi * std::sqrt(chi)));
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
         relativistic * LowVelocityFactor(z, v.beta2, targetZ);
}
