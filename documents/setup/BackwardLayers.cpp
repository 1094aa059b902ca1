#include "documents/setup/BackwardLayers.h"

#include <optional>
#include <string>
#include <utility>

#include "documents/setup/NewDocumentValues.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupValues.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDipole.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/LayerThickness.h"

namespace {

// What a layer of the block may hold, as a refusal of its line quotes it, in the line's unit.
std::string ExpectedThicknessText(const BLOCK& block, const Compound& layer) {
  if (!IsCrossedBackwards(block))
    return "a thickness of 0 or more: below 0 only in a layer crossed backwards (\"DirectReverse\" 1 or 2)";
  const ThicknessRange allowed = AllowedThickness(&block, layer, layer.GetUnit());
  return "a thickness from " + PrintfText("%.4g", allowed.lowest) + " " + layer.GetUnitName(0, -1) +
         " to 0 in a layer crossed backwards: it gives back at most the energy of the beam (" +
         PrintfText("%.4g", GlobalProjectile.GetEnergy()) + " MeV/u)";
}

// The noted line stays, or is refused (true) and the layer holds what it held before the line.
bool SettleBackwardThickness(BLOCK& block) {
  const std::optional<BackwardThicknessLine> line = std::exchange(SetupIo.backwardThickness, std::nullopt);
  auto* matter = dynamic_cast<BLOCK_Compound*>(&block);
  if (!line || matter == nullptr || line->layer != &matter->GetMaterial()) return false;
  Compound& layer = matter->GetMaterial();
  if (HoldsAllowedThickness(&block, layer)) return false;
  const std::string expected = ExpectedThicknessText(block, layer);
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

bool BeginsTurnedAround(const BLOCK* lineStart) {
  const auto* tuning = dynamic_cast<const BLOCK_D*>(lineStart);
  return tuning != nullptr && tuning->GetType() == kBlockDipole && tuning->BendsNothing();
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
  SettleBackwardThickness(block);
}

void TakeReverseMode(BLOCK_Compound_CS& block, int mode, const char* value) {
  const int before = block.GetReverseMode();
  block.SetReverseMode(mode);
  if (SetupIo.backwardThicknessDeferred) {
    SetupIo.reverseModeGiven = true;
    return;
  }
  if (HoldsAllowedThickness(&block, block.GetMaterial())) return;
  block.SetReverseMode(before);
  RefuseSetupValue(SetupIo.entryKey, value,
                   "0 (direct), 1 or 2 (reversed): a layer crossed backwards holds a thickness of 0 or below, no "
                   "thicker than it can give back");
}

bool SettleReadBackwardThickness(BLOCK& block, const BLOCK* lineStart) {
  bool reverseModeTaken = false;
  if (auto* material = dynamic_cast<BLOCK_Compound_CS*>(&block);
      material != nullptr && block.GetType() == kBlockMaterial && !std::exchange(SetupIo.reverseModeGiven, false)) {
    const bool backwards = BeginsTurnedAround(lineStart) && material->GetMaterial().GetThickness() < 0.0;
    material->SetReverseMode(backwards ? 1 : 0);
    reverseModeTaken = true;
  }
  const SetupEntry* entry = SetupIo.backwardThickness ? SetupIo.backwardThickness->entry : nullptr;
  const std::size_t refusal = SetupIo.refused.Count();
  if (!SettleBackwardThickness(block)) return reverseModeTaken;
  // Told as a refused line of the block's sections is, with what the layer holds now.
  NoteRefusedEntry(*entry, refusal);
  SettleRefusedEntries(false);
  return reverseModeTaken;
}
