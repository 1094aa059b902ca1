// Construction, abscissae, ordering and regularisation of distribution2.

#include "distributions/distribution2.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Keeps an explicit x for every point beside the base class's values, together with what is
// derived from it: the range and mean step, the cached shape and the statistics. A typical change
// writes x_, calls AbscissaeChanged so that the shape is found again on demand, then
// UpdateRangeFromX and ResetStatistics. SetX and ReversePoints leave the range to their caller.
// SortByX and Regularize collect the new points in separate arrays and put them in place at the
// end, because their loops still read the old ones.
distribution2::distribution2(double xmin, double xmax, int n, const char* unit, const char* dim)
    : distribution(xmin, xmax, n, unit, dim) {
  FillXFromGrid();
  UpdateRangeFromX();
}

// Takes only the base part of other, even when it is really a distribution2: x starts on the
// uniform grid, and explicit abscissae are kept only by the copy constructor below.
distribution2::distribution2(const distribution& other) : distribution(other) {
  splineReady_ = false;
  FillXFromGrid();
}

distribution2::distribution2(const distribution2& other)
    : distribution(other), x_(other.x_), shape_(other.shape_), shapeKnown_(other.shapeKnown_) {
  UpdateRangeFromX();
}

distribution2& distribution2::operator=(const distribution2& other) {
  Assign(other);
  return *this;
}

distribution2::~distribution2() = default;

void distribution2::FillXFromGrid() {
  x_.resize(n_ + 1);
  for (int i = 0; i <= n_; ++i) x_[i] = GetBinX(i);
  AbscissaeChanged();
}

void distribution2::PointCountChanged() { FillXFromGrid(); }

void distribution2::AssignFromDistribution(const distribution& other) {
  distribution::Assign(other);
  FillXFromGrid();
  splineReady_ = false;
}

void distribution2::Assign(const distribution2& other) {
  if (this == &other) return;
  distribution::Assign(other);
  x_ = other.x_;
  shape_ = other.shape_;
  shapeKnown_ = other.shapeKnown_;
  splineReady_ = false;
}

// --- Virtual operations ---

void distribution2::ScaleRange(double factor, bool reorder) {
  if (factor == 1) return;
  // Both limits must be met: with step 0.01 a factor of 1e-6 gives a step of 1e-8 and collapses,
  // while with step 1000 it gives 1e-3 and scales normally. A factor of 0 collapses at any finite
  // step.
  if (std::fabs(factor * step_) < 1e-6 && std::fabs(factor) < 1e-5) {
    // The scaled points would coincide: a single peak in the middle of a tiny range.
    SetRange(-1e-5, 1e-5);
    std::fill(values_.begin(), values_.end(), 0.0);
    values_[n_ / 2] = 1;
    ResetStatistics();
    return;
  }
  for (double& x : x_) x *= factor;
  AbscissaeChanged();
  UpdateRangeFromX();
  ResetStatistics();
  // A negative factor turns the order round: 1, 2, 3 times -1 is -1, -2, -3, put back here as -3,
  // -2, -1 with the values moved along.
  if (reorder) MakeAscending();
}

void distribution2::SetRange(double xmin, double xmax) {
  distribution::SetRange(xmin, xmax);
  FillXFromGrid();
  UpdateRangeFromX();
  ResetStatistics();
}

double distribution2::GetXLow() const { return Shape().low; }
double distribution2::GetXHigh() const { return Shape().high; }
int distribution2::Direction() const { return Shape().direction; }
int distribution2::IndexOfXLow() const { return Shape().lowIndex; }
int distribution2::IndexOfXHigh() const { return Shape().highIndex; }

// --- Abscissae ---

void distribution2::SetX(int i, double x) {
  if (!IsValidIndex(i)) return;
  ResetStatistics();
  x_[i] = x;
  // xmin_, xmax_ and step_ stay as they were, even when an end point moves, so UpdateRangeFromX
  // has to follow the last change.
  AbscissaeChanged();
}

void distribution2::SetPoint(int i, double x, double value) {
  if (!IsValidIndex(i)) return;
  SetX(i, x);
  SetBinValue(i, value);
}

void distribution2::SetAllX(const double* x) {
  std::copy(x, x + n_ + 1, x_.begin());
  AbscissaeChanged();
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::CopyX(const distribution2& other) {
  if (other.n_ == n_) std::copy(other.x_.begin(), other.x_.end(), x_.begin());
  else for (int i = 0; i <= n_; ++i) x_[i] = other.GetX(i);
  if (other.n_ == n_) {
    // The same abscissae have the same shape: found once for every copy.
    shape_ = other.Shape();
    shapeKnown_ = true;
  } else {
    AbscissaeChanged();
  }
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::SetXFromGrid(const distribution& other) {
  for (int i = 0; i <= n_; ++i) x_[i] = other.GetBinX(i);
  AbscissaeChanged();
  UpdateRangeFromX();
  ResetStatistics();
}

void distribution2::ResetXToGrid(double* buffer) {
  std::copy(x_.begin(), x_.end(), buffer);
  FillXFromGrid();
  ResetStatistics();
}

// Falling x gives xmin_ > xmax_ and a negative step_. For unsorted x these are the first and last
// points, not the extremes.
void distribution2::UpdateRangeFromX() {
  xmin_ = x_[0];
  xmax_ = x_[n_];
  UpdateStep();
}

void distribution2::SwapXY() {
  std::swap(x_, values_);
  AbscissaeChanged();
  UpdateRangeFromX();
  ResetStatistics();
}

int distribution2::DirectionOfX(const double* x, int count) {
  double sum = 0;
  double absoluteSum = 0;
  for (int i = 0; i + 1 < count; ++i) {
    sum += x[i + 1] - x[i];
    absoluteSum += std::fabs(x[i + 1] - x[i]);
  }
  // A single point or equal abscissae count as rising, which also avoids 0 / 0 below.
  if (absoluteSum == 0) return 1;
  // The ratio is 1 or -1 when all steps go the same way: 0, 1, 2 gives 2 / 2, while 0, 2, 1 gives
  // 1 / 3 and so direction 0.
  const double ratio = sum / absoluteSum;
  if (1 - ratio < 1e-7) return 1;
  if (ratio + 1 < 1e-7) return -1;
  return 0;
}

void distribution2::ReversePoints() {
  std::reverse(x_.begin(), x_.end());
  std::reverse(values_.begin(), values_.end());
  AbscissaeChanged();
}

// Compares the end points only and does not sort: 3, 5, 1 becomes 1, 5, 3. Unsorted points need
// SortByX.
void distribution2::MakeAscending() {
  if (x_[n_] < x_[0]) ReversePoints();
  UpdateRangeFromX();
  ResetStatistics();
}

int distribution2::SortByX(std::vector<int>* indexList) {
  const int direction = Direction();
  if (direction != 0) {
    if (direction > 0) UpdateRangeFromX();
    else MakeAscending();
    if (indexList) {
      indexList->resize(n_ + 1);
      std::iota(indexList->begin(), indexList->end(), 0);
    }
    return 0;
  }
  // Points with equal x keep their order.
  std::vector<int> order(n_ + 1);
  std::iota(order.begin(), order.end(), 0);
  // order maps new positions to old ones: x of 3, 1, 2 gives 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return x_[a] < x_[b]; });
  std::vector<double> x(n_ + 1);
  std::vector<double> values(n_ + 1);
  for (int i = 0; i <= n_; ++i) {
    x[i] = x_[order[i]];
    values[i] = values_[order[i]];
  }
  x_ = std::move(x);
  values_ = std::move(values);
  AbscissaeChanged();
  if (indexList) *indexList = order;
  UpdateRangeFromX();
  ResetStatistics();
  return 1;
}

void distribution2::Regularize() {
  SortByX();
  // Read before the points change, since UpdateRangeFromX sets a new step_ at the end.
  const double gap = 2 * step_;  // two mean steps
  std::vector<double> newX;
  std::vector<double> newValues;
  int runCount = 0;  // points merged into the last new point
  bool previousValid = false;
  double previousX = 0;
  for (int i = 0; i <= n_; ++i) {
    if (x_[i] == -777 || values_[i] == -777) {
      previousValid = false;  // a dropped point breaks the gap filling
      continue;
    }
    if (previousValid && x_[i] == previousX) {
      // A run of equal x becomes one point with the mean of their values.
      ++runCount;
      // Running mean, with no separate sum: values 2, 4, 9 give 2, then 3, then 5.
      newValues.back() += (values_[i] - newValues.back()) / runCount;
      continue;
    }
    // A gap of 0 would never advance x. For x = 0, 1, 2, 9 the mean step is 3 and the gap 6, so
    // one point is added at 8, its value interpolated from the old points, which are still in
    // place.
    if (previousValid && gap > 0) {
      // Far from 0 a gap below half a rounding step adds nothing to x: no point is added then.
      for (double x = previousX + gap; x < x_[i] && x > previousX; x += gap) {
        newX.push_back(x);
        newValues.push_back(ValueAtX(x, 2, false, false));
        // Once x is past previousX, the loop test no longer notices a step lost to rounding;
        // without this the loop would not end.
        if (x + gap == x) break;
      }
    }
    newX.push_back(x_[i]);
    newValues.push_back(values_[i]);
    runCount = 1;
    previousValid = true;
    previousX = x_[i];
  }
  if (newX.empty()) return;  // nothing valid: left as it was
  const int n = static_cast<int>(newX.size()) - 1;
  // Comes before the moves, which replace whatever resizing left in x_ and values_.
  if (n != n_) Resize(n);
  x_ = std::move(newX);
  values_ = std::move(newValues);
  AbscissaeChanged();
  UpdateRangeFromX();
  ResetStatistics();
}

// Looks at every point, so x need not be sorted, and negative values count as non-zero. If all
// values are 0 the first abscissa is returned; HighestNonZeroX then returns the last.
double distribution2::LowestNonZeroX(const double* values) const {
  const double* v = values ? values : values_.data();
  bool found = false;
  double lowest = x_[0];
  for (int i = 0; i <= n_; ++i) {
    if (v[i] != 0 && (!found || x_[i] < lowest)) {
      lowest = x_[i];
      found = true;
    }
  }
  return lowest;
}

double distribution2::HighestNonZeroX(const double* values) const {
  const double* v = values ? values : values_.data();
  bool found = false;
  double highest = x_[n_];
  for (int i = 0; i <= n_; ++i) {
    if (v[i] != 0 && (!found || x_[i] > highest)) {
      highest = x_[i];
      found = true;
    }
  }
  return highest;
}

int distribution2::IndexOfLowestValidX() const {
  int best = 0;
  for (int i = 1; i <= n_; ++i)
    if (x_[i] != -777 && x_[i] < x_[best]) best = i;
  return best;
}

int distribution2::IndexOfHighestValidX() const {
  int best = 0;
  for (int i = 1; i <= n_; ++i)
    if (x_[i] != -777 && x_[i] > x_[best]) best = i;
  return best;
}

// --- Sorting helpers ---

void SortWithIndex(int count, double* values, int* indices) {
  if (indices) std::iota(indices, indices + count, 0);
  for (int i = 0; i < count; ++i) {
    int smallest = i;
    for (int j = i + 1; j < count; ++j)
      if (values[j] < values[smallest]) smallest = j;
    // Equal values may change their order, unlike in SortByX: bringing the 1 of 2, 2, 1 to the
    // front puts the first 2 behind the second.
    if (smallest == i) continue;
    std::swap(values[i], values[smallest]);
    if (indices) std::swap(indices[i], indices[smallest]);
  }
}

// Values 30, 10, 20 leave indices 2, 0, 1: the point that was first is now at position 2.
// RemapNonMonotonic uses this as the rank of each point.
void SortWithInverseIndex(int count, double* values, int* indices) {
  SortWithIndex(count, values, indices);
  if (!indices) return;
  std::vector<int> position(count);
  for (int newPosition = 0; newPosition < count; ++newPosition) position[indices[newPosition]] = newPosition;
  std::copy(position.begin(), position.end(), indices);
}
