// The walk's steps at one block: which transport steps run for which kind of block, in which
// order, and where the walk stops.

#include <algorithm>
#include <cmath>

#include "models/NuclideHalfLife.h"
#include "separator/BlockCompound.h"
#include "separator/BlockDelay.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWien.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "transport/AngularAcceptance.h"
#include "transport/BlockMomentum.h"
#include "transport/EnergyWindows.h"
#include "transport/MatterSteps.h"
#include "transport/OpticsAngles.h"
#include "transport/PositionAndSlits.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/SmallTransportServices.h"
#include "transport/TargetComponentSets.h"
#include "transport/TargetStep.h"
#include "transport/TransportHooks.h"
#include "transport/TransportWalk.h"
#include "transport/distrFour.h"

namespace {

constexpr int kChargeRatioColumn = 6;  // offset of a block's charge-state column
constexpr int kGasChargeRatio = 1;     // index of the gas-filled dipole's charge-state factor
// Below this acceptance transmission a fission-like fragment's momentum distribution is built
// again after the acceptance.
constexpr double kFullAcceptance = 0.9999;

bool ChargeStateMode() { return MechanismOptions.chargeStateOption == 1; }

double Transmission(TransportWalk& walk, BLOCK* block) { return block->Transmission(walk.record.Row()); }

// Both planes closed: the nucleus is lost at the block.
void CloseBlock(TransportWalk& walk, BLOCK* block) {
  for (int plane = 0; plane < 2; ++plane) {
    block->GetComponent(plane).spaceFactor = 0.0;
    block->GetComponent(plane).angularFactor = 0.0;
  }
  Transmission(walk, block);
}

// The ion cannot change its charge between sections without matter: true (and the block
// closed) when the record's charge of this section differs from the previous section's.
bool LostBySectionChange(TransportWalk& walk, BLOCK* block) {
  if (!walk.computeChargeFactors || walk.chargeFactorApplied) return false;
  const int s = walk.section;
  const int previous = s > 0 ? s - 1 : s;
  if (walk.record.GetStageCharge(s) == walk.record.GetStageCharge(previous)) return false;
  CloseBlock(walk, block);
  return true;
}

// The block's incoming momentum distribution is the previous block's outgoing one.
void TakeIncomingMomentum(TransportWalk& walk, BLOCK* block) {
  block->GetEntranceMomentum()->Assign(*walk.lastDone->GetExitMomentum());
}

// After a block opening a section: the ion has the charge of that section.
void EnterNextSection(TransportWalk& walk) {
  walk.section += 1;
  const int last = walk.record.GetChargeStateCount() - 1;
  walk.record.SetQFromDouble(walk.record.GetStageCharge(std::min(walk.section, last)));
  walk.chargeFactorApplied = false;
}

// The delay block's factors for the nucleus, from the sets in use (each set has three regions
// chosen by the mass number): decay during the delay, a fixed efficiency, and an efficiency
// depending on the rate that reaches the block.
void SetDelayFactors(TransportWalk& walk, BLOCK_Delay& delay) {
  const Ccalc& record = walk.record;
  const int A = record.GetAInt();
  if (delay.RateSet().Available != 0) {
    // The rate up to the block of this nucleus: the working record is the nucleus meanwhile.
    const Ccalc kept(ScratchCalc);
    ScratchCalc.Assign(record);
    const double rate = RateUpToBlock(&delay, -1, false);
    ScratchCalc.Assign(kept);
    const EfficiensyStruct& set = delay.RateSet();
    delay.SetFactor(BLOCK_Delay::kRateEfficiency, set.Region(set.RegionOf(A)).file.ValueAt(rate));
  }
  if (delay.TimeSet().Available != 0) {
    const EfficiensyStruct& set = delay.TimeSet();
    const double t = set.Region(set.RegionOf(A)).v;  // [s]
    double error = 0.0;
    const double halfLife =
        NuclideHalfLife(record, kHalfLifeDatabaseOrSystematics, nullptr, error);  // [s]
    delay.SetFactor(BLOCK_Delay::kDecaySurvival,
                    halfLife > 0 ? std::exp(-0.693 * t / halfLife) : 0.0);
  }
  if (delay.EfficiencySet().Available != 0) {
    const EfficiensyStruct& set = delay.EfficiencySet();
    delay.SetFactor(BLOCK_Delay::kFixedEfficiency,
                    std::clamp(0.01 * set.Region(set.RegionOf(A)).v, 0.0, 1.0));
  }
}

bool GasFilledDipole(TransportWalk& walk, BLOCK_GFS& gfs) {
  Ccalc& record = walk.record;
  if (!(gfs.GetBrho() > 0)) {
    CloseBlock(walk, &gfs);
    return false;
  }
  if (ChargeStateMode() && walk.store) {
    gfs.SetLossFactor(kGasChargeRatio, record.GetResult(gfs.GetFirstColumn() + kChargeRatioColumn));
  }
  TakeIncomingMomentum(walk, &gfs);
  const double acceptance = ApplyAngularAcceptance(&gfs, record, walk.fissionLike);
  if (Transmission(walk, &gfs) == 0) return false;
  if (acceptance < kFullAcceptance && walk.fissionLike) {
    BuildBlockMomentumDistribution(&gfs, record, kExitMomentum);
  }
  if (gfs.IsGasOn()) {
    if (SlowDownInGasFilledDipole(&gfs, record) == 0) TransportAlive = false;
    AddAngularStragglingInMatter(&gfs, record);
  }
  if (LostBySectionChange(walk, &gfs)) return false;
  ComputeBlockPositionAndSlits(&gfs, record);
  if (Transmission(walk, &gfs) == 0) return false;
  if (PositionChangedMomentum) {
    BuildBlockMomentumDistribution(&gfs, record, kExitMomentum);
    CutKinematicsByEnergyWindow(&gfs, record);
  } else {
    gfs.GetExitMomentum()->Assign(*gfs.GetEntranceMomentum());
  }
  PropagateAnglesThroughOptics(&gfs, record);
  if (Transmission(walk, &gfs) == 0) return false;
  PlotHookAtBlock(walk.hook, &gfs);
  EnterNextSection(walk);
  return true;
}

bool OpticalBlock(TransportWalk& walk, BLOCK* block) {
  Ccalc& record = walk.record;
  const bool opensSection = block->IsOpticKind();
  if (opensSection && block->GetType() != kBlockSolenoid) {
    auto* optic = dynamic_cast<BLOCK_Optic*>(block);
    auto* wien = dynamic_cast<BLOCK_Wien*>(block);
    const bool passesAll = wien != nullptr && wien->SwitchedOff();
    if (optic == nullptr || (!(optic->GetBrho() > 0) && !passesAll)) {
      CloseBlock(walk, block);
      return false;
    }
  }
  if (opensSection && LostBySectionChange(walk, block)) return false;
  TakeIncomingMomentum(walk, block);
  const double acceptance = ApplyAngularAcceptance(block, record, walk.fissionLike);
  if (Transmission(walk, block) == 0 || !(acceptance > 0)) return false;
  if (auto* delay = dynamic_cast<BLOCK_Delay*>(block)) {
    SetDelayFactors(walk, *delay);
    if (Transmission(walk, block) == 0) return false;
  }
  bool rebuilt = false;
  if (acceptance < kFullAcceptance && walk.fissionLike) {
    BuildBlockMomentumDistribution(block, record, kExitMomentum);
    rebuilt = true;
  }
  ComputeBlockPositionAndSlits(block, record);
  if (Transmission(walk, block) == 0) return false;
  if (PositionChangedMomentum || AcceptanceChangedMomentum) {
    BuildBlockMomentumDistribution(block, record, kExitMomentum);
    CutKinematicsByEnergyWindow(block, record);
  } else if (!rebuilt) {
    block->GetExitMomentum()->Assign(*block->GetEntranceMomentum());
  }
  PropagateAnglesThroughOptics(block, record);
  if (Transmission(walk, block) == 0) return false;
  PlotHookAtBlock(walk.hook, block);
  if (opensSection) EnterNextSection(walk);
  return true;
}

bool MatterBlock(TransportWalk& walk, BLOCK* block, bool& faradayCup) {
  Ccalc& record = walk.record;
  ComputeBlockPositionAndSlits(block, record);
  if (PositionChangedMomentum) {
    BuildBlockMomentumDistribution(block, record, kEntranceMomentum);
    CutKinematicsByEnergyWindow(block, record);
  } else {
    TakeIncomingMomentum(walk, block);
  }
  PlotHookAtBlock(walk.hook, block);
  if (block->IsFaradayCup()) {
    faradayCup = true;
    return false;
  }
  ProductionTargetPass pass = BeginProductionTarget(walk, block);
  if (SlowDownInMatterBlock(block, record) == 0) TransportAlive = false;
  EndProductionTargetLayer(walk, block, pass);
  AddAngularStragglingInMatter(block, record);
  TakeChargeStateFactor(walk, block, walk.section);
  if (Transmission(walk, block) == 0) TransportAlive = false;
  if (record.GetResult(block->GetFirstColumn()) == 0) return false;
  RecordArrival(walk, block, pass);
  return true;
}

}  // namespace

void TakeChargeStateFactor(TransportWalk& walk, BLOCK* block, int stage) {
  if (walk.computeChargeFactors) {
    if (ChargeStateFactorAfterBlock(block, walk.record, stage)) walk.chargeFactorApplied = true;
    return;
  }
  if (!ChargeStateMode() || !walk.store) return;
  const double factor = walk.record.GetResult(block->GetFirstColumn() + kChargeRatioColumn);
  if (auto* gfs = dynamic_cast<BLOCK_GFS*>(block)) {
    gfs->SetLossFactor(kGasChargeRatio, factor);
  } else if (auto* matter = dynamic_cast<BLOCK_Compound*>(block)) {
    matter->SetChargeRatioFactor(factor);
  }
}

bool FragmentAlive() { return TransportAlive && TargetComponentSet(kFirstTargetSet).HasIntensity(); }

bool TransportThroughBlock(TransportWalk& walk, BLOCK* block, bool& faradayCup) {
  block->ResetTransmission();
  ClearBlockCorrelations(block);
  TargetComponentSet(kSecondTargetSet).Assign(TargetComponentSet(kFirstTargetSet));
  if (EnvelopeRun) ClearEnvelopeAtBlock(block);

  bool passed = true;
  if (block->GetType() == kBlockRotate || block->GetType() == kBlockShift) {
    // Rotations and shifts move no momentum: the next block takes over the previous one's.
    TakeIncomingMomentum(walk, block);
    block->GetExitMomentum()->Assign(*block->GetEntranceMomentum());
    if (block->GetType() == kBlockRotate) {
      TransportThroughRotation(block);
    } else {
      TransportThroughShift(block, walk.record);
    }
  } else if (auto* gfs = dynamic_cast<BLOCK_GFS*>(block)) {
    passed = GasFilledDipole(walk, *gfs);
  } else if (block->HasOptics()) {
    passed = OpticalBlock(walk, block);
  } else if (block->IsMatter()) {
    passed = MatterBlock(walk, block, faradayCup);
  }
  return passed && FragmentAlive();
}

bool AfterBlock(TransportWalk& walk, BLOCK* block) {
  RecordBlockCorrelations(block);
  if (EnvelopeRun) RecordEnvelopeAtBlock(block, walk.record);
  if (TakeDistributionSnapshot(block, walk.snapshot) == -777) {
    walk.snapshotReached = true;
    return false;
  }
  return true;
}
