#include "transport/BlockWidthPairs.h"

#include <algorithm>
#include <cmath>

#include "separator/Block.h"
#include "transport/TargetComponentSets.h"
#include "transport/distrFour.h"

namespace {

// Intensity-weighted mean of |component| over the set's points.
double WeightedMeanMagnitude(const distrFour& set, int component, double intensitySum) {
  const distribution2& intensity = set.Component(kFourIntensity);
  const distribution2& width = set.Component(component);
  double sum = 0.0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    sum += intensity.GetValue(j) * std::fabs(width.GetValue(j));
  }
  return sum / intensitySum;
}

// The intensity-weighted widths [mm] of the plane's positions towards +x (first) and -x
// (second). A point's lower position width holds the signed offset of its ions one upper
// momentum width above its momentum, its upper position width that of the ions one lower width
// below, sign reversed: with a positive dispersion the upper momentum side lies towards +x and
// its width is the lower position width. (Paired as upper with upper, the momentum-width term
// of a dipole of positive dispersion had its sides mirrored: behind the example's degrader,
// whose straggling leaves a lower momentum width twice the upper, the wide side lay towards
// the high momenta.)
DoublePair PositionSides(const distrFour& set, int lowComponent, int highComponent,
                         double intensitySum) {
  const distribution2& intensity = set.Component(kFourIntensity);
  const distribution2& low = set.Component(lowComponent);
  const distribution2& high = set.Component(highComponent);
  DoublePair sides{};
  for (int j = 0; j <= set.GetLastIndex(); ++j) {
    const double upperMomentumOffset = low.GetValue(j);
    const double lowerMomentumOffset = -high.GetValue(j);
    const bool upperTowardsPlus = upperMomentumOffset >= lowerMomentumOffset;
    const double I = intensity.GetValue(j);
    sides.first += I * std::fabs(upperTowardsPlus ? upperMomentumOffset : lowerMomentumOffset);
    sides.second += I * std::fabs(upperTowardsPlus ? lowerMomentumOffset : upperMomentumOffset);
  }
  ScalePair(sides, 1.0 / intensitySum);
  return sides;
}

}  // namespace

void UpdateBlockWidthMeans(BLOCK* block) {
  const distrFour& set = TargetComponentSet(kFirstTargetSet);
  const distribution2& intensity = set.Component(kFourIntensity);
  double S = 0.0;
  for (int j = 0; j <= set.GetLastIndex(); ++j) S += intensity.GetValue(j);
  DoublePair& momentum = block->MeanValues();
  DoublePair& x = block->GetComponentX().meanValues;
  DoublePair& y = block->GetComponentY().meanValues;
  if (!(S > 0)) {
    momentum = x = y = DoublePair{};
    return;
  }
  momentum = {WeightedMeanMagnitude(set, kFourMomentumHigh, S),
              WeightedMeanMagnitude(set, kFourMomentumLow, S)};
  x = PositionSides(set, kFourXLow, kFourXHigh, S);
  y = PositionSides(set, kFourYLow, kFourYHigh, S);
}

double RelativeSpread(const double* /*a*/, const double* b, int last) {
  if (last < 0) return 0.0;
  const auto [lo, hi] = std::minmax_element(b, b + last + 1);
  return std::fabs(*hi - *lo) / std::max(std::fabs(*hi + *lo) / 2, 1.0);
}
