#include "transport/Rates.h"

#include <cstdlib>

#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockDistances.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/ProductionTargets.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

BLOCK* YieldGateBlock = nullptr;

namespace {

constexpr int kMechanismIsol = 8;
constexpr int kFirstSecondaryMechanism = 9;

double AtomsPerMillibarn(const BLOCK_Compound* block) {
  return block != nullptr ? block->GetAtomsPerMillibarn() : 0.0;
}

double TargetAndStripperFactor(const Ccalc& record) {
  return AtomsPerMillibarn(BlockLine.target) * record.GetResult(kColumnCrossSectionTarget) +
         AtomsPerMillibarn(BlockLine.stripper) * record.GetResult(kColumnCrossSectionStripper);
}

Ccalc& RecordAt(int index) {
  Ccalc* stored = CalcList.At(index);
  return stored != nullptr ? *stored : ScratchCalc;
}

double RateProductionFactor(Ccalc& record) {
  const int mechanism = record.GetReactionMechanism();
  if (IsPrimaryBeamState(record, mechanism)) record.SetBeamFlag(1);
  if (record.GetBeamFlag() != 0) return 1.0;
  const double sigmaTarget = record.GetResult(kColumnCrossSectionTarget);
  if (mechanism >= kFirstSecondaryMechanism) {
    if (const auto* target = FindProductionTarget(mechanism - kFirstSecondaryMechanism))
      return target->GetAtomsPerMillibarn() * sigmaTarget;
  }
  if (MechanismOptions.reaction == kMechanismIsol) return sigmaTarget;
  return TargetAndStripperFactor(record);
}

double BlockTransmission(const Ccalc& record, const BLOCK* b) {
  const int c = b->GetFirstColumn();
  return c >= 0 ? record.GetResult(c) : 1.0;  // a block without columns passes everything
}

// Beam intensity times the production factor times the transmissions of the blocks met before
// the block; at the block itself the walk multiplies by atBlock(record, c) and stops.
template <class AtBlock>
double RateWalk(const BLOCK* block, int index, AtBlock atBlock) {
  Ccalc& record = RecordAt(index);
  double rate = GlobalProjectile.GetIntensity(kIntensityPps) * RateProductionFactor(record);
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveNonFitBlock(b)) {
    if (b == block) return rate * atBlock(record, b);
    rate *= BlockTransmission(record, b);
  }
  return rate;
}

}  // namespace

double ProductionFactor(const Ccalc& record) {
  if (record.GetBeamFlag() != 0) return 1.0;
  const double sigmaTarget = record.GetResult(kColumnCrossSectionTarget);
  const int mechanism = record.GetReactionMechanism();
  if (mechanism == kMechanismIsol) return sigmaTarget;
  if (mechanism >= kFirstSecondaryMechanism) {
    return AtomsPerMillibarn(FindProductionTarget(mechanism - kFirstSecondaryMechanism)) *
           sigmaTarget;
  }
  return TargetAndStripperFactor(record);
}

double RateUpToBlock(const BLOCK* block, int index, bool includeBlock) {
  return RateWalk(block, index, [includeBlock](const Ccalc& record, const BLOCK* b) {
    return includeBlock ? BlockTransmission(record, b) : 1.0;
  });
}

double RateStoppedInBlock(const BLOCK* block, int index) {
  return RateWalk(block, index, [](const Ccalc& record, const BLOCK* b) {
    const int c = b->GetFirstColumn();
    if (c < 0) return 0.0;
    return record.GetResult(c + kColumnUnreacted) * (1.0 - record.GetResult(c + kColumnUnstopped));
  });
}

BLOCK* FirstYieldGateCandidate() {
  return BlockLine.stripper != nullptr ? NextActiveNonFitBlock(BlockLine.stripper) : nullptr;
}

BLOCK* NextYieldGateCandidate(const BLOCK* b) { return NextActiveNonFitBlock(b); }

BLOCK* FindYieldGateBlock(const BLOCK* plotted) {
  const std::string& word = IdentPlotSettings.conditionBlock;
  if (IdentPlotSettings.useCondition == 0 || plotted == nullptr || word.empty() ||
      (word[0] != 'A' && word[0] != 'a'))
    return nullptr;
  const int position = std::atoi(word.c_str() + 1);
  if (position < 0) return nullptr;
  BLOCK* gate = FirstYieldGateCandidate();
  for (int k = 0; gate != nullptr && k < position; ++k) gate = NextYieldGateCandidate(gate);
  if (gate == nullptr || gate == plotted || LaterOfTwoBlocks(plotted, gate) == plotted)
    return nullptr;
  return gate;
}
