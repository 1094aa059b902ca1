#include "transport/EnergyStepServices.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/TargetComponentSets.h"

namespace {

constexpr double kLargestEnergy = 1e50;
constexpr double kSmallestWeightingArea = 1e-20;
constexpr double kStoppedEdge = 0.01;  // [MeV/u] beyond the upper end of the share of survivors

}  // namespace

void SetKernelGaussian(distribution& kernel, double sigma, double halfRangeInSigmas) {
  kernel.SetGaussian(-halfRangeInSigmas * sigma, halfRangeInSigmas * sigma, 0.0, sigma);
}

void CentreOnMean(distribution& kernel) {
  kernel.ResetStatistics();
  kernel.Shift(-kernel.GetMean());
  kernel.ResetStatistics();
}

double ThicknessUncertaintySpread(const Celement& ion, double E, const Compound& layer, double t,
                                  double u) {
  if (!(u > 0)) return 0.0;
  return std::fabs(EnergyAfterThickness(ion, E, layer, t + u) -
                   EnergyAfterThickness(ion, E, layer, t - u)) /
         2;
}

double ChargeFractionBehind(const Celement& ion, double E, const Compound& material,
                            bool forceEquilibrium) {
  const int electrons = ion.GetZ() - ion.GetQ();
  if (electrons < 0 || electrons >= kChargeFractionCount || !(E > 0)) return 0.0;
  ChargeStateDistribution(ion, E, material, forceEquilibrium);
  return ChargeStateFractions[electrons];
}

bool UseEnergyForChargeState(double meanEnergy) {
  const int use = MechanismOptions.useChargeForEnergy;
  return use == 1 || (use == 2 && meanEnergy < MechanismOptions.energyValueForChargeAuto);
}

double WeightByChargeFraction(distribution& energy, const Celement& ion, const Compound& material) {
  const double before =
      std::max(energy.IntegralBetween(0, kLargestEnergy, false), kSmallestWeightingArea);
  for (int i = 0; i <= energy.GetLastIndex(); ++i) {
    const double E = energy.GetBinX(i);
    energy.SetBinValue(i, energy.GetValue(i) * ChargeFractionBehind(ion, E, material, true));
  }
  energy.ResetStatistics();
  return energy.IntegralBetween(0, kLargestEnergy, false) / before;
}

double ShareAboveZero(const distribution& energy) {
  return energy.FractionBetween(0, energy.GetXHigh() + kStoppedEdge, false, false);
}

void SpreadSourcePositions(BLOCK& block, double sigma, const char* kernelLabel,
                           const char* beforeLabel) {
  distribution lateral[2] = {distribution(0, 1, -1, "mm", kernelLabel),
                             distribution(0, 1, -1, "mm", kernelLabel)};
  for (distribution& kernel : lateral) SetKernelGaussian(kernel, sigma, 4);
  SpreadSourcePositions(block, lateral, kernelLabel, beforeLabel);
}

void SpreadSourcePositions(BLOCK& block, distribution (&kernels)[2], const char* kernelLabel,
                           const char* beforeLabel) {
  BLOCK_Cible& target = *BlockLine.target;
  for (int plane = 0; plane < 2; ++plane) {
    distribution& kernel = kernels[plane];
    kernel.WriteDebugLog(kernelLabel);
    distribution& source = *target.GetTargetComponent(plane).distributions[kSourcePosition];
    BLOCK_Component& component = block.GetComponent(plane);
    distribution* pair[2] = {&source, &kernel};
    component.ou_S->Convolve(2, pair, 4, false, 0);
    source.WriteDebugLog(beforeLabel);
    source.Assign(*component.ou_S);
    component.oc_S->Assign(*component.ou_S);
  }
}

void PositiveEnergyStatistics(const distribution& energy, double& mean, double& sigma) {
  double fraction;
  double max;
  double xAtMax;
  energy.PositivePartStatistics(fraction, mean, sigma, max, xAtMax);
}
