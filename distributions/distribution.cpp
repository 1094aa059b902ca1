// Construction, copying, range operations and point accessors of distribution.

#include "distributions/distribution.h"

#include <algorithm>
#include <cmath>

#include "distributions/DistributionDefaults.h"

namespace {

std::optional<std::string> CopyText(const char* text) {
  if (!text) return std::nullopt;
  return std::string(text);
}

}  // namespace

distribution::distribution(double xmin, double xmax, int n, const char* unit, const char* dim)
    : xmin_(xmin),
      xmax_(xmax),
      n_(std::min(n < 0 ? GetDistributionDefaults().pointCount : n, kLargestIntervalCount)),
      unit_(CopyText(unit)),
      dim_(CopyText(dim)) {
  if (n_ < 0) n_ = 0;
  UpdateStep();
  if (step_ == 0) {
    // A zero-width range becomes a grid of step 1e-5 around the given position.
    step_ = 1e-5;
    xmin_ = xmin - n_ * 0.5 * 1e-5;
    xmax_ = xmin + n_ * 0.5 * 1e-5;
  }
  values_.assign(n_ + 1, 0.0);
  ResetStatistics();
}

distribution::distribution(const distribution& other)
    : xmin_(other.xmin_),
      xmax_(other.xmax_),
      step_(other.step_),
      n_(other.n_),
      mean_(other.mean_),
      sigma_(other.sigma_),
      max_(other.max_),
      min_(other.min_),
      values_(other.values_),
      unit_(other.unit_),
      dim_(other.dim_) {}

distribution& distribution::operator=(const distribution& other) {
  Assign(other);
  return *this;
}

distribution::~distribution() = default;

void distribution::Resize(int n) {
  n_ = std::clamp(n, 0, kLargestIntervalCount);
  values_.assign(n_ + 1, 0.0);
  spline_.clear();
  spline_.shrink_to_fit();
  splineReady_ = false;
  PointCountChanged();
}

void distribution::Assign(const distribution& other) {
  if (this == &other) return;
  xmin_ = other.xmin_;
  xmax_ = other.xmax_;
  step_ = other.step_;
  if (other.n_ != n_) Resize(other.n_);
  unit_ = other.unit_;
  dim_ = other.dim_;
  values_ = other.values_;
  mean_ = other.mean_;
  sigma_ = other.sigma_;
  max_ = other.max_;
  min_ = other.min_;
  splineReady_ = false;
}

void distribution::Clear() {
  std::fill(values_.begin(), values_.end(), 0.0);
  mean_ = xmin_;
  sigma_ = max_ = min_ = 0;
  splineReady_ = false;
}

const char* distribution::GetUnit() const { return unit_ ? unit_->c_str() : "unit"; }
const char* distribution::GetDim() const { return dim_ ? dim_->c_str() : "dim"; }
void distribution::SetFirstText(const char* unit) { unit_ = CopyText(unit); }
void distribution::SetLabel(const char* dim) { dim_ = CopyText(dim); }

// --- Ordered view of the range ---

double distribution::GetXLow() const { return std::min(xmin_, xmax_); }
double distribution::GetXHigh() const { return std::max(xmin_, xmax_); }
int distribution::Direction() const { return xmax_ > xmin_ ? 1 : (xmax_ < xmin_ ? -1 : 0); }
int distribution::IndexOfXLow() const { return xmax_ <= xmin_ ? n_ : 0; }
int distribution::IndexOfXHigh() const { return xmin_ <= xmax_ ? n_ : 0; }

// --- Range operations ---

void distribution::SetRange(double a, double b) {
  xmin_ = a;
  xmax_ = b;
  UpdateStep();
  mean_ = xmin_ + n_ * step_ / 2;
  sigma_ = max_ = min_ = 0;
  splineReady_ = false;
}

void distribution::Shift(double dx) {
  if (dx == 0) return;
  xmin_ += dx;
  xmax_ += dx;
  UpdateStep();
  splineReady_ = false;
  if (mean_ != -777) mean_ += dx;
}

void distribution::ScaleRange(double factor, bool reorder) {
  if (factor == 1) return;
  if (factor == 0) xmin_ = xmax_ = 0;
  if (std::fabs(factor * step_) < 1e-7 && std::fabs(factor) < 1e-5) {
    // The scaled range would be degenerate: a flat distribution 2e-5 wide at the mean.
    const double centre = factor == 0 ? 0 : GetMean();
    xmin_ = centre - 1e-5;
    xmax_ = centre + 1e-5;
    UpdateStep();
    std::fill(values_.begin(), values_.end(), 1.0);
    mean_ = centre;
    sigma_ = 1e-5;
    splineReady_ = false;
    return;
  }
  xmin_ *= factor;
  xmax_ *= factor;
  UpdateStep();
  splineReady_ = false;
  if (reorder) {
    MakeAscending();
  } else {
    if (mean_ != -777) mean_ *= factor;
    sigma_ *= std::fabs(factor);
  }
}

void distribution::MakeAscending() {
  if (!(xmax_ < xmin_)) return;
  std::reverse(values_.begin(), values_.end());
  std::swap(xmin_, xmax_);
  UpdateStep();
  ResetStatistics();
}

int distribution::NearestIndex(double x) const {
  // Index interpolated linearly between (x_0, 0) and (x_n, n).
  const double t = xmax_ == xmin_ ? 0 : n_ * (x - xmin_) / (xmax_ - xmin_);
  if (t > n_) return n_;
  if (t < 0 || std::isnan(t)) return 0;
  return static_cast<int>(t + 0.5);
}

int distribution::FindBracket(double x, int& lo, int& hi) const {
  lo = hi = 0;
  const int direction = Direction();
  if (direction == 0) return -2;
  if (x < GetXLow() || x > GetXHigh()) return -1;
  for (int i = 0; i <= n_; ++i) {
    const double xi = GetBinX(i);
    if (xi == x) {
      lo = std::max(i - 1, 0);
      hi = std::min(i + 1, n_);
      return 0;
    }
    if ((direction > 0 && xi > x) || (direction < 0 && xi < x)) {
      lo = std::max(i - 1, 0);
      hi = i;
      return 1;
    }
  }
  return -3;
}

void distribution::GridCell(double x, int& k, double& t) const {
  const double position = step_ != 0 ? (x - xmin_) / step_ : 0;
  const int last = std::max(n_ - 1, 0);
  if (!(position >= 0)) {
    k = 0;  // also NaN
  } else if (position >= last) {
    k = last;
  } else {
    k = static_cast<int>(position);
  }
  t = step_ != 0 ? (x - GetBinX(k)) / step_ : 0;
}

// --- Point accessors ---


void distribution::SetValue(int i, double v) {
  if (!IsValidIndex(i)) return;
  values_[i] = v < 0 ? 0 : v;
  ResetStatistics();
}

void distribution::AddToBin(int i, double v) {
  if (!IsValidIndex(i)) return;
  values_[i] += v;
  ResetStatistics();
}

void distribution::AddToBinNonNegative(int i, double v) {
  if (!IsValidIndex(i)) return;
  values_[i] += v;
  if (values_[i] < 0) values_[i] = 0;
  ResetStatistics();
}

void distribution::ScaleBin(int i, double f) {
  if (!IsValidIndex(i)) return;
  values_[i] *= f;
  ResetStatistics();
}

void distribution::ScaleBinNonNegative(int i, double f) {
  if (!IsValidIndex(i)) return;
  values_[i] *= f;
  if (values_[i] < 0) values_[i] = 0;
  ResetStatistics();
}

void distribution::SetValues(const double* values) {
  std::copy(values, values + n_ + 1, values_.begin());
  ResetStatistics();
}

void distribution::FillWithX() {
  for (int i = 0; i <= n_; ++i) values_[i] = GetBinX(i);
  ResetStatistics();
}

void distribution::Scale(double f) {
  for (double& v : values_) v *= f;
  splineReady_ = false;
}

void distribution::AddConstant(double c) {
  if (c == 0) return;
  for (double& v : values_) v += c;
  ResetStatistics();
}
