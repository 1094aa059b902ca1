// The two starts of the line: the production target and the stripper behind it (mechanisms 0
// to 8), or a secondary target down the line from the products recorded there (9 to 11).

#include <algorithm>

#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "separator/ProductionTargets.h"
#include "separator/Sections.h"
#include "settings/MechanismOptions.h"
#include "transport/BlockMomentum.h"
#include "transport/MatterSteps.h"
#include "transport/PositionAndSlits.h"
#include "transport/RunState.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/SpotCouplings.h"
#include "transport/StripperStep.h"
#include "transport/TargetComponentSets.h"
#include "transport/TargetEnergyStep.h"
#include "transport/TargetStep.h"
#include "transport/TransportHooks.h"
#include "transport/TransportSettings.h"
#include "transport/TransportWalk.h"
#include "transport/distrFour.h"

namespace {

constexpr int kFirstSecondaryMechanism = 9;
constexpr int kChargeRatioColumn = 6;  // offset of a matter block's charge-state column

bool ChargeStateMode() { return MechanismOptions.chargeStateOption == 1; }

// A slot resampled over its positive support (integral not kept, order 2).
void ResampleInto(distribution& to, const distribution* from, bool logMode) {
  if (from != nullptr) to.ResampleOverSupport(*from, false, 2, logMode);
}

GaussianRecord GaussianOf(const DistributionSummary& cell) {
  return {cell.mean, cell.sigma, cell.low, cell.high};
}

// The intensity of the set per unit of its current component, on a uniform grid.
void TakeIntensity(distribution& to, const distrFour& set) {
  to.Assign(UniformCopy(set.IntensityPerUnit()));
}

// Steps d and e of the secondary start: the fragment's distributions at the production target
// from the product record.
void DistributionsFromProduct(TransportWalk& walk, BLOCK_Compound_CS& pt, D2calc& product) {
  BLOCK_Cible& target = *BlockLine.target;
  Trans2block& carried = product.Distributions();
  const int method = SecTarget.method;
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  const int np = set.GetLastIndex();
  auto spreadValue = [np](int i) { return -1e-5 * np / 2 + i * 1e-5; };

  for (int plane = 0; plane < 2; ++plane) {
    pt.GetComponent(plane).ou_S->Clear();
    distribution& angle = *target.GetTargetComponent(plane).distributions[kSourceAngle];
    if (method == 1) {
      angle.SetGaussianFromRecord(GaussianOf(carried.Cell(kSlotAngleX + plane)), false);
    } else {
      ResampleInto(angle, carried.Slot(kSlotAngleX + plane), true);
    }
  }

  if (method == 2 && carried.ComponentSet() != nullptr) {
    set.AssignResampled(*carried.ComponentSet());
    set.Component(kFourIntensity).NormalizeToMax(false);
    for (int plane = 0; plane < 2; ++plane) {
      if (set.GetComponentIndex() != kFourX + plane) set.SelectComponent(kFourX + plane, false);
      TakeIntensity(*pt.GetComponent(plane).oc_S, set);
    }
    set.SelectComponent(kFourMomentum, false);
    for (int i = 0; i <= np; ++i) {
      set.Component(kFourEnergyLow).SetBinValue(i, 0.0);
      set.Component(kFourEnergyHigh).SetBinValue(i, 0.0);
      set.Component(kFourAngleX).SetBinValue(i, spreadValue(i));
      set.Component(kFourAngleY).SetBinValue(i, spreadValue(i));
    }
    set.SetNuclide(walk.record);
  } else {
    for (int plane = 0; plane < 2; ++plane) {
      distribution& positions = *pt.GetComponent(plane).oc_S;
      if (method == 1) {
        positions.SetGaussianFromRecord(GaussianOf(carried.Cell(kSlotX + plane)), false);
      } else {
        ResampleInto(positions, carried.Slot(kSlotX + plane), false);
      }
    }
  }

  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Cible_Component& source = target.GetTargetComponent(plane);
    pt.GetComponent(plane).o_A->Assign(*source.distributions[kSourceAngle]);
    source.distributions[kGateA]->SetRange(-0.0005, 0.0005);
  }

  if (method != 2) {
    // The set is rebuilt from the energy distribution.
    set.SetComponentIndex(kFourEnergy);
    distribution energy(0.0, 1.0, np);
    if (method == 1) {
      energy.SetGaussianFromRecord(GaussianOf(carried.Cell(kSlotEnergy)), true);
    } else {
      ResampleInto(energy, carried.Slot(kSlotEnergy), false);
    }
    set.Component(kFourEnergy).SetXFromGrid(energy);
    set.ShareAbscissa();
    for (int i = 0; i <= np; ++i) {
      set.Component(kFourIntensity).SetBinValue(i, energy.GetValue(i));
      set.Component(kFourEnergyLow).SetBinValue(i, 0.0);
      set.Component(kFourEnergyHigh).SetBinValue(i, 0.0);
      for (int k = kFourX; k <= kFourAngleY; ++k) set.Component(k).SetBinValue(i, spreadValue(i));
    }
    set.SetNuclide(walk.record);
    set.EnergyToMomentum(true);
    set.SelectComponent(kFourMomentum, false);
  }
}

}  // namespace

StartResult StartAtTarget(TransportWalk& walk) {
  ClearSpotCouplings();
  Ccalc& record = walk.record;
  BLOCK_Cible& target = *BlockLine.target;
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  if (EnvelopeRun) ClearEnvelopeAtBlock(&target);
  CutBeamSpotAtTargetSlits();

  const double kinematic = ComputeReactionAngles(record);
  if (!(kinematic > 0)) {
    walk.lostAt = &target;
    return StartResult::kLost;
  }
  ComputeTargetEnergyStep(record, true);
  TakeChargeStateFactor(walk, &target, 0);
  target.SetUnstoppedFactor(target.GetUnstoppedFactor() * kinematic);
  if (target.Transmission(record.Row()) == 0) {
    walk.lostAt = &target;
    return StartResult::kLost;
  }

  if (EnvelopeRun) {
    RecordEnvelopeAtBlock(&target, record);
    ClearEnvelopeAtBlock(&stripper);
  }
  ComputeStripperEnergyStep(record);
  AddAngularStragglingInMatter(&stripper, record);
  TakeChargeStateFactor(walk, &stripper, 0);
  if (stripper.Transmission(record.Row()) == 0) {
    walk.lostAt = &stripper;
    return StartResult::kLost;
  }
  walk.lastDone = &stripper;
  return StartResult::kWalk;
}

StartResult StartAtSecondaryTarget(TransportWalk& walk) {
  ClearSpotCouplings();
  Ccalc& record = walk.record;
  const int k = walk.mechanism - kFirstSecondaryMechanism;
  BLOCK_Compound_CS* pt = k < kSecondaryTargetCount ? FindProductionTarget(k) : nullptr;
  if (pt == nullptr) return StartResult::kNoTarget;
  BLOCK_Cible& target = *BlockLine.target;
  target.ResetTransmission();
  BlockLine.stripper->ResetTransmission();
  D2calc* product = FindD2calc(SecondaryProducts[static_cast<std::size_t>(k)], record);
  if (product == nullptr) return StartResult::kNoProduct;

  // The share of the beam that makes the product, as the target's survival factor.
  const double madeInTarget =
      std::max(1e-10, product->GetMeanCrossSection() * pt->GetAtomsPerMillibarn());
  target.SetUnreactedFactor(std::min(1.0, product->GetRate() / madeInTarget / walk.intensity));
  target.Transmission(record.Row());

  DistributionsFromProduct(walk, *pt, *product);

  walk.section = CountSectionStartsBefore(pt);
  if (walk.store && ChargeStateMode()) {
    pt->SetChargeRatioFactor(record.GetResult(pt->GetFirstColumn() + kChargeRatioColumn));
  }
  pt->SetUnreactedFactor(1.0);
  pt->SetUnstoppedFactor(1.0);
  pt->Transmission(record.Row());
  const double widths[2] = {product->widthX, product->widthY};
  for (int plane = 0; plane < 2; ++plane) {
    const double w = widths[plane];
    BLOCK_Component& component = pt->GetComponent(plane);
    component.spread[0] = w;
    distribution& source = *target.GetTargetComponent(plane).distributions[kSourcePosition];
    source.SetGaussianCentred(-3 * w, 3 * w, 0.0, w);
    if (component.oc_S->GetSigma() < w) component.oc_S->Assign(source);
  }
  UpdateBlockWidthMeans(pt);
  BuildBlockMomentumDistribution(pt, record, kExitMomentum);
  walk.lastDone = pt;
  return StartResult::kWalk;
}
