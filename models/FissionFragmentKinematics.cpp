#include "models/FissionFragmentKinematics.h"

#include <cmath>

#include "models/FissileNucleus.h"

double ViolaTotalKineticEnergy(int Z, int A) {
  if (A <= 0) return 0;
  return 0.1189 * Z * Z / std::cbrt(static_cast<double>(A)) + 7.3;
}

int FissionFragmentKinematics(const Celement& fragment, double beamEnergy, double excitation,
                              const FissileNucleus& model, FissionFragmentMotion& motion) {
  (void)beamEnergy;
  (void)excitation;
  const int partnerZ = model.GetZ() - fragment.GetZ();
  const int partnerN = model.GetN() - fragment.GetN();
  if (fragment.GetZ() < 1 || fragment.GetN() < 0 || partnerZ < 1 || partnerN < 0) return 0;
  motion.fragment = Celement(fragment.GetZ(), fragment.GetN());
  motion.partner = Celement(partnerZ, partnerN);
  const double A1 = fragment.GetAInt();
  const double A2 = partnerZ + partnerN;
  const double tke = ViolaTotalKineticEnergy(model.GetZ(), model.GetAInt());
  // Equal and opposite momenta: E1 = TKE A2 / (A1 + A2), per nucleon E1 / A1.
  motion.fragmentEnergy = tke * A2 / (A1 + A2) / A1;
  motion.partnerEnergy = tke * A1 / (A1 + A2) / A2;
  return 1;
}
