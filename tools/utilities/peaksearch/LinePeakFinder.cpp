#include "tools/utilities/peaksearch/LinePeakFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

BiSettings& CurrentBiSettings() {
  static BiSettings settings;
  return settings;
}

void BiWork::AllocateLines(int length) {
  smoothed.assign(length + 1, 0.0f);
  coordinates.assign(length + 1, 0.0f);
  slopes.assign(length + 1, 0.0);
}

void LinePeakFinder::LineStatistics(int a, int b, bool subtract) {
  double minimum = 1e50, maximum = -1e50;
  int maxIndex = a;
  for (int i = a; i <= b; ++i) {
    const double v = w_.smoothed[i];
    if (v < minimum) minimum = v;
    if (v > maximum) {
      maximum = v;
      maxIndex = i;
    }
  }
  if (subtract && s_.SubstractBackground == 1 && w_.phase == 0) {
    maximum -= minimum;
    for (int i = a; i <= b; ++i) w_.smoothed[i] = static_cast<float>(w_.smoothed[i] - minimum);
  }
  double area = 0, moment = 0;
  for (int i = a; i <= b; ++i) {
    area += w_.smoothed[i];
    moment += static_cast<double>(w_.smoothed[i]) * w_.coordinates[i];
  }
  if (area <= 0.09) area = 0.01;
  w_.statMinimum = minimum;
  w_.statMaximum = maximum;
  w_.statMaxIndex = static_cast<std::int16_t>(maxIndex);
  w_.statMaxCoordinate = w_.coordinates[maxIndex];
  w_.statArea = area;
  w_.statCentroid = moment / area;
}

double LinePeakFinder::LineSigma(int a, int b, bool subtract) {
  LineStatistics(a, b, subtract);
  double s = 0;
  for (int i = a; i <= b; ++i) {
    const double d = w_.coordinates[i] - w_.statCentroid;
    s += d * d * w_.smoothed[i];
  }
  // A core of one point (or of values that cancel) has no width of its own.
  return s > 0 ? std::sqrt(s / w_.statArea) : s_.xsigma;
}

void LinePeakFinder::SmoothLine() {
  const int n = w_.n;
  const double step = w_.phase == 0 ? xWidth_ : yWidth_;
  // A kernel wider than the line adds nothing: no two points lie farther apart than n - 1.
  const int half = std::clamp(s_.stepave, 0, std::max(0, n - 1));
  // Kernel weights from the line's own spacing; beyond a short line, or without a spacing,
  // from the equal spacing of one channel.
  std::vector<double> weight(half + 1);
  for (int k = 0; k <= half; ++k) {
    if (k < n && step != 0) {
      const double d = w_.coordinates[0] - w_.coordinates[k];
      weight[k] = std::exp(-d * d / (2 * step * step * s_.sigave * s_.sigave));
    } else {
      weight[k] = std::exp(-static_cast<double>(k) * k / (2 * s_.sigave * s_.sigave));
    }
  }
  std::fill(w_.smoothed.begin(), w_.smoothed.begin() + n, 0.0f);
  for (int i = 0; i < n; ++i) {
    // A point of no counts adds nothing: a sparse line is smoothed in the time of its counts.
    if (w_.raw[i] == 0) continue;
    const int lo = std::max(0, i - half), hi = std::min(n - 1, i + half);
    double sum = 0;
    for (int j = lo; j <= hi; ++j) sum += weight[std::abs(i - j)];
    if (sum == 0) sum = 1;
    for (int j = lo; j <= hi; ++j)
      w_.smoothed[j] = static_cast<float>(w_.smoothed[j] + w_.raw[i] * weight[std::abs(i - j)] / sum);
  }
}

LineOrder LinePeakFinder::CoordinateOrder() const {
  const int n = w_.n;
  bool rising = true, falling = true;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(w_.coordinates[i])) return LineOrder::kMixed;
    if (i > 0) {
      rising = rising && w_.coordinates[i - 1] <= w_.coordinates[i];
      falling = falling && w_.coordinates[i - 1] >= w_.coordinates[i];
    }
  }
  return rising ? LineOrder::kRising : falling ? LineOrder::kFalling : LineOrder::kMixed;
}

void LinePeakFinder::ComputeSlopes() {
  const int n = w_.n;
  const double d = s_.coefsi * (w_.phase == 0 ? s_.xsigma : s_.ysigma);
  const auto& c = w_.coordinates;
  order_ = CoordinateOrder();
  CountNonZeroValues();
  sums_.clear();  // summed when a long interval first needs them
  directBudget_ = kDirectSumsPerPoint * static_cast<long long>(n);
  // The bounds of point i: the left one goes down from i while it is above 0 and its
  // coordinate exceeds c(i) - d, the right one up while it is below n - 1 and its coordinate
  // is below c(i) + d. On a rising line both only move up from one point to the next (found
  // here in one pass); on a falling line they reach the line ends at once (or stay at i when
  // d is not positive); on a mixed line they are walked.
  int reached = 0, right = 0;  // rising: points 0..reached-1 lie at or below c(i) - d
  int lastLeft = -1, lastRight = -1;  // the interval of the last mark
  double lastMark = 0;
  for (int i = 0; i < n; ++i) {
    int left = i;
    if (order_ == LineOrder::kRising) {
      while (reached <= i && c[reached] <= c[i] - d) ++reached;
      left = std::max(reached - 1, 0);
      right = std::max(right, i);
      while (right < n - 1 && c[right] < c[i] + d) ++right;
    } else if (order_ == LineOrder::kFalling) {
      left = d > 0 ? 0 : i;
      right = d > 0 ? n - 1 : i;
    } else {
      right = i;
      while (left > 0 && c[left] > c[i] - d) --left;
      while (right < n - 1 && c[right] < c[i] + d) ++right;
    }
    if (left == right) continue;
    // Neighbours often share their interval (all of them when it is the whole line).
    if (left != lastLeft || right != lastRight) lastMark = SlopeMark(left, right);
    lastLeft = left;
    lastRight = right;
    w_.slopes[i] = lastMark;
  }
}

void LinePeakFinder::CountNonZeroValues() {
  const int n = w_.n;
  nonZero_.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 0; i < n; ++i) nonZero_[i + 1] = nonZero_[i] + (w_.smoothed[i] != 0);
}

double LinePeakFinder::SlopeMark(int a, int b) {
  // Nothing but zeros: the sum as defined is +0 (and u, 0, counts as 1).
  if (nonZero_[b + 1] == nonZero_[a]) return 0.0;
  const int m = b - a + 1;
  if (order_ == LineOrder::kMixed || m <= kDirectSlopePoints) return SlopeOfInterval(a, b);
  // A few long intervals (the whole line, say) are summed directly too: the running sums pay
  // only for many.
  if (sums_.empty() && m <= directBudget_) {
    directBudget_ -= m;
    return SlopeOfInterval(a, b);
  }
  if (sums_.empty()) SumLine();
  return SlopeFromSums(a, b);
}

void LinePeakFinder::SumLine() {
  const int n = w_.n;
  sums_.assign(static_cast<std::size_t>(n) + 1, LineSums{});
  largestCoordinate_ = 0;
  for (int i = 0; i < n; ++i) {
    const long double c = w_.coordinates[i], v = w_.smoothed[i], size = std::abs(v);
    const LineSums& before = sums_[i];
    sums_[i + 1] = {before.c + c, before.v + v, before.cv + c * v, before.size + size,
                    before.cSize + c * size};
    largestCoordinate_ = std::max(largestCoordinate_, std::abs(c));
  }
}

// Only the sign of a mark steers the walks. The sums give the sign of t whenever t stands
// clear of the rounding of both ways to sum it: of the running sums (their size is the
// line's) and of the direct sum over the interval (a few parts in 1e12 of its own size);
// closer to 0, at crests, valleys and flat tops, the interval is summed directly as defined,
// within a budget of points per line (wide flat tops would otherwise be summed again and
// again); beyond it the sums' sign stands. The marks' values differ from the directly summed
// ones in their last digits only.
double LinePeakFinder::SlopeFromSums(int a, int b) {
  const LineSums &first = sums_[a], &end = sums_[b + 1];
  const long double size = end.size - first.size;
  const long double m = b - a + 1;
  const long double mean = (end.c - first.c) / m;
  const long double t = (end.cv - first.cv) - mean * (end.v - first.v);
  const long double reach = std::max(std::abs(static_cast<long double>(w_.coordinates[a])),
                                     std::abs(static_cast<long double>(w_.coordinates[b]))) +
                            std::abs(mean);
  const long double lineReach = largestCoordinate_ + std::abs(mean);
  if (std::abs(t) <= 1e-8L * reach * size + 1e-12L * lineReach * sums_[w_.n].size && m <= directBudget_) {
    directBudget_ -= b - a + 1;
    return SlopeOfInterval(a, b);
  }
  // |c - mean| changes its form where the coordinates pass the mean: below it, c - mean < 0
  // on a rising line, > 0 on a falling one.
  const long double sense = order_ == LineOrder::kRising ? 1 : -1;
  const auto begin = w_.coordinates.begin();
  const int k = static_cast<int>(std::partition_point(begin + a, begin + b + 1,
                                                      [&](float c) { return (c - mean) * sense < 0; }) -
                                 begin);
  const LineSums& split = sums_[k];
  const long double above = (end.cSize - split.cSize) - mean * (end.size - split.size);
  const long double below = (split.cSize - first.cSize) - mean * (split.size - first.size);
  long double u = std::abs(above - below);
  if (u == 0) u = 1;
  return static_cast<double>(t / u);
}

double LinePeakFinder::SlopeOfInterval(int a, int b) const {
  const int m = b - a + 1;
  double mean = 0;
  for (int i = a; i <= b; ++i) mean += w_.coordinates[i];
  mean /= m;
  double t = 0, u = 0;
  for (int i = a; i <= b; ++i) {
    const double term = (w_.coordinates[i] - mean) * w_.smoothed[i];
    t += term;
    u += std::abs(term);
  }
  if (u == 0) u = 1;
  return t / u;
}

bool LinePeakFinder::ChangeBetween(int k) const {
  return w_.slopes[k - 1] == 0 || w_.slopes[k - 1] * w_.slopes[k] < 0;
}

int LinePeakFinder::WalkLeft(int i, int mode) const {
  const double coreLevel = (w_.statMaximum - w_.statMinimum) * s_.piklev;
  for (; i >= 1; --i) {
    const bool change = ChangeBetween(i);
    if (mode == 1 && change && w_.slopes[i - 1] > w_.slopes[i]) break;
    if ((mode == 2 || mode == 4) && change) break;
    if (mode == 3 && (change || w_.smoothed[i - 1] - w_.statMinimum < coreLevel)) break;
  }
  return std::max(i, 0);
}

int LinePeakFinder::WalkRight(int i, int mode) const {
  const int last = w_.n - 1;
  const double coreLevel = (w_.statMaximum - w_.statMinimum) * s_.piklev;
  for (; i < last; ++i) {
    const bool change = ChangeBetween(i + 1);
    if (mode == 1 && change && w_.slopes[i + 1] < w_.slopes[i]) break;
    if ((mode == 2 || mode == 4) && change) break;
    if (mode == 3 && (change || w_.smoothed[i + 1] - w_.statMinimum < coreLevel)) break;
  }
  return std::min(i, std::max(last, 0));
}

void LinePeakFinder::AddLinePeak(int p, int& left, int& right) {
  const int n = w_.n;
  if (p <= 0 || p >= n - 1) return;
  // The crest pair: the last point of the rising side and the first of the falling side. A
  // crest point whose mark is exactly 0 (a symmetric peak on integer counts) ends the rising
  // side: taken as a pair of its own (p, p), its right edge would stop at the crest and cut
  // the peak in half.
  int lo = p, hi = p;
  if (w_.slopes[p] >= 0) {
    lo = WalkRight(p, 2);
    hi = std::min(n - 1, lo + 1);
  } else {
    hi = WalkLeft(p, 2);
    lo = std::max(0, hi - 1);
  }
  const int leftEdge = WalkLeft(lo, 4), rightEdge = WalkRight(hi, 4);
  LineStatistics(leftEdge, rightEdge, false);
  const int core0 = WalkLeft(lo, 3), core1 = WalkRight(hi, 3);
  LinePeak peak;
  peak.sigma = LineSigma(core0, core1, true);
  peak.line = w_.currentRow;
  peak.maximum = w_.statMaximum;
  peak.centroid = w_.statCentroid;
  peak.minimum = w_.statMinimum;
  peak.area = w_.statArea;
  peak.maxCoordinate = w_.statMaxCoordinate;
  peak.leftEdge = static_cast<std::int16_t>(leftEdge);
  peak.rightEdge = static_cast<std::int16_t>(rightEdge);
  left = std::min(left, leftEdge);
  right = std::max(right, rightEdge);
  if (peak.area < 0.1) return;
  // The row pass leaves room in the list for the profiles of the joined peaks.
  if (w_.phase == 0 && w_.LastLinePeak() + 1 > kRowPassPeakLimit - 1) return;
  if (static_cast<int>(w_.linePeaks.size()) >= kLinePeakCapacity) {
    w_.linePeaksFull = true;
    return;
  }
  w_.linePeaks.push_back(peak);
}

void LinePeakFinder::FindLinePeaks() {
  const int n = w_.n;
  if (n < 1) return;
  LineStatistics(0, n - 1, false);
  if (w_.statArea < 0.1) return;
  int left = w_.statMaxIndex, right = w_.statMaxIndex;
  AddLinePeak(left, left, right);
  while (left > 0 && !w_.linePeaksFull) {
    left = WalkLeft(left - 1, 1);
    AddLinePeak(left, left, right);
  }
  while (right < n - 1 && !w_.linePeaksFull) {
    right = WalkRight(right + 1, 1);
    AddLinePeak(right, left, right);
  }
}
