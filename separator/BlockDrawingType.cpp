#include "separator/BlockDrawingType.h"

#include "separator/BlockDrift.h"

int BlockDrawingType(const BLOCK& block) {
  if (const auto* drift = dynamic_cast<const BLOCK_Drift*>(&block)) {
    const int mode = drift->GetMode();
    if (mode == kDriftMagneticMultipole || mode == kDriftElectricQuadrupole) return kBlockDrawnAsLens;
  }
  return block.GetType();
}
