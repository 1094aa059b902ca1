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
  x = {WeightedMeanMagnitude(set, kFourXHigh, S), WeightedMeanMagnitude(set, kFourXLow, S)};
  y = {WeightedMeanMagnitude(set, kFourYHigh, S), WeightedMeanMagnitude(set, kFourYLow, S)};
}

double RelativeSpread(const double* /*a*/, const double* b, int last) {
  if (last < 0) return 0.0;
  const auto [lo, hi] = std::minmax_element(b, b + last + 1);
  return std::fabs(*hi - *lo) / std::max(std::fabs(*hi + *lo) / 2, 1.0);
}
