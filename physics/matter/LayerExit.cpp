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

PointRanges RangesOfIons(const Celement& ion, const Compound& material, const EnergySpread& entering,
                         double straggling, double thicknessSpread) {
  PointRanges ranges;
  const double E = entering.energy;
  if (!(E > 0)) return ranges;
  ranges.range = RangeFromEnergy(ion, E, material);
  ranges.ownBelow = ranges.range - RangeFromEnergy(ion, E - std::fabs(entering.low), material);
  ranges.ownAbove = RangeFromEnergy(ion, E + std::fabs(entering.high), material) - ranges.range;
  return WithStraggling(ranges, straggling, thicknessSpread);
}

PointRanges WithStraggling(const PointRanges& ranges, double straggling, double thicknessSpread) {
  PointRanges widened = ranges;
  widened.straggling = straggling;
  widened.below = std::hypot(ranges.ownBelow, straggling, thicknessSpread);
  widened.above = std::hypot(ranges.ownAbove, straggling, thicknessSpread);
  return widened;
}

PointRanges RangesInLayer(const Celement& ion, const Compound& material, const EnergySpread& entering, double t,
                          double thicknessSpread) {
  const double E = entering.energy;
  const double straggling = E > 0 ? RangeStragglingOverThickness(ion, E, material, t) : 0.0;
  return RangesOfIons(ion, material, entering, straggling, thicknessSpread);
}

double StopWidth(const PointRanges& r, double d) {
  const double smallest = kSmallestRelativeWidth * r.range;
  const double bothSides = std::max(std::sqrt((r.below * r.below + r.above * r.above) / 2), smallest);
  const double lowerSide = 1 - NormalUpperTail((r.range - d) / bothSides);
  return std::max(std::sqrt(lowerSide * r.below * r.below + (1 - lowerSide) * r.above * r.above), smallest);
}

double ShareOfRangesBeyond(const PointRanges& r, double d) {
  if (!(r.range > 0)) return 0.0;
  const double z = (r.range - d) / StopWidth(r, d);
  if (z <= -kReach) return 0.0;
  const double beyondReach = NormalUpperTail(kReach);
  return std::clamp((NormalUpperTail(-z) - beyondReach) / (1 - beyondReach), 0.0, 1.0);
}

LayerExit IonsLeavingLayer(const Celement& ion, const Compound& material, const EnergySpread& entering,
                           double t, double thicknessSpread, double lowStragglingFactor) {
  const double E = entering.energy;
  if (!(E > 0)) return {};
  const PointRanges ranges = RangesInLayer(ion, material, entering, t, thicknessSpread);
  const double share = ShareOfRangesBeyond(ranges, t);
  if (!(share > 0)) return {0.0, {SignedEnergyAfterThickness(ion, E, material, t), 0.0, 0.0}};
  const double range = ranges.range;

  // One standard deviation of the residual range on either side [mg/cm2] of the ions that leave:
  // the entrance energy's own spread, the straggling (lowStragglingFactor times below) and the
  // thickness spread.
  const double straggling = ranges.straggling;
  const double D = thicknessSpread;
  const double below = std::hypot(ranges.ownBelow, lowStragglingFactor * straggling, D);
  const double above = ranges.above;
  const double width = StopWidth(ranges, t);
  const double residual = range - t;
  const double z = residual / width;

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
  exit.share = share;
  exit.leaving.energy = energyAt(median);
  exit.leaving.low = exit.leaving.energy - energyAt(lowRange);
  exit.leaving.high = energyAt(highRange) - exit.leaving.energy;
  return exit;
}
