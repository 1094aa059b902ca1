#include "montecarlo/MonteCarloRecords.h"

#include <cstdlib>

#include "montecarlo/ParameterKinds.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/LineChange.h"

namespace {

// The gates let go of a block that leaves the line. A gate left without its block is set back
// where it is checked (ValidateMCGate), and a read set-up finds its blocks again by name.
const LineWatch gateWatch([](const BLOCK* leaving) {
  for (o_gate& gate : MCGates) {
    TransPlot_component& c = gate.parameter;
    for (BLOCK** block : {&c.block, &c.startBlock, &c.stopBlock})
      if (leaving == nullptr || *block == leaving) *block = nullptr;
  }
});

}  // namespace

void SetMCRayGeneratorDefaults(s_RayFileData& data) { data = s_RayFileData{}; }

void CopyRayFileData(s_RayFileData& destination, const s_RayFileData& source) {
  destination = source;
}

void ApplyRayFileMode(s_RayFileData& data, int m) {
  if (m >= 0) data.mode = m;
  if (data.mode <= 0) return;
  static constexpr std::array<int, kRayFieldCount> kOutsideRaysLayout = {
      25, 26, 27, 0, 32, 1, 32, 2, 32, 3, 32, 7, 32, 13, 32};
  data.locationCount = 1;
  data.writeMode = 0;
  data.unit = 0;
  data.numbering = 0;
  data.fieldCount = kRayFieldCount;
  data.fieldOrder = kOutsideRaysLayout;
}

void InitTransPlotComponent(TransPlot_component& component, int kind, BLOCK* block,
                            BLOCK* startBlock, BLOCK* stopBlock) {
  component = TransPlot_component{};
  component.kind = kind;
  component.block = block;
  component.startBlock = startBlock;
  component.stopBlock = stopBlock;
}

void CopyTransPlotComponent(TransPlot_component& destination, const TransPlot_component& source) {
  destination = source;
}

void InitMCPlotParameter(o_gate& gate) {
  gate = o_gate{};
  BLOCK* stripper = LineStripper();
  InitTransPlotComponent(gate.parameter, kKindX, stripper, stripper, stripper);
}

void CopyMCGate(o_gate& destination, const o_gate& source) { destination = source; }

void InitMCGates() {
  for (o_gate& gate : MCGates) InitMCPlotParameter(gate);
}

namespace {

// Replaces a block that fails the test by the stripper; switches the gate off when the kind
// uses that block.
template <typename Fails>
void ReplaceFailingBlocks(o_gate& gate, Fails fails) {
  TransPlot_component& c = gate.parameter;
  const bool between = IsBetweenBlocksKind(c.kind);
  BLOCK** blocks[] = {&c.block, &c.startBlock, &c.stopBlock};
  const bool used[] = {!between, between, between};
  for (int i = 0; i < kMCBlockReferences; ++i) {
    if (!fails(*blocks[i])) continue;
    *blocks[i] = LineStripper();
    if (used[i]) gate.mode = kGateOff;
  }
}

}  // namespace

int ValidateMCGate(o_gate& gate, bool check) {
  if (!check) return gate.mode;
  if (gate.parameter.kind < 0 || gate.parameter.kind >= kMCParameterKinds) gate.parameter.kind = 0;
  ReplaceFailingBlocks(gate, [](const BLOCK* b) { return b == nullptr; });
  if (gate.mode != kGateOff)
    ReplaceFailingBlocks(gate, [](const BLOCK* b) { return !IsBlockInLine(b, true); });
  return gate.mode;
}

bool IsMCGateActive(const o_gate& gate) { return gate.set != 0 && gate.mode != kGateOff; }

void FindMCGateBlock(TransPlot_component& component) {
  BLOCK** blocks[] = {&component.block, &component.startBlock, &component.stopBlock};
  BLOCK* stripper = LineStripper();
  for (int i = 0; i < kMCBlockReferences; ++i) {
    const MCBlockReference& ref = component.references[static_cast<std::size_t>(i)];
    const int number = std::atoi(ref.number.c_str());
    if (ref.letter == 0) {  // nothing named
      *blocks[i] = stripper;
      continue;
    }
    BLOCK* found = nullptr;
    for (BLOCK* b = stripper; b != nullptr && found == nullptr; b = NextNonFitBlock(b))
      if (b->GetLetter() == ref.letter && b->GetNumber() == number) found = b;
    *blocks[i] = found;  // a block that no longer exists: ValidateMCGate switches the gate off
  }
}

std::string MCBlockName(const BLOCK* block, const MCBlockReference& reference) {
  // A gate may still point into a line that was replaced: compare addresses before reading.
  bool inLine = false;
  for (const BLOCK* b = BlockLine.first; b != nullptr && !inLine; b = b->GetNext()) inLine = b == block;
  if (!inLine || (reference.letter == 0 && block == LineStripper())) return {};
  return block->GetLabel();
}
