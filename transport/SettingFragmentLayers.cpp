#include "transport/SettingFragmentLayers.h"

#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"

namespace {

// The layer of the block and its thickness along the beam [mg/cm2]; null without one.
const Compound* LayerOf(const BLOCK* block, double& thickness) {
  thickness = 0;
  if (const auto* matter = dynamic_cast<const BLOCK_Compound*>(block)) {
    thickness = matter->GetThickness();
    return &matter->GetMaterial();
  }
  if (const auto* gfs = dynamic_cast<const BLOCK_GFS*>(block); gfs != nullptr && gfs->IsGasOn()) {
    const Compound* gas = const_cast<BLOCK_GFS*>(gfs)->GetGasCompound(false);
    if (gas != nullptr) thickness = gas->GetBeamThicknessMgCm2();
    return gas;
  }
  return nullptr;
}

double ThroughLayer(const Celement& ion, const BLOCK* block, double p, int direction) {
  double t = 0;
  const Compound* layer = LayerOf(block, t);
  if (layer == nullptr || t == 0) return p;
  const double E = EnergyFromMomentum(ion, p, 0);
  return MomentumFromEnergy(ion, EnergyAfterThickness(ion, E, *layer, direction * t), 0);
}

}  // namespace

double MomentumBehindLayer(const Celement& ion, const BLOCK* block, double p) {
  return ThroughLayer(ion, block, p, +1);
}

double MomentumBeforeLayer(const Celement& ion, const BLOCK* block, double p) {
  return ThroughLayer(ion, block, p, -1);
}
