#include "transport/TransportDriver.h"

#include <algorithm>
#include <optional>

#include "physics/Globals.h"
#include "separator/BlockCible.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/LineAcceptance.h"
#include "separator/LineOptics.h"
#include "settings/MechanismOptions.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SmallTransportServices.h"
#include "transport/TransportHooks.h"
#include "transport/TransportLoss.h"
#include "transport/TransportWalk.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kFirstFissionLike = 2;
constexpr int kLastFissionLike = 7;
constexpr int kFirstSecondaryMechanism = 9;
// Offset of the target's secondary-reaction column.
constexpr int kTargetSecondaryColumn = 8;

bool ChargeStateMode() { return MechanismOptions.chargeStateOption == 1; }

// Step 2: a fresh row; the secondary-reaction yield factor of a nucleus that is made only by
// secondary reactions.
void PrepareRow(TransportWalk& walk) {
  Ccalc& record = walk.record;
  if (walk.snapshot == nullptr) {
    for (int i = 0; i < kHeadColumns; ++i) {
      // The cross sections were set by the caller.
      if (i != kColumnCrossSectionTarget && i != kColumnCrossSectionStripper) record.SetResult(i, 0.0);
    }
  }
  for (int i = kHeadColumns; i < record.GetColumnCount(); ++i) record.SetResult(i, 1.0);
  record.SetReactionMechanism(walk.mechanism);
  const Base_SR* table = ActiveSecondaryReactionTable();
  if (record.GetResult(kColumnCrossSectionTarget) < 1e-98 && SecondaryReactionsOn == 1 &&
      table != nullptr && GetSecondaryReactionMechanism(table) == walk.mechanism &&
      BlockLine.target != nullptr) {
    SetTargetYieldFactor(*BlockLine.target, SecondaryReactionCorrection(record));
  }
}

// Step 6a: a target cross section too small to transport, made up by secondary reactions.
void ApplySecondaryReactionBoost(TransportWalk& walk) {
  Ccalc& record = walk.record;
  BLOCK_Cible* target = BlockLine.target;
  if (SecondaryReactionsOn == 0 || target == nullptr) return;
  if (walk.mechanism != 0 && !walk.fissionLike) return;
  const double sigma = record.GetResult(kColumnCrossSectionTarget);
  const int column = target->GetFirstColumn() + kTargetSecondaryColumn;
  const double coefficient = record.GetResult(column);
  if (!(sigma > 0 && sigma < 1e-98 && coefficient > 1)) return;
  record.SetResult(kColumnCrossSectionTarget, sigma * coefficient);
  record.SetResult(column, 1.0);
  record.SetSecondaryReactionFlag(true);
  SetTargetYieldFactor(*target, 1.0);
  target->Transmission(record.Row());
}

// Step 6c: the nucleus cannot reach the minimal rate even with the rest of the line open.
bool BelowMinimalRateBeforeWalk(const TransportWalk& walk) {
  if (SkipMinimalRateCut) return false;
  const double targetAndStripper =
      LineTarget()->Transmission() * LineStripper()->Transmission();
  return walk.intensity * walk.productionFactor * targetAndStripper < MechanismOptions.minimalRate;
}

// Where the walk lost the nucleus, for the user: the block and, when the ions stop in its
// matter, that, or when the block lets through only momenta outside the range computed before
// it, both ranges.
void NoteLossAtBlock(const TransportWalk& walk) {
  TransportLoss& loss = LastTransportLoss;
  loss.kind = TransportLoss::kLostAtBlock;
  loss.block = walk.lostAt->GetName();
  const auto* matter = dynamic_cast<const BLOCK_Compound*>(walk.lostAt);
  if (matter != nullptr && matter->GetThickness() > 0 && matter->GetUnstoppedFactor() == 0) {
    loss.stopsInMatter = true;
    return;
  }
  if (walk.lastDone == nullptr) return;
  const distribution& incoming = *walk.lastDone->GetExitMomentum();
  const double E = walk.record.GetResult(kColumnEnergyAfterTarget);
  const std::optional<MomentumRange> window = BlockMomentumWindow(walk.lostAt, walk.record, E);
  if (!window || !(incoming.GetMaxValue() > 0)) return;
  const double low = std::min(incoming.GetXLow(), incoming.GetXHigh());
  const double high = std::max(incoming.GetXLow(), incoming.GetXHigh());
  if (window->low <= high && window->high >= low) return;
  loss.beyondMomentumRange = true;
  loss.acceptedLow = window->low;
  loss.acceptedHigh = window->high;
  loss.computedLow = low;
  loss.computedHigh = high;
}

void NoteBelowThreshold(double rate) {
  LastTransportLoss.kind = TransportLoss::kBelowThreshold;
  LastTransportLoss.rate = rate;
  LastTransportLoss.threshold = MechanismOptions.minimalRate;
}

// Step 8: the block where the nucleus was lost and every available block behind it transmit 0.
void CloseLineFrom(TransportWalk& walk, BLOCK* from) {
  for (BLOCK* b = from; b != nullptr; b = NextActiveBlock(b)) {
    if (b->GetFirstColumn() >= 0) walk.record.SetResult(b->GetFirstColumn(), 0.0);
    ClearBlockCorrelations(b);
    if (EnvelopeRun) ClearEnvelopeAtBlock(b);
  }
}

// How far the walk got, for the windows that show the row: up to the block where the nucleus
// was lost (its 0 is a figure), the Faraday cup where the walk ended, or the last block passed.
// Complete: the walk was not cut short (a rate below the minimal one before it, a stop request).
void NoteTransportReach(const TransportWalk& walk, bool complete) {
  // A stop request leaves the block it interrupted unfinished.
  const BLOCK* ended = StopTransportWalk ? nullptr : walk.lostAt != nullptr ? walk.lostAt : walk.faradayCup;
  const BLOCK* last = ended != nullptr ? ended : walk.lastDone;
  int column = Ccalc::kEveryColumnTransported;
  if (last == nullptr) column = kHeadColumns;
  for (const BLOCK* b = last != nullptr ? NextActiveBlock(last) : nullptr; b != nullptr; b = NextActiveBlock(b)) {
    if (b->GetFirstColumn() >= 0) {
      column = b->GetFirstColumn();
      break;
    }
  }
  walk.record.NoteTransportReach(column, complete && last != nullptr);
}

void Walk(TransportWalk& walk) {
  BLOCK* b = NextActiveBlock(walk.lastDone);
  while (b != nullptr && !StopTransportWalk) {
    if (!FragmentAlive()) {
      TransportAlive = false;
      walk.lostAt = b;
      return;
    }
    bool faradayCup = false;
    if (!TransportThroughBlock(walk, b, faradayCup)) {
      (faradayCup ? walk.faradayCup : walk.lostAt) = b;
      return;
    }
    if (!FragmentAlive()) {
      TransportAlive = false;
      walk.lostAt = b;
      return;
    }
    walk.lastDone = b;
    if (!AfterBlock(walk, b)) return;
    b = NextActiveBlock(b);
  }
}

}  // namespace

double TransportNucleus(Ccalc& record, TransportPlotHook* hook, distrFour* snapshot, bool store,
                        bool computeChargeFactors) {
  const Ccalc entry(record);
  TransportWalk walk{record, hook, snapshot, store, computeChargeFactors};
  // Every exit without store leaves the record as it was.
  struct RestoreUnlessStored {
    TransportWalk& walk;
    const Ccalc& entry;
    ~RestoreUnlessStored() {
      if (!walk.store) walk.record.Assign(entry);
    }
  } restore{walk, entry};

  walk.mechanism = MechanismOptions.reaction;
  walk.intensity = GlobalProjectile.GetIntensity(kIntensityPps);
  LineTarget()->ResetTransmission();
  LineStripper()->ResetTransmission();
  if (store) {
    record.SetSecondaryReactionFlag(false);
    record.MarkNotTransported();
    LastTransportLoss = {};
    LastTransportLoss.Z = record.GetZ();
    LastTransportLoss.N = record.GetN();
  }
  if (computeChargeFactors) PrepareRow(walk);

  record.SetBeamFlag(IsPrimaryBeamState(record, walk.mechanism) ? 1 : 0);
  walk.fissionLike = walk.mechanism >= kFirstFissionLike && walk.mechanism <= kLastFissionLike &&
                     record.GetBeamFlag() == 0;
  TransportAlive = true;
  walk.section = 0;
  record.SetQFromDouble(record.GetStageCharge(0));

  const StartResult start = walk.mechanism >= kFirstSecondaryMechanism ? StartAtSecondaryTarget(walk)
                                                                       : StartAtTarget(walk);
  if (start == StartResult::kNoTarget) return 0.0;
  if (start == StartResult::kNoProduct) return kNoProductRecord;

  if (start == StartResult::kWalk) {
    if (!AfterBlock(walk, walk.lastDone)) return 0.0;
    bool walkOn = true;
    if (store) {
      ApplySecondaryReactionBoost(walk);
      walk.productionFactor = ProductionFactor(record);
      if (BelowMinimalRateBeforeWalk(walk)) {
        walkOn = false;
        NoteBelowThreshold(walk.intensity * walk.productionFactor * LineTarget()->Transmission() *
                           LineStripper()->Transmission());
        walk.productionFactor = 0.0;
      }
    }
    if (walkOn) Walk(walk);
    if (walk.snapshotReached) return 0.0;
    if (store) NoteTransportReach(walk, walkOn && !StopTransportWalk);
  } else if (store) {
    walk.productionFactor = ProductionFactor(record);
    NoteTransportReach(walk, true);
  }
  if (walk.lostAt != nullptr && !StopTransportWalk) {
    CloseLineFrom(walk, walk.lostAt);
    if (store) NoteLossAtBlock(walk);
  }

  if (!store) return entry.GetResult(kColumnTotalTransmission);
  const double transmission = record.ComputeTotalTransmission();
  record.SetResult(kColumnRate, transmission * walk.intensity * walk.productionFactor);
  if (!ChargeStateMode()) record.SetResult(kColumnReactionTotal, record.GetResult(kColumnRate));
  if (record.GetResult(kColumnRate) < MechanismOptions.minimalRate && !SkipMinimalRateCut) {
    if (LastTransportLoss.kind == TransportLoss::kNone)
      NoteBelowThreshold(record.GetResult(kColumnRate));
    return 0.0;
  }
  return record.GetResult(kColumnTotalTransmission);
}

bool RunTransport(Ccalc& record, bool computeChargeFactors) {
  // A solenoid before the first Faraday cup is tuned on the calculated nucleus for the while.
  struct SolenoidTuning {
    bool active = LineHasSolenoid(true);
    Creglage saved = SettingFragment;
    explicit SolenoidTuning(const Creglage& nucleus) {
      if (!active) return;
      SettingFragment.Assign(nucleus);
      RecomputeLineOptics();
    }
    ~SolenoidTuning() {
      if (!active) return;
      SettingFragment.Assign(saved);
      RecomputeLineOptics();
    }
  } tuning(record);
  const double transmission = TransportNucleus(record, nullptr, nullptr, true, computeChargeFactors);
  if (transmission != 0) StoreCalcRecord(record);
  return transmission > 0;
}
