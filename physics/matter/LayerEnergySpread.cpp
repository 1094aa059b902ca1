#include "physics/matter/LayerEnergySpread.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "distributions/distribution2.h"
#include "physics/Compound.h"
#include "physics/SmallArithmetic.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "settings/StragglingSettings.h"

namespace {

constexpr double kSmallestStraggling = 0.0001;  // [MeV/u]

}  // namespace

double RepresentativeEnergy(const Celement& ion, const Compound& layer, const distribution& dist) {
  const double upper = dist.GetXHigh();
  if (upper <= 0) return 0.0;
  double energy = (upper + std::max(dist.GetXLow(), 0.0)) / 2.0;
  const double stoppingEnergy = EnergyFromRange(ion, layer.GetBeamThicknessMgCm2(), layer);
  if (stoppingEnergy > energy && stoppingEnergy < upper) energy = stoppingEnergy;
  return energy;
}

double LayerEnergySpread(const Celement& ion, const Compound& layer, double E, double extraWidth,
                         double& tEff, bool reduce) {
  const double thickness = layer.GetBeamThicknessMgCm2();
  const double range = RangeFromEnergy(ion, E, layer);
  tEff = std::min(range, thickness);
  double straggling =
      std::max(EnergyStragglingAfterThickness(ion, E, layer, tEff, -1, -1), kSmallestStraggling);
  if (reduce) straggling /= StragglingDecrease;
  if (thickness + tEff > range) return 0.0;
  // Ions made anywhere in the layer: from the front (cross tEff - thickness less) to the back.
  const double front = SignedEnergyAfterThickness(ion, E, layer, tEff - thickness);
  const double back = SignedEnergyAfterThickness(ion, E, layer, tEff + thickness);
  const double halfWidth = (front - back) / 2.0;
  const double centre = (front + back) / 2.0;
  return centre > 0 ? Norm4(halfWidth, straggling, extraWidth, 0) : 0.0;
}

double LayerEnergyWidth(const Celement& ion, const Compound& layer, const distribution& dist,
                        double extraWidth, bool reduce) {
  const double energy = RepresentativeEnergy(ion, layer, dist);
  if (energy == 0.0) return 0.0;
  double tEff = 0.0;
  return LayerEnergySpread(ion, layer, energy, extraWidth, tEff, reduce);
}

double ShiftEnergyAxisThroughLayer(const Celement& ion, const Compound& layer, distribution2& dist,
                                   double extraWidth) {
  const double width = LayerEnergyWidth(ion, layer, dist, extraWidth, false);
  const double thickness = layer.GetBeamThicknessMgCm2();
  for (int i = 0; i <= dist.GetLastIndex(); ++i)
    dist.SetX(i, SignedEnergyAfterThickness(ion, dist.GetX(i), layer, thickness));
  dist.UpdateRangeFromX();
  return width;
}

double LayerDepositWidth(const Celement& ion, const Compound& layer, const distribution& dist,
                         double extraWidth) {
  const double energy = RepresentativeEnergy(ion, layer, dist);
  if (energy == 0.0) return 0.0;
  const double thickness = layer.GetBeamThicknessMgCm2();
  // An ion that stops leaves all its energy: no straggling of what it leaves.
  if (thickness >= RangeFromEnergy(ion, energy, layer)) return extraWidth;
  return std::hypot(EnergyStragglingAfterThickness(ion, energy, layer, thickness, -1, -1), extraWidth);
}

double EnergyDepositDistribution(const Celement& ion, const Compound& layer, distribution2& dist,
                                 double extraWidth, bool signedEnergies) {
  const double width = LayerDepositWidth(ion, layer, dist, extraWidth);
  const double mass = ion.GetBareIonMass();
  const double thickness = layer.GetBeamThicknessMgCm2();
  std::vector<double> deposit(dist.GetLastIndex() + 1);
  for (int i = 0; i <= dist.GetLastIndex(); ++i) {
    const double x = dist.GetX(i);
    const double after = signedEnergies ? SignedEnergyAfterThickness(ion, x, layer, thickness)
                                        : EnergyAfterThickness(ion, x, layer, thickness);
    deposit[i] = (x - after) * mass;
  }
  dist.TransformVariable(deposit.data(), 1, nullptr, false);
  // The change of variable left the points on a uniform grid: fold that grid and put it back.
  distribution folded(dist);
  ConvolveGaussian(folded, mass * width);
  dist.AssignFromDistribution(folded);
  return mass * width;
}

int ConvolveGaussian(distribution& dist, double sigma) {
  if (dist.GetXmax() <= 0) {
    dist.SetRectangle(0.098, -0.95);
    return 0;
  }
  if (std::abs(dist.GetBinWidth()) < 4.0 * sigma) {
    distribution gaussian(-4.0 * sigma, 4.0 * sigma, dist.GetLastIndex());
    gaussian.SetGaussian(-4.0 * sigma, 4.0 * sigma, 0.0, sigma);
    distribution copy(dist);
    distribution* const pair[] = {&copy, &gaussian};
    // The two are centred, convolved and put back at the sum of their centres.
    dist.Convolve(2, pair, 4, false, 0);
  }
  return 1;
}

double LayerRangeStragglingWidth(const Celement& ion, const Compound& layer,
                                 const distribution& dist) {
  const double energy = RepresentativeEnergy(ion, layer, dist);
  if (energy == 0.0) return 0.0;
  const double atEntry = RangeStraggling(ion, energy, layer);
  const double thickness = layer.GetBeamThicknessMgCm2();
  if (thickness >= RangeFromEnergy(ion, energy, layer)) return atEntry;
  const double atExit =
      RangeStraggling(ion, EnergyAfterThickness(ion, energy, layer, thickness), layer);
  return std::sqrt(std::max(atEntry * atEntry - atExit * atExit, 0.0));
}
