// The graded grid of the evaporation distributions: from the floored low end to 0.999999 of
// the high end, steps growing as the square root of the index.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "models/GradedGrid.h"

namespace {

std::vector<double> Grid(int n, double low, double high) {
  std::vector<double> x(static_cast<std::size_t>(n));
  MakeGradedGrid(x.data(), n, low, high);
  return x;
}

// 32 points over 0 .. 100 MeV: the first step 0.58 MeV, 1.6 MeV from 3 to 4.6 MeV (by hand,
// 100 (k / 31)^1.5, its derivative at k = 3.5), 4.8 MeV at the top.
TEST(GradedGrid, StepsGrowAsTheSquareRootOfTheIndex) {
  const std::vector<double> x = Grid(32, 0, 100);
  EXPECT_EQ(x.front(), 0.001);
  EXPECT_EQ(x.back(), 0.999999 * 100);
  for (std::size_t k = 1; k < x.size(); ++k) EXPECT_GT(x[k], x[k - 1]);
  EXPECT_NEAR(x[1] - x[0], 0.5794, 0.001);
  EXPECT_NEAR(x[4] - x[3], 1.5 * 100 * std::sqrt(3.5 / 31) / 31, 0.03);
  EXPECT_NEAR(x[31] - x[30], 4.8, 0.05);
}

// Edges: a floored low end, an empty or reversed range, one or two points.
TEST(GradedGrid, Edges) {
  EXPECT_EQ(Grid(1, -5, 10), std::vector<double>{0.001});
  const std::vector<double> empty = Grid(3, 5, 5);  // becomes 5 .. 6
  EXPECT_EQ(empty.front(), 5.0);
  EXPECT_EQ(empty.back(), 0.999999 * 6);
  const std::vector<double> reversed = Grid(2, 7, 3);  // becomes 7 .. 8
  EXPECT_EQ(reversed, (std::vector<double>{7.0, 0.999999 * 8}));
}

}  // namespace
