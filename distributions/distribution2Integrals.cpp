// Integrals, moments, peak widths and smoothing of distribution2 over its explicit abscissae.

#include <algorithm>
#include <cmath>
#include <optional>

#include "distributions/ScratchValues.h"
#include "distributions/distribution2.h"
#include "numerics/Interpolation.h"

namespace {

// sigma = FWHM / 2.3548 = FWHM / (2 sqrt(2 ln 2))
constexpr double kSigmaPerFwhm = 0.42466451503312386;

}  // namespace

// The step is divided by intervals, which must therefore be at least 1. Values are read with the
// non-negative option on.
double distribution2::ResampledIntegral(double a, double b, int intervals, int order,
                                        bool logMode) const {
  ScratchValues<> values(static_cast<std::size_t>(intervals) + 1);
  const double step = (b - a) / intervals;
  for (int i = 0; i <= intervals; ++i) values[i] = ValueAtX(a + i * step, order, logMode, true);
  return SimpsonRule(values.data(), intervals, step);
}

double distribution2::IntervalIntegral(int i, double& meanOut) const {
  // An invalid index leaves meanOut untouched, whereas an interval narrower than 1e-10 sets it to
  // 0.
  if (i < 0 || i >= n_) return 0;
  meanOut = 0;
  const double a = x_[i];
  const double b = x_[i + 1];
  if (std::fabs(a - b) < 1e-10) return 0;
  // Nine points over the interval: Simpson integral and the mean abscissa of the content.
  constexpr int kIntervals = 8;
  double values[kIntervals + 1];
  const double step = (b - a) / kIntervals;
  double sumXV = 0;
  double sumV = 0;
  // Points strictly inside interval i of strictly monotonic abscissae lie in no other interval:
  // their values need no search, and an end point hit exactly is that point (as the search
  // finds it, the value as stored). An end rounded past is looked up.
  const bool strict = Shape().strict;
  const double lower = std::min(a, b);
  const double upper = std::max(a, b);
  for (int k = 0; k <= kIntervals; ++k) {
    const double x = a + k * step;
    if (strict && x == a) values[k] = values_[i];
    else if (strict && x == b) values[k] = values_[i + 1];
    else if (strict && lower < x && x < upper) values[k] = LinearValueInInterval(x, i, true);
    else values[k] = ValueAtX(x, 2, false, true);
    sumXV += x * values[k];
    sumV += values[k];
  }
  // A plain mean over the nine samples, without Simpson weights: values rising from 0 to 8 over x
  // = 0 to 8 give 204 / 36 = 5.67. An interval without content is marked -777.
  meanOut = sumV > 1e-100 ? sumXV / sumV : -777;
  const double integral = SimpsonRule(values, kIntervals, step);
  // Anything not above 0, NaN included, becomes 0, so ComputeMoments never gets a negative weight.
  return integral > 0 ? integral : 0;
}

double distribution2::Integral() const {
  double sum = 0;
  double unused;
  for (int i = 0; i < n_; ++i) sum += IntervalIntegral(i, unused);
  return sum;
}

double distribution2::IntegralResampled(bool logMode) const {
  // With n_ = 0 the lower limit of 1 avoids a division by zero in the step.
  return ResampledIntegral(xmin_, xmax_, std::max(2 * n_, 1), 3, logMode);
}

double distribution2::IntegralAroundPoint(int i, bool logMode) const {
  if (!IsValidIndex(i)) return 0;
  // The limits are the midpoints to the neighbours: for x = 0, 1, 3 point 1 covers 0.5 to 2. An
  // end point has only its inner half interval.
  const double from = i == 0 ? x_[0] : (x_[i - 1] + x_[i]) / 2;
  const double to = i == n_ ? x_[n_] : (x_[i] + x_[i + 1]) / 2;
  return ResampledIntegral(from, to, 8, 3, logMode);
}

double distribution2::IntegralBetween(double x1, double x2, bool logMode) {
  if (x1 >= x2 || GetXLow() > x2 || GetXHigh() < x1) return 0;
  x1 = std::max(x1, GetXLow());
  x2 = std::min(x2, GetXHigh());
  // The part between x1 and x2 on n intervals (what ChangeRange would make of a copy).
  distribution2 part(x1, x2, n_, nullptr, nullptr);
  part.CopyResampled(*this, 4, logMode, true, false);
  ResetStatistics();
  return part.Integral();
}

void distribution2::NormalizeArea(double area, bool exact, bool logMode) {
  const double content = exact ? Integral() : IntegralResampled(logMode);
  // An area or content that is not positive is replaced by 1, so there is no division by zero;
  // area 10 with content 4 scales by 2.5.
  const double f = (area > 0 ? area : 1) / (content > 0 ? content : 1);
  for (double& v : values_) v *= f;
  splineReady_ = false;
}

double distribution2::AverageValue() const {
  const double extent = GetXHigh() - GetXLow();
  return extent >= 1e-10 ? Integral() / extent : values_[n_ / 2];
}

double distribution2::ComputeMoments() const {
  // Negative values count as 0; the values themselves stay as they are.
  const bool hasNegative = std::any_of(values_.begin(), values_.end(), [](double v) { return v < 0; });
  std::optional<distribution2> nonNegativeCopy;
  // Values are clipped at the points, before interpolation, and the copy is made only when there
  // is something to clip.
  if (hasNegative) {
    nonNegativeCopy.emplace(*this);
    for (double& v : nonNegativeCopy->values_) v = std::max(v, 0.0);
  }
  const distribution2& from = nonNegativeCopy ? *nonNegativeCopy : *this;
  ScratchValues<> weight(n_);
  ScratchValues<> centre(n_);
  double weightSum = 0;
  double weightedCentre = 0;
  for (int i = 0; i < n_; ++i) {
    weight[i] = from.IntervalIntegral(i, centre[i]);
    weightSum += weight[i];
    weightedCentre += weight[i] * centre[i];
  }
  // Written as a negation so that a NaN sum also ends here instead of reaching mean_.
  if (!(weightSum > 1e-200)) {
    ResetStatistics();
    return sigma_;
  }
  mean_ = weightedCentre / weightSum;
  double squares = 0;
  // Only the spread of the interval centres enters. Weights 1 and 3 at centres 0 and 4 give mean
  // 3, squares 12 and sigma sqrt(12 / 4) = 1.73; a single interval gives 0.
  for (int i = 0; i < n_; ++i) squares += weight[i] * (centre[i] - mean_) * (centre[i] - mean_);
  sigma_ = squares > 1e-200 ? std::sqrt(squares / weightSum) : 0;
  return sigma_;
}

double distribution2::GetMean() const {
  if (mean_ == -777) ComputeMoments();
  return mean_;
}

double distribution2::GetSigma() const {
  // 0 stands for not yet computed, so a width that is truly 0 is computed anew at each call.
  if (sigma_ == 0) ComputeMoments();
  return sigma_;
}

double distribution2::GetMaxValueCached() const {
  if (!(max_ > 0)) IndexOfMax();
  return max_;
}

// Value-weighted mean x of the highest point and up to k neighbours on each side: values 1, 4, 3
// at x = 1, 2, 3 with k = 1 give 18 / 8 = 2.25.
double distribution2::PeakPosition(int k) const {
  const int m = IndexOfMax();
  double sumXV = 0;
  double sumV = 0;
  for (int i = std::max(m - k, 0); i <= std::min(m + k, n_); ++i) {
    sumXV += values_[i] * x_[i];
    sumV += values_[i];
  }
  return sumXV / (sumV == 0 ? 1 : sumV);
}

void distribution2::HalfMaxEdges(double& left, int& m, double& right) {
  // Left and right need rising x, so measuring a width can reverse the stored points; this is why
  // the width methods are not const.
  MakeAscending();
  m = IndexOfMax();
  const double half = values_[m] / 2;
  // Each search walks outwards from the maximum and stops at the first point below half, so a
  // separate peak further out is ignored.
  int low = m - 1;
  while (low >= 0 && values_[low] >= half) --low;
  int high = m + 1;
  while (high <= n_ && values_[high] >= half) ++high;
  // x read as a function of the value between the two bracketing points.
  left = low >= 0 ? InterpolateLinear(values_[low], x_[low], values_[low + 1], x_[low + 1], half) : xmin_;
  // With 10 at x = 2 and 2 at x = 3, half is 5 and the edge 2.625. If the values never drop below
  // half, the end of the range is the edge.
  right = high <= n_ ? InterpolateLinear(values_[high], x_[high], values_[high - 1], x_[high - 1], half)
                     : xmax_;
}

double distribution2::GaussSigma(double edges[3]) {
  double left;
  int m;
  double right;
  HalfMaxEdges(left, m, right);
  if (edges) {
    edges[0] = left;
    edges[1] = x_[m];
    edges[2] = right;
  }
  return std::fabs(right - left) * kSigmaPerFwhm;
}

// The rounded factor makes this slightly smaller than right - left, by about 1 part in 100000.
double distribution2::GaussFWHM(double edges[3]) { return GaussSigma(edges) * 2.3548; }

double distribution2::GaussSigmaLow() {
  double left;
  int m;
  double right;
  HalfMaxEdges(left, m, right);
  // The half width on this side is doubled to a full width before conversion: an edge at 1 and a
  // peak at 3 give 4 * 0.4247 = 1.70.
  return 2 * kSigmaPerFwhm * std::fabs(PeakPosition(1) - left);
}

double distribution2::GaussSigmaHigh() {
  double left;
  int m;
  double right;
  HalfMaxEdges(left, m, right);
  return 2 * kSigmaPerFwhm * std::fabs(right - PeakPosition(1));
}

void distribution2::Smooth(int first, int last, double sigmaInSteps) {
  // Sorting comes first: it sets step_, and the early breaks below rely on ordered x. first and
  // last therefore refer to sorted positions.
  SortByX();
  const double s = sigmaInSteps * step_;
  if (!(s > 0)) return;
  first = std::max(first, 0);
  last = std::min(last, n_);
  if (last <= first) {
    first = 0;
    last = n_;
  }
  // Gaussian weights out to three widths on either side.
  const std::vector<double> old(values_);
  auto weightOf = [&](int i, int j) {
    const double d = x_[i] - x_[j];
    // -1 marks a point out of reach; real weights are at least exp(-4.5), about 0.011.
    return std::fabs(d) > 3 * s ? -1.0 : std::exp(-d * d / (2 * s * s));
  };
  for (int i = first; i <= last; ++i) {
    double sum = old[i];
    double weightSum = 1;
    for (int j = i + 1; j <= last; ++j) {
      const double w = weightOf(i, j);
      if (w < 0) break;
      sum += old[j] * w;
      weightSum += w;
    }
    for (int j = i - 1; j >= 0; --j) {
      const double w = weightOf(i, j);
      if (w < 0) break;
      sum += old[j] * w;
      weightSum += w;
    }
    // Dividing by the weights actually used keeps a constant curve constant, also near the ends.
    // Values 0, 1, 0 spaced by s give 1 / 2.213 = 0.45 in the middle.
    values_[i] = sum / weightSum;
  }
  ResetStatistics();
}
