#include "separator/BlockOptionRules.h"

#include <algorithm>

#include "separator/BlockDrift.h"
#include "separator/BlockOptic.h"
#include "separator/BlockTypes.h"

namespace {

constexpr double kLowestCoefficient = 0.1;
constexpr double kHighestCoefficient = 1.0;

bool IsEBlock(const BLOCK& block) {
  const auto* optic = dynamic_cast<const BLOCK_Optic*>(&block);
  return block.HasOptics() && optic && optic->GetSEMethod() == 1;
}

}  // namespace

BlockOptionCells BlockOptionCellsOf(const BLOCK& block) {
  BlockOptionCells cells;
  const bool sBlock = !IsEBlock(block);
  switch (block.GetType()) {
    case kBlockDipole:
    case kBlockWien:
    case kBlockElecDipole:
    case kBlockGasFilled:
    case kBlockCompDipole:
      cells.beginning = cells.end = sBlock;
      cells.coefficientShown = cells.coefficientEditable = block.GetType() == kBlockWien && sBlock;
      break;
    case kBlockRFSeparator:
      cells.end = sBlock;
      cells.coefficientShown = true;
      break;
    case kBlockDrift: {
      const auto* drift = dynamic_cast<const BLOCK_Drift*>(&block);
      cells.end = drift && drift->GetMode() == kDriftBeamLine && sBlock;
      break;
    }
    default:
      break;
  }
  return cells;
}

double LimitFilterCoefficient(double k) { return std::clamp(k, kLowestCoefficient, kHighestCoefficient); }
