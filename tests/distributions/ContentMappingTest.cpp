#include "distributions/ContentMapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "distributions/distribution2.h"

namespace {

// A flat distribution of content 1 on 0..1 whose first points are crowded together, as the
// falling tail below a decay channel's threshold is, mapped by a function that is flat there.
distribution2 CrowdedStart(std::vector<double>& newX) {
  distribution2 d(0, 1, 10);
  std::vector<double> x(11);
  for (int i = 0; i < 4; ++i) x[static_cast<std::size_t>(i)] = 0.1 + 1e-5 * i;
  for (int i = 4; i <= 10; ++i) x[static_cast<std::size_t>(i)] = 0.1 + 0.9 * (i - 3) / 7.0;
  x[0] = 0;
  d.SetAllX(x.data());
  for (int i = 0; i <= 10; ++i) d.SetBinValue(i, 1);
  d.UpdateRangeFromX();
  d.ResetStatistics();
  newX.resize(11);
  for (int i = 0; i <= 10; ++i) {
    const double u = x[static_cast<std::size_t>(i)];
    newX[static_cast<std::size_t>(i)] = u * u;  // flat at the start, as a daughter's excitation
  }
  return d;
}

std::vector<double> Grid(int n, double low, double high) {
  std::vector<double> grid(static_cast<std::size_t>(n) + 1);
  for (int j = 0; j <= n; ++j) grid[static_cast<std::size_t>(j)] = low + (high - low) * j / n;
  return grid;
}

TEST(CarryContent, KeepsTheContentWhereTheMappingSendsIt) {
  std::vector<double> newX;
  distribution2 d = CrowdedStart(newX);
  const double content = d.Integral();
  CarryContent(d, newX, Grid(10, 0, 1));
  EXPECT_NEAR(d.Integral(), content, 0.05 * content);
  // x^2 above 0.25 is x above 0.5: half of the flat content.
  EXPECT_NEAR(d.IntegralBetween(0.25, 1, false), 0.5 * content, 0.05 * content);
  for (int j = 0; j <= d.GetLastIndex(); ++j) EXPECT_GE(d.GetValue(j), 0);
}

TEST(CarryContent, KeepsOnlyWhatFallsOnTheGrid) {
  std::vector<double> newX;
  distribution2 d = CrowdedStart(newX);
  const double content = d.Integral();
  CarryContent(d, newX, Grid(10, 0.25, 1));
  EXPECT_NEAR(d.Integral(), 0.5 * content, 0.05 * content);
  EXPECT_DOUBLE_EQ(d.GetX(0), 0.25);
}

TEST(CarryContent, TakesAMappingThatTurnsBack) {
  distribution2 d(0, 1, 10);
  for (int i = 0; i <= 10; ++i) d.SetBinValue(i, 1);
  d.ResetStatistics();
  std::vector<double> newX(11);
  for (int i = 0; i <= 10; ++i) newX[static_cast<std::size_t>(i)] = i <= 5 ? i / 10.0 : (10 - i) / 10.0;
  CarryContent(d, newX, Grid(10, 0, 0.5));
  EXPECT_NEAR(d.Integral(), 1.0, 0.1);
}

}  // namespace
