// Values of distribution2 between its explicit abscissae: local and blended interpolation,
// the natural cubic spline and straight-line extrapolation.

#include <algorithm>
#include <cmath>

#include "distributions/AbscissaShape.h"
#include "distributions/ScratchValues.h"
#include "distributions/distribution2.h"
#include "numerics/Interpolation.h"

namespace {

double LogOrFloor(double v) { return v <= 1e-43 ? -99 : std::log(v); }

}  // namespace

AbscissaShape ShapeOfAbscissae(const double* x, int n) {
  bool rising = true;
  bool falling = true;
  for (int i = 0; i < n && (rising || falling); ++i) {
    rising = rising && x[i + 1] > x[i];
    falling = falling && x[i + 1] < x[i];
  }
  if (rising) return {1, true, x[0], x[n], 0, n};
  if (falling) return {-1, true, x[n], x[0], n, 0};
  const double* low = std::min_element(x, x + n + 1);
  const double* high = std::max_element(x, x + n + 1);
  return {distribution2::DirectionOfX(x, n + 1), false, *low, *high, static_cast<int>(low - x),
          static_cast<int>(high - x)};
}

const AbscissaShape& distribution2::Shape() const {
  if (!shapeKnown_) {
    shape_ = ShapeOfAbscissae(x_.data(), n_);
    shapeKnown_ = true;
  }
  return shape_;
}

int distribution2::IntervalHolding(double x) const {
  const AbscissaShape& shape = Shape();
  int j;
  if (shape.strict) {
    // Interval k holds x when x[k] <= x < x[k + 1] (rising) or x[k] > x >= x[k + 1] (falling),
    // the first and last intervals also beyond their outer ends: the one answer of the binary
    // searches below.
    const bool rising = shape.direction > 0;
    auto holds = [&](int k) {
      const bool afterStart = k == 0 || (rising ? x_[k] <= x : x_[k] > x);
      const bool beforeEnd = k == n_ - 1 || (rising ? x < x_[k + 1] : x_[k + 1] <= x);
      return afterStart && beforeEnd;
    };
    for (int k = std::max(lastInterval_ - 1, 0); k <= std::min(lastInterval_ + 1, n_ - 1); ++k) {
      if (holds(k)) return lastInterval_ = k;
    }
  }
  if (shape.direction > 0) {
    // The largest j in 0 ... n - 1 with x[j] <= x.
    j = static_cast<int>(std::upper_bound(x_.begin(), x_.begin() + n_, x) - x_.begin()) - 1;
  } else {
    // One less than the smallest i in 1 ... n with x[i] <= x.
    const auto first = std::partition_point(x_.begin() + 1, x_.end(), [x](double v) { return v > x; });
    j = static_cast<int>(first - x_.begin()) - 1;
  }
  return lastInterval_ = std::clamp(j, 0, n_ - 1);
}

int distribution2::Bracket(double x) const {
  if (n_ < 1) return -1;
  const AbscissaShape& shape = Shape();
  if (shape.direction == 0 || x < shape.low || x > shape.high) return -1;
  return IntervalHolding(x);
}

int distribution2::ExactPoint(double x, int j) const {
  if (x_[j] == x) return j;
  if (x_[j + 1] == x) return j + 1;
  return -1;
}

int distribution2::IntervalOrPoint(double x, int& point) const {
  point = -1;
  // An x strictly inside the interval of the last search or one of its two neighbours
  // (strictly monotonic abscissae) is in no other interval and hits no point: walks over sorted
  // x, also onto a grid as fine as this one, go on without a search. The neighbour becomes the
  // last interval, as the search would have made it.
  if (Shape().strict) {
    const int last = lastInterval_;
    for (const int k : {last, last + 1, last - 1}) {
      if (k < 0 || k >= n_) continue;
      const double a = x_[k];
      const double b = x_[k + 1];
      if ((a < x && x < b) || (b < x && x < a)) return lastInterval_ = k;
    }
  }
  const int j = Bracket(x);
  if (j < 0) return -1;
  point = ExactPoint(x, j);
  return point >= 0 ? -1 : j;
}

int distribution2::BracketForInterpolation(double x, int& order, bool logMode,
                                           double& value) const {
  value = 0;
  if (order == 4 && !logMode) {
    value = SplineValue(x, 0, false);
    return -1;
  }
  if (n_ == 0) {
    if (x == x_[0]) value = values_[0];
    return -1;
  }
  if (order > 2 && n_ < 2) order = 2;
  int point;
  const int j = IntervalOrPoint(x, point);
  if (point >= 0) value = values_[point];
  return j;
}

double distribution2::LinearValueAtX(double x, bool nonNegative) const {
  double value = 0;
  int order = 2;
  const int j = BracketForInterpolation(x, order, false, value);
  if (j < 0) return value;
  return LinearValueInInterval(x, j, nonNegative);
}

double distribution2::LinearValueInInterval(double x, int j, bool nonNegative) const {
  // The blended value is the straight line of interval j, the local one that of the last two
  // points in the last interval.
  const double y0 = values_[j];
  const double y1 = values_[j + 1];
  const double line = InterpolateLinear(x_[j], y0, x_[j + 1], y1, x);
  double blended = y0 == y1 ? y0 : line;
  // Before the last interval the local line is the interval's own line, already at hand.
  double local = j + 1 == n_
                     ? InterpolateLinear(x_[n_], values_[n_], x_[n_ - 1], values_[n_ - 1], x)
                     : line;
  if (nonNegative && blended <= 0) blended = 0;
  if (nonNegative && local <= 0) local = 0;
  return (blended == 0) != (local == 0) ? blended * 0.99999 : local;
}

double distribution2::ValueAtX(double x, int order, bool logMode, bool nonNegative) const {
  if (order < 2 || order > 4) order = 2;
  if (order == 2 && !logMode) return LinearValueAtX(x, nonNegative);
  int usedOrder = order;
  double value = 0;
  const int j = BracketForInterpolation(x, usedOrder, logMode, value);
  if (j < 0) return value;
  return ValueInInterval(x, j, order, usedOrder, logMode, nonNegative);
}

double distribution2::ValueInInterval(double x, int j, int order, int usedOrder, bool logMode,
                                      bool nonNegative) const {
  if (order == 2 && !logMode) return LinearValueInInterval(x, j, nonNegative);
  const double blended = BlendedValueAt(x, j, usedOrder, logMode, nonNegative);
  const double local = LocalValueAt(x, j, usedOrder, logMode, nonNegative);
  // The local three-point value unless it disagrees with the blended one.
  bool fallBack = (blended == 0) != (local == 0);
  if (!fallBack && logMode) {
    fallBack = (local != 0 && std::fabs((blended - local) / local) > 1) ||
               (blended != 0 && std::fabs((blended - local) / blended) > 1);
  }
  if (!fallBack) return local;
  if (order == 2) return blended * 0.99999;
  return BlendedValueAt(x, j, 2, logMode, nonNegative);
}

double distribution2::LocalValueAt(double x, int j, int order, bool logMode, bool nonNegative) const {
  int p0 = j;
  int p1 = j + 1;
  int p2 = j + 2;
  if (j + 1 == n_) {
    p0 = n_;
    p1 = n_ - 1;
    p2 = n_ - 2;
  }
  double y0 = values_[p0];
  double y1 = values_[p1];
  double y2 = 0;
  if (logMode) {
    if (y0 <= 1e-43 && y1 <= 1e-43) return 0;
    y0 = LogOrFloor(y0);
    y1 = LogOrFloor(y1);
  }
  if (order > 2) {
    y2 = values_[p2];
    if (logMode) {
      if (y2 > 1e-43) y2 = std::log(y2);
      else order = 2;
    }
  }
  if (order > 2 && std::fabs(x_[p2] - x_[p1]) < 0.001) order = 2;
  double result = order == 2 ? InterpolateLinear(x_[p0], y0, x_[p1], y1, x)
                             : InterpolateThreePoints(x_[p0], y0, x_[p1], y1, x_[p2], y2, x);
  if (logMode) result = std::exp(result);
  if (nonNegative && result <= 0) result = 0;
  return result;
}

double distribution2::LinearValueAt(double x, int j, bool logMode, bool nonNegative) const {
  double y0 = values_[j];
  double y1 = values_[j + 1];
  if (logMode) {
    y0 = std::max(y0, 0.0);
    y1 = std::max(y1, 0.0);
  }
  double result;
  if (y0 == y1) {
    result = y0;
  } else {
    if (logMode) {
      if (y0 == 0 || y1 == 0) {
        // A zero next to a positive point becomes 1e-15 of the smallest positive neighbour.
        const double before = j > 0 && values_[j - 1] > 0 ? values_[j - 1] : 1e50;
        const double after = j + 2 <= n_ && values_[j + 2] > 0 ? values_[j + 2] : 1e50;
        const double smallest = std::min(before, after);
        if (y0 == 0) y0 = 1e-15 * std::min(y1, smallest);
        else y1 = 1e-15 * std::min(y0, smallest);
      }
      y0 = LogOrFloor(y0);
      y1 = LogOrFloor(y1);
    }
    result = InterpolateLinear(x_[j], y0, x_[j + 1], y1, x);
    if (logMode) result = result >= -98 ? std::exp(result) : 0;
  }
  if (nonNegative && result <= 0) result = 0;
  return result;
}

double distribution2::BlendedValueAt(double x, int j, int order, bool logMode,
                                     bool nonNegative) const {
  if (logMode) {
    if (values_[j] <= 0 && values_[j + 1] <= 0) return 0;
    if (!(values_[j] > 0 && values_[j + 1] > 0)) return LinearValueAt(x, j, logMode, nonNegative);
  }
  if (order != 3) return LinearValueAt(x, j, logMode, nonNegative);

  // Parabolas through j - 1, j, j + 1 (left) and j, j + 1, j + 2 (right), blended by distance.
  bool useLeft = !(j - 1 < 0);
  bool useRight = !(j - 1 >= n_ - 2);
  const bool leftOnly = useLeft && !useRight;
  const bool rightOnly = useRight && !useLeft;
  bool nonPositiveMet = false;
  if (logMode) {
    if (useLeft && values_[j - 1] <= 0) {
      if (leftOnly) return 0;
      useLeft = false;
      nonPositiveMet = true;
    }
    if (useRight && values_[j + 2] <= 0) {
      if (rightOnly) return 0;
      useRight = false;
      nonPositiveMet = true;
    }
    if (!useLeft && !useRight) return LinearValueAt(x, j, logMode, nonNegative);
  }
  auto y = [&](int i) {
    if (!logMode) return values_[i];
    if (values_[i] <= 1e-43) nonPositiveMet = true;
    return LogOrFloor(values_[i]);
  };
  double result;
  double left = 0;
  double right = 0;
  if (useLeft) left = InterpolateThreePoints(x_[j - 1], y(j - 1), x_[j], y(j), x_[j + 1], y(j + 1), x);
  if (useRight) right = InterpolateThreePoints(x_[j], y(j), x_[j + 1], y(j + 1), x_[j + 2], y(j + 2), x);
  if (useLeft && useRight) {
    const double dLeft = std::fabs(x_[j] - x);
    const double dRight = std::fabs(x_[j + 1] - x);
    result = (right * dLeft + left * dRight) / std::max(dLeft + dRight, 1e-10);
  } else {
    result = useLeft ? left : right;
  }
  if (logMode) result = result >= -98 || !nonPositiveMet ? std::exp(result) : 0;
  if (nonNegative && result <= 0) result = 0;
  return result;
}

double distribution2::ValueAtXClamped(double x, int order, bool logMode, bool nonNegative) const {
  const AbscissaShape& shape = Shape();
  const bool below = x < shape.low;
  if (!below && x <= shape.high) return ValueAtX(x, order, logMode, nonNegative);
  return EndLineValue(x, below);
}

double distribution2::EndLineValue(double x, bool below) const {
  // Straight line through the end point and the middle point; no clamping outside.
  const int end = below ? IndexOfXLow() : IndexOfXHigh();
  const int middle = n_ / 2;
  return InterpolateLinear(x_[end], values_[end], x_[middle], values_[middle], x);
}

void distribution2::PrepareSpline() const {
  // The spline needs rising abscissae: the points are sorted first (the pairs stay together,
  // so the tabulated function is the same).
  const_cast<distribution2*>(this)->SortByX();
  spline_.assign(n_ + 1, 0.0);
  if (n_ >= 2) {
    ScratchValues<> h(n_);
    for (int i = 0; i < n_; ++i) {
      h[i] = std::fabs(x_[i + 1] - x_[i]);
      if (h[i] == 0) h[i] = 1e-50;
    }
    // h[i-1] y2[i-1] + 2 (h[i-1] + h[i]) y2[i] + h[i] y2[i+1] = 6 (s[i] - s[i-1]).
    ScratchValues<> upper(n_ + 1);
    upper[0] = 0.0;
    for (int i = 1; i < n_; ++i) {
      const double slopeRight = (values_[i + 1] - values_[i]) / h[i];
      const double slopeLeft = (values_[i] - values_[i - 1]) / h[i - 1];
      const double diagonal = 2 * (h[i - 1] + h[i]) - h[i - 1] * upper[i - 1];
      upper[i] = h[i] / diagonal;
      spline_[i] = (6 * (slopeRight - slopeLeft) - h[i - 1] * spline_[i - 1]) / diagonal;
    }
    for (int i = n_ - 2; i >= 1; --i) spline_[i] -= upper[i] * spline_[i + 1];
  }
  splineReady_ = true;
}

double distribution2::SplineValue(double x, int derivative, bool flatSegments) const {
  if (!splineReady_) PrepareSpline();
  const AbscissaShape& shape = Shape();
  const int direction = shape.direction;
  if (direction == 0) return 0;
  // Just outside the points (within 1e-8 relative) the end point serves.
  const double low = shape.low;
  const double high = shape.high;
  if (x < low) {
    if ((low - x) * 1e8 > std::max(std::fabs(x), 1.0)) return 0;
    x = low;
  } else if (x > high) {
    if ((x - high) * 1e8 > std::max(std::fabs(x), 1.0)) return 0;
    x = high;
  }
  if (n_ < 1) return derivative == 0 ? values_[0] : 0;
  int k;
  if (shape.strict) {
    k = IntervalHolding(x);
  } else if (direction > 0) {
    // The largest k in 1 ... n - 1 with x[k] <= x, else 0.
    k = static_cast<int>(std::upper_bound(x_.begin() + 1, x_.begin() + n_, x) - x_.begin()) - 1;
  } else {
    // One less than the smallest i in 1 ... n with x[i] <= x.
    const auto first = std::partition_point(x_.begin() + 1, x_.end(), [x](double v) { return v > x; });
    k = static_cast<int>(first - x_.begin()) - 1;
  }
  k = std::clamp(k, 0, n_ - 1);
  if (flatSegments && derivative == 0 && values_[k] == values_[k + 1]) return values_[k];
  const double h = std::fabs(x_[k + 1] - x_[k]);
  if (h == 0) return derivative == 0 ? values_[k] : 0;
  const double t = std::fabs((x - x_[k]) / h);
  const double q = h * h / 6;
  const double delta = spline_[k + 1] - spline_[k];
  const double d = (values_[k + 1] - values_[k]) / q - 2 * spline_[k] - spline_[k + 1];
  switch (derivative) {
    case 0:
      return values_[k] + q * (t * d + 3 * t * t * spline_[k] + t * t * t * delta);
    case 1:
      return q / h * (d + 6 * t * spline_[k] + 3 * t * t * delta);
    case 2:
      return spline_[k] + t * delta;
    case 3:
      return delta / h;
    default:
      return 0;
  }
}
