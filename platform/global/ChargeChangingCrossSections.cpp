#include "platform/global/ChargeChangingCrossSections.h"

#include <algorithm>

#include "platform/global/AtomicUnits.h"
#include "platform/global/BornIonisation.h"
#include "platform/global/EikonalCapture.h"
#include "platform/global/RadiativeCapture.h"
#include "platform/global/ShellStructure.h"

namespace globalcode {

namespace {

double Loss_cm2(int Z, const ShellOccupancy& occupancy, int Zt, const CollisionSpeed& speed) {
  double total = 0.0;
  for (int shell = 1; shell <= kMaxShell; ++shell) {
    const int electrons = occupancy.electrons[shell];
    if (electrons == 0) continue;
    const double Zeff = ScreenedCharge(Z, occupancy, shell, electrons - 1);
    total += electrons * IonisationPerElectron_cm2(Zeff / shell, BindingEnergy_keV(Zeff, shell), Zt, speed);
  }
  return total;
}

}  // namespace

ChargeChangingCrossSections ComputeChargeChangingCrossSections(int Z, int Zt, double energy_MeVu,
                                                               int maxElectrons) {
  const CollisionSpeed speed = CollisionSpeedAt(energy_MeVu);
  const int states = std::max(std::min({kMaxIonElectrons, maxElectrons, Z - 1}), 0) + 1;
  ChargeChangingCrossSections result;
  result.capture_cm2.assign(static_cast<std::size_t>(states), 0.0);
  result.loss_cm2.assign(static_cast<std::size_t>(states), 0.0);
  for (int n = 0; n < states; ++n) {
    const ShellOccupancy occupancy = GroundStateOccupancy(n);
    const auto i = static_cast<std::size_t>(n);
    if (n + 1 < states)
      result.capture_cm2[i] =
          RadiativeCapture_cm2(Z, occupancy, Zt, speed) + NonRadiativeCapture_cm2(Z, occupancy, Zt, speed);
    if (n > 0) result.loss_cm2[i] = Loss_cm2(Z, occupancy, Zt, speed);
  }
  return result;
}

}  // namespace globalcode
