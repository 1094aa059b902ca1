#include "transport/ChargeStateWalk.h"

#include <algorithm>

#include "physics/ChargeStates.h"
#include "physics/Globals.h"
#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "platform/win/EscapeKey.h"
#include "separator/BlockCible.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWien.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/ChargeStateOptimization.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/TransportSettings.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kMechanismIsol = 8;
constexpr int kChargeRatioColumn = 6;

// The GLOBAL code follows the charge states layer by layer.
bool GlobalEvolution(const Ccalc& rec) {
  const int formula = MechanismOptions.chargeStateFormula;
  const bool globalFormula = formula == 3 || (formula == 4 && MechanismOptions.reaction != kMechanismIsol);
  return globalFormula && MechanismOptions.equilibriumMode == 1 &&
         rec.GetZ() >= MechanismOptions.globalMinZ;
}

double ThicknessOf(const Compound& material) { return material.GetThicknessInUnit(kMgCm2AlongBeam); }

// The incoming charge state as one fraction at the given number of electrons.
void SetSingleState(double* fractions, int Z, int electrons) {
  std::fill(fractions, fractions + Z, 0.0);
  if (electrons >= 0 && electrons < Z) fractions[electrons] = 1.0;
}

// A complete combination: transported, or skipped behind a failed prefix.
double CompleteCombination(Ccalc& rec, ChargeStateWalkArrays& arrays,
                           ChargeStateOptimization& stats) {
  const int sections = MechanismOptions.GetSectionCount();
  rec.SetResult(kColumnRate, 0.0);
  rec.SetResult(kColumnTotalTransmission, 0.0);
  for (int i = kColumnEnergyAfterTarget; i < rec.GetColumnCount(); ++i) rec.SetResult(i, 1.0);
  for (int i = 0; i < sections; ++i) {
    const double p = arrays.stageProbabilities[static_cast<std::size_t>(i)];
    BLOCK* layer = arrays.stageBlocks[static_cast<std::size_t>(i)];
    if (p != 1.0 && layer != nullptr) rec.SetResult(layer->GetFirstColumn() + kChargeRatioColumn, p);
  }

  stats.nTried += 1;
  if (stats.pruning) {
    for (int i = 0; i < sections; ++i) {
      const int prefix = stats.failedPrefix[static_cast<std::size_t>(i)];
      if (prefix != kAnyCharge && prefix != rec.GetStageCharge(i)) stats.pruning = false;
    }
  }
  if (stats.pruning && MechanismOptions.chargeStateOptimization == 1) {
    stats.nSkipped += 1;
  } else if (RunTransport(rec, false)) {
    stats.pruning = false;
    stats.nTransmitted += 1;
    // The rate of this reaction over its stored charge-state records.
    const int mechanism = MechanismOptions.reaction;
    double sum = 0.0;
    for (const int i : CalcList.IndicesOfNuclide(rec)) {
      if (CalcList.At(i)->MatchesNuclideAndMechanism(rec, mechanism)) sum += CalcList.At(i)->GetResult(kColumnRate);
    }
    for (const int i : CalcList.IndicesOfNuclide(rec)) {
      if (CalcList.At(i)->MatchesNuclideAndMechanism(rec, mechanism)) {
        CalcList.At(i)->SetResult(kColumnReactionTotal, sum);
      }
    }
  } else {
    // Where was it lost?
    stats.lostStage = -1;
    for (BLOCK* b = LineStripper(); b != nullptr; b = NextActiveBlock(b)) {
      if (b->IsFaradayCup()) {
        stats.lostStage = sections - 1;
        break;
      }
      if (!(rec.GetResult(b->GetFirstColumn()) > 0)) break;
      if (b->HasOptics()) stats.lostStage = b->GetSectionIndex();
    }
    if (stats.lostStage >= sections - 2) {
      stats.nLostLate += 1;
      stats.pruning = false;
    } else {
      stats.pruning = true;
      for (int i = 0; i < sections; ++i) {
        stats.failedPrefix[static_cast<std::size_t>(i)] =
            i <= stats.lostStage + 1 ? rec.GetStageCharge(i) : kAnyCharge;
      }
    }
  }
  stats.percentTransmitted = 100.0 * stats.nTransmitted / std::max(stats.nTried, 1);
  return stats.percentTransmitted;
}

}  // namespace

BlockLayer LayerOfBlock(BLOCK* block) {
  if (auto* gfs = dynamic_cast<BLOCK_GFS*>(block)) {
    const Compound* gas = gfs->GetGasCompound(false);
    return {gas, gas != nullptr};
  }
  if (auto* matter = dynamic_cast<BLOCK_Compound*>(block)) {
    return {&matter->GetMaterial(), matter->GetUseForChargeStates()};
  }
  return {};
}

bool AcceptsChargeState(double product, double p, bool beam) {
  const double individual =
      beam ? ChargeSuppression.beamIndividual : ChargeSuppression.fragmentIndividual;
  const double total = beam ? ChargeSuppression.beamTotal : ChargeSuppression.fragmentTotal;
  return product >= total && p >= individual;
}

ChargeStateWalkArrays::ChargeStateWalkArrays(int z, int sectionCount)
    : Z(z),
      stageFractions(static_cast<std::size_t>(std::max(z, 1) * std::max(sectionCount, 1)), 0.0),
      stageProbabilities(static_cast<std::size_t>(std::max(sectionCount, 1)), 1.0),
      stageBlocks(static_cast<std::size_t>(std::max(sectionCount, 1)), nullptr) {}

SectionChargeRow ChargeStateRowOfSection(int stage, Ccalc& rec, double energy,
                                         ChargeStateWalkArrays& arrays, BLOCK* from,
                                         int seedElectrons) {
  const int Z = rec.GetZ();
  const bool beam = rec.GetBeamFlag() != 0;
  const int mechanism = MechanismOptions.reaction;
  double* row = arrays.stageFractions.data() + static_cast<std::size_t>(stage) * Z;
  const bool global = GlobalEvolution(rec);

  // The electrons the ion brings into the section.
  int incoming = 0;
  if (stage == 0) {
    incoming = beam ? Z - GlobalProjectile.GetQ() : seedElectrons;
  } else {
    incoming = Z - rec.GetStageCharge(stage - 1);
  }
  if (global) SetSingleState(ChargeStateFractions, kChargeFractionCount, incoming);

  SectionChargeRow section;
  double E = energy;
  const Compound* layer = nullptr;
  arrays.stageBlocks[static_cast<std::size_t>(stage)] = nullptr;
  if (stage == 0) {
    BLOCK_Stripper* stripper = BlockLine.stripper;
    BLOCK_Cible* target = BlockLine.target;
    if (stripper != nullptr && stripper->GetThickness() > 0 && mechanism != kMechanismIsol &&
        stripper->GetUseForChargeStates()) {
      layer = &stripper->GetMaterial();
      arrays.stageBlocks[0] = stripper;
      if (global) {
        const double beforeStripper = EnergyAfterThickness(rec, E, *layer, -stripper->GetThickness());
        ChargeStateDistribution(rec, beforeStripper, target->GetMaterial(), false);
        LastMeanCharge = ChargeStateDistribution(rec, E, *layer, false);
      }
    } else if (target != nullptr && target->GetThickness() > 0 && target->GetUseForChargeStates()) {
      layer = &target->GetMaterial();
      arrays.stageBlocks[0] = target;
      if (global && mechanism != kMechanismIsol) {
        LastMeanCharge = ChargeStateDistribution(rec, E, *layer, false);
      }
    } else {
      incoming = Z - rec.GetStageCharge(0);
    }
  }

  if (from != nullptr) {
    section.end = FindNextSectionStart(NextActiveBlock(from), true);
    const bool endIsGas = dynamic_cast<BLOCK_GFS*>(section.end) != nullptr;
    for (BLOCK* b = NextActiveBlock(from); b != nullptr && section.end != nullptr && !b->IsFaradayCup();
         b = NextActiveBlock(b)) {
      if (b == section.end && !endIsGas) break;
      const BlockLayer here = LayerOfBlock(b);
      if (here.material != nullptr && ThicknessOf(*here.material) > 0) {
        E = EnergyAfterThickness(rec, E, *here.material, ThicknessOf(*here.material));
        if (!(E > 0)) {
          section.stopped = true;
          return section;
        }
        if (here.usableForChargeStates) {
          layer = here.material;
          arrays.stageBlocks[static_cast<std::size_t>(stage)] = b;
          if (global) LastMeanCharge = ChargeStateDistribution(rec, E, *layer, false);
        }
      }
      if (b == section.end) break;  // a gas-filled dipole opens the next section after its gas
    }
  }

  if (layer == nullptr) {
    SetSingleState(row, Z, incoming);
  } else {
    if (mechanism == kMechanismIsol) {
      LastMeanCharge = IsolChargeStates(rec);
    } else if (!global) {
      LastMeanCharge = ChargeStateDistribution(rec, E, *layer, true);
    }
    std::copy(ChargeStateFractions, ChargeStateFractions + std::min(Z, kChargeFractionCount), row);
  }
  section.energy = E;
  return section;
}

double CalcChargeStateCombinations(int stage, Ccalc& rec, double energy,
                                   ChargeStateWalkArrays& arrays, BLOCK* from, double probability,
                                   ChargeStateOptimization& stats, win::Progress* gauge) {
  const int sections = MechanismOptions.GetSectionCount();
  if (stage >= sections && stage != 0) return CompleteCombination(rec, arrays, stats);

  const int Z = rec.GetZ();
  const bool beam = rec.GetBeamFlag() != 0;
  double* row = arrays.stageFractions.data() + static_cast<std::size_t>(stage) * Z;
  const SectionChargeRow section =
      ChargeStateRowOfSection(stage, rec, energy, arrays, from,
                              std::min(MechanismOptions.electronsAfterReaction, Z - 1));
  if (section.stopped) return -1.0;
  const double E = section.energy;
  BLOCK* next = section.end;

  if (win::PollEscapeKey()) StopRequested = true;
  if (StopRequested) return -2.0;

  auto* nextOptic = dynamic_cast<BLOCK_Optic*>(next);
  const bool nextIsGas = dynamic_cast<BLOCK_GFS*>(next) != nullptr;
  auto* nextWien = dynamic_cast<BLOCK_Wien*>(next);
  const bool nextPassesAll = nextWien != nullptr && nextWien->SwitchedOff();
  for (int n = 0; n < Z; ++n) {
    const int q = Z - n;
    if (stage == 0 && gauge != nullptr) gauge->SetPercent(200 * n / Z);
    const double p = probability * row[n];
    const bool keep = AcceptsChargeState(p, row[n], beam);
    rec.SetStageCharge(stage, q);
    arrays.stageProbabilities[static_cast<std::size_t>(stage)] = keep ? row[n] : 0.0;
    if (!keep) continue;
    double E_next = E;
    if (nextOptic != nullptr && !nextIsGas && !nextPassesAll) {
      E_next = EnergyFromBrho(nextOptic->GetBrho(), rec.GetIonMass(q), q);
    }
    const double result =
        CalcChargeStateCombinations(stage + 1, rec, E_next, arrays, next, p, stats, nullptr);
    if (result == -2.0) return -2.0;
  }
  return stats.percentTransmitted;
}
