#include "documents/setup/BackwardLayers.h"

#include <optional>
#include <string>
#include <utility>

#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/RangeEnergyGrid.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"

namespace {

// The noted line stays, or is refused (true) and the layer holds what it held before the line.
bool SettleBackwardThickness(BLOCK& block, const BLOCK* lineStart) {
  const std::optional<BackwardThicknessLine> line = std::exchange(SetupIo.backwardThickness, std::nullopt);
  auto* matter = dynamic_cast<BLOCK_Compound*>(&block);
  if (!line || matter == nullptr || line->layer != &matter->GetMaterial()) return false;
  Compound& layer = matter->GetMaterial();
  std::string expected;
  if (!IsCrossedBackwards(block, lineStart)) {
    expected = block.GetType() == kBlockWedge
                   ? "a thickness of 0 or more: below 0 only in a wedge crossed backwards (\"DirectReverse\" 1 or 2)"
                   : "a thickness of 0 or more: below 0 only in a line turned around (its first block the tuning "
                     "dipole, which bends nothing)";
  } else {
    const double thickest = ThickestBackwardLayer(layer);  // [mg/cm2]
    if (-layer.GetBeamThicknessMgCm2() <= thickest) return false;
    // The bound in the line's own unit.
    const double perMgCm2 = layer.GetThickness() / layer.GetBeamThicknessMgCm2();
    expected = "a thickness of 0 or more, or down to " + PrintfText("%.4g", -thickest * perMgCm2) + " " +
               layer.GetUnitName(0, -1) +
               " in a layer crossed backwards (a thicker one would give an ion more energy than the range "
               "tables hold, 50000 MeV/u)";
  }
  TakeThicknessLine(layer, line->before);
  RefuseSetupValueOfLine(line->lineNumber, line->entry->key, line->value, expected);
  return true;
}

}  // namespace

LayerThicknessLine ThicknessLineOf(const Ctarget& layer) {
  return {layer.GetThickness(), layer.GetUnit(), layer.GetDensity(), layer.GetAngle(), layer.IsGas()};
}

void TakeThicknessLine(Ctarget& layer, const LayerThicknessLine& line) {
  layer.SetDensity(line.density);
  layer.SetAngle(line.angle);
  if (line.gas) {
    layer.SetGas();
  } else {
    layer.SetSolid();
  }
  layer.SetThicknessInUnit(line.thickness, line.unit);
}

bool IsCrossedBackwards(const BLOCK& block, const BLOCK* lineStart) {
  if (const auto* wedge = dynamic_cast<const BLOCK_Wedge*>(&block)) return wedge->GetReverseMode() > 0;
  if (block.GetType() != kBlockMaterial || lineStart == nullptr || lineStart->GetType() != kBlockDipole)
    return false;
  const auto* tuning = dynamic_cast<const BLOCK_D*>(lineStart);
  return tuning != nullptr && tuning->BendsNothing();
}

double ThickestBackwardLayer(const Compound& material) {
  const Celement hydrogen3(1, 2, 1);
  return RangeFromEnergy(hydrogen3, RangeEnergyGrid().back(), material);
}

DeferBackwardThickness::DeferBackwardThickness()
    : deferredBefore_(std::exchange(SetupIo.backwardThicknessDeferred, true)) {
  SetupIo.backwardThickness.reset();
}

DeferBackwardThickness::~DeferBackwardThickness() {
  SetupIo.backwardThicknessDeferred = deferredBefore_;
  SetupIo.backwardThickness.reset();
}

void JudgeBackwardThickness(BLOCK& block) {
  if (SetupIo.backwardThicknessDeferred) return;
  SettleBackwardThickness(block, BlockLine.stripper ? BlockLine.stripper->GetNext() : nullptr);
}

void SettleReadBackwardThickness(BLOCK& block, const BLOCK* lineStart) {
  const SetupEntry* entry = SetupIo.backwardThickness ? SetupIo.backwardThickness->entry : nullptr;
  const std::size_t refusal = SetupIo.refused.Count();
  if (!SettleBackwardThickness(block, lineStart)) return;
  // Told as a refused line of the block's sections is, with what the layer holds now.
  NoteRefusedEntry(*entry, refusal);
  SettleRefusedEntries(false);
}
