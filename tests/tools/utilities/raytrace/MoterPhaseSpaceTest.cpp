// The phase-space grid of the ray-tracing viewer, the choice of rays of its trace plots, the
// ranges of their panes and the viewer's smoothing limits.

#include "tools/utilities/raytrace/MoterPhaseSpace.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/raytrace/MoterSections.h"
#include "tools/utilities/raytrace/MoterTracePlots.h"

namespace {

// Rays 1..n crossing location 1 at x = xOf(ray) and location 2 (rays 1..m) at y = ray.
std::string Crossings(int n, int m, double (*xOf)(int)) {
  // Columns are ray, location, X, X', Y, Y', Length and dP/P. With Rising, the first line is ray 1
  // at location 1 with X 0.100000.
  std::string text;
  for (int ray = 1; ray <= n; ++ray)
    text += std::to_string(ray) + " 1 " + std::to_string(xOf(ray)) + " 0 0 0 0 0\n";
  for (int ray = 1; ray <= m; ++ray) text += std::to_string(ray) + " 2 0 0 " + std::to_string(ray) + " 0 0 0\n";
  return text;
}

double Constant(int) { return 3.0; }
double Rising(int ray) { return 0.1 * ray; }

class PhaseSpaceGrid : public ::testing::Test {
 protected:
  // An ASSERT in a helper leaves only the helper, so after a failed read the test goes on and
  // fails at its own checks.
  void Load(const std::string& text) {
    ASSERT_GE(locations.ReadMotsecFile(folder.WriteFile("rays.motsec", text).string()), 1);
  }
  // Locations are given by their index in order of first appearance, not by their number in the
  // file: index 0 is location 1 here and index 1 is location 2.
  MOTER_struct_plot Grid(int xLocation, int yLocation) {
    MOTER_struct_plot grid(locations);
    grid.xLocation = xLocation;
    grid.yLocation = yLocation;
    grid.xCoordinate = 0;  // X
    grid.yCoordinate = 2;  // Y
    return grid;
  }
  static double Total(const MOTER_struct_plot& grid) {
    return std::accumulate(grid.count.begin(), grid.count.end(), 0.0);
  }

  TemporaryFolder folder;
  Array_MOTER_location locations;
};

TEST_F(PhaseSpaceGrid, PointsAtOneXGiveTheSmallestWidthAndColumnZero) {
  Load(Crossings(10, 10, Constant));
  MOTER_struct_plot grid = Grid(0, 1);
  ASSERT_EQ(grid.Fill(), 1);
  // Equal x values would give a range of zero width and a division by zero, so a width of 0.01
  // over 50 steps is used, which makes the step 0.0002.
  EXPECT_DOUBLE_EQ(grid.xStep, 0.01 / 50);
  // The cells of one x column lie together, at j + i * n. Starting at column 1 shows that the ten
  // points are all in column 0.
  for (int i = 1; i < grid.n; ++i)
    for (int j = 0; j < grid.n; ++j) EXPECT_EQ(grid.count[static_cast<std::size_t>(j + i * grid.n)], 0) << i;
  EXPECT_EQ(Total(grid), 10);
  EXPECT_DOUBLE_EQ(grid.XLow(), 3.0 - 0.01) << "the step is below 0.01";
}

TEST_F(PhaseSpaceGrid, OnlyPairsOfBothLocationsCount) {
  Load(Crossings(100, 80, Rising));
  MOTER_struct_plot grid = Grid(0, 1);
  ASSERT_EQ(grid.Fill(), 1);
  // Rays 81 to 100 cross the first location only, so they have no y value to pair with and are
  // left out.
  EXPECT_EQ(Total(grid), 80);
  // Ray 80: x = 8.0 and y = 80 lie in the cells of their values.
  const int i = static_cast<int>((8.0 - grid.xMin + grid.xStep / 2) / grid.xStep);
  // Adding half a step before cutting off the fraction rounds to the nearest cell, so cell 0 is
  // centred on the minimum.
  const int j = static_cast<int>((80.0 - grid.yMin + grid.yStep / 2) / grid.yStep);
  EXPECT_EQ(grid.count[static_cast<std::size_t>(j + i * grid.n)], 1);
}

TEST_F(PhaseSpaceGrid, MissingLocationGivesNoCells) {
  Load(Crossings(5, 5, Rising));
  MOTER_struct_plot xMissing = Grid(7, 1);
  // Index 7 lies past the two locations loaded. The code tells which axis lacks its location: -1
  // for x, -2 for y.
  EXPECT_EQ(xMissing.Fill(), -1);
  MOTER_struct_plot yMissing = Grid(0, 7);
  EXPECT_EQ(yMissing.Fill(), -2);
  EXPECT_EQ(Total(yMissing), 0);
  // The default range starts at -1, and XLow takes another 0.01 off it as a margin.
  EXPECT_DOUBLE_EQ(xMissing.XLow(), -1.01) << "the default range";
}

TEST(MoterViewerChoices, SmoothingIsLimitedToZeroToTen) {
  EXPECT_EQ(ClampMoterSmoothing(25), 10);
  EXPECT_EQ(ClampMoterSmoothing(-3), 0);
  EXPECT_EQ(ClampMoterSmoothing(2.5), 2.5);
  EXPECT_STREQ(MoterCoordinateTitle(5), "dP/P [%]");
}

TEST(MoterTracePlots, RaysToPlotAndTheRangesOfTheirCurves) {
  MoterTraceData data;
  for (int number : {4, 7, 9}) {
    data.rays.push_back(std::make_unique<MOTER_TraceRay>(3, 0));
    data.rays.back()->SetNumber(number);
  }
  EXPECT_EQ(RaysToPlot(data, 0).size(), 3u);
  // The choice counts rays from 1, with 0 for all of them. Choice 2 is thus the second ray, whose
  // own number is 7.
  ASSERT_EQ(RaysToPlot(data, 2).size(), 1u);
  EXPECT_EQ(RaysToPlot(data, 2)[0]->GetNumber(), 7);
  EXPECT_EQ(RaysToPlot(data, 5).size(), 3u) << "an index chosen for a longer file draws every ray";

  distribution curve(0, 2, 2);
  // The value -777 marks an absent point. It must not enter the range, or the lower limit would be
  // -777 and not -1.
  curve.SetBinValue(0, -777);
  curve.SetBinValue(1, 4);
  curve.SetBinValue(2, -1);
  const MoterCurveRange range = RangeOfCurves({&curve});
  EXPECT_EQ(range.yLow, -1);
  EXPECT_EQ(range.yHigh, 4);
  EXPECT_EQ(range.xLow, 0);
  EXPECT_EQ(range.xHigh, 2);
  EXPECT_EQ(MoterFourByThreeLayout().size(), 12u);
  EXPECT_EQ(MoterThreeByThreeLayout().size(), 9u);
}

}  // namespace
