// Where a pane writes its legend box and its subtitle: in a corner of the frame where they cover
// no curve, else beside or above the frame, which gives up the room for them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "plot/pane/PlotPane.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

// The pane drawn as a one-pane window draws it; what it placed, in device pixels.
const PanePlacedTexts& Placed(TMyPlot& pane) {
  RenderPane(pane, {kWidth, kHeight});
  return pane.placedTexts;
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

// Curves along the frame's top and bottom edges leave no corner free: the legend stands right
// of the frame, which narrows for it, and the subtitle, which would cover the top curve, stands
// above the frame, which is lowered for it.
TEST_F(PaneTextPlacesTest, CurvesAlongEveryEdgePutTheLegendBesideAndTheSubtitleAboveTheFrame) {
  Load({Line(0.5, 0.5)}, "Ex.Energy distribution");
  const TRect wholeFrame = (Placed(pane_), pane_.plotAreaDevice);
  Load({Line(19.8, 19.8), Line(0.5, 0.5)}, "Ex.Energy distribution");
  const PanePlacedTexts& placed = Placed(pane_);
  const TRect& frame = pane_.plotAreaDevice;
  ASSERT_GT(placed.legend.Width(), 0);
  EXPECT_GT(placed.legend.left, frame.right);
  EXPECT_LE(placed.legend.right, kWidth);
  EXPECT_LT(frame.right, wholeFrame.right);
  EXPECT_LE(placed.notes.at(0).bottom, frame.top);
  EXPECT_GT(frame.top, wholeFrame.top);
  // The axis numbers keep to the narrowed frame: none under the legend.
  for (const TRect& number : placed.axisNumbers)
    EXPECT_TRUE(number.right <= placed.legend.left || number.top >= placed.legend.bottom);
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
