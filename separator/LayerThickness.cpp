#include "separator/LayerThickness.h"

#include <algorithm>
#include <cmath>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"
#include "separator/BlockTypes.h"

bool IsReversibleLayer(const BLOCK& block) {
  return block.GetType() == kBlockWedge || block.GetType() == kBlockMaterial;
}

bool IsCrossedBackwards(const BLOCK& block) {
  if (!IsReversibleLayer(block)) return false;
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

double LeastEnergyCrossingBackwards(const Celement& ion, const Compound& material, double thickness) {
  const double magnitude = std::fabs(thickness);
  if (!(magnitude > 0.0)) return 0.0;
  // The bound grows with the energy: bisection in the logarithm of the energy, over the range
  // tables' energies and beyond, to 1e-6 of the energy.
  double low = 1e-6;
  double high = 1e7;
  if (ThickestBackwardLayer(ion, high, material) < magnitude) return high;
  while (high / low > 1.0 + 1e-6) {
    const double middle = std::sqrt(low * high);
    (ThickestBackwardLayer(ion, middle, material) < magnitude ? low : high) = middle;
  }
  return high;
}

const BLOCK* BackwardLayerBeyondTheBeam(const BLOCK* first, const Celement& ion, double energy) {
  for (const BLOCK* block = first; block != nullptr; block = block->GetNext()) {
    if (!IsCrossedBackwards(*block)) continue;
    const Compound& material = static_cast<const BLOCK_Compound&>(*block).GetMaterial();
    if (-material.GetBeamThicknessMgCm2() > ThickestBackwardLayer(ion, energy, material)) return block;
  }
  return nullptr;
}

double ThicknessInUnit(const Compound& material, double mgCm2AlongBeam, int unit) {
  Ctarget layer(material);
  layer.SetThicknessInUnit(mgCm2AlongBeam, kMgCm2AlongBeam);
  return layer.GetThicknessInUnit(unit);
}

ThicknessRange AllowedThickness(const BLOCK* block, const Compound& material, int unit) {
  if (block == nullptr || !IsCrossedBackwards(*block)) return {};
  return {ThicknessInUnit(material, -ThickestBackwardLayer(material), unit), 0.0};
}

bool HoldsAllowedThickness(const BLOCK* block, const Compound& material) {
  return AllowedThickness(block, material, material.GetUnit()).Holds(material.GetThickness());
}
