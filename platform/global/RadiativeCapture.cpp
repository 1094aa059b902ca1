#include "platform/global/RadiativeCapture.h"

#include <cmath>

namespace globalcode {

double StobbeKShellCapture_cm2(double nu) {
  if (nu <= 0.0) return 0.0;
  const double prefactor =
      256.0 * kPi * kPi / 3.0 * std::pow(kFineStructure, 3) * kBohrRadius_cm * kBohrRadius_cm;
  const double nu2 = nu * nu;
  const double shape = nu2 * nu / (1.0 + nu2);
  return prefactor * shape * shape * std::exp(-4.0 * nu * std::atan(1.0 / nu)) / -std::expm1(-2.0 * kPi * nu);
}

double QuasiFreeTargetElectrons(int Zt, const CollisionSpeed& speed) {
  const ShellOccupancy target = NeutralAtomOccupancy(Zt);
  double freeElectrons = 0.0;
  for (int shell = 1; shell <= kMaxShell; ++shell) {
    const int electrons = target.electrons[shell];
    if (electrons == 0) continue;
    const double orbitalSpeed = ScreenedCharge(Zt, target, shell, electrons - 1) / shell;
    if (orbitalSpeed < speed.v_au) freeElectrons += electrons;
  }
  return freeElectrons;
}

double RadiativeCapture_cm2(double Z, const ShellOccupancy& occupancy, int Zt, const CollisionSpeed& speed) {
  double perFreeElectron = 0.0;
  for (int shell = 1; shell <= kMaxIonShell; ++shell) {
    const int vacancies = ShellCapacity(shell) - occupancy.electrons[shell];
    if (vacancies <= 0) continue;
    const double Zeff = ScreenedCharge(Z, occupancy, shell, occupancy.electrons[shell]);
    const double nu = std::sqrt(BindingEnergy_keV(Zeff, shell) / speed.electronKineticEnergy_keV);
    perFreeElectron += StobbeKShellCapture_cm2(nu) * vacancies / (2.0 * shell);
  }
  return QuasiFreeTargetElectrons(Zt, speed) * perFreeElectron;
}

}  // namespace globalcode
