#include "models/ProductionTarget.h"

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/FusionCompound.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"

Compound* ProductionTargetMaterial() {
  return BlockLine.target != nullptr ? &BlockLine.target->GetMaterial() : nullptr;
}

Celement FusionCompoundNucleus() {
  Compound* target = ProductionTargetMaterial();
  if (target == nullptr) return Celement(GlobalProjectile);
  const int main = target->FindMainIngredient();
  return Celement(GlobalProjectile.GetZ() + target->GetIngredientZ(main),
                  GlobalProjectile.GetN() + target->GetIngredientN(main), -1, 1);
}

const C_fusion_compound* LineFusionCompound() {
  Compound* target = ProductionTargetMaterial();
  if (!GlobalFusionCompound || target == nullptr) return nullptr;
  target->FindMainIngredient();  // the compound takes the ingredient the target has now
  GlobalFusionCompound->Set(GlobalProjectile, *target);
  return GlobalFusionCompound.get();
}
