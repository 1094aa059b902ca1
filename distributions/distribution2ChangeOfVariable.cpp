// Change of variable of a distribution2: a spectrum known in x re-expressed in y = f(x),
// given as the value of y at every point, with the Jacobian |dx/dy| so that the content is
// conserved; a mapping that turns back has the content of each interval spread over the
// new values it covers.

#include <algorithm>
#include <cmath>

#include "distributions/distribution2.h"

double distribution2::TransformVariable(double* newX, int mode, const double* grid, bool quadratic) {
  if (Integral() == 0) return 0;
  const int direction = RemapNonMonotonic(newX, mode);
  if (direction == 0) return 1;
  const int count = n_ + 1;
  if (direction < 0) {
    // Worked with the new variable ascending; the order is given back at the end.
    std::reverse(newX, newX + count);
    ReversePoints();
    splineReady_ = false;
  }
  // The distribution as it stands (read through its spline) and the inverse function x(y).
  const distribution2 source(*this);
  distribution2 inverse(*this);
  for (int i = 0; i < count; ++i) {
    inverse.x_[i] = newX[i];
    inverse.values_[i] = x_[i];
  }
  inverse.AbscissaeChanged();
  inverse.UpdateRangeFromX();
  inverse.ResetStatistics();

  double lo = inverse.GetXLow();
  double hi = inverse.GetXHigh();
  if (mode == 0 && lo < 0) lo = 0;
  const bool onGrid = mode == 2 && grid;
  if (onGrid) {
    lo = grid[0];
    hi = grid[n_];
  }
  distribution2 result(lo, hi, n_);
  result.unit_ = unit_;
  result.dim_ = dim_;
  if (onGrid) result.SetAllX(grid);

  // Old abscissa, value and Jacobian at the new abscissa y.
  auto oldPoint = [&](double y, bool flatSegments, double& xOld, double& value) {
    if (quadratic) {
      xOld = inverse.ValueAtX(y, 2, false, false);
      value = source.ValueAtX(xOld, 2, true, false);
    } else {
      xOld = inverse.SplineValue(y, 0, false);
      value = source.SplineValue(xOld, 0, flatSegments);
    }
    return inverse.SplineValue(y, 1, false);
  };
  for (int i = 0; i < count; ++i) {
    double xOld;
    double value;
    const double dxdy = oldPoint(result.x_[i], true, xOld, value);
    result.SetValue(i, std::fabs(value) * std::fabs(dxdy));
  }

  if (grid && result.Integral() == 0) {
    // The whole content fell between two grid points: a peak shared between them.
    const int m = IndexOfMax();
    const double peak = values_[m];
    const double y = newX[m];
    if (peak > 0 && y >= lo && y <= hi) {
      int j = 0;
      while (j <= n_ && grid[j] < y) ++j;
      if (j <= n_) {
        if (grid[j] == y || j == 0) {
          result.SetValue(j, peak);
        } else {
          const double width = std::fabs(grid[j] - grid[j - 1]);
          result.SetValue(j - 1, std::fabs(grid[j] - y) / width * peak);
          result.SetValue(j, std::fabs(grid[j - 1] - y) / width * peak);
        }
      }
    }
  }

  double fraction = 1;
  if (mode == 0 && inverse.GetXLow() < 0) {
    // Share of the content at non-negative values of the new variable.
    distribution2 whole(inverse.GetXLow(), inverse.GetXHigh(), n_);
    for (int i = 0; i < count; ++i) {
      double xOld;
      double value;
      const double dxdy = oldPoint(whole.x_[i], false, xOld, value);
      whole.SetValue(i, value * dxdy);
    }
    fraction = whole.distribution::FractionBetween(0, whole.GetXHigh(), false, false);
  }

  Assign(result);
  ResetStatistics();
  if (direction < 0) {
    std::reverse(newX, newX + count);
    ReversePoints();
  }
  UpdateRangeFromX();
  return fraction;
}

int distribution2::RemapNonMonotonic(const double* newX, int mode) {
  const int count = n_ + 1;
  const int direction = DirectionOfX(newX, count);
  if (direction != 0) return direction;
  // Rank of every point among the new values.
  std::vector<double> sorted(newX, newX + count);
  std::vector<int> rank(count);
  SortWithInverseIndex(count, sorted.data(), rank.data());
  std::vector<double> collected(count, 0.0);
  for (int i = 0; i < n_; ++i) {
    double unused;
    const double content = IntervalIntegral(i, unused);
    double distance = std::fabs(newX[i + 1] - newX[i]);
    if (distance == 0) distance = 1;
    for (int r = std::min(rank[i], rank[i + 1]); r <= std::max(rank[i], rank[i + 1]); ++r)
      collected[r] += content / distance;
  }
  x_ = sorted;
  values_ = collected;
  AbscissaeChanged();
  UpdateRangeFromX();
  double low = sorted.front();
  if (mode == 0 && low < 0) low = 0;
  ChangeRange(low, sorted.back(), 2, false, false, false);
  ResetStatistics();
  UpdateRangeFromX();
  return 0;
}
