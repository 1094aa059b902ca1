// Values of distribution between its points: linear, blended parabolas, natural cubic
// spline, optionally on the logarithm of the values; straight-line extrapolation.

#include <cmath>

#include "distributions/distribution.h"
#include "numerics/Interpolation.h"

namespace {

// Logarithm used by the log mode: values at or below 1e-43 count as -99.
double LogOrFloor(double v) { return v <= 1e-43 ? -99 : std::log(v); }

}  // namespace

double ParabolaValue(double t, double a, double b, double c) {
  return a * t * (t - 1) / 2 + b * (1 - t * t) + c * t * (t + 1) / 2;
}

double distribution::ValueAtX(double x, int order, bool logMode) const {
  if (order == 4 && !logMode) return SplineValue(x, 0, false);
  if (x == xmax_) return values_[n_];
  if (x == xmin_) return values_[0];
  if (x < GetXLow() || x > GetXHigh() || n_ == 0) return 0;
  int k;
  double t;
  GridCell(x, k, t);
  if (std::fabs(t) < 1e-10 * std::fabs(step_)) return values_[k];
  const double here = values_[k];
  const double next = values_[k + 1];
  if (logMode) {
    if (here <= 0 && next <= 0) return 0;
    if (here <= 0 || next <= 0) return LinearValueInCell(k, t, true);
  }
  if (order != 3 || n_ < 2) return LinearValueInCell(k, t, logMode);

  // Two parabolas, through points k - 1 ... k + 1 (lower) and k ... k + 2 (upper),
  // blended linearly from the lower at point k to the upper at point k + 1.
  const bool lowerOnly = k - 1 >= n_ - 2;
  const bool upperOnly = !lowerOnly && k - 1 < 0;
  bool useLower = !upperOnly;
  bool useUpper = !lowerOnly;
  double p0 = useLower ? values_[k - 1] : 0;
  double p1 = here;
  double p2 = next;
  double p3 = useUpper ? values_[k + 2] : 0;
  bool nonPositiveMet = false;
  if (logMode) {
    if (useLower && p0 <= 0) {
      if (lowerOnly) return 0;
      useLower = false;
      nonPositiveMet = true;
    }
    if (useUpper && p3 <= 0) {
      if (upperOnly) return 0;
      useUpper = false;
      nonPositiveMet = true;
    }
    if (!useLower && !useUpper) return LinearValueInCell(k, t, true);
    for (double* p : {&p0, &p1, &p2, &p3}) {
      if (*p <= 1e-43) nonPositiveMet = true;
      *p = LogOrFloor(*p);
    }
  }
  double result;
  if (useLower && useUpper) {
    const double lower = ParabolaValue(t, p0, p1, p2);
    const double upper = ParabolaValue(t - 1, p1, p2, p3);
    const double weightSum = std::fabs(t) + std::fabs(t - 1);
    result = (upper * std::fabs(t) + lower * std::fabs(t - 1)) / (weightSum > 1e-10 ? weightSum : 1e-10);
  } else if (useLower) {
    result = ParabolaValue(t, p0, p1, p2);
  } else {
    result = ParabolaValue(t - 1, p1, p2, p3);
  }
  if (!logMode) return result;
  if (result < -98 && nonPositiveMet) return 0;
  return std::exp(result);
}

double distribution::LinearValueAt(double x, bool logMode) const {
  if (n_ == 0) return values_[0];
  int k;
  double t;
  GridCell(x, k, t);
  return LinearValueInCell(k, t, logMode);
}

double distribution::LinearValueInCell(int k, double t, bool logMode) const {
  if (std::fabs(t) < 1e-10 * std::fabs(step_)) return values_[k];
  double a = values_[k];
  double b = values_[k + 1];
  if (logMode) {
    if (a < 0) a = 0;
    if (b < 0) b = 0;
  }
  if (a == b) return a;
  if (logMode) {
    if (a == 0 || b == 0) {
      // A zero next to a positive point becomes 1e-15 of the smallest positive neighbour.
      const double before = k > 0 && values_[k - 1] > 0 ? values_[k - 1] : 1e50;
      const double after = k + 2 <= n_ && values_[k + 2] > 0 ? values_[k + 2] : 1e50;
      const double smallest = std::fmin(before, after);
      if (a == 0) a = std::fmin(b, smallest) * 1e-15;
      else b = std::fmin(a, smallest) * 1e-15;
    }
    a = LogOrFloor(a);
    b = LogOrFloor(b);
  }
  const double result = t * b + (1 - t) * a;
  if (!logMode) return result;
  return result < -98 ? 0 : std::exp(result);
}

namespace {

// Straight line through an end point of d and its middle point, at x.
double EndLineValue(const distribution& d, double x, bool lowEnd) {
  const int middle = d.GetLastIndex() / 2;
  const double xEnd = lowEnd ? d.GetXLow() : d.GetXHigh();
  const double yEnd = d.GetValue(lowEnd ? d.IndexOfXLow() : d.IndexOfXHigh());
  return InterpolateLinear(xEnd, yEnd, d.GetBinX(middle), d.GetValue(middle), x);
}

}  // namespace

double distribution::ValueAtXClamped(double x, int order, bool logMode, bool clampNeg) const {
  double result;
  if (x < GetXLow()) result = EndLineValue(*this, x, true);
  else if (x > GetXHigh()) result = EndLineValue(*this, x, false);
  else result = ValueAtX(x, order, logMode);
  return clampNeg && result < 0 ? 0 : result;
}

double distribution::ValueAtXDamped(bool damped, double x, int order, bool logMode,
                                    bool clampNeg) const {
  if (!damped || (x >= GetXLow() && x <= GetXHigh()))
    return ValueAtXClamped(x, order, logMode, clampNeg);
  // The abscissa is first moved close to the end: just outside it below the range, just
  // inside it above the range.
  const bool below = x < GetXLow();
  const double moved = below ? GetXLow() - 1e-5 * (GetXLow() - x) : GetXHigh() + 1e-5 * (GetXHigh() - x);
  const double result = EndLineValue(*this, moved, below);
  return clampNeg && result < 0 ? 0 : result;
}

void distribution::PrepareSpline() const {
  if (spline_.size() != values_.size()) spline_.assign(values_.size(), 0.0);
  const double h = std::fabs(step_);
  if (h == 0) return;
  // Natural spline on a uniform grid: h M[i-1] + 4h M[i] + h M[i+1] = 6 (s[i] - s[i-1]),
  // M[0] = M[n] = 0, solved by forward elimination and back substitution.
  std::fill(spline_.begin(), spline_.end(), 0.0);
  if (n_ >= 2) {
    std::vector<double> upper(n_ + 1, 0.0);  // eliminated super-diagonal
    for (int i = 1; i < n_; ++i) {
      const double slopeRight = (values_[i + 1] - values_[i]) / h;
      const double slopeLeft = (values_[i] - values_[i - 1]) / h;
      const double diagonal = 4 * h - h * upper[i - 1];
      upper[i] = h / diagonal;
      spline_[i] = (6 * (slopeRight - slopeLeft) - h * spline_[i - 1]) / diagonal;
    }
    for (int i = n_ - 2; i >= 1; --i) spline_[i] -= upper[i] * spline_[i + 1];
  }
  splineReady_ = true;
}

double distribution::SplineValue(double x, int derivative, bool flatSegments) const {
  if (!splineReady_) PrepareSpline();
  if (Direction() == 0 || x < GetXLow() || x > GetXHigh()) return 0;
  if (n_ < 1 || !splineReady_) return derivative == 0 ? values_[0] : 0;
  int k;
  double unused;
  GridCell(x, k, unused);
  const double h = std::fabs(step_);
  const double dv = values_[k + 1] - values_[k];
  if (flatSegments && derivative == 0 && dv == 0) return values_[k];
  const double u = std::fabs(x - GetBinX(k)) / h;
  const double c = h * h / 6;
  const double a = 3 * spline_[k];
  const double dM = spline_[k + 1] - spline_[k];
  const double b = dv / c - 2 * spline_[k] - spline_[k + 1];
  switch (derivative) {
    case 0: {
      const double value = values_[k] + c * (u * b + u * u * a + u * u * u * dM);
      return value > 0 ? value : 0;
    }
    case 1:
      return c / h * (2 * u * a + 3 * u * u * dM + b);
    case 2:
      return spline_[k] + u * dM;
    case 3:
      return dM / h;
    default:
      return 0;
  }
}

double distribution::XAtValue(double level, bool fromHigh) const {
  if (level > GetMaxValue() || level < GetMinValue()) return -777;
  if (n_ == 0) return xmin_;
  if (n_ == 1) return InterpolateLinear(values_[0], xmin_, values_[1], xmax_, level);
  const int start = fromHigh ? n_ : 0;
  const int stepIndex = fromHigh ? -1 : 1;
  const bool startsAbove = values_[start] > level;
  int i = start;
  for (int j = start; j >= 0 && j <= n_; j += stepIndex) {
    i = j;
    if (startsAbove ? values_[j] <= level : values_[j] >= level) break;
  }
  if (i + 1 > n_) i -= 1;
  if (i - 1 < 0) i += 1;
  return InterpolateThreePoints(values_[i - 1], GetBinX(i - 1), values_[i], GetBinX(i),
                                values_[i + 1], GetBinX(i + 1), level);
}
