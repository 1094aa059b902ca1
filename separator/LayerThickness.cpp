#include "separator/LayerThickness.h"

#include <algorithm>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"
#include "separator/BlockTypes.h"

bool IsCrossedBackwards(const BLOCK& block) {
  if (block.GetType() != kBlockWedge && block.GetType() != kBlockMaterial) return false;
  const auto* layer = dynamic_cast<const BLOCK_Compound_CS*>(&block);
  return layer != nullptr && layer->GetReverseMode() > 0;
}

double ThickestBackwardLayer(const Celement& ion, double energy, const Compound& material) {
  if (!(energy > 0.0)) return 0.0;
  return std::max(0.0, RangeFromEnergy(ion, 2.0 * energy, material) - RangeFromEnergy(ion, energy, material));
}

double ThickestBackwardLayer(const Compound& material) {
  return ThickestBackwardLayer(GlobalProjectile, GlobalProjectile.GetEnergy(), material);
}

ThicknessRange AllowedThickness(const BLOCK* block, const Compound& material, int unit) {
  if (block == nullptr || !IsCrossedBackwards(*block)) return {};
  // The bound in the unit, through the material's density and tilt.
  Ctarget bound(material);
  bound.SetThicknessInUnit(-ThickestBackwardLayer(material), kMgCm2AlongBeam);
  return {bound.GetThicknessInUnit(unit), 0.0};
}

bool HoldsAllowedThickness(const BLOCK* block, const Compound& material) {
  return AllowedThickness(block, material, material.GetUnit()).Holds(material.GetThickness());
}
