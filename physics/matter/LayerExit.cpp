#include "physics/matter/LayerExit.h"

#include <algorithm>
#include <cmath>

#include "numerics/NormalDistribution.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/RangeEnergy.h"

namespace {

// A Gaussian of the residual range reaches this many of its widths: ions further short of the
// exit all stop (the share of the Gaussian beyond is 3e-5), as the Gaussians of the transport's
// distributions reach four widths.
constexpr double kReach = 4.0;
// The width of the residual range never falls below this share of the range, so that a layer
// without any spread stops its ions at their range as a step.
constexpr double kSmallestRelativeWidth = 1e-9;
// The share of a Gaussian below one width under its mean (and above one width over it).
constexpr double kOneWidthBelow = 0.158655253931457;
// From this many widths above zero on, the Gaussian's part below zero is below 1e-15 of it.
constexpr double kWholeGaussian = 8.0;

// The median of the part above zero of a Gaussian whose mean lies z of its widths above zero,
// and the quantiles of that part one width below and above in the Gaussian's share, in widths
// from the Gaussian's mean.
struct PartQuantiles {
  double below;
  double median;
  double above;
};

PartQuantiles QuantilesAboveZero(double z) {
  if (z > kWholeGaussian) return {-1.0, 0.0, 1.0};
  const double leaves = NormalUpperTail(-z);
  const auto at = [leaves](double p) { return NormalUpperQuantile((1 - p) * leaves); };
  return {at(kOneWidthBelow), at(0.5), at(1 - kOneWidthBelow)};
}

}  // namespace

LayerExit IonsLeavingLayer(const Celement& ion, const Compound& material, const EnergySpread& entering,
                           double t, double thicknessSpread, double lowStragglingFactor) {
  const double E = entering.energy;
  if (!(E > 0)) return {};
  const double range = RangeFromEnergy(ion, E, material);

  // One standard deviation of the residual range on either side [mg/cm2]: the entrance energy's
  // own spread, the straggling and the thickness spread.
  const double ownBelow = range - RangeFromEnergy(ion, E - std::fabs(entering.low), material);
  const double ownAbove = RangeFromEnergy(ion, E + std::fabs(entering.high), material) - range;
  const double straggling = RangeStragglingOverThickness(ion, E, material, t);
  const double D = thicknessSpread;
  const double below = std::hypot(ownBelow, lowStragglingFactor * straggling, D);
  const double above = std::hypot(ownAbove, straggling, D);
  // Whether an ion stops: a Gaussian whose width is that of the side towards the stop, the lower
  // one (with Gaussian straggling) where most ions leave and the upper one where most stop,
  // weighed by the share of the ions on either side of the stop in between.
  const double gaussianBelow = std::hypot(ownBelow, straggling, D);
  const double residual = range - t;
  const double bothSides = std::max(std::sqrt((gaussianBelow * gaussianBelow + above * above) / 2),
                                    kSmallestRelativeWidth * range);
  const double lowerSide = 1 - NormalUpperTail(residual / bothSides);
  const double width = std::max(
      std::sqrt(lowerSide * gaussianBelow * gaussianBelow + (1 - lowerSide) * above * above),
      kSmallestRelativeWidth * range);
  const double z = residual / width;
  if (z <= -kReach) return {0.0, {SignedEnergyAfterThickness(ion, E, material, t), 0.0, 0.0}};

  // The ions that leave: the part of the Gaussian above zero, cut at its reach; their median
  // residual range and the ranges one width below and above it by their quantiles, the spread
  // on either side scaled to that side's width.
  const PartQuantiles part = QuantilesAboveZero(z);
  const double median = residual + width * part.median;
  const double lowRange = std::max(median - (part.median - part.below) * below, 0.0);
  const double highRange = median + (part.above - part.median) * above;

  // The energy at a residual range r: the range tables' energy, scaled so that the entrance
  // range gives E again (an interpolation's round trip misses by about 1e-3 MeV/u, which would
  // outweigh the energies of the last ions that leave).
  const double tableEnergy = EnergyFromRange(ion, range, material);
  const double scale = tableEnergy > 0 ? E / tableEnergy : 1.0;
  const auto energyAt = [&](double r) { return scale * EnergyFromRange(ion, r, material); };

  LayerExit exit;
  const double beyondReach = NormalUpperTail(kReach);
  exit.share = std::clamp((NormalUpperTail(-z) - beyondReach) / (1 - beyondReach), 0.0, 1.0);
  exit.leaving.energy = energyAt(median);
  exit.leaving.low = exit.leaving.energy - energyAt(lowRange);
  exit.leaving.high = energyAt(highRange) - exit.leaving.energy;
  return exit;
}
