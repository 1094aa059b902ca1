// Where a pane writes its legend box and its subtitle: in a corner of the frame where they cover
// no curve, else beside or above the frame, which gives up the room for them.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "plot/pane/BlockPlotPosition.h"
#include "plot/pane/PlotPane.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

// The pane drawn as a one-pane window draws it; what it placed, in device pixels.
const PanePlacedTexts& Placed(TMyPlot& pane) {
  RenderPane(pane, {kWidth, kHeight});
  return pane.placedTexts;
}

// A logical y of the pane in device pixels of its last drawing.
int DeviceY(const TMyPlot& pane, int y) {
  const TRect& f = pane.frameLogical;
  const TRect& d = pane.plotAreaDevice;
  return d.bottom - (y - f.bottom) * d.Height() / (f.top - f.bottom);
}

// Curves over x 0..10 on a y axis of 0..20, each by its values at x = 0, 1, ..., 10.
class PaneTextPlacesTest : public ::testing::Test {
 protected:
  void Load(const std::vector<std::vector<double>>& curves, const std::string& subtitle = "") {
    std::vector<const distribution*> dists;
    std::vector<const char*> names;
    for (const std::vector<double>& values : curves) {
      data_.push_back(std::make_unique<distribution>(0.0, 10.0, 10, nullptr, nullptr));
      for (int i = 0; i <= 10; ++i) data_.back()->SetValue(i, values[static_cast<std::size_t>(i)]);
      dists.push_back(data_.back().get());
      names.push_back("a curve named at some length");
    }
    const std::vector<double> weights(curves.size(), 1.0);
    pane_.SetDistributionCurves(static_cast<int>(curves.size()), dists.data(), names.data(), weights.data(), 1,
                                true, 0, false);
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 20, false, false, false);
    pane_.SetSubtitle(subtitle);
  }
  static std::vector<double> Line(double atLeft, double atRight) {
    std::vector<double> values;
    for (int i = 0; i <= 10; ++i) values.push_back(atLeft + (atRight - atLeft) * i / 10);
    return values;
  }
  TMyPlot pane_{nullptr};
  std::vector<std::unique_ptr<distribution>> data_;
};

// A curve that rises to the frame's top right corner leaves the legend the top left one, under
// the subtitle, which covers nothing there.
TEST_F(PaneTextPlacesTest, ACurveInTheTopRightCornerLeavesTheLegendTheTopLeftOne) {
  Load({Line(0.5, 19.5)}, "Range");
  const PanePlacedTexts& placed = Placed(pane_);
  const TRect& frame = pane_.plotAreaDevice;
  ASSERT_GT(placed.legend.Width(), 0);
  EXPECT_LT(placed.legend.right, (frame.left + frame.right) / 2);
  EXPECT_GE(placed.legend.top, placed.notes.at(0).bottom);
  EXPECT_GT(placed.notes[0].top, frame.top) << "the subtitle inside the frame";
}

// The pane button of a window of several panes stands inside the frame's top right corner; a
// curve that rises into that corner takes it above the frame, whose top comes down for it.
TEST_F(PaneTextPlacesTest, APaneButtonOverACurveStandsAboveTheFrame) {
  pane_.CreatePaneButton(12761);
  Load({Line(0.5, 5)});
  const TRect inside = Placed(pane_).paneButton;
  const TRect wholeFrame = pane_.plotAreaDevice;
  EXPECT_GT(inside.top, wholeFrame.top) << "inside the corner";
  EXPECT_LE(inside.right, wholeFrame.right);
  Load({Line(0.5, 19.9)});
  const TRect above = Placed(pane_).paneButton;
  const TRect& frame = pane_.plotAreaDevice;
  EXPECT_LE(above.bottom, frame.top) << "above the frame";
  EXPECT_GT(frame.top, wholeFrame.top) << "the frame's top comes down";
  EXPECT_LE(above.right, frame.right);
}

// A block's name on its mark stands two thirds of the way up to the curve at the mark; where a
// curve runs there it goes to the nearest height where it covers none, inside its mark.
TEST_F(PaneTextPlacesTest, ABlocksNameStandsWhereNoCurveRuns) {
  // The name's top at two thirds of 6, the first curve just under it.
  Load({Line(3.9, 3.9), Line(6, 6)});
  const BlockPlotPosition mark(5, "Dipole 1", 1, 4, kPlotEdge, kPlotEdge);
  const BlockPlotPosition* marks[] = {&mark};
  pane_.SetBlockPositions(1, marks);
  const PanePlacedTexts& placed = Placed(pane_);
  ASSERT_EQ(placed.blockNames.size(), 1u);
  const TRect& name = placed.blockNames[0];
  for (const double value : {3.9, 6.0}) {
    const int y = DeviceY(pane_, pane_.YToLogical(value));
    // A pixel's width apart still counts as apart: the edges of a text's box are blank.
    EXPECT_TRUE(y <= name.top + 1 || y >= name.bottom - 1) << "the curve at " << value << " runs through the name";
  }
  const TRect& frame = pane_.plotAreaDevice;
  const double perValue = frame.Width() / 10.0;
  EXPECT_GE(name.left, frame.left + perValue * 1);
  EXPECT_LE(name.right, frame.left + perValue * 4);
}

// A block's name reads on the colour of every kind of mark: black on a pale one (a Wien filter,
// a drift, the target's white), white on a dark one, its ink far from the ground in lightness;
// and the grid lines that cross its mark stop at the name: the name's pixels are the same with
// the grid and without it.
TEST_F(PaneTextPlacesTest, ABlocksNameReadsOnItsMarkAndNoGridLineCrossesIt) {
  const struct {
    const char* kind;
    int type;
  } marks[] = {{"Wien filter", 6},   {"dipole", 5},   {"drift", 7},         {"target", 0},
               {"gas-filled", 11},   {"wedge", 2},    {"Faraday cup", 4},   {"detector", 3}};
  const auto luma = [](const QColor& c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
  for (const auto& m : marks) {
    Load({Line(3.9, 3.9)});
    const BlockPlotPosition mark(m.type, "Wien", 1, 3, kPlotEdge, kPlotEdge);  // the grid line at x = 2 through its middle
    const BlockPlotPosition* list[] = {&mark};
    pane_.SetBlockPositions(1, list);
    pane_.drawGrids = true;
    const QImage withGrid = RenderPane(pane_, {kWidth, kHeight});
    ASSERT_EQ(pane_.placedTexts.blockNames.size(), 1u) << m.kind;
    const TRect name = pane_.placedTexts.blockNames[0];
    pane_.drawGrids = false;
    const QImage withoutGrid = RenderPane(pane_, {kWidth, kHeight});
    const TColor ground = BlockMarkColour(mark);
    const double groundLuma = luma(QColor(ground.Red(), ground.Green(), ground.Blue()));
    double inkContrast = 0;
    int crossed = 0;
    for (int y = name.top; y < name.bottom; ++y)
      for (int x = name.left; x < name.right; ++x) {
        inkContrast = std::max(inkContrast, std::abs(luma(withGrid.pixelColor(x, y)) - groundLuma));
        if (withGrid.pixel(x, y) != withoutGrid.pixel(x, y)) ++crossed;
      }
    EXPECT_GE(inkContrast, 100) << m.kind << ": the name hardly differs from its mark";
    EXPECT_EQ(crossed, 0) << m.kind << ": a grid line runs through the name";
  }
}

// Curves along the frame's top and bottom edges leave no corner free. A legend of two lines
// stands above the frame, whose top comes down for it (less room lost than beside it); the
// subtitle, which would cover the top curve, stands above the legend.
TEST_F(PaneTextPlacesTest, CurvesAlongEveryEdgePutAShortLegendAndTheSubtitleAboveTheFrame) {
  Load({Line(0.5, 0.5)}, "Ex.Energy distribution");
  const TRect wholeFrame = (Placed(pane_), pane_.plotAreaDevice);
  Load({Line(19.8, 19.8), Line(0.5, 0.5)}, "Ex.Energy distribution");
  const PanePlacedTexts& placed = Placed(pane_);
  const TRect& frame = pane_.plotAreaDevice;
  ASSERT_GT(placed.legend.Width(), 0);
  EXPECT_LE(placed.legend.bottom, frame.top);
  EXPECT_LE(placed.legend.right, frame.right + 1);
  EXPECT_EQ(frame.right, wholeFrame.right);
  EXPECT_GT(frame.top, wholeFrame.top);
  EXPECT_LE(placed.notes.at(0).bottom, placed.legend.top);
}

// A legend of many lines stands right of the frame, which narrows for it; the axis numbers keep
// to the narrowed frame: none under the legend.
TEST_F(PaneTextPlacesTest, CurvesAlongEveryEdgePutATallLegendBesideTheFrame) {
  Load({Line(0.5, 0.5)});
  const TRect wholeFrame = (Placed(pane_), pane_.plotAreaDevice);
  std::vector<std::vector<double>> curves{Line(19.8, 19.8), Line(0.5, 0.5)};
  for (int k = 0; k < 12; ++k) curves.push_back(Line(2 + k, 3 + k));
  Load(curves);
  const PanePlacedTexts& placed = Placed(pane_);
  const TRect& frame = pane_.plotAreaDevice;
  ASSERT_GT(placed.legend.Width(), 0);
  EXPECT_GT(placed.legend.left, frame.right);
  EXPECT_LE(placed.legend.right, kWidth);
  EXPECT_LT(frame.right, wholeFrame.right);
  EXPECT_EQ(frame.top, wholeFrame.top);
  for (const TRect& number : placed.axisNumbers)
    EXPECT_TRUE(number.right <= placed.legend.left || number.top >= placed.legend.bottom);
}

// A subtitle that covers no curve stays inside the frame while it ends there, also when the
// frame narrows for the legend; a longer one stands above the frame.
TEST_F(PaneTextPlacesTest, ASubtitleLongerThanTheNarrowedFrameStandsAboveIt) {
  std::vector<std::vector<double>> curves{Line(18, 18), Line(0.5, 0.5)};
  for (int k = 0; k < 12; ++k) curves.push_back(Line(2 + k, 3 + k));
  int above = 0;
  for (std::size_t length = 20; length <= 200; length += 20) {
    Load(curves, std::string(length, 'e'));
    const PanePlacedTexts& placed = Placed(pane_);
    const TRect& frame = pane_.plotAreaDevice;
    ASSERT_GT(placed.legend.left, frame.right) << length;
    const TRect& subtitle = placed.notes.at(0);
    if (subtitle.bottom <= frame.top) ++above;
    else EXPECT_LE(subtitle.right, frame.right) << length;
  }
  EXPECT_GT(above, 0);
}

// Names over the maxima (legend mode 0) of three curves peaking at the same x, one under the
// other: each is written, apart from the others, over its own maximum; the top curve's name
// crosses no curve.
TEST_F(PaneTextPlacesTest, NamesOverNestedMaximaStandApartOverTheirPeaks) {
  const auto peak = [](double height) {
    std::vector<double> values;
    for (int i = 0; i <= 10; ++i) values.push_back(height * (1 - std::abs(i - 5) / 5.0));
    return values;
  };
  Load({peak(16), peak(12), peak(8)});
  pane_.legendMode = 0;
  const PanePlacedTexts& placed = Placed(pane_);
  ASSERT_EQ(placed.curveNames.size(), 3u);
  const int middle = (pane_.plotAreaDevice.left + pane_.plotAreaDevice.right) / 2;
  for (std::size_t k = 0; k < 3; ++k) {
    const TRect& name = placed.curveNames[k].second;
    EXPECT_EQ(placed.curveNames[k].first, static_cast<int>(k));
    EXPECT_TRUE(name.left <= middle + 2 && name.right >= middle - 2) << k;
    for (std::size_t j = k + 1; j < 3; ++j)
      EXPECT_TRUE(name.bottom <= placed.curveNames[j].second.top || name.top >= placed.curveNames[j].second.bottom);
  }
  EXPECT_LE(placed.curveNames[0].second.bottom, DeviceY(pane_, pane_.YToLogical(16))) << "over the top maximum";
}

// Names over maxima that find no free place (six curves peaking together at the frame's top)
// all stand in a legend box instead: every curve keeps its name, and no name covers a curve.
TEST_F(PaneTextPlacesTest, NamesWithoutAPlaceOverTheirMaximaStandInABox) {
  const auto peak = [](double height) {
    std::vector<double> values;
    for (int i = 0; i <= 10; ++i) values.push_back(height * (1 - std::abs(i - 5) / 5.0));
    return values;
  };
  Load({peak(19.9), peak(19.9), peak(19.9), peak(19.9), peak(19.9), peak(19.9)});
  pane_.legendMode = 0;
  const PanePlacedTexts& placed = Placed(pane_);
  EXPECT_TRUE(placed.curveNames.empty());
  EXPECT_GT(placed.legend.Width(), 0);
  EXPECT_TRUE(pane_.NamesInLegendBox());
  const std::string drawn = DrawnText(pane_, {kWidth, kHeight});
  int names = 0;
  for (std::size_t at = drawn.find("named"); at != std::string::npos; at = drawn.find("named", at + 1)) ++names;
  EXPECT_EQ(names, 6);

  // With room over the maxima again, the names go back over them.
  Load({peak(10), peak(6)});
  pane_.legendMode = 0;
  EXPECT_EQ(Placed(pane_).curveNames.size(), 2u);
  EXPECT_FALSE(pane_.NamesInLegendBox());
}

// The frame is placed anew from the margins at every full drawing: repainting and resizing do
// not narrow it further.
TEST_F(PaneTextPlacesTest, RepaintsAndResizesKeepTheFrame) {
  Load({Line(19.8, 19.8), Line(0.5, 0.5)}, "Ex.Energy distribution");
  RenderPane(pane_, {kWidth, kHeight});
  const TRect first = pane_.frameLogical;
  for (int n = 0; n < 5; ++n) RenderPane(pane_, {kWidth, kHeight});
  EXPECT_EQ(pane_.frameLogical, first);
  RenderPane(pane_, {kWidth / 2, kHeight / 2});
  RenderPane(pane_, {kWidth, kHeight});
  EXPECT_EQ(pane_.frameLogical, first);
}

// A zoom's rubber band is read through the frame as it was drawn, narrowed for the legend.
TEST_F(PaneTextPlacesTest, AZoomReadsItsRubberBandThroughTheDrawnFrame) {
  std::vector<std::vector<double>> curves{Line(19.8, 19.8), Line(0.5, 0.5)};
  for (int k = 0; k < 12; ++k) curves.push_back(Line(2 + k, 3 + k));
  Load(curves);
  RenderPane(pane_, {kWidth, kHeight});
  const TRect frame = pane_.plotAreaDevice;
  ASSERT_GT(pane_.placedTexts.legend.left, frame.right) << "the frame narrowed";
  const auto deviceX = [&](double x) { return frame.left + static_cast<int>(std::lround(x / 10 * frame.Width())); };
  pane_.plotAreaDevice = TRect(deviceX(2), frame.top + 10, deviceX(6), frame.bottom - 10);
  pane_.zoomPending = true;
  RenderPane(pane_, {kWidth, kHeight});
  EXPECT_NEAR(pane_.scale.ShownXLow(), 2, 0.05);
  EXPECT_NEAR(pane_.scale.ShownXHigh(), 6, 0.05);
}

// The read-out between two full drawings maps the cursor through the frame as it was drawn, not
// through the frame the margins alone would leave.
TEST_F(PaneTextPlacesTest, AnOverlayDrawingKeepsTheNarrowedFrame) {
  Load({Line(19.5, 19.5), Line(0.5, 0.5)});
  RenderPane(pane_, {kWidth, kHeight});
  const TRect drawn = pane_.frameLogical;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  TDC dc(image);
  SetWindowSpaceMapping(dc, kWidth, kHeight, TRect(0, 0, 1000, 1000), 0);
  pane_.Draw(dc, 20, 2, true, false);
  EXPECT_EQ(pane_.frameLogical, drawn);
}

}  // namespace
