// Cached statistics and extremes of distribution.

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"

double distribution::ComputeMoments() const {
  // Negative values (the -777 markers among them) count as 0; the values stay as they are,
  // and so does a prepared spline.
  const bool splineWasReady = splineReady_;
  ResetStatistics();
  splineReady_ = splineWasReady;
  double sumXV = 0;
  double sumV = 0;
  for (int i = 0; i <= n_; ++i) {
    const double v = std::max(values_[i], 0.0);
    sumXV += GetBinX(i) * v;
    sumV += v;
  }
  if (!(sumV > 1e-100)) return 0;
  mean_ = sumXV / sumV;
  double sumSquares = 0;
  for (int i = 0; i <= n_; ++i) {
    const double d = GetBinX(i) - mean_;
    sumSquares += d * d * std::max(values_[i], 0.0);
  }
  if (!(sumSquares > 1e-100)) return 0;
  sigma_ = std::sqrt(sumSquares / sumV);
  return sigma_;
}

double distribution::GetMean() const {
  if (mean_ == -777) ComputeMoments();
  return mean_;
}

double distribution::GetSigma() const {
  if (sigma_ == 0) ComputeMoments();
  return sigma_;
}

double distribution::GetMeanFresh() const {
  mean_ = -777;
  sigma_ = 0;
  max_ = 0;
  return GetMean();
}

double distribution::GetSigmaFresh() const {
  mean_ = -777;
  sigma_ = 0;
  max_ = 0;
  return GetSigma();
}

namespace {

// Middle of the plateau of equal extreme values around index found (integer division).
template <typename AtLeastAsExtreme>
int PlateauMiddle(const std::vector<double>& values, int found, AtLeastAsExtreme atLeast) {
  int left = found;
  int right = found;
  while (left > 0 && atLeast(values[left - 1])) --left;
  while (right + 1 < static_cast<int>(values.size()) && atLeast(values[right + 1])) ++right;
  return (left + right) / 2;
}

}  // namespace

int distribution::IndexOfMax() const {
  // The running extreme is kept in a local: the cached member would be stored at every point.
  double top = -1e50;
  int found = -1;
  for (int i = 0; i <= n_; ++i) {
    if (values_[i] > top) {
      top = values_[i];
      found = i;
    }
  }
  max_ = top;
  if (found < 0) return 0;
  return PlateauMiddle(values_, found, [top](double v) { return v >= top; });
}

int distribution::IndexOfMin() const {
  double bottom = 1e50;  // in a local, as in IndexOfMax
  int found = -1;
  for (int i = 0; i <= n_; ++i) {
    if (values_[i] < bottom) {
      bottom = values_[i];
      found = i;
    }
  }
  min_ = bottom;
  if (found < 0) return 0;
  return PlateauMiddle(values_, found, [bottom](double v) { return v <= bottom; });
}

double distribution::GetMaxValue() const { return values_[IndexOfMax()]; }
double distribution::GetMinValue() const { return values_[IndexOfMin()]; }
double distribution::GetXAtMax() const { return GetBinX(IndexOfMax()); }
double distribution::GetXAtMin() const { return GetBinX(IndexOfMin()); }

double distribution::GetMaxValueCached() const {
  if (!(max_ > 0)) GetMaxValue();
  return max_;
}

double distribution::GetMaxFresh() const {
  max_ = 0;
  return GetMaxValueCached();
}

double distribution::GetMaxValidValue() const {
  double result = -1e50;
  for (double v : values_)
    if (v != -777 && v > result) result = v;
  return result;
}

double distribution::GetMinValidValue() const {
  double result = 1e50;
  for (double v : values_)
    if (v != -777 && v < result) result = v;
  return result;
}

double distribution::GetMinPositiveValue() const {
  double result = 1e50;
  for (double v : values_)
    if (v > 0 && v < result) result = v;
  return result;
}

double distribution::SumValues() const {
  double sum = 0;
  for (double v : values_)
    if (v != -777) sum += v;
  return sum;
}

double distribution::PositiveRange(double& lo, double& hi) const {
  int first = 0;
  while (first <= n_ && !(values_[first] > 0)) ++first;
  if (first > n_) first = 0;
  int last = first;
  if (first != n_) {
    last = n_;
    while (last >= 0 && !(values_[last] > 0)) --last;
    if (last < 0) last = n_;
  }
  lo = GetBinX(first);
  hi = GetBinX(last);
  return hi - lo;
}

double distribution::GetSummary(double summary[4]) const {
  summary[0] = GetMean();
  summary[1] = GetSigma();
  PositiveRange(summary[2], summary[3]);
  return summary[0];
}

void distribution::PositivePartStatistics(double& fraction, double& mean, double& sigma,
                                          double& max, double& xAtMax) const {
  mean_ = -777;
  if (GetXLow() < 0) {
    fraction = FractionBetween(0, GetXHigh(), false, false);
    distribution positivePart(*this);
    positivePart.ChangeRange(0, GetXHigh(), 2, false);
    mean = positivePart.GetMean();
    sigma = positivePart.GetSigma();
    max = positivePart.GetMaxValueCached();
    xAtMax = positivePart.GetXAtMax();
    return;
  }
  fraction = 1;
  mean = GetMean();
  sigma = GetSigma();
  max = GetMaxValueCached();
  xAtMax = GetXAtMax();
}
