#include "physics/ChargeFractionShapes.h"

#include <algorithm>
#include <cmath>

void SetChargeOneFractions(double* fractions, int Z) {
  if (Z <= 0) return;
  std::fill(fractions, fractions + Z, 0.0);
  fractions[Z - 1] = 1.0;
}

void SetFullyStrippedFractions(double* fractions, int Z) {
  if (Z <= 0) return;
  std::fill(fractions, fractions + Z, 0.0);
  fractions[0] = 1.0;
}

void SetGaussianFractions(double* fractions, int Z, double qm, double sigma) {
  constexpr double kSqrtTwoPi = 2.5066282746310002;
  sigma = std::max(sigma, 1e-10);  // the floor of widths
  for (int n = 0; n < Z; ++n) {
    const double distance = qm - (Z - n);
    fractions[n] = std::exp(-distance * distance / (2.0 * sigma * sigma)) / (kSqrtTwoPi * sigma);
  }
  NormaliseFractions(fractions, Z);
}

void NormaliseFractions(double* fractions, int Z) {
  double sum = 0.0;
  for (int n = 0; n < Z; ++n) sum += fractions[n];
  if (sum > 0.0)
    for (int n = 0; n < Z; ++n) fractions[n] /= sum;
}

void BlendFractions(double* fractions, const double* target, int Z, double weight) {
  for (int n = 0; n < Z; ++n) fractions[n] = (1.0 - weight) * fractions[n] + weight * target[n];
  NormaliseFractions(fractions, Z);
}

double MeanChargeOfFractions(const double* fractions, int Z) {
  double mean = 0.0;
  for (int n = 0; n < Z; ++n) mean += (Z - n) * fractions[n];
  return mean;
}

double SmoothStep(double x, double from, double to) {
  const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

double HighestUpTo(const std::function<double(double)>& meanAt, double v) {
  constexpr int kSteps = 64;
  const double here = meanAt(v);
  if (!(v > 0.0)) return here;
  const double step = v / kSteps;
  int best = kSteps;
  double highest = here;
  for (int i = 1; i < kSteps; ++i) {
    const double value = meanAt(i * step);
    if (value > highest) {
      highest = value;
      best = i;
    }
  }
  if (best == kSteps) return here;
  // Golden-section search for the peak between the neighbouring samples.
  constexpr double kGolden = 0.6180339887498949;
  double low = (best - 1) * step, high = (best + 1) * step;
  for (int k = 0; k < 60; ++k) {
    const double left = high - kGolden * (high - low);
    const double right = low + kGolden * (high - low);
    if (meanAt(left) < meanAt(right))
      low = left;
    else
      high = right;
  }
  return std::max(highest, meanAt(0.5 * (low + high)));
}

FittedMean HeldAtPeak(const std::function<double(double)>& meanAt, double v) {
  const double highest = HighestUpTo(meanAt, v);
  return {highest, highest > meanAt(v) + 1e-3};
}

FittedMean FlaggedPastPeak(const std::function<double(double)>& meanAt, double v) {
  const double here = meanAt(v);
  return {here, HighestUpTo(meanAt, v) > here + 1e-3};
}
