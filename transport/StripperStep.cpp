#include "transport/StripperStep.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "models/MomentumWidthModels.h"
#include "physics/ChargeStates.h"
#include "physics/Globals.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/AxisConverters.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/MoyalShape.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "transport/EnergyStepServices.h"
#include "transport/TargetComponentSets.h"
#include "transport/TargetKinematicSpread.h"
#include "transport/distrFour.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kMechanismIsol = 8;
constexpr double kSmallestStraggling = 1e-6;  // [MeV/u]
constexpr double kPointSpread = 1e-5;         // rise per point of the set's position and angle

bool IsFissionLike(const Ccalc& nucleus) {
  const int mechanism = MechanismOptions.reaction;
  return mechanism >= 2 && mechanism <= 7 && !nucleus.IsSameNuclide(GlobalProjectile);
}

// Step 3: nothing happens in the stripper.
void PassThrough() {
  BLOCK_Cible& target = *BlockLine.target;
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  stripper.GetExitMomentum()->Assign(*target.GetExitMomentum());
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = stripper.GetComponent(plane);
    component.ou_S->Assign(*target.GetComponent(plane).ou_S);
    component.oc_S->Assign(*component.ou_S);
  }
}

// Step 10: the charge-state factor of the stripper.
double StripperChargeState(const Ccalc& nucleus, distribution& F) {
  const Compound& layer = BlockLine.stripper->GetMaterial();
  const double mean = F.GetMean();
  if (UseEnergyForChargeState(mean)) return WeightByChargeFraction(F, nucleus, layer);
  // The charge states behind the target at the energy that leaves it with the mean, carried
  // through the stripper without forcing equilibrium.
  const BLOCK_Cible& target = *BlockLine.target;
  const double Et =
      EnergyAfterThickness(nucleus, mean, target.GetMaterial(), -target.GetThickness());
  ChargeStateDistribution(nucleus, Et, target.GetMaterial(), true);
  return ChargeFractionBehind(nucleus, mean, layer, false);
}

// Steps 4 to 12: the energy distribution behind the stripper and what follows from it. False
// when the stripper's transmission is 0.
bool ThroughStripper(Ccalc& nucleus, bool fissionLike) {
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  const Compound& layer = stripper.GetMaterial();
  const double ts = stripper.GetThickness();

  distribution D(0, 1, -1, "MeV/u", "Energy");
  double Ein = 0;
  double Eout = 0;
  BuildStripperSquareDistribution(nucleus, Eout, D, Ein);
  if (stripper.Transmission() == 0) return false;
  D.WriteDebugLog("X1 stripper, MeV/u");

  distribution defect(0, 1, -1, "MeV/u", "defect");
  SetKernelGaussian(
      defect, ThicknessUncertaintySpread(nucleus, Ein, layer, ts, layer.GetThicknessErrorMgCm2()),
      5);
  // The straggling functions follow the slowing down through the stripper from the energy
  // they are given: the entrance energy.
  const double straggling = std::max(
      EnergyStragglingAfterThickness(nucleus, Ein, layer, ts, -1, -1), kSmallestStraggling);
  distribution strag(0, 1, -1, "MeV/u", "strag");
  if (MechanismOptions.energyStragglingShape == 0) {
    SetKernelGaussian(strag, straggling, 5);
  } else {
    FillMoyalDistribution(strag, straggling);
    CentreOnMean(strag);
  }
  strag.WriteDebugLog("X1 Strag gauss, MeV/u");

  distribution F(0, 1, -1, "MeV/u", "Energy");
  distribution* parts[3] = {&D, &strag, &defect};
  F.Convolve(3, parts, 4, false, 0);
  F.WriteDebugLog("Stripper, MeV/u with negative");
  if (F.GetXLow() < 0) {
    stripper.SetUnstoppedFactor(ShareAboveZero(F));
    F.ChangeRange(0, F.GetXHigh(), 2, false);
  }
  if (fissionLike) SlowKinematicsThroughStripper(nucleus, Ein, strag);
  if (MechanismOptions.chargeStateOption == 1)
    stripper.SetChargeRatioFactor(StripperChargeState(nucleus, F));

  double mean;
  double sigma;
  PositiveEnergyStatistics(F, mean, sigma);
  nucleus.SetResult(kColumnEnergyAfterTarget, mean);
  nucleus.SetResult(kColumnEnergyDeviation, sigma);
  EnergyToMomentumDistribution(nucleus, F, *stripper.GetExitMomentum(),
                               MechanismOptions.momentumModel == kMomentumConvolution);

  SpreadSourcePositions(stripper, LateralStraggling(nucleus, Ein, layer, ts, -1),
                        "Stripper Strag Lateral, mm", "X after stripper, mm");
  return true;
}

// Step 14: the target block's first component set from the stripper's exit momentum and the
// source positions and angles. Positions and angles rise by 1e-5 per point around their means
// so that no component is exactly constant.
void FillFirstComponentSet(const Ccalc& nucleus, bool fissionLike) {
  BLOCK_Cible& target = *BlockLine.target;
  distrFour& set = TargetComponentSet(kFirstTargetSet);
  const int np = set.GetLastIndex();
  distribution momentum(*BlockLine.stripper->GetExitMomentum());
  if (momentum.GetLastIndex() != np) {
    const distribution grid(momentum.GetXLow(), momentum.GetXHigh(), np);
    momentum.ResampleOnto(grid, 2, false);
  }
  set.SetComponentIndex(kFourMomentum);
  set.Component(kFourMomentum).SetXFromGrid(momentum);
  set.ShareAbscissa();

  double meanPosition[2];
  double meanAngle[2];
  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Cible_Component& source = target.GetTargetComponent(plane);
    distribution& position = *source.distributions[kSourcePosition];
    distribution& angle = *source.distributions[kSourceAngle];
    source.head.first = meanPosition[plane] = position.GetMean();
    source.head.second = angle.GetMean();
    position.Shift(-meanPosition[plane]);
    position.ResetStatistics();
    if (fissionLike) {
      meanAngle[plane] = 0;
    } else {
      meanAngle[plane] = source.head.second;
      angle.Shift(-meanAngle[plane]);
      angle.ResetStatistics();
    }
  }
  for (int i = 0; i <= np; ++i) {
    const double r = (i - np / 2.0) * kPointSpread;
    set.Component(kFourIntensity).SetBinValue(i, momentum.GetValue(i));
    set.Component(kFourX).SetBinValue(i, meanPosition[0] + r);
    set.Component(kFourY).SetBinValue(i, meanPosition[1] + r);
    set.Component(kFourAngleX).SetBinValue(i, meanAngle[0] + r);
    set.Component(kFourAngleY).SetBinValue(i, meanAngle[1] + r);
    for (int k :
         {kFourMomentumLow, kFourMomentumHigh, kFourXLow, kFourXHigh, kFourYLow, kFourYHigh})
      set.Component(k).SetBinValue(i, 0.0);
  }
  set.SetNuclide(nucleus);
  set.MomentumToEnergy(true);
}

}  // namespace

double ComputeStripperEnergyStep(Ccalc& nucleus) {
  BLOCK_Cible& target = *BlockLine.target;
  BLOCK_Stripper& stripper = *BlockLine.stripper;
  const bool fissionLike = IsFissionLike(nucleus);
  stripper.GetEntranceMomentum()->Assign(*target.GetExitMomentum());

  if (stripper.GetThickness() <= 0 || MechanismOptions.reaction == kMechanismIsol) {
    PassThrough();
  } else if (!ThroughStripper(nucleus, fissionLike)) {
    return 0.0;
  }

  for (int plane = 0; plane < 2; ++plane) {
    BLOCK_Component& component = stripper.GetComponent(plane);
    component.spread[0] = component.oc_S->GaussSigma();
    component.spread[1] = component.o_A->GaussSigma();
  }
  FillFirstComponentSet(nucleus, fissionLike);
  return 1.0;
}
