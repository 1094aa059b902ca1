#include "transport/NucleusTransmission.h"

#include <memory>
#include <optional>

#include "models/NuclideCodeTables.h"
#include "numerics/ScopedValue.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/CalcBlock.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "transport/ChargeStateOptimization.h"
#include "transport/ChargeStateWalk.h"
#include "transport/EnergyWindows.h"
#include "transport/IsomerList.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TransportCrossSections.h"
#include "transport/TransportDriver.h"
#include "transport/TransportLoss.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kMechanismTwoBody = 7;
constexpr int kMechanismIsol = 8;
constexpr int kFirstSecondaryMechanism = 9;
constexpr int kFirstAbrasionFission = 4;
constexpr int kAbrasionFissionRegions = 3;
constexpr int kTwoBodyVelocityModel = 4;

bool IsAbrasionFission(int mechanism) {
  return mechanism >= kFirstAbrasionFission &&
         mechanism < kFirstAbrasionFission + kAbrasionFissionRegions;
}

bool RegionEnabled(int region) { return (MechanismOptions.abrasionFissionRegions & (1 << region)) != 0; }

// Whether the chart calculates the nucleus: in the chart, and unbound or unknown nuclei only
// when they are shown.
bool NucleusCalculated(const Celement& nucleus) {
  const int code = GetIsoTableCode(nucleus);
  if (code < 1) return false;
  if (code == kCodeUnbound && MechanismOptions.showUnbound == 0) return false;
  if (code == kCodeUnknown && MechanismOptions.showUnknown == 0) return false;
  return true;
}

// Step 9: a nucleus too rare for the transport goes on only when secondary reactions in the
// target make it.
bool GoesOn(bool again) {
  if (ScratchCalc.GetResult(kColumnCrossSectionTarget) >= 1e-98) return true;
  return SecondaryReactionsOn == 1 && !again && SecondaryReactionCorrection(ScratchCalc) > 1e-30;
}

// Secondary target k: the start of the walk is the last section start before the k-th
// production target, the energy the product's energy carried back through the layers between
// them. Returns the number of section starts before it; none when there is no production
// target k or no product record of the nucleus there.
struct SecondaryStart {
  int stage = 0;
  BLOCK* from = nullptr;
  double energy = 0.0;
};

std::optional<SecondaryStart> FindSecondaryStart(Ccalc& rec, int k) {
  BLOCK* target = nullptr;
  BLOCK* lastOptic = nullptr;
  int sectionStarts = 0;
  int productionTargets = 0;
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    if (b->IsOpticKind()) {
      ++sectionStarts;
      lastOptic = b;
    }
    if (IsProductionTargetBlock(b) && ++productionTargets == k + 1) {
      target = b;
      break;
    }
  }
  if (target == nullptr) return std::nullopt;
  D2calc* product = FindD2calc(SecondaryProducts[static_cast<std::size_t>(k)], rec);
  if (product == nullptr) return std::nullopt;
  // The record's energy comes from its parents: build it first, so that every rate command
  // starts from the same energy.
  product->BuildMatrix(false);
  SecondaryStart start;
  start.stage = sectionStarts;
  start.from = lastOptic != nullptr ? lastOptic : LineStripper();
  double E = product->GetEnergy();
  for (BLOCK* b = target; b != nullptr && b != start.from; b = PrevActiveBlock(b)) {
    const Compound* layer = LayerOfBlock(b).material;
    const double thickness = layer != nullptr ? layer->GetThicknessInUnit(kMgCm2AlongBeam) : 0.0;
    if (thickness > 0) E = EnergyAfterThickness(rec, E, *layer, -thickness);
  }
  start.energy = E;
  return start;
}

// Step 10 in charge-state mode: every combination of section charges.
void WalkChargeStates(win::HWND parent) {
  Ccalc& rec = ScratchCalc;
  const int mechanism = MechanismOptions.reaction;
  const int sections = MechanismOptions.GetSectionCount();
  if (rec.GetBeamFlag() != 0) rec.SetStageCharge(0, GlobalProjectile.GetQ());
  ChargeStateWalkArrays arrays(rec.GetZ(), sections);
  ChargeStateOptimization stats(0, sections);
  std::unique_ptr<win::Progress> gauge;
  if (BatchMode == 0) {
    gauge = std::make_unique<win::Progress>(rec.GetName(0) + " charge states transmission");
  }

  if (mechanism < kFirstSecondaryMechanism) {
    double low = 0.0;
    double high = 0.0;
    double mean = 0.0;
    double mid = 0.0;
    {
      // The two-body reaction's fragment energy as in fragmentation with the two-body velocity.
      const bool twoBody = mechanism == kMechanismTwoBody;
      const ScopedValue<int> asFragmentation(MechanismOptions.reaction, twoBody ? 0 : mechanism);
      const ScopedValue<int> twoBodyVelocity(
          MechanismOptions.velocityModel, twoBody ? kTwoBodyVelocityModel : MechanismOptions.velocityModel);
      FragmentEnergyWindowInTarget(rec, low, high, mean, mid, true);
    }
    CalcChargeStateCombinations(0, rec, mean, arrays, LineStripper(), 1.0, stats, gauge.get());
  } else {
    const int k = mechanism - kFirstSecondaryMechanism;
    const int electrons = std::min(MechanismOptions.electronsAfterReaction, rec.GetZ() - 1);
    for (int s = 0; s < sections; ++s) {
      double* row = arrays.stageFractions.data() + static_cast<std::size_t>(s) * rec.GetZ();
      std::fill(row, row + rec.GetZ(), 0.0);
      row[electrons] = 1.0;
      arrays.stageProbabilities[static_cast<std::size_t>(s)] = 1.0;
      rec.SetStageCharge(s, rec.GetZ() - electrons);
    }
    if (const std::optional<SecondaryStart> start = FindSecondaryStart(rec, k)) {
      stats.firstStage = start->stage;
      CalcChargeStateCombinations(start->stage, rec, start->energy, arrays, start->from, 1.0,
                                  stats, gauge.get());
    }
  }
  gauge.reset();
  if (MechanismOptions.chargeStateOptimizationDebug != 0) {
    ShowChargeStateStatistics(parent, stats);
    MechanismOptions.chargeStateOptimizationDebug = 0;
  }
}

// Step 11: column 3 of every stored record of the nucleus is the sum of their rates; the
// record of the largest rate enters the isomer list.
void RefreshNucleusSums() {
  double sum = 0.0;
  int best = -1;
  double largest = -1.0;
  for (const int i : CalcList.IndicesOfNuclide(CurrentNucleus)) {
    const double rate = CalcList.At(i)->GetResult(kColumnRate);
    sum += rate;
    if (rate > largest) {
      largest = rate;
      best = i;
    }
  }
  for (const int i : CalcList.IndicesOfNuclide(CurrentNucleus)) {
    CalcList.At(i)->SetResult(kColumnAllReactionsTotal, sum);
  }
  if (best >= 0) AddIsomerRecord(*CalcList.At(best));
}

void CalcOneMechanism(win::HWND parent, bool again) {
  const int mechanism = MechanismOptions.reaction;
  ScratchCalc.SetReactionMechanism(mechanism);
  CopyOrCalcCrossSections(ScratchCalc);
  if (!GoesOn(again)) {
    LastTransportLoss = {};
    LastTransportLoss.kind = TransportLoss::kNotMade;
    LastTransportLoss.Z = ScratchCalc.GetZ();
    LastTransportLoss.N = ScratchCalc.GetN();
    LastTransportLoss.crossSection = ScratchCalc.GetResult(kColumnCrossSectionTarget);
    for (int i = 0; i < kHeadColumns; ++i) ScratchCalc.SetResult(i, 0.0);
    ScratchCalc.SetReactionMechanism(mechanism);
    return;
  }
  // Secondary reactions count only in the first region of a chain; its end restores the switch.
  if (again) SecondaryReactionsOn = 0;
  if (MechanismOptions.chargeStateOption == 1) {
    WalkChargeStates(parent);
  } else {
    RunTransport(ScratchCalc, false);
  }
}

}  // namespace

void CalcNucleusTransmission(win::HWND parent, int mode, bool again) {
  if (mode == kSkipCalculation) return;
  if (!NucleusCalculated(CurrentNucleus)) return;
  const int mechanism = MechanismOptions.reaction;
  if (!EnvelopeRun && !again &&
      FindCalcRecord(CurrentNucleus, kSameNuclideAndMechanism, mechanism) >= 0) {
    return;
  }

  ScratchCalc.AssignState(CurrentNucleus);
  ScratchCalc.SetResultsToOne();
  if (mechanism == kMechanismIsol) {
    ScratchCalc.SetAllCharges(GlobalProjectile.GetQ());
    ScratchCalc.SetQFromDouble(GlobalProjectile.GetQ());
  }

  // A region chain started here puts the user's mechanism and the secondary-reaction switch
  // back on every exit, a stop request included.
  const bool chainStarted = !again && !EnvelopeRun && IsAbrasionFission(mechanism);
  std::optional<ScopedValue<int>> keepMechanism;
  std::optional<ScopedValue<int>> keepSecondaryReactions;
  if (chainStarted) {
    for (int i = 0; i < kAbrasionFissionRegions; ++i) {
      AbrasionFissionRegionState[static_cast<std::size_t>(i)] =
          i == mechanism - kFirstAbrasionFission ? kRegionStarted : kRegionPending;
    }
    SavedSecondaryReactionsOn = SecondaryReactionsOn;
    keepMechanism.emplace(MechanismOptions.reaction);
    keepSecondaryReactions.emplace(SecondaryReactionsOn);
  }

  CalcOneMechanism(parent, again);

  if (FindCalcRecord(CurrentNucleus, kSameNuclide, mechanism) >= 0) RefreshNucleusSums();
  if (chainStarted) RegionKeptCalc = ScratchCalc;
  if (again) {
    const bool positive = ScratchCalc.GetResult(kColumnRate) > 0;
    AbrasionFissionRegionState[static_cast<std::size_t>(mechanism - kFirstAbrasionFission)] =
        positive ? kRegionWithRate : kRegionNoRate;
    if (!positive) ScratchCalc = RegionKeptCalc;
  }
  if (!again && !chainStarted) return;

  for (int i = 0; i < kAbrasionFissionRegions; ++i) {
    int& state = AbrasionFissionRegionState[static_cast<std::size_t>(i)];
    if (state != kRegionPending) continue;
    if (!RegionEnabled(i)) {
      state = kRegionSkipped;
      continue;
    }
    MechanismOptions.reaction = kFirstAbrasionFission + i;
    if (!StopRequested) CalcNucleusTransmission(parent, mode, true);
    return;
  }
  // The chain is done.
  SecondaryReactionsOn = SavedSecondaryReactionsOn;
  if (!(ScratchCalc.GetResult(kColumnRate) > 0)) ScratchCalc = RegionKeptCalc;
  for (int i = 0; i < kAbrasionFissionRegions; ++i) {
    if (AbrasionFissionRegionState[static_cast<std::size_t>(i)] == kRegionStarted) {
      MechanismOptions.reaction = kFirstAbrasionFission + i;
    }
  }
}
