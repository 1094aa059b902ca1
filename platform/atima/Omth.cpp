#include "platform/atima/Atima.h"
#include "platform/atima/RadiationLength.h"
#include "platform/loss/LossConstants.h"

namespace {

// ATIMA's scattering constant [MeV]: Es^2 = 198.81 MeV^2.
constexpr double kScatteringEnergy_MeV = 14.1;

}  // namespace

double omth(double ionZ, double ionMass_u, double targetZ, double targetAtomicWeight_u,
            double energy_MeVu) {
  if (energy_MeVu <= 0 || ionZ < 1 || ionMass_u <= 0) return 0.0;
  const double radiationLength_mgcm2 =
      1000.0 * ElementRadiationLength(targetZ, targetAtomicWeight_u);
  if (radiationLength_mgcm2 <= 0) return 0.0;
  const loss::IonVelocity v = loss::VelocityFromEnergy(energy_MeVu);
  const double betaMomentum_MeV =
      v.beta2 * v.gamma * ionMass_u * loss::kAtomicMassUnit_MeV;  // beta p c
  const double planeAngle_rad = kScatteringEnergy_MeV * ionZ / betaMomentum_MeV;  // per sqrt(X0)
  return 2.0 * planeAngle_rad * planeAngle_rad / radiationLength_mgcm2;
}
