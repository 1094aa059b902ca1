#include "physics/matter/StoppingPower.h"

#include "physics/Compound.h"
#include "platform/atima/Atima.h"
#include "platform/loss/HubertStopping.h"
#include "platform/loss/NuclearStopping.h"
#include "platform/loss/ZieglerStopping.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kLowestEnergy_MeVu = 1e-50;
// eV/(1e15 atoms/cm2) to MeV/(mg/cm2) is 0.6022 / At.
constexpr double kCrossSectionToMass = 0.6022;

// Sum over the used element slots of mass share x the element's value.
template <typename ElementValue>
double SumOverElements(const Compound& material, ElementValue value) {
  double sum = 0.0;
  for (int i = 0; i < kIngredientSlots; ++i) {
    if (!material.IsIngredientUsed(i)) continue;
    sum += material.GetIngredientMassShare(i) *
           value(material.GetIngredientZ(i), material.GetIngredientWeight(i));
  }
  return sum;
}

// A solid or liquid of more than one element. Its gaseous elements (H, N, O ...) are bound in
// molecules, whose electrons are bound alike in the vapour and the condensed phase: they keep
// the low-energy stopping of the gas (ICRU Report 49 finds liquid water 2 % below its vapour
// near 1 MeV/u, where solid and gaseous hydrogen and oxygen differ by 6 %).
bool IsCondensedCompound(const Compound& material) {
  if (material.IsGas()) return false;
  int elements = 0;
  for (int i = 0; i < kIngredientSlots; ++i)
    if (material.IsIngredientUsed(i)) ++elements;
  return elements > 1;
}

}  // namespace

double StoppingPower(const Celement& ion, const Compound& material, double E, int method) {
  if (E < kLowestEnergy_MeVu) return 0.0;
  if (method == -1) method = MechanismOptions.energyLossMethod;
  switch (method) {
    case kHubertModel:
      return HubertCompoundStopping(ion, E, material);
    case kZieglerModel:
      return ZieglerCompoundStopping(ion, E, material);
    case kAtimaWithLsModel:
      return AtimaCompoundStopping(ion, E, material, 1);
    case kAtimaModel:
      return AtimaCompoundStopping(ion, E, material, 0);
    default:
      return 0.0;
  }
}

double HubertCompoundStopping(const Celement& ion, double E, const Compound& material) {
  const double ionMass = ion.GetBareIonMass();
  const bool gas = material.IsGas();
  return SumOverElements(material, [&](int zt, double at) {
    return HubertStopping(ion.GetZ(), ionMass, zt, at, E, gas);
  });
}

double ZieglerCompoundStopping(const Celement& ion, double E, const Compound& material) {
  return ZieglerElectronicStopping(ion, E, material) + ZieglerNuclearStopping(ion, E, material);
}

double ZieglerElectronicStopping(const Celement& ion, double E, const Compound& material) {
  const bool gasPhase = material.IsGas() || IsCondensedCompound(material);
  return SumOverElements(material, [&](int zt, double at) {
    return ZieglerStopping(ion.GetZ(), E, zt, gasPhase) * kCrossSectionToMass / at;
  });
}

double ZieglerNuclearStopping(const Celement& ion, double E, const Compound& material) {
  return SumOverElements(
      material, [&](int zt, double at) { return NuclearStoppingOfElement(ion, zt, at, E); });
}

double NuclearStoppingOfElement(const Celement& ion, int Zt, double At, double E) {
  return NuclearStopping(ion.GetZ(), ion.GetBareIonMass(), Zt, At, E);
}

double AtimaCompoundStopping(const Celement& ion, double E, const Compound& material, int ls) {
  const double ionMass = ion.GetBareIonMass();
  const int gas = material.IsGas()                 ? kAtimaGas
                  : IsCondensedCompound(material) ? kAtimaInCondensedCompound
                                                  : kAtimaCondensedElement;
  double scratch = 0.0;
  return SumOverElements(material, [&](int zt, double at) {
    return dedx(ion.GetZ(), zt, ionMass, at, &scratch, 0.0, 1.0, E, gas, ls);
  });
}
