/*
 * Tests a contour clicked on a plot pane: where its points lie, how it is drawn open or closed,
 * and the statistics and text box it yields. Clicks enter as device pixels, placed through the
 * plot rectangle that the last draw left in the pane. The next draw turns them into plot units, so
 * the tests that sum data draw once more between the clicks and the statistics. Closing is a flag
 * the tests set by hand. Results are read from image pixels, from recorded drawing calls and from
 * the contour's statistics array.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

// A pane of values 0 to 10 on both axes, drawn once so that its plot rectangle is known.
class PaneContourTest : public ::testing::Test {
 protected:
  PaneContourTest() {
    pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
    pane_.contour = std::make_unique<Contour>();
    // Grid lines could cross the pixels that the colour probes read.
    pane_.drawGrids = false;
    RenderPane(pane_, {kWidth, kHeight});
  }
  // The device point of a value pair, from the plot rectangle of the last draw.
  TPoint DeviceOf(double x, double y) const {
    const TRect& r = pane_.plotAreaDevice;
    // Holds only while both axes run from 0 to 10. With a plot 300 pixels wide starting at pixel
    // 100, x = 2 gives 160; adding 0.5 before the cast rounds to the nearest pixel. Device y grows
    // downward, so y is taken off the bottom edge.
    return {static_cast<int>(r.left + r.Width() * x / 10 + 0.5),
            static_cast<int>(r.bottom - (r.bottom - r.top) * y / 10 + 0.5)};
  }
  // The corners run from the lower left through the lower right and upper right to the upper left,
  // so the left edge is the one that stays missing until the contour is closed.
  void ClickSquare(double from, double to) {
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {from, from}, {to, from}, {to, to}, {from, to}})
      pane_.AddContourPoint(DeviceOf(x, y));
  }
  std::string Texts() { return DrawnText(pane_, {kWidth, kHeight}); }
  // Light red within a pixel of p.
  static bool RedNear(const QImage& image, TPoint p) {
    // The 3 by 3 search absorbs the rounding of the clicks and of the drawn line.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (IsColor(image, p.x + dx, p.y + dy, kPlotLightRed)) return true;
    return false;
  }
  static bool Has(const std::string& drawn, const std::string& text) {
    return drawn.find(text) != std::string::npos;
  }
  TMyPlot pane_{nullptr};
};

TEST_F(PaneContourTest, ClickedPointsKeepTheirPlotPositionWhenZoomed) {
  pane_.AddContourPoint(DeviceOf(2, 3));
  pane_.AddContourPoint(DeviceOf(8, 6));
  // Until a draw follows, the points are still device pixels.
  EXPECT_FALSE(pane_.contour->IsPointInPlotUnits(0));
  RenderPane(pane_, {kWidth, kHeight});
  ASSERT_TRUE(pane_.contour->IsPointInPlotUnits(0));
  // Ten units over some 300 pixels make about 0.033 units a pixel, the most that rounding a click
  // should cost.
  const double tolerance = 10.0 / 300;  // about one device pixel
  EXPECT_NEAR(pane_.contour->GetX(0), 2, tolerance);
  EXPECT_NEAR(pane_.contour->GetY(0), 3, tolerance);
  EXPECT_NEAR(pane_.contour->GetX(1), 8, tolerance);
  const double x = pane_.contour->GetX(1);
  pane_.zoomed = true;
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 5, 9, 4, 7, false, false, false);
  RenderPane(pane_, {kWidth, kHeight});
  // Exact equality is meant: a point converted a second time, with the zoomed ranges, would move.
  EXPECT_EQ(pane_.contour->GetX(1), x);
}

TEST_F(PaneContourTest, OpenContourIsDrawnOpenWithoutStatisticsOrBox) {
  ClickSquare(2, 8);
  pane_.kind = kPaneCellMap;
  // A cell of 7 in the middle of the square gives the statistics something to find, so the zero
  // sum does not come from an empty pane.
  pane_.cells.push_back(PaneCell{5, 0.5, 5, 0.5, 7, 0, {}});
  pane_.ComputeContourStatistics();
  EXPECT_EQ(pane_.contour->statistics[Contour::kSum], 0);
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const TPoint left = DeviceOf(2, 5), bottom = DeviceOf(5, 2), top = DeviceOf(5, 8);
  EXPECT_TRUE(RedNear(image, bottom));
  EXPECT_TRUE(RedNear(image, top));
  EXPECT_FALSE(RedNear(image, left));  // no closing edge
  EXPECT_FALSE(Has(Texts(), "Contour"));
}

TEST_F(PaneContourTest, ClosedPolygonIsDrawnInLightRedThroughTheClicks) {
  ClickSquare(2, 8);
  pane_.contour->closed = true;
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  for (const TPoint p : {DeviceOf(2, 5), DeviceOf(8, 5), DeviceOf(5, 2), DeviceOf(5, 8)})
    EXPECT_TRUE(RedNear(image, p)) << p.x << "," << p.y;
  // A closed contour is an outline: its middle keeps the white background.
  const TPoint inside = DeviceOf(5, 5);
  EXPECT_TRUE(IsColor(image, inside.x, inside.y, TColor::White));
}

TEST_F(PaneContourTest, ClosedContourAroundEmptyChannelsGivesZerosAndStillShowsTheBox) {
  pane_.kind = kPaneSpectrum2D;
  pane_.spectrumColumns = pane_.spectrumRows = 10;
  pane_.spectrumXMin = pane_.spectrumYMin = 0;
  pane_.channelCount = 100;
  pane_.channels16.assign(100, 0);
  // Index 0 is the first column of the first row, so the spectrum holds counts, yet none within 3
  // to 7.
  pane_.channels16[0] = 9;  // outside the gate
  ClickSquare(3, 7);
  pane_.contour->closed = true;
  RenderPane(pane_, {kWidth, kHeight});
  pane_.ComputeContourStatistics();
  const auto& s = pane_.contour->statistics;
  EXPECT_EQ(s[Contour::kSum], 0);
  // Dividing by the zero sum would give NaN, which equals nothing and would fail here.
  EXPECT_EQ(s[Contour::kWidthX], 0);
  EXPECT_EQ(s[Contour::kWidthY], 0);
  const auto texts = Texts();
  EXPECT_TRUE(Has(texts, "Contour"));
  // The drawn texts are joined without separators, so this also fixes the order of the lines and
  // the padding of their values.
  EXPECT_TRUE(Has(texts, "ContourSum   0Max         0"));
}

// The statistics box of a closed contour holds its eight lines at every font size, a pixel
// free under the last.
TEST_F(PaneContourTest, StatisticsBoxHoldsItsLastLine) {
  ClickSquare(2, 8);
  pane_.contour->closed = true;
  for (const int fontScale : {9, 13, 20, 35}) {
    RecordingDevice device(kWidth, kHeight);
    {
      // The inner block ends the device context before the recorded calls are read.
      TDC dc(device);
      SetWindowSpaceMapping(dc, kWidth, kHeight, TRect(0, 0, 1000, 1000), 0);
      pane_.Draw(dc, fontScale, 2, false, false);
    }
    const BoxedTexts boxed = TextsInBox(device, QColor(Qt::white));
    EXPECT_EQ(boxed.lines, 8) << "font scale " << fontScale;
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // offending texts.
    EXPECT_EQ(boxed.low, std::vector<std::string>{}) << "font scale " << fontScale;
  }
}

// Values of many digits (a mean of 0.00692513, a maximum of -123456.7) keep inside the box in
// windows of every size at the font the plot window gives them (a twentieth of the width or a
// fifteenth of the height, at most 35 pixels): a value the box cannot hold in full is written
// with fewer digits, or smaller.
TEST_F(PaneContourTest, StatisticsBoxHoldsItsLongestValues) {
  ClickSquare(2, 8);
  pane_.contour->closed = true;
  auto& s = pane_.contour->statistics;
  s[Contour::kMaximum] = -123456.7;
  s[Contour::kMeanX] = -0.000123456;
  s[Contour::kMeanY] = 0.00692513;
  s[Contour::kWidthX] = 0.0123456789;
  s[Contour::kXYTerm] = -1.23456e-10;
  for (const auto& [width, height] : {std::pair{300, 200}, {600, 400}, {1000, 700}, {1366, 700}}) {
    // The four windows give 15, 30, 35 and 35; the last two would be 50 and 68 without the limit.
    const int fontScale = std::min(std::max(width / 20, height / 15), 35);
    RecordingDevice device(width, height);
    {
      TDC dc(device);
      SetWindowSpaceMapping(dc, width, height, TRect(0, 0, 1000, 1000), 0);
      pane_.Draw(dc, fontScale, 2, false, false);
    }
    const BoxedTexts boxed = TextsInBox(device, QColor(Qt::white));
    EXPECT_EQ(boxed.lines, 8) << width << " x " << height;
    EXPECT_EQ(boxed.wide, std::vector<std::string>{}) << width << " x " << height;
  }
}

TEST_F(PaneContourTest, SpectrumStatisticsWeighChannelsAtTheirSamplePoints) {
  pane_.kind = kPaneSpectrum2D;
  pane_.spectrumColumns = pane_.spectrumRows = 10;
  pane_.channelWidthX = pane_.channelWidthY = 1;
  pane_.channelCount = 100;
  pane_.channels16.assign(100, 0);
  // Channel (c, r) samples at (c - 0.5, r - 0.5): (4, 5) at (3.5, 4.5), (6, 5) at (5.5, 4.5).
  pane_.channels16[5 * 10 + 4] = 1;
  // Channels are stored row by row, so column 6 of row 5 is index 56.
  pane_.channels16[5 * 10 + 6] = 3;
  ClickSquare(2, 8);
  pane_.contour->closed = true;
  RenderPane(pane_, {kWidth, kHeight});
  pane_.ComputeContourStatistics();
  const auto& s = pane_.contour->statistics;
  EXPECT_EQ(s[Contour::kSum], 4);
  EXPECT_EQ(s[Contour::kMaximum], 3);
  EXPECT_EQ(s[Contour::kMaximumX], 5.5);
  EXPECT_DOUBLE_EQ(s[Contour::kMeanX], 5.0);
  EXPECT_DOUBLE_EQ(s[Contour::kMeanY], 4.5);
  // The mean is (1 x 3.5 + 3 x 5.5) / 4 = 5, so the channels lie 1.5 and 0.5 from it and the width
  // is the root of 0.75. Both share one row, hence no width along y.
  EXPECT_DOUBLE_EQ(s[Contour::kWidthX], std::sqrt((1 * 1.5 * 1.5 + 3 * 0.5 * 0.5) / 4));
  EXPECT_DOUBLE_EQ(s[Contour::kWidthY], 0);
}

TEST_F(PaneContourTest, ChartStatisticsSumTheCellsInside) {
  const double x[] = {3, 5, 9}, y[] = {3, 5, 9}, half[] = {0.5, 0.5, 0.5}, v[] = {2, 5, 100};
  // The cells at 3 and 5 lie in the square and give 2 + 5 = 7; the one at 9 lies outside, and its
  // 100 would show at once in the sum and the maximum.
  pane_.SetCellMap(3, x, half, y, half, v, true, kPaneCellMap);
  pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
  pane_.contour = std::make_unique<Contour>();
  RenderPane(pane_, {kWidth, kHeight});
  ClickSquare(2, 8);
  pane_.contour->closed = true;
  // This draw converts the clicks to plot units, in which the cells are given.
  RenderPane(pane_, {kWidth, kHeight});
  pane_.ComputeContourStatistics();
  EXPECT_EQ(pane_.contour->statistics[Contour::kSum], 7);
  EXPECT_EQ(pane_.contour->statistics[Contour::kMaximum], 5);
}

TEST_F(PaneContourTest, EnergyDepositionBoxBeginsWithTheArea) {
  pane_.kind = kPaneEnergyDeposition;
  ClickSquare(2, 8);
  pane_.contour->closed = true;
  // No statistics are computed here, so the value stays 0 and only the label is under test.
  const auto texts = Texts();
  EXPECT_TRUE(Has(texts, "Area  0"));
  EXPECT_FALSE(Has(texts, "Sum   0"));
}

}  // namespace
