#include "numerics/NormalDistribution.h"

#include <cmath>

double NormalUpperTail(double x) {
  constexpr double kSqrtHalf = 0.70710678118654752;
  return 0.5 * std::erfc(x * kSqrtHalf);
}

double NormalUpperQuantile(double tail, double start) {
  if (tail > 0.5) return -NormalUpperQuantile(1.0 - tail, -start);
  constexpr double kSqrtTwoPi = 2.5066282746310002;
  constexpr int kMostSteps = 20;
  double w = start;
  for (int i = 0; i < kMostSteps && tail > 0.0; ++i) {
    // Halley's step on Q(w) - tail, whose derivatives are -phi(w) and w phi(w).
    const double u = (NormalUpperTail(w) - tail) * kSqrtTwoPi * std::exp(w * w / 2);
    const double step = u / (1.0 - u * w / 2);
    w += step;
    if (std::fabs(step) < 1e-13 * (1.0 + w)) break;
  }
  return w;
}

double NormalUpperQuantile(double tail) {
  const double t = tail > 0.5 ? 1.0 - tail : tail;
  const double start = t > 0.0 ? std::sqrt(-2.0 * std::log(2.0 * t)) : 0.0;
  return NormalUpperQuantile(tail, tail > 0.5 ? -start : start);
}
