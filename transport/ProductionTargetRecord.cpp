// A production target down the line: the fragment's energy window before and behind the layer,
// and the record of the arriving nucleus from which the reactions it makes there are
// calculated (mechanisms 9 to 11).

#include <algorithm>
#include <cmath>

#include "physics/Kinematics.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "separator/BlockWedge.h"
#include "separator/CalcBlock.h"
#include "separator/LineAcceptance.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "transport/RunState.h"
#include "transport/SecondaryProducts.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportSettings.h"
#include "transport/TransportWalk.h"
#include "transport/distrFour.h"

namespace {

constexpr int kFirstSecondaryMechanism = 9;
constexpr int kChargeRatioColumn = 6;

// The plane along which the block disperses the fragment: a wedge's thickness direction;
// otherwise Y when the Y dispersion before the block is not the smaller one, X when it is, or
// when both are below 0.01.
int DispersivePlane(const BLOCK* block) {
  if (const auto* wedge = dynamic_cast<const BLOCK_Wedge*>(block)) return wedge->GetDirection() == 1;
  const double dx = std::fabs(GetDispersionBefore(block, 0));
  const double dy = std::fabs(GetDispersionBefore(block, 1));
  if (dx < 0.01 && dy < 0.01) return 0;
  return dy >= dx ? 1 : 0;
}

// Product of column 0 of the blocks from the first one up to and including the block.
double TransmissionUpTo(const Ccalc& record, const BLOCK* block) {
  double product = 1.0;
  for (const BLOCK* b = BlockLine.first; b != nullptr; b = NextActiveBlock(b)) {
    if (b->GetFirstColumn() >= 0) product *= record.GetResult(b->GetFirstColumn());
    if (b == block) break;
  }
  return product;
}

}  // namespace

distribution UniformCopy(const distribution2& d) {
  distribution uniform(d.GetXLow(), d.GetXHigh(), d.GetLastIndex());
  for (int i = 0; i <= uniform.GetLastIndex(); ++i) {
    uniform.SetValue(i, d.ValueAtX(uniform.GetBinX(i), 2));
  }
  return uniform;
}

void EnergyOfMomentum(const Ccalc& nucleus, const distribution& momentum, double& E, double& dE) {
  const double mean = momentum.GetMean();
  E = EnergyFromMomentum(nucleus, mean, 0.0);
  dE = EnergyFromMomentum(nucleus, mean + momentum.GetSigma(), 0.0) - E;
}

ProductionTargetPass BeginProductionTarget(TransportWalk& walk, BLOCK* block) {
  ProductionTargetPass pass;
  if (!walk.store || !IsProductionTargetBlock(block)) return pass;
  const int n = GetProductionTargetNumber(block);
  if (n < 1 || n > kSecondaryTargetCount) return pass;  // beyond the third: not recorded
  pass.listIndex = n - 1;
  EnergyOfMomentum(walk.record, *block->GetEntranceMomentum(), pass.E0, pass.dE0);
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  if (SecTarget.method == 2) {
    set.SelectComponent(kFourX + DispersivePlane(block), false);
    pass.setCopy = std::make_unique<distrFour>(kFourComponentCount, kFourKindSecondaryTarget);
    pass.setCopy->AssignResampled(set);
  } else {
    set.SelectComponent(kFourEnergy, false);
    pass.energyCopy = UniformCopy(set.IntensityPerUnit());
  }
  return pass;
}

void EndProductionTargetLayer(TransportWalk& walk, BLOCK* block, ProductionTargetPass& pass) {
  if (pass.listIndex >= 0) EnergyOfMomentum(walk.record, *block->GetExitMomentum(), pass.E1, pass.dE1);
  // Every matter block leaves the momentum as the set's abscissa.
  TargetComponentSet(kFirstTargetSet).SelectComponent(kFourMomentum, false);
}

void RecordArrival(TransportWalk& walk, BLOCK* block, ProductionTargetPass& pass) {
  if (pass.listIndex < 0 || !(pass.E1 > 0)) return;
  if (walk.mechanism >= kFirstSecondaryMechanism && SecTarget.tertiary == 0) return;
  if (ChargeOptimizationRunning || OptimumTargetRunning || SkipMinimalRateCut) return;
  Ccalc& record = walk.record;
  P2calcArray& arrivals = SecondaryArrivals[static_cast<std::size_t>(pass.listIndex)];
  // The target's lists are calculated now, whether or not the nucleus reaches it above the
  // threshold.
  arrivals.MarkCalculated();
  CountSecondaryTargetListsChange();
  P2calc arrival(record, walk.mechanism, walk.section);
  if (FindP2calc(arrivals, arrival) != nullptr) return;

  const double chargeRatio = record.GetResult(block->GetFirstColumn() + kChargeRatioColumn);
  const double upToBlock = chargeRatio != 0 ? TransmissionUpTo(record, block) / chargeRatio : 0.0;
  const double rate = upToBlock * walk.intensity * walk.productionFactor;
  if (!(rate > std::max(MechanismOptions.minimalRate, SecTarget.threshold))) return;

  arrival.E0 = pass.E0;
  arrival.dE0 = pass.dE0;
  arrival.E1 = pass.E1;
  arrival.dE1 = pass.dE1;
  arrival.rate = rate;
  arrival.widthX = block->GetComponentX().spread[0];
  arrival.widthY = block->GetComponentY().spread[0];
  arrival.energyAfterTarget = record.GetResult(kColumnEnergyAfterTarget);
  arrival.energyDeviation = record.GetResult(kColumnEnergyDeviation);
  Trans2block& carried = arrival.Distributions();
  for (int plane = 0; plane < 2; ++plane) {
    StoreDistributionInTrans2block(carried, *block->GetComponent(plane).o_A, kSlotAngleX + plane);
    StoreDistributionInTrans2block(carried, *block->GetComponent(plane).oc_S, kSlotX + plane);
  }
  if (SecTarget.method == 2) {
    SetSummaryCellRange(carried.Cell(kSlotEnergy), pass.E0, pass.dE0, pass.E0 - pass.dE0,
                        pass.E0 + pass.dE0);
    if (carried.ComponentSet() != nullptr && pass.setCopy) carried.ComponentSet()->Assign(*pass.setCopy);
  } else if (pass.energyCopy) {
    StoreDistributionInTrans2block(carried, *pass.energyCopy, kSlotEnergy);
  }
  P2calc& added = arrivals.Add(arrival);
  added.productCount = ProduceSecondaryReactionProducts(
      SecondaryProducts[static_cast<std::size_t>(pass.listIndex)], added, block);
}
