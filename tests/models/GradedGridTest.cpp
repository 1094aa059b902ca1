// The graded grid against the plain bisection it defines: the same grid to the last bit for
// every point count the runs use and for ranges from narrow to wide, low and high.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "models/GradedGrid.h"

namespace {

// The definition: t halved from [1e-5, top - low] until the last point is within 1e-4 of the
// top, 20 halvings at most, one trial grid at a time.
std::vector<double> PlainGradedGrid(int n, double low, double high) {
  std::vector<double> x(static_cast<std::size_t>(n));
  low = std::max(low, 0.001);
  if (high <= low) high = low + 1;
  const double top = 0.999999 * high;
  x[0] = low;
  if (n == 1) return x;
  const double q = (n - 1) / 16.0;
  auto grow = [&](double t) {
    for (std::size_t k = 1; k < x.size(); ++k) x[k] = x[k - 1] * (1 + t / (x[k - 1] + q));
    return x.back();
  };
  double tLow = 1e-5;
  double tHigh = std::max(top - low, tLow);
  double t = tHigh;
  for (int step = 0; step < 20; ++step) {
    t = (tLow + tHigh) / 2;
    const double last = grow(t);
    if (std::abs(last - top) < 0.0001) break;
    (last < top ? tLow : tHigh) = t;
  }
  grow(t);
  x.back() = top;
  return x;
}

void ExpectSameGrid(int n, double low, double high) {
  std::vector<double> x(static_cast<std::size_t>(n));
  MakeGradedGrid(x.data(), n, low, high);
  const std::vector<double> expected = PlainGradedGrid(n, low, high);
  for (int k = 0; k < n; ++k)
    ASSERT_EQ(x[static_cast<std::size_t>(k)], expected[static_cast<std::size_t>(k)])
        << "n " << n << " low " << low << " high " << high << " point " << k;
}

TEST(GradedGrid, EqualsThePlainBisectionOnRandomRanges) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> logLow(-4, 2);
  std::uniform_real_distribution<double> logWidth(-5, 3);
  for (int n : {1, 2, 3, 9, 17, 33, 65, 129}) {
    for (int trial = 0; trial < 400; ++trial) {
      const double low = std::pow(10.0, logLow(random));
      ExpectSameGrid(n, low, low + std::pow(10.0, logWidth(random)));
    }
  }
}

// Edges: a floored low end, an empty or reversed range, a range met within the tolerance
// early (the bisection ends before its 20 halvings).
TEST(GradedGrid, EqualsThePlainBisectionAtTheEdges) {
  const struct {
    int n;
    double low, high;
  } kCases[] = {{33, 0, 10}, {33, -5, 1e-4}, {65, 5, 5}, {65, 7, 3}, {2, 0.001, 0.0011},
                {9, 1, 1.00001}, {65, 1e-3, 1e3}, {33, 0.5, 0.5002}};
  for (const auto& c : kCases) ExpectSameGrid(c.n, c.low, c.high);
}

}  // namespace
