#include "plot/pane/PlotScale.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(PlotScaleTest, EqualBoundsWidenTheAxisByOne) {
  PlotScale scale;
  scale.Set(5, 5, 3, 3, false, false);
  EXPECT_DOUBLE_EQ(scale.X2(), 6);
  EXPECT_DOUBLE_EQ(scale.Y2(), 4);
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
