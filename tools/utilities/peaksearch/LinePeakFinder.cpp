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
  const int half = std::max(0, s_.stepave);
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
    const int lo = std::max(0, i - half), hi = std::min(n - 1, i + half);
    double sum = 0;
    for (int j = lo; j <= hi; ++j) sum += weight[std::abs(i - j)];
    if (sum == 0) sum = 1;
    for (int j = lo; j <= hi; ++j)
      w_.smoothed[j] = static_cast<float>(w_.smoothed[j] + w_.raw[i] * weight[std::abs(i - j)] / sum);
  }
}

void LinePeakFinder::ComputeSlopes() {
  const int n = w_.n;
  const double d = s_.coefsi * (w_.phase == 0 ? s_.xsigma : s_.ysigma);
  for (int i = 0; i < n; ++i) {
    int left = i, right = i;
    while (left > 0 && w_.coordinates[left] > w_.coordinates[i] - d) --left;
    while (right < n - 1 && w_.coordinates[right] < w_.coordinates[i] + d) ++right;
    if (left != right) w_.slopes[i] = SlopeOfInterval(left, right);
  }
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
