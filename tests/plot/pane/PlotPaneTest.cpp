#include "plot/pane/PlotPane.h"

#include <gtest/gtest.h>

#include "separator/Calibration.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

struct FrameCase {
  const char* name;
  double left, top, right, bottom;
  TRect expected;
};

const FrameCase kFrameCases[] = {
    {"allZero", 0, 0, 0, 0, TRect(0, 10000, 10000, 0)},
    {"allTooLarge", 20000, 20000, 20000, 20000, TRect(0, 10000, 10000, 0)},
    {"negativeByAbsoluteValue", -100, -900, -500, -300, TRect(100, 900, 500, 300)},
    {"usualOnePane", 0, 1000, 900, 0, TRect(0, 1000, 900, 0)},
    {"fractionsTruncated", 10.9, 500.7, 450.2, 0.4, TRect(10, 500, 450, 0)},
};

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, RectangleIsStoredAfterReplacingOutOfRangeValues) {
  const FrameCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(c.left, c.top, c.right, c.bottom, 2, 0, 1, 0, 1, false, false, false);
  EXPECT_EQ(pane.frameRect, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pane, FrameTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MarginCase {
  const char* name;
  int mode;
  double yMin, yMax;
  double expectedMin, expectedMax;
};

const MarginCase kMarginCases[] = {
    {"mode0FromZero", 0, 0, 200, 0, 230},
    {"mode0FloorAtOneHundredth", 0, 50, 200, 2.3, 230},
    {"mode0NegativeMaximum", 0, -10, -4, -10, -3.94},
    {"mode1", 1, 5, 100, 5, 105},
    {"mode1ZeroMaximum", 1, -10, 0, -10, 0.1},
    {"mode2Exact", 2, 5, 100, 5, 100},
};

class MarginTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(MarginTest, AutomaticMarginWidensTheYRange) {
  const MarginCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, c.mode, 0, 1, c.yMin, c.yMax, false, true, false);
  EXPECT_NEAR(pane.yMin, c.expectedMin, 1e-12);
  EXPECT_NEAR(pane.yMax, c.expectedMax, 1e-12);
  EXPECT_NEAR(pane.scale.Y1(), c.expectedMin, 1e-12);
  EXPECT_NEAR(pane.scale.Y2(), c.expectedMax, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Pane, MarginTest, ::testing::ValuesIn(kMarginCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlotPaneTest, MappingTruncatesAndRunsUpward) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 3, 0, 7, false, false, false);
  pane.frameLogical = TRect(1000, 9000, 9000, 2000);
  EXPECT_EQ(pane.XToLogical(1), 1000 + 8000 / 3);  // 3666.67 truncated
  EXPECT_EQ(pane.YToLogical(1), 3000);
  EXPECT_EQ(pane.YToLogical(7), 9000);
  EXPECT_EQ(pane.YToLogical(-5), 2000);  // clamped to the frame
  EXPECT_DOUBLE_EQ(pane.LogicalToX(5000), 1.5);
  EXPECT_DOUBLE_EQ(pane.LogicalToY(5500), 3.5);
  EXPECT_DOUBLE_EQ(pane.LogicalToX(500), 0);
  EXPECT_DOUBLE_EQ(pane.LogicalToXUnclamped(500), -0.1875);
  EXPECT_DOUBLE_EQ(pane.LogicalToYUnclamped(10000), 8);
}

TEST(PlotPaneTest, ZoomKeepsHomeRangesAgainstNewRangesAndZoomBackReturns) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 100, 0, 50, false, false, false);
  pane.zoomed = true;
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 10, 20, 5, 6, false, false, false);
  EXPECT_DOUBLE_EQ(pane.scale.X1(), 10);
  EXPECT_DOUBLE_EQ(pane.xMax, 100);
  pane.ZoomBack();
  EXPECT_FALSE(pane.zoomed);
  EXPECT_TRUE(pane.rangesChanged);
  EXPECT_DOUBLE_EQ(pane.scale.X1(), 0);
  EXPECT_DOUBLE_EQ(pane.scale.X2(), 100);
  EXPECT_DOUBLE_EQ(pane.scale.Y2(), 50);
}

TEST(PlotPaneTest, ScaleYMaximumMultipliesTheHomeMaximum) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 100, 0, 50, false, false, false);
  pane.ScaleYMaximum(0.5);
  EXPECT_DOUBLE_EQ(pane.scale.Y2(), 25);
}

TEST(PlotPaneTest, ZoomRectangleOfZeroWidthOrHeightChangesNothing) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 100, 0, 50, false, false, false);
  RenderPane(pane);
  const TRect area = pane.plotAreaDevice;
  for (TRect band : {TRect(area.left + 40, area.top + 10, area.left + 40, area.top + 90),
                     TRect(area.left + 10, area.top + 50, area.left + 90, area.top + 50)}) {
    pane.plotAreaDevice = band;
    pane.zoomPending = true;
    RenderPane(pane);
    EXPECT_FALSE(pane.zoomed);
    EXPECT_DOUBLE_EQ(pane.scale.X2(), 100);
    EXPECT_DOUBLE_EQ(pane.scale.Y2(), 50);
  }
  // A real band zooms into the values under its corners.
  pane.plotAreaDevice = TRect(area.left, area.top, (area.left + area.right) / 2, area.bottom);
  pane.zoomPending = true;
  RenderPane(pane);
  EXPECT_TRUE(pane.zoomed);
  EXPECT_NEAR(pane.scale.X2(), 50, 1.0);
  EXPECT_NEAR(pane.scale.Y2(), 50, 1.0);
}

TEST(PlotPaneTest, SwappingTwiceRestoresPeaksTitlesCalibrationsMarksAndKinds) {
  TMyPlot pane(nullptr);
  Calibration calibration("keV");
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 100, 20, 50, false, false, false);
  pane.kind = kPanePeakFile;
  pane.peaks.resize(1);
  pane.peaks[0].xMean = 1;
  pane.peaks[0].yMean = 2;
  pane.peaks[0].sigmaX = 3;
  pane.peaks[0].sigmaY = 4;
  pane.itemCount = 1;
  pane.SetAxisTitles("x", "y");
  pane.SetXCalibration(&calibration);
  pane.SetXWindowMarks(5, 50);
  pane.SetChartProperty(1, 0);

  pane.SwapAxes();
  EXPECT_EQ(pane.peaks[0].xMean, 2);
  EXPECT_EQ(pane.peaks[0].sigmaX, 4);
  EXPECT_EQ(pane.xTitle, "y");
  EXPECT_EQ(pane.yCalibration, &calibration);
  EXPECT_EQ(pane.yWindowHalfWidth, 5);
  EXPECT_EQ(pane.chartAxisKindX, 0);
  EXPECT_DOUBLE_EQ(pane.scale.X1(), 20);
  EXPECT_DOUBLE_EQ(pane.scale.Y2(), 100);
  EXPECT_TRUE(pane.rangesChanged);
  EXPECT_FALSE(pane.axesSwapped);  // no live run

  pane.SwapAxes();
  EXPECT_EQ(pane.peaks[0].xMean, 1);
  EXPECT_EQ(pane.peaks[0].sigmaY, 4);
  EXPECT_EQ(pane.xTitle, "x");
  EXPECT_EQ(pane.xCalibration, &calibration);
  EXPECT_EQ(pane.xWindowCentre, 50);
  EXPECT_EQ(pane.chartAxisKindX, 1);
  EXPECT_DOUBLE_EQ(pane.scale.X2(), 100);
}

TEST(PlotPaneTest, SwappingACellMapMovesItsBackgroundCells) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneCellMap;
  pane.cells = {PaneCell{1, 0.5, 2, 0.25, 7, 0, ""}};
  pane.backgroundCells = {PaneCell{3, 0.5, 4, 0.5, 0, 0, ""}};
  pane.backgroundCount = 1;
  pane.hasBackground = true;
  pane.SwapAxes();
  EXPECT_EQ(pane.cells[0].x, 2);
  EXPECT_EQ(pane.cells[0].halfWidth, 0.25);
  EXPECT_EQ(pane.backgroundCells[0].y, 3);
}

TEST(PlotPaneTest, ClearingACellMapEmptiesItsBackgroundAndScale) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneCellMap;
  pane.cells.resize(3);
  pane.itemCount = 3;
  pane.backgroundCells.resize(2);
  pane.backgroundCount = 2;
  pane.BuildColourScale();
  pane.ClearPaneData();
  EXPECT_EQ(pane.kind, kPaneEmpty);
  EXPECT_EQ(pane.itemCount, 0);
  EXPECT_TRUE(pane.cells.empty());
  EXPECT_EQ(pane.backgroundCount, 0);
  EXPECT_TRUE(pane.backgroundCells.empty());
  EXPECT_FALSE(pane.scaleTablesReady);
}

TEST(PlotPaneTest, BlockPositionsWithCountZeroKeepTheOldMarks) {
  TMyPlot pane(nullptr);
  const BlockPlotPosition first{3, "D1", 1, 2, -777, -777};
  const BlockPlotPosition* marks[] = {&first};
  pane.SetBlockPositions(1, marks);
  pane.SetBlockPositions(0, nullptr);
  ASSERT_EQ(pane.blockPositions.size(), 1u);
  EXPECT_EQ(pane.blockPositions[0].name, "D1");
  pane.ClearBlockPositions();
  EXPECT_TRUE(pane.blockPositions.empty());
}

TEST(PlotPaneTest, LogToggleOfACurvePaneRestoresTheRange) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 1, 1000, 0.5, 470, false, false, true);
  pane.ToggleLogScale();
  EXPECT_TRUE(pane.yLog);
  pane.ToggleLogScale();
  EXPECT_FALSE(pane.yLog);
  EXPECT_EQ(pane.scale.Y1(), 0.5);
  EXPECT_EQ(pane.scale.Y2(), 470);
}

TEST(PlotPaneTest, LogToggleOfACellMapSwitchesItsColourScale) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneCellMap;
  pane.linStep = 10;
  pane.ToggleLogScale();
  EXPECT_FALSE(pane.logColourScale);
  EXPECT_FALSE(pane.yLog);
  EXPECT_DOUBLE_EQ(pane.colourScale[kValueColours][3].threshold, 30);
}

struct CompactCase {
  const char* name;
  bool compact;
  int penWidth;  // penScale 2 x xRatio 11 (x 0.6 compact)
  int axisTenths;
};

class CompactTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactTest, PensAndFontsFollowTheCompactFlag) {
  const CompactCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 100, 0, 50, false, false, false);
  PaneRenderOptions options;
  options.compact = c.compact;
  RenderPane(pane, options);
  EXPECT_EQ(pane.penWidth, c.penWidth);
  EXPECT_EQ(pane.fontSize, 20 * 10);
  EXPECT_EQ(pane.axisFont.height, c.axisTenths * pane.fontSize / 10);
}

INSTANTIATE_TEST_SUITE_P(Pane, CompactTest,
                         ::testing::Values(CompactCase{"normal", false, 22, 8},
                                           CompactCase{"compact", true, 13, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
