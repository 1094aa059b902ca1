#include "numerics/Extrapolation.h"
#include "numerics/NoValue.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSmallestVariance = 1e-40;
}  // namespace

Extrapolation::Extrapolation(int count, const double* xs, const double* ys, const double* errors)
    : x(xs, xs + count), y(ys, ys + count), w(count, 1.0), n(count) {
  const bool everyErrorKnown =
      errors && std::all_of(errors, errors + count, [](double e) { return e != 0.0 && e != kNoValue; });
  if (everyErrorKnown) {
    for (int i = 0; i < n; ++i) w[i] = 1.0 / (errors[i] * errors[i]);
  }
  for (double weight : w) sumW += weight;
  sigma0 = std::sqrt(n / sumW);
}

int Extrapolation::Solve() {
  sumWX = sumWY = sumWXY = sumWX2 = sumWY2 = 0.0;
  for (int i = 0; i < n; ++i) {
    sumWX += w[i] * x[i];
    sumWY += w[i] * y[i];
    sumWXY += w[i] * x[i] * y[i];
    sumWX2 += w[i] * x[i] * x[i];
    sumWY2 += w[i] * y[i] * y[i];
  }
  meanX = sumWX / sumW;
  meanY = sumWY / sumW;
  meanXY = sumWXY / sumW;
  meanX2 = sumWX2 / sumW;
  meanY2 = sumWY2 / sumW;
  double sxx = 0.0, sxy = 0.0, syy = 0.0;
  for (int i = 0; i < n; ++i) {
    const double dx = x[i] - meanX;
    const double dy = y[i] - meanY;
    sxx += w[i] * dx * dx;
    sxy += w[i] * dx * dy;
    syy += w[i] * dy * dy;
  }
  varX = sxx / sumW;
  cov = sxy / sumW;
  varY = syy / sumW;
  // Written so that undefined moments (no points) fail as well.
  if (!(std::fabs(varX) >= kSmallestVariance) || !(std::fabs(varY) >= kSmallestVariance)) return -1;

  a = cov / varX;
  b = meanY - a * meanX;
  slopeError = sigma0 / std::sqrt(n * varX);
  interceptError = std::sqrt(meanX2) * slopeError;
  rhoAB = -meanX / std::sqrt(meanX2);
  r = cov / std::sqrt(varX * varY);
  chi2 = 0.0;
  for (int i = 0; i < n; ++i) {
    const double residual = y[i] - a * x[i] - b;
    chi2 += w[i] * residual * residual;
  }
  residualRms = std::sqrt(chi2 / std::max(n - 2, 1));
  solved = true;
  return 1;
}

double Extrapolation::Evaluate(double at, double& error) const {
  if (!solved) return kNoValue;
  const double offset = (at - meanX) * sigma0;
  error = std::sqrt(offset * offset / (n * varX) + sigma0 * sigma0 / n);
  return a * at + b;
}
