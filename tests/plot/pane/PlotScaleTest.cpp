#include "plot/pane/PlotScale.h"

#include <gtest/gtest.h>

#include <cmath>

// A range of one value (a single point, or points all equal) stands around the value: the value
// lies inside the frame, not on its edge, also where a step of 1 would vanish in the rounding
// (1e20) and on logarithmic axes.
TEST(PlotScaleTest, EqualBoundsStandAroundTheirValueInsideTheFrame) {
  struct Row {
    double value;
    bool log;
  };
  const Row rows[] = {{5, false}, {3.04, false}, {0, false}, {-2, false}, {1e20, false}, {1e-20, false},
                      {5, true},  {1e20, true},  {1e-6, true}};
  for (const Row& row : rows) {
    PlotScale scale;
    scale.Set(row.value, row.value, row.value, row.value, row.log, row.log);
    for (const double fraction : {scale.FractionX(row.value), scale.FractionY(row.value)}) {
      EXPECT_GT(fraction, 0.2) << row.value << (row.log ? " log" : "");
      EXPECT_LT(fraction, 0.8) << row.value << (row.log ? " log" : "");
    }
    EXPECT_TRUE(scale.Shows(row.value, row.value)) << row.value;
  }
}

// The half-life plots' placeholder of a stable nucleus (1e20 s) lies beyond a logarithmic axis
// whose values end below it: the headroom stops short of it, and the axis does not show it. An
// axis reaching the placeholder (every nucleus stable) keeps its range, as does a linear one.
TEST(PlotScaleTest, ACeilingKeepsTheLogarithmicHeadroomBelowIt) {
  PlotScale scale;
  scale.Set(0, 10, 1e-6, 1.7e18, false, true);
  EXPECT_GT(scale.ShownYHigh(), 1e20) << "a tenth of the 24 decades above 1.7e18";
  scale.SetYCeiling(1e20);
  EXPECT_GT(scale.ShownYHigh(), 1.7e18);
  EXPECT_LT(scale.ShownYHigh(), 1e20);
  EXPECT_TRUE(scale.Shows(5, 1.7e18));
  EXPECT_FALSE(scale.Shows(5, 1e20));
  scale.ToggleYLog();
  scale.ToggleYLog();
  EXPECT_LT(scale.ShownYHigh(), 1e20) << "toggled back";
  scale.Set(0, 10, 1e19, 1e21, false, true);
  EXPECT_TRUE(scale.Shows(5, 1e20));
  scale.SetYCeiling(0);
  scale.Set(0, 10, 1e-6, 1.7e18, false, true);
  EXPECT_GT(scale.ShownYHigh(), 1e20) << "without a ceiling";
}

TEST(PlotScaleTest, LogarithmicAxisWithMaximumZeroSpansAThousandthToOne) {
  PlotScale scale;
  scale.Set(1, 10, -5, 0, false, true);
  // 0.001 to 1 before the transform: log bounds -3 and 1.1 x 0 - 0.1 x (-3).
  EXPECT_DOUBLE_EQ(scale.Y1(), -3);
  EXPECT_NEAR(scale.Y2(), 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(scale.LinearY1(), -5);
  EXPECT_DOUBLE_EQ(scale.LinearY2(), 0);
}

TEST(PlotScaleTest, LogarithmicAxisKeepsATenthOfTheDecadesAsHeadroom) {
  PlotScale scale;
  scale.Set(1000, 10, 1, 1e4, true, true);
  EXPECT_DOUBLE_EQ(scale.X1(), 1);  // sorted
  EXPECT_NEAR(scale.X2(), 1.1 * 3 - 0.1, 1e-12);
  EXPECT_NEAR(scale.Y2(), 4.4, 1e-12);
  EXPECT_NEAR(scale.FractionY(1e4), 4.0 / 4.4, 1e-12);
  EXPECT_NEAR(scale.FractionY(0.001), 0, 1e-12);  // below the axis: its bottom
}

TEST(PlotScaleTest, ReversedXAxisMirrorsFractionsAndTheirInverse) {
  PlotScale scale;
  scale.Set(0, 100, 0, 1, false, false);
  scale.InvertX();
  EXPECT_TRUE(scale.IsXReversed());
  EXPECT_DOUBLE_EQ(scale.FractionX(25), 0.75);
  EXPECT_DOUBLE_EQ(scale.ValueAtFractionX(0.75), 25);
  EXPECT_DOUBLE_EQ(scale.ValueAtFractionX(2), 0);  // clamped
  EXPECT_DOUBLE_EQ(scale.ValueAtFractionXUnclamped(1.5), -50);
}

TEST(PlotScaleTest, TogglingYTwiceRestoresTheRangeAlsoWithLogarithmicX) {
  PlotScale scale;
  scale.Set(2, 2000, 0.3, 470, true, false);
  const double x1 = scale.X1(), x2 = scale.X2();
  scale.ToggleYLog();
  EXPECT_TRUE(scale.IsYLog());
  scale.ToggleYLog();
  EXPECT_FALSE(scale.IsYLog());
  EXPECT_EQ(scale.Y1(), 0.3);
  EXPECT_EQ(scale.Y2(), 470);
  EXPECT_EQ(scale.X1(), x1);
  EXPECT_EQ(scale.X2(), x2);
  EXPECT_TRUE(scale.IsXLog());
}

TEST(PlotScaleTest, ContainsUsesTheStoredBounds) {
  PlotScale scale;
  scale.Set(0, 10, 0, 5, false, false);
  EXPECT_TRUE(scale.Contains(10, 0));
  EXPECT_FALSE(scale.Contains(10.01, 1));
  EXPECT_FALSE(scale.Contains(3, -0.01));
}

TEST(PlotScaleTest, SamplesAreEvenAlongTheAxisAsItIsShown) {
  PlotScale scale;
  scale.Set(0.001, 1000, 1, 10, false, false);
  const std::vector<double> linear = scale.XSamples(0, 10, 4);
  EXPECT_EQ(linear, (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  scale.Set(0.001, 1000, 1, 10, true, false);
  const std::vector<double> ratios = scale.XSamples(0.001, 1000, 6);
  ASSERT_EQ(ratios.size(), 7u);
  for (int k = 0; k <= 6; ++k) EXPECT_NEAR(ratios[k], std::pow(10.0, k - 3), 1e-12 * ratios[k]) << k;
  EXPECT_TRUE(scale.XSamples(2, 1, 4).empty());
  EXPECT_EQ(scale.XSamples(3, 3, 4), (std::vector<double>{3}));
}
