#include "platform/global/EikonalCapture.h"

#include <cmath>

namespace globalcode {

double EikonalCapture1s1s_cm2(double ZT, double ZP, const CollisionSpeed& speed) {
  const double c = kSpeedOfLight_au;
  const double v = speed.v_au;
  const double gamma = speed.gamma;
  // Total energies of the bound states [a.u.] and the smallest momentum transfer.
  const double targetEnergy = c * c * std::sqrt(1.0 - ZT * ZT / (c * c));
  const double projectileEnergy = c * c * std::sqrt(1.0 - ZP * ZP / (c * c));
  const double qMin = (projectileEnergy / gamma - targetEnergy) / v;

  const double eta = ZT / v;
  const double s = std::sqrt((gamma - 1.0) / (gamma + 1.0));
  const double s2 = s * s;
  const double w = gamma / (gamma + 1.0);
  const double p = eta * qMin / ZT;

  const double eikonal = 1.0 + 1.25 * p + 5.0 / 12.0 * p * p + eta * eta / 6.0;
  const double magnetic =
      -s2 + 0.3125 * s2 * s2 + 0.625 * s2 * w + 0.25 * s2 * eta * eta + 5.0 / 48.0 * s2 * s2 * eta * eta;
  const double halfS2 = 1.0 - s2 / 2.0;
  const double spinOrbit = 5.0 * kPi * s * kFineStructure *
                           ((ZP + ZT) * halfS2 / 18.0 - ZT * eta * halfS2 / (8.0 * kPi) - ZP * w / 18.0 +
                            ZP * w * w / 28.0 - (ZP + ZT - s2 * ZP) * w / 28.0);

  const double y = kPi * eta;
  const double distortion = (y > 0.0 ? y / std::sinh(y) : 1.0) * std::exp(-2.0 * eta * std::atan(-qMin / ZT));
  const double overlap = std::pow(ZP * ZT / (qMin * qMin + ZT * ZT), 5);
  const double sum = eikonal + magnetic + spinOrbit;
  if (sum <= 0.0) return 0.0;
  return kPi * kBohrRadius_cm * kBohrRadius_cm * 256.0 * overlap / (5.0 * v * v) * (gamma + 1.0) /
         (2.0 * gamma * gamma) * distortion * sum;
}

double NonRadiativeCapture_cm2(double Z, const ShellOccupancy& occupancy, int Zt,
                               const CollisionSpeed& speed) {
  const ShellOccupancy target = NeutralAtomOccupancy(Zt);
  double total = 0.0;
  for (int targetShell = 1; targetShell <= kMaxShell; ++targetShell) {
    const int electrons = target.electrons[targetShell];
    if (electrons == 0) continue;
    const double ZT = ScreenedCharge(Zt, target, targetShell, electrons - 1) / targetShell;
    for (int shell = 1; shell <= kMaxIonShell; ++shell) {
      const int vacancies = ShellCapacity(shell) - occupancy.electrons[shell];
      if (vacancies <= 0) continue;
      const double ZP = ScreenedCharge(Z, occupancy, shell, occupancy.electrons[shell]) / shell;
      total += electrons * vacancies / 2.0 * EikonalCapture1s1s_cm2(ZT, ZP, speed);
    }
  }
  return total;
}

}  // namespace globalcode
