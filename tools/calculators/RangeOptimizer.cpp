/*
 * Collects the blocks behind the stripper that can serve as degrader, wedge or stopper, and works
 * out degrader thicknesses for the setting fragment. One thickness stops the fragment in the
 * degrader; the other lets it through with just enough energy to come to rest in the middle of a
 * chosen stopper. The figures go through the shared ScratchCalc, which is reloaded from
 * SettingFragment before the transport. Ranges are handled in mg/cm2 along the beam and converted
 * to the degrader's unit at the end.
 */
#include "tools/calculators/RangeOptimizer.h"

#include <algorithm>

#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "transport/RangeDistribution.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/TransportCrossSections.h"

RangeOptimizerSettingsRecord RangeOptimizerSettings;

void ResetRangeOptimizerSettings() { RangeOptimizerSettings = {}; }

// A typed 5 stays 5, while 1, 0 and negative numbers become 2.
int RangeScanSteps(long typed) { return typed > 1 ? static_cast<int>(typed) : 2; }

namespace {

// The available blocks of a type after the stripper, in beam order.
std::vector<BLOCK*> BlocksAfterStripper(int type) {
  std::vector<BLOCK*> blocks;
  if (LineStripper() == nullptr) return blocks;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b))
    if (b->GetType() == type) blocks.push_back(b);
  return blocks;
}

// Thickness R [mg/cm2 along the beam] in the degrader's own unit along the beam.
double InDegraderUnit(const Compound& degrader, double R) {
  // The copy takes the new thickness, so the degrader in the line keeps its own.
  Compound copy(degrader);
  copy.SetThicknessInUnit(R, kMgCm2AlongBeam);
  return copy.GetThicknessInUnit(degrader.GetUnit() | kUnitAlongBeamBit);
}

// Energy [MeV/u] with which the setting fragment enters the stopper to come to rest in its
// middle, carried backwards through the matter between degrader and stopper.
double BackwardEntranceEnergy(const BLOCK* degrader, BLOCK_Compound& stopper) {
  // Starts almost at rest (1e-8 MeV/u); the negative thickness runs the energy loss backwards, so
  // E grows across half the stopper.
  double E = EnergyAfterThickness(SettingFragment, 1e-8, stopper.GetMaterial(), -stopper.GetBeamThicknessMgCm2() / 2);
  for (BLOCK* b = PrevActiveBlock(&stopper); b != nullptr && b != degrader; b = PrevActiveBlock(b))
    if (auto* matter = dynamic_cast<BLOCK_Compound*>(b))
      E = EnergyAfterThickness(SettingFragment, E, matter->GetMaterial(), -matter->GetBeamThicknessMgCm2());
  return E;
}

}  // namespace

std::vector<BLOCK*> RangeDegraderCandidates() { return BlocksAfterStripper(kBlockMaterial); }

std::vector<BLOCK*> RangeWedgeCandidates() { return BlocksAfterStripper(kBlockWedge); }

std::vector<BLOCK*> RangeStopperCandidates(const std::vector<BLOCK*>& degraders, const BLOCK* degrader) {
  const auto at = std::find(degraders.begin(), degraders.end(), degrader);
  // An unknown or null degrader gives an empty list, and so does the last one, which has nothing
  // behind it.
  if (at == degraders.end()) return {};
  return {at + 1, degraders.end()};
}

std::vector<BLOCK*> OpticsBetween(const BLOCK* degrader, const BLOCK* stopper) {
  std::vector<BLOCK*> optics;
  // Both end blocks are left out; with a null stopper the walk runs to the end of the line.
  for (BLOCK* b = NextActiveBlock(degrader); b != nullptr && b != stopper; b = NextActiveBlock(b))
    if (b->IsOpticKind()) optics.push_back(b);
  return optics;
}

void LoadSettingFragmentIntoScratch() {
  ScratchCalc.AssignState(SettingFragment);
  ScratchCalc.SetResultsToOne();
  ScratchCalc.SetReactionMechanism(MechanismOptions.reaction);
  CopyOrCalcCrossSections(ScratchCalc);
}

RangeDegraderFigures ComputeRangeDegraderFigures(BLOCK* degraderBlock, BLOCK* stopperBlock) {
  RangeDegraderFigures figures;
  auto* degrader = dynamic_cast<BLOCK_Compound*>(degraderBlock);
  if (degrader == nullptr) return figures;
  LoadSettingFragmentIntoScratch();
  TransportRecordThroughLine(-1, true);
  figures.rate = RateUpToBlock(degrader, -1, false);
  double R = 0;  // range of the setting fragment entering the degrader [mg/cm2]
  // With no rate, no block before the degrader or no energy there, R stays 0 and that zero is what
  // gets converted.
  if (figures.rate > 0) {
    BLOCK* before = PrevActiveBlock(degrader);
    const double E = before != nullptr ? before->ReferenceEnergy(SettingFragment, -1.0, false) : 0;
    if (E > 0) R = RangeFromEnergy(SettingFragment, E, degrader->GetMaterial());
  }
  figures.stoppingThickness = InDegraderUnit(degrader->GetMaterial(), R);
  if (auto* stopper = dynamic_cast<BLOCK_Compound*>(stopperBlock)) {
    // Rs is the range the fragment must still have on leaving the degrader, taken in the
    // degrader's material so that it can be subtracted from the full range: 500 to stop less 120
    // left over gives 380.
    const double Rs = RangeFromEnergy(SettingFragment, BackwardEntranceEnergy(degrader, *stopper), degrader->GetMaterial());
    const double converted = InDegraderUnit(degrader->GetMaterial(), Rs);
    if (converted != 0) figures.backwardThickness = figures.stoppingThickness - converted;
  }
  return figures;
}
