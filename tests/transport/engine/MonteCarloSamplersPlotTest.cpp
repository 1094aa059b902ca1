// The samplers of the live Monte Carlo picture: entries chosen by weight, x and y drawn from
// each entry's tables, the three weightings and the limits of the picture.

#include <gtest/gtest.h>

#include <cmath>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution2.h"
#include "numerics/RandomNumbers.h"
#include "transport/MonteCarloSamplersPlot.h"

namespace {

class MonteCarloPlotTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetDistributionDefaults();
    ResetRandomGenerator();
  }
  void TearDown() override { SetUp(); }

  // Flat weights on 65 points over [low, high].
  static distribution Flat() {
    distribution d(0, 64, 64);
    for (int i = 0; i <= 64; ++i) d.SetBinValue(i, 1);
    return d;
  }
};

TEST_F(MonteCarloPlotTest, EntriesAreChosenByTheCurrentWeights) {
  const double first[] = {0, 3, 1};
  const double second[] = {1, 0, 0};
  MonteCarloPlot plot(3, true, {first, second, nullptr});
  EXPECT_TRUE(plot.IsReady(0));
  EXPECT_TRUE(plot.IsReady(1));
  EXPECT_FALSE(plot.IsReady(2)) << "all weights 0";
  const distribution weights = Flat();
  double xm = -1, ym = -1;
  for (int i = 0; i < 3; ++i) {
    const distribution2 xGrid(10.0 * i, 10.0 * i + 1, 64);
    const distribution2 yGrid(-1, 1, 64);
    plot.SetEntry(i, weights, weights, xGrid, yGrid, 0, 0, 0, 0, xm, ym);
  }
  EXPECT_DOUBLE_EQ(xm, 20.5) << "median of the last entry's flat x table";
  EXPECT_DOUBLE_EQ(ym, 0);
  int counts[3] = {0, 0, 0};
  for (int event = 0; event < 4000; ++event) {
    double x = 0, y = 0;
    const int i = plot.Sample(x, y);
    ASSERT_GE(i, 1) << "entry 0 has no weight in table 0";
    ++counts[i];
    EXPECT_GE(x, 10.0 * i);
    EXPECT_LE(x, 10.0 * i + 1);
    // One uniform number for both: the flat tables map it to the same fraction of each grid.
    EXPECT_NEAR((x - 10.0 * i), (y + 1) / 2, 1e-9);
  }
  // 3 : 1 within five standard deviations of 4000 draws.
  EXPECT_NEAR(counts[1] / 4000.0, 0.75, 5 * std::sqrt(0.75 * 0.25 / 4000));
  EXPECT_EQ(plot.SelectTable(2), 0) << "a table that is not ready is refused";
  EXPECT_EQ(plot.SelectTable(1), 1);
  double x = 0, y = 0;
  EXPECT_EQ(plot.Sample(x, y), -1) << "entry 0 got no samplers while table 0 was current";
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(MonteCarloPlotTest, NoReadyTableDrawsNothing) {
  MonteCarloPlot plot(2, false, {nullptr, nullptr, nullptr});
  double x = 5, y = 5;
  EXPECT_EQ(plot.Sample(x, y), -1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(MonteCarloPlotTest, LimitsWidenByFiveSmearingWidths) {
  const double weights[] = {1};
  MonteCarloPlot plot(1, false, {weights, weights, weights});
  const distribution flat = Flat();
  const distribution2 xGrid(-10, 10, 64);
  const distribution2 yGrid(0, 2, 64);
  double xm = 0, ym = 0;
  plot.SetEntry(0, flat, flat, xGrid, yGrid, 0.6, 0, 0.8, 0, xm, ym);  // x width 1
  EXPECT_LE(plot.GetXLow(), -15);
  EXPECT_GE(plot.GetXHigh(), 15);
  EXPECT_DOUBLE_EQ(plot.GetYLow(), 0);
  EXPECT_DOUBLE_EQ(plot.GetYHigh(), 2);
  for (int event = 0; event < 500; ++event) {
    double x = 0, y = 0;
    ASSERT_EQ(plot.Sample(x, y), 0);
    EXPECT_GE(x, plot.GetXLow());
    EXPECT_LE(x, plot.GetXHigh());
    EXPECT_GE(y, 0);
    EXPECT_LE(y, 2);
  }
}

}  // namespace

namespace {

TEST_F(MonteCarloPlotTest, OnlyTheChosenNegativeLowerLimitsAreRaisedToZero) {
  const double weights[] = {1};
  MonteCarloPlot plot(1, true, {weights, nullptr, nullptr});
  const distribution flat = Flat();
  double xm = 0, ym = 0;
  plot.SetEntry(0, flat, flat, distribution2(-5, 5, 64), distribution2(-3, -1, 64), 0, 0, 0, 0, xm, ym);
  plot.RaiseMinimaToZero(false, true);
  EXPECT_DOUBLE_EQ(plot.GetXLow(), -5);
  EXPECT_DOUBLE_EQ(plot.GetYLow(), 0);
  plot.RaiseMinimaToZero(true, false);
  EXPECT_DOUBLE_EQ(plot.GetXLow(), 0);
  EXPECT_DOUBLE_EQ(plot.GetXHigh(), 5);
}

}  // namespace
