// Moving the values of distribution onto another grid or range, sums, products and
// point-wise extremes of distributions.

#include <algorithm>
#include <cmath>
#include <memory>

#include "distributions/distribution.h"

void distribution::AddInterpolated(const distribution& source, int order, bool logMode,
                                   bool clampNeg, bool extrapolate) {
  // Reading and adding to the same values would mix old and new ones: read from a copy.
  std::unique_ptr<distribution> ownCopy;
  const distribution* from = &source;
  if (from == this) {
    ownCopy = std::make_unique<distribution>(source);
    from = ownCopy.get();
  }
  for (int i = 0; i <= n_; ++i) {
    const double x = GetBinX(i);
    AddToBinNonNegative(i, extrapolate ? from->ValueAtXClamped(x, order, logMode, clampNeg)
                                       : from->ValueAtX(x, order, logMode));
  }
  ResetStatistics();
}

void distribution::ResampleOnto(const distribution& pattern, int order, bool logMode) {
  distribution resampled(pattern);
  for (int i = 0; i <= resampled.n_; ++i)
    resampled.SetValue(i, ValueAtX(resampled.GetBinX(i), order, logMode));
  Assign(resampled);
  ResetStatistics();
}

void distribution::ChangeRange(double a, double b, int order, bool logMode) {
  const double lo = std::min(a, b);
  const double hi = std::max(a, b);
  if (!(GetXLow() < lo || GetXHigh() > hi)) return;
  distribution resampled(lo, hi, n_, nullptr, nullptr);
  for (int i = 0; i <= n_; ++i) resampled.SetValue(i, ValueAtX(resampled.GetBinX(i), order, logMode));
  resampled.unit_ = unit_;
  resampled.dim_ = dim_;
  Assign(resampled);
  ResetStatistics();
}

void distribution::SupportRange(double& lo, double& hi) const {
  SupportRangeBelow(GetMaxValue(), lo, hi);
}

void distribution::SupportRangeBelow(double maximum, double& lo, double& hi) const {
  if (maximum == 0) {
    lo = -1e-50;
    hi = 1e50;
    return;
  }
  // Points below 1e-20 of the maximum in pairs (or exactly 0) at either end lie outside.
  const double threshold = 1e-20 * maximum;
  lo = xmin_;
  hi = xmax_;
  for (int i = 1; i <= n_; ++i) {
    if (!((i < n_ && values_[i - 1] < threshold && values_[i] < threshold) || values_[i - 1] == 0))
      break;
    lo = GetBinX(i - 1);
  }
  for (int i = n_; i >= 0; --i) {
    if (!((i - 1 > 0 && values_[i] < threshold && values_[i - 1] < threshold) || values_[i] == 0))
      break;
    hi = GetBinX(i);
  }
  const double extent = hi - lo;
  if (extent == 0 || (extent > 0) != (Direction() > 0)) {
    lo = xmin_ + n_ * step_ / 2;
    hi = lo + step_;
  }
}

void distribution::TrimToSupport(int order, bool logMode) {
  // An all-zero distribution has no support to trim to and keeps its range.
  const double maximum = GetMaxValue();
  if (maximum == 0) {
    ResetStatistics();
    return;
  }
  double lo;
  double hi;
  SupportRangeBelow(maximum, lo, hi);
  if (lo != xmin_ || hi != xmax_) {
    const distribution old(*this);
    SetRange(lo, hi);
    for (int i = 0; i <= n_; ++i) values_[i] = old.ValueAtX(GetBinX(i), order, logMode);
  }
  ResetStatistics();
}

double distribution::ResampleOverSupport(const distribution& source, bool keepIntegral, int order,
                                         bool logMode) {
  const distribution from(source);
  const double integral = keepIntegral ? from.Integral() : 1;
  double lo;
  double hi;
  from.PositiveRange(lo, hi);
  if (lo == hi || integral == 0) {
    Clear();
    return 0;
  }
  SetRange(lo, hi);
  for (int i = 0; i <= n_; ++i) SetValue(i, from.ValueAtX(GetBinX(i), order, logMode));
  if (keepIntegral) NormalizeArea(integral);
  return integral;
}

void distribution::SumOf(int count, const distribution* const* list, int order, bool logMode,
                         const double* weights, int mode) {
  // Members are copied first: the list may hold this distribution itself.
  std::vector<distribution> members;
  std::vector<double> memberWeights;
  double lo = 1e50;
  double hi = -1e50;
  for (int k = 0; k < count; ++k) {
    if (!list[k] || (weights && !(weights[k] > 0))) continue;
    members.push_back(*list[k]);
    memberWeights.push_back(weights ? weights[k] : 1);
    lo = std::min(lo, list[k]->GetXLow());
    hi = std::max(hi, list[k]->GetXHigh());
  }
  SetRange(lo, hi);
  std::fill(values_.begin(), values_.end(), 0.0);
  for (std::size_t k = 0; k < members.size(); ++k) {
    distribution& member = members[k];
    member.ResampleOnto(*this, order, logMode);
    if (weights) {
      if (mode == 0) member.NormalizeSum(memberWeights[k]);
      else if (mode == 1) member.Scale(memberWeights[k]);
      else if (mode == 2) member.NormalizeArea(memberWeights[k]);
    }
    for (int i = 0; i <= n_; ++i) AddToBinNonNegative(i, member.values_[i]);
  }
  ResetStatistics();
}

void distribution::MultiplyBy(const distribution& factor, int order, bool logMode, bool trim) {
  const distribution by(factor);
  for (int i = 0; i <= n_; ++i) ScaleBinNonNegative(i, by.ValueAtX(GetBinX(i), order, logMode));
  if (trim) TrimToSupport(order, logMode);
}

void distribution::MultiplyByWindow(double width, double centre, int order) {
  const double w = std::fabs(width);
  if (centre + w / 2 < GetXLow() || centre - w / 2 > GetXHigh()) return;
  distribution window(xmin_, xmax_, n_, nullptr, nullptr);
  window.SetRectangle(w, centre);
  for (int i = 0; i <= n_; ++i) window.values_[i] *= ValueAtX(window.GetBinX(i), order);
  window.unit_ = unit_;
  window.dim_ = dim_;
  Assign(window);
  ResetStatistics();
}

void distribution::WeightBySinAngle(bool degrees) {
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180;
  for (int i = 0; i <= n_; ++i) {
    // Abscissae in degrees or in mrad.
    const double angle = GetBinX(i) * (degrees ? kRadiansPerDegree : 0.001);
    ScaleBinNonNegative(i, std::sin(std::fabs(angle)));
  }
}

namespace {

// Fills target on [lo, hi] with combine(a(x), b(x)); an empty [lo, hi] clears it on +-1e-5.
template <typename Combine>
void FillPointwise(distribution& target, const distribution& a, const distribution& b, double lo,
                   double hi, int order, bool logMode, Combine combine) {
  if (!(lo < hi)) {
    target.SetRange(-1e-5, 1e-5);
    target.Clear();
    return;
  }
  target.SetRange(lo, hi);
  for (int i = 0; i <= target.GetLastIndex(); ++i) {
    const double x = target.GetBinX(i);
    target.SetValue(i, combine(a.ValueAtX(x, order, logMode), b.ValueAtX(x, order, logMode)));
  }
}

}  // namespace

void distribution::MinOf(const distribution& a, const distribution& b, int order, bool logMode) {
  const distribution first(a);
  const distribution second(b);
  double loA, hiA, loB, hiB;
  first.SupportRange(loA, hiA);
  second.SupportRange(loB, hiB);
  const bool overlap = first.GetXLow() <= second.GetXHigh() && second.GetXLow() <= first.GetXHigh();
  const double lo = overlap ? std::max(loA, loB) : 0;
  const double hi = overlap ? std::min(hiA, hiB) : 0;
  FillPointwise(*this, first, second, lo, hi, order, logMode,
                [](double u, double v) { return std::min(u, v); });
}

void distribution::MaxOf(const distribution& a, const distribution& b, int order, bool logMode) {
  const distribution first(a);
  const distribution second(b);
  double loA, hiA, loB, hiB;
  first.SupportRange(loA, hiA);
  second.SupportRange(loB, hiB);
  FillPointwise(*this, first, second, std::min(loA, loB), std::max(hiA, hiB), order, logMode,
                [](double u, double v) { return std::max(u, v); });
}
