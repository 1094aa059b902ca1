#include "models/fusion/FusionTable.h"

#include <algorithm>

#include "distributions/distribution2.h"
#include "models/FragmentVelocityRatio.h"
#include "models/VelocityModels.h"
#include "numerics/NoValue.h"
#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"

std::array<FusionTableValues, kFusionTableRows> FusionTableRows{};

namespace {

// Point spacing [MeV] below which the three depths count as one (a thin target).
constexpr double kThinTargetSpacing = 0.01;

constexpr int kReactionColumns[] = {kFusionBeamEnergy,       kFusionCmEnergy,
                                    kFusionExcitationEnergy, kFusionCaptureCS,
                                    kFusionFusionCS,         kFusionResidueEnergy,
                                    kFusionResidueCharge,    kFusionFormationProbability};

// The averaged column of a selector; -1 for selectors that name none (negative ones, or a
// remainder other than 0, 1 and 2).
int AveragedColumn(int selector) {
  if (selector < 0) return -1;
  switch (selector % 10) {
    case 0:
      return kFusionFusionCS;
    case 1:
      return kFusionFirstFissionCS;
    case 2:
      return kFusionBreakupCS;
    default:
      return -1;
  }
}

// Energy per nucleon [MeV/u] and mean charge of the setting fragment made at beam energy E
// [MeV/u] in the target at the given depth [mg/cm2]: it moves with the compound nucleus, then
// crosses the rest of the target and the stripper (thickness 0 when there is none).
void ResidueBehindTheLayers(double E, double depth, double targetThickness,
                            const Compound& target, FusionTableValues& row) {
  const double ratio = FragmentVelocityRatio(GlobalProjectile, SettingFragment, E,
                                             kVelocityCompoundNucleus, false, &target, false);
  double residue = E * ratio * ratio;
  residue = EnergyAfterThickness(SettingFragment, residue, target, targetThickness - depth);
  const BLOCK_Stripper* stripper = BlockLine.stripper;
  const double stripperThickness = stripper != nullptr ? stripper->GetThickness() : 0;
  if (stripperThickness > 0)
    residue = EnergyAfterThickness(SettingFragment, residue, stripper->GetMaterial(),
                                   stripperThickness);
  // The charge behind the last material crossed: the stripper's when it has thickness.
  const Compound& chargeMaterial = stripperThickness > 0 ? stripper->GetMaterial() : target;
  row[kFusionResidueEnergy] = residue;
  row[kFusionResidueCharge] = ChargeStateDistribution(SettingFragment, residue, chargeMaterial, false);
}

}  // namespace

void ResetFusionTable() {
  for (FusionTableValues& row : FusionTableRows) row.fill(0);
}

void ComputeFusionThroughTarget() {
  if (BlockLine.target == nullptr) {
    for (FusionTableValues& row : FusionTableRows)
      for (int column : kReactionColumns) row[static_cast<std::size_t>(column)] = 0;
    return;
  }
  Compound material(BlockLine.target->GetMaterial());
  const int main = material.FindMainIngredient();
  const Celement targetNucleus(material.GetIngredientZ(main), material.GetIngredientN(main));
  const double thickness = BlockLine.target->GetThickness();  // [mg/cm2] along the beam
  ReactionNew reaction(GlobalProjectile, targetNucleus, GlobalProjectile.GetEnergy(), false);
  for (int i = 0; i < kFusionTableRows; ++i) {
    const double depth = thickness * i / (kFusionTableRows - 1);
    reaction.SetEnergy(
        EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(), material, depth));
    FusionTableValues& row = FusionTableRows[static_cast<std::size_t>(i)];
    row[kFusionBeamEnergy] = reaction.energyPerNucleon;
    row[kFusionCmEnergy] = reaction.cmEnergy;
    row[kFusionExcitationEnergy] = reaction.excitation;
    row[kFusionCaptureCS] = reaction.sigmaFusion[0];
    row[kFusionFormationProbability] = reaction.compoundProbability;
    row[kFusionFusionCS] = reaction.sigmaFusion[0] * reaction.compoundProbability;
    ResidueBehindTheLayers(row[kFusionBeamEnergy], depth, thickness, material, row);
  }
}

double FusionTableAverage(int selector) {
  const int column = AveragedColumn(selector);
  if (column < 0) return 0;
  distribution2 points(0, 1, kFusionTableRows - 1);
  double sum = 0;
  for (int i = 0; i < kFusionTableRows; ++i) {
    const FusionTableValues& row = FusionTableRows[static_cast<std::size_t>(i)];
    const double value = row[static_cast<std::size_t>(column)];
    points.SetPoint(i, row[kFusionExcitationEnergy], value);
    if (value != kNoValue) sum += value;
  }
  if (sum <= 0) return 0;
  points.MakeAscending();
  const bool thin = (points.GetX(kFusionTableRows - 1) - points.GetX(0)) / (kFusionTableRows - 1) <
                    kThinTargetSpacing;
  if (selector < 10) return thin ? points.GetMaxValue() : points.AverageValue();
  return thin ? points.GetX(1) : points.GetMean();
}
