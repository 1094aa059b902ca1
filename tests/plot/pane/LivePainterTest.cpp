// The live Monte Carlo painter on scripted trackers: cell counts and levels, the events that
// count, swapped axes and the statistics counters; runs stepped by the test.

#include <gtest/gtest.h>

#include <QImage>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "plot/pane/ColourScale.h"
#include "tests/plot/pane/ScriptedPaneFixture.h"

namespace {

class LivePainter : public ScriptedPaneTest {
 protected:
  // A first paint lays out the plot rectangle and makes the grid; then the run begins.
  void Begin() {
    RenderPane(pane_);
    pane_.BeginLiveRun();
  }
  int CountAt(double x, double y) const {
    const int column = (pane_.XToLogical(x) - pane_.mcGridArea.left) / pane_.mcCellSize;
    const int row = (pane_.YToLogical(y) - pane_.mcGridArea.bottom) / pane_.mcCellSize;
    return pane_.channels16[static_cast<std::size_t>(row * pane_.gridColumns + column)];
  }
  // Pixels of the level's colour in the quarter of the image (left or right, upper or lower).
  static int LevelPixels(const QImage& image, int level, bool left, bool upper) {
    const TColor c = ScaleColours[static_cast<std::size_t>(level)];
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        if ((x < image.width() / 2) != left || (y < image.height() / 2) != upper) continue;
        if (image.pixel(x, y) == qRgb(c.Red(), c.Green(), c.Blue())) ++n;
      }
    return n;
  }
};

TEST_F(LivePainter, CellCountStopsAt32000) {
  tracker_->script = {{1, 2.0, 3.0}};
  Begin();
  EXPECT_EQ(pane_.RunLiveEvents(32005), 32005);
  EXPECT_EQ(CountAt(2.0, 3.0), 32000);
  EXPECT_EQ(pane_.mcMaxCount, 32000);
  EXPECT_EQ(pane_.mcAccepted, 32005);
}

TEST_F(LivePainter, UndefinedValueIsGeneratedButNotCounted) {
  tracker_->script = {{1, kMonteCarloNoValue, 3.0}, {1, 4.0, kMonteCarloNoValue}, {-23, 1.0, 1.0}, {1, 5.0, 5.0}};
  Begin();
  pane_.RunLiveEvents(4);
  EXPECT_EQ(pane_.mcGenerated, 4);
  EXPECT_EQ(pane_.mcAccepted, 1);
  EXPECT_EQ(pane_.mcCounts->GetValue(0), 1.0);
  EXPECT_EQ(pane_.mcSum4->GetValue(0), 4.0);
  EXPECT_EQ(pane_.mcSumX->GetValue(0), 5.0);
}

TEST_F(LivePainter, PlotSmallerThanOneCellRunsNoEvent) {
  MechanismOptions.monteCarloPixelTransmission = 5000;  // cells of 50000 logical units
  tracker_->script = {{1, 2.0, 3.0}};
  Begin();
  EXPECT_EQ(pane_.RunLiveEvents(10), 0);
  EXPECT_EQ(tracker_->traces, 0);
  EXPECT_EQ(pane_.mcGenerated, 0);
}

TEST_F(LivePainter, SwappedAxesDrawTheFirstValueAlongY) {
  pane_.useColours = true;
  tracker_->script = {{1, 2.0, 8.0}};  // upper left
  Begin();
  pane_.RunLiveEvents(1);
  QImage image = RenderPane(pane_);
  EXPECT_GT(LevelPixels(image, 0, true, true), 0);
  EXPECT_EQ(LevelPixels(image, 0, false, false), 0);

  TMyPlot swapped(nullptr);
  swapped.InitColourScalePane(kPaneTransmissionMonteCarlo);
  swapped.useColours = true;
  swapped.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
  swapped.InitMcTrackers(1);
  auto* tracker = new ScriptedTracker;
  tracker->script = {{1, 2.0, 8.0}};
  swapped.AddMcTracker(tracker);
  swapped.mcState = 0;
  swapped.axesSwapped = true;
  RenderPane(swapped);
  swapped.BeginLiveRun();
  swapped.RunLiveEvents(1);
  image = RenderPane(swapped);
  EXPECT_GT(LevelPixels(image, 0, false, false), 0);  // x = 8, y = 2: lower right
  EXPECT_EQ(LevelPixels(image, 0, true, true), 0);
}

// A tracked nucleus is named where its events gather, once it has more than five of them.
TEST_F(LivePainter, EachTrackedNucleusIsNamedOnceItHasAFewEvents) {
  TMyPlot pane(nullptr);
  pane.InitColourScalePane(kPaneTransmissionMonteCarlo);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
  pane.InitMcTrackers(1);
  auto* tracker = new ScriptedTracker(std::make_unique<Ccalc>(16, 26));
  tracker->script = {{1, 2.0, 8.0}, {1, 4.0, 6.0}};
  pane.AddMcTracker(tracker);
  pane.mcState = 0;
  RenderPane(pane);
  pane.BeginLiveRun();
  pane.RunLiveEvents(5);
  EXPECT_EQ(DrawnText(pane).find("42S"), std::string::npos) << "five events: no name yet";
  pane.RunLiveEvents(1);
  EXPECT_NE(DrawnText(pane).find("42S"), std::string::npos);
  EXPECT_DOUBLE_EQ(pane.mcSumX->GetValue(0) / pane.mcCounts->GetValue(0), 3.0) << "the centroid";
  pane.FreeMcTrackers();
}

TEST_F(LivePainter, CellTakesTheColourOfTheLevelItsCountReached) {
  pane_.useColours = true;
  tracker_->script = {{1, 5.0, 5.0}};
  Begin();
  const int events = 40;
  pane_.RunLiveEvents(events);
  const int level = pane_.CountLevelOf(events, false);
  ASSERT_GT(level, 0);
  const QImage image = RenderPane(pane_);
  EXPECT_GT(LevelPixels(image, level, false, true) + LevelPixels(image, level, true, true) +
                LevelPixels(image, level, false, false) + LevelPixels(image, level, true, false),
            0);
  EXPECT_EQ(LevelPixels(image, level - 1, true, true) + LevelPixels(image, level - 1, false, true) +
                LevelPixels(image, level - 1, true, false) + LevelPixels(image, level - 1, false, false),
            0);
}

TEST_F(LivePainter, CountersBeyondTheWrapMoveIntoTheCarry) {
  Begin();
  pane_.mcGenerated = 2047483648;
  pane_.mcAccepted = 2047483000;
  RenderPane(pane_);
  EXPECT_EQ(pane_.mcGenerated, 1);
  EXPECT_DOUBLE_EQ(pane_.mcGeneratedCarry, 2047483647.0);
  EXPECT_DOUBLE_EQ(pane_.mcGenerated + pane_.mcGeneratedCarry, 2047483648.0);
  EXPECT_EQ(pane_.mcAccepted, 2047483000);
}

TEST_F(LivePainter, StatisticsBoxShowsTheRateLinesOfAYieldRun) {
  tracker_->script = {{1, 5.0, 5.0}, {-5, 0, 0}};
  Begin();
  pane_.mcSettingsWord = 1;
  pane_.RunLiveEvents(4);
  const std::string drawn = DrawnText(pane_);
  EXPECT_NE(drawn.find("SUM"), std::string::npos);
  EXPECT_NE(drawn.find("2.000e+00"), std::string::npos);
  EXPECT_NE(drawn.find("Eff:      50%"), std::string::npos);
  EXPECT_NE(drawn.find("Rate (pps)"), std::string::npos);
  EXPECT_NE(drawn.find("5.000e-01"), std::string::npos);  // 2 counted x weight 1 / 4 generated
}

// Relative luminance of a colour (sRGB, as for the contrast of texts on screens).
double Luminance(const QColor& c) {
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double first = Luminance(a), second = Luminance(b);
  return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Every text of the statistics box (labels, counts, efficiency, rate) reads on its grey: a
// contrast of at least 4.5 to 1.
TEST_F(LivePainter, StatisticsBoxTextsReadOnItsGrey) {
  tracker_->script = {{1, 5.0, 5.0}, {-5, 0, 0}};
  Begin();
  pane_.mcSettingsWord = 1;
  pane_.RunLiveEvents(4);
  RecordingDevice device(600, 400);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, 600, 400, TRect(0, 0, 1000, 1000), 0);
    pane_.Draw(dc, 20, 2, false, false);
  }
  const QColor grey(192, 192, 192);
  const auto box = std::find_if(device.calls.begin(), device.calls.end(), [&](const RecordedCall& call) {
    return call.kind == RecordedCall::kRect && call.brush.color() == grey;
  });
  ASSERT_NE(box, device.calls.end());
  const QRectF area = QRectF(box->points[0], box->points[1]).normalized();
  std::string checked;
  for (const RecordedCall& call : device.calls)
    if (call.kind == RecordedCall::kText && area.contains(call.points[0])) {
      checked += call.text;
      EXPECT_GE(Contrast(call.pen.color(), grey), 4.5) << call.text;
    }
  for (const char* text : {"SUM", "CPU speed", "Eff", "Rate (pps)"}) EXPECT_NE(checked.find(text), std::string::npos) << text;
}

// The statistics box holds its last line at every font size, the lines spaced as high as the
// font draws them (a font's pixels are whole, on a scaled screen too), a pixel free under it.
TEST_F(LivePainter, StatisticsBoxHoldsItsLastLine) {
  tracker_->script = {{1, 5.0, 5.0}, {-5, 0, 0}};
  Begin();
  pane_.mcSettingsWord = 1;
  pane_.RunLiveEvents(4);
  for (const int fontScale : {9, 13, 20, 35}) {
    RecordingDevice device(600, 400);
    {
      TDC dc(device);
      SetWindowSpaceMapping(dc, 600, 400, TRect(0, 0, 1000, 1000), 0);
      pane_.Draw(dc, fontScale, 2, false, false);
    }
    const BoxedTexts boxed = TextsInBox(device, QColor(192, 192, 192));
    EXPECT_GE(boxed.lines, 5) << "font scale " << fontScale;
    EXPECT_EQ(boxed.low, std::vector<std::string>{}) << "font scale " << fontScale;
  }
}

TEST_F(LivePainter, StoppedRunRunsNoEvent) {
  tracker_->script = {{1, 5.0, 5.0}};
  Begin();
  pane_.mcState = 1;
  EXPECT_EQ(pane_.RunLiveEvents(10), 0);
  EXPECT_FALSE(pane_.RunLiveSlice(std::chrono::milliseconds(5)));
}

TEST_F(LivePainter, ExhaustedOutsideRaysEndTheRun) {
  tracker_->readsOutside = true;
  tracker_->script = {{1, 5.0, 5.0}, {-910, 0, 0}};
  Begin();
  EXPECT_EQ(tracker_->rewinds, 1);
  EXPECT_EQ(pane_.RunLiveEvents(10), 2);
  EXPECT_EQ(pane_.mcState, 1);
  EXPECT_EQ(pane_.mcGenerated, 1);
}

}  // namespace
