#include "physics/matter/CompoundRadiationLength.h"

#include <cmath>

#include "physics/Compound.h"
#include "platform/atima/RadiationLength.h"

double ElementRadiationLength(double A, int Z, int method) {
  if (Z < 1 || !(A > 0)) return 0.0;
  const double z = Z;
  const double X0_gcm2 = method == 1 ? 716.408 * A / (z * (z + 1) * std::log(287.0 / std::sqrt(z)))
                                     : ElementRadiationLength(z, A);
  return 1000.0 * X0_gcm2;
}

double CompoundRadiationLength(const Compound& material, int method) {
  double inverse = 0.0;  // [cm2/mg]
  for (int i = 0; i < kIngredientSlots; ++i) {
    if (!material.IsIngredientUsed(i)) continue;
    const double X0 = ElementRadiationLength(material.GetIngredientWeight(i), material.GetIngredientZ(i), method);
    if (X0 > 1e-20) inverse += material.GetIngredientMassShare(i) / X0;
  }
  return inverse > 1e-20 ? 1.0 / inverse : 0.0;
}
