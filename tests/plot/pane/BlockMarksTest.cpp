// Block position marks: their construction and how the axes painter draws them.

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "plot/pane/PlotPane.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

// The bounds are passed in reverse, x as 5, 2 and y as 3, -1, and each pair must come out
// ascending. A null name becomes an empty one.
TEST(BlockPlotPosition, BoundsArePutInOrderAndTheNameCopied) {
  const BlockPlotPosition mark(5, "D1", 5, 2, 3, -1);
  EXPECT_EQ(mark.x1, 2);
  EXPECT_EQ(mark.x2, 5);
  EXPECT_EQ(mark.y1, -1);
  EXPECT_EQ(mark.y2, 3);
  EXPECT_EQ(mark.name, "D1");
  EXPECT_EQ(BlockPlotPosition(5, nullptr, 0, 1, 0, 1).name, "");
}

struct ElementCase {
  const char* name;
  // Selects the aperture that limits y: 1 the horizontal, 2 the vertical, 0 neither.
  int variant;
  double horizontal, vertical;
  double y1, y2;
};

// An aperture a gives y from -a to a, so 3 gives -3 to 3. An aperture of 0 counts as no limit,
// otherwise the mark would shrink to no height.
const ElementCase kElementCases[] = {
    {"horizontalAperture", 1, 3, 7, -3, 3},
    {"zeroApertureKeepsTheWholeHeight", 1, 0, 7, -10000, 10000},
    {"verticalAperture", 2, 3, 7, -7, 7},
    {"noApertureVariant", 0, 3, 7, -10000, 10000},
};

class ElementMarkTest : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementMarkTest, ApertureOfTheVariantLimitsY) {
  const ElementCase& c = GetParam();
  // The x bounds are given as 9, 4; this constructor does not sort them as the one with separate
  // bounds does.
  const BlockPlotPosition mark(RayTraceElement{12, 9, 4, c.horizontal, c.vertical, "W"}, c.variant);
  EXPECT_EQ(mark.y1, c.y1);
  EXPECT_EQ(mark.y2, c.y2);
  EXPECT_EQ(mark.x1, 9) << "taken as stored";
  EXPECT_EQ(mark.type, 2) << "kind 12 takes the wedge colour";
}

INSTANTIATE_TEST_SUITE_P(Marks, ElementMarkTest, ::testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A curve pane over x 0..10, y 0..10 with marks, drawn on a large recording device where one
// logical unit of the pane is several device pixels.
class BlockMarkDrawing : public ::testing::Test {
 protected:
  // The pane spans 10000 logical units each way, so one unit is 6 device pixels across but only
  // 0.4 pixel in height.
  static constexpr int kWidth = 60000, kHeight = 4000;
  void SetUp() override {
    pane_.kind = kPaneDistributionCurves;
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
    Record();  // places the frame
  }
  // The inner block ends the device context before the calls are taken from the device it draws
  // on.
  std::vector<RecordedCall> Record() {
    RecordingDevice device(kWidth, kHeight);
    {
      TDC dc(device);
      SetWindowSpaceMapping(dc, kWidth, kHeight, TRect(0, 0, 1000, 1000), 0);
      pane_.Draw(dc, 20, 2, false, false);
    }
    return device.calls;
  }
  // The pointer array ends with this call and the tests pass temporary marks, yet drawing comes
  // later in Record, so the pane must not depend on these pointers.
  void Mark(const BlockPlotPosition& mark) {
    const BlockPlotPosition* marks[] = {&mark};
    pane_.SetBlockPositions(1, marks);
  }
  // The rectangles filled in the colour of the type.
  std::vector<QRectF> Rects(const std::vector<RecordedCall>& calls, int type) {
    const TColor c = BlockTypeColours[static_cast<std::size_t>(type)];
    std::vector<QRectF> rects;
    // The brush style is tested as well as the colour, because a brush that fills nothing still
    // carries a colour.
    for (const RecordedCall& call : calls)
      if (call.kind == RecordedCall::kRect && call.brush.style() != Qt::NoBrush &&
          call.brush.color() == QColor(c.Red(), c.Green(), c.Blue()))
        rects.push_back(QRectF(call.points[0], call.points[1]));
    return rects;
  }
  double DeviceX(int logical) const { return logical * static_cast<double>(kWidth) / 10000; }
  // Logical y grows upwards and device y downwards: logical 0 is device 4000, logical 10000 is
  // device 0.
  double DeviceY(int logical) const { return kHeight - logical * static_cast<double>(kHeight) / 10000; }
  TMyPlot pane_{nullptr};
};

// -777 stands for a missing bound, and the mark then runs from the top to the bottom of the frame.
TEST_F(BlockMarkDrawing, MissingYBoundsStretchOverThePlotHeight) {
  Mark(BlockPlotPosition(3, nullptr, 2, 4, -777, -777));
  const auto rects = Rects(Record(), 3);
  ASSERT_FALSE(rects.empty());
  EXPECT_NEAR(rects[0].top(), DeviceY(pane_.frameLogical.top), 1);
  EXPECT_NEAR(rects[0].bottom(), DeviceY(pane_.frameLogical.bottom), 1);
}

TEST_F(BlockMarkDrawing, DipoleOneUnitWideIsDrawnFromOneUnitInsideTwoUnitsWide) {
  // x1 and x2 one logical unit apart.
  const double x1 = 2;
  const int px1 = pane_.XToLogical(x1);
  // Over the full 10000 units one logical unit is 0.001 of x, a hundred of these steps, so the
  // search stops at the first x that lands one unit further.
  double x2 = x1;
  while (pane_.XToLogical(x2) < px1 + 1) x2 += 1e-5;
  Mark(BlockPlotPosition(5, nullptr, x1, x2, -777, -777));
  const auto rects = Rects(Record(), 5);
  ASSERT_FALSE(rects.empty());
  // Neighbouring units are 6 device pixels apart, so a tolerance of 1 pixel still tells them
  // apart.
  EXPECT_NEAR(rects[0].left(), DeviceX(px1 + 1), 1);
  EXPECT_NEAR(rects[0].right(), DeviceX(px1 + 2), 1);
}

TEST_F(BlockMarkDrawing, LabelOnlyWhenNarrowerThanItsMark) {
  const auto labelled = [&](double width) {
    Mark(BlockPlotPosition(3, "Detector", 2, 2 + width, -777, -777));
    std::string all;
    // Text calls are joined first, so a label drawn in several pieces is found too.
    for (const RecordedCall& call : Record())
      if (call.kind == RecordedCall::kText) all += call.text;
    return all.find("Detector") != std::string::npos;
  };
  EXPECT_TRUE(labelled(6));
  EXPECT_FALSE(labelled(0.005));
}

TEST(BlockMarkImage, RayTracingWedgeElementIsBlack) {
  TMyPlot pane(nullptr);
  pane.kind = kPaneDistributionCurves;
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
  const BlockPlotPosition mark(RayTraceElement{12, 4, 6, 0, 0, ""}, 0);
  const BlockPlotPosition* marks[] = {&mark};
  pane.SetBlockPositions(1, marks);
  const QImage image = RenderPane(pane, {600, 400});
  // Converted after rendering, because drawing places the frame. Logical 5000, for example, is
  // pixel 300 across and 200 down. The point (5, 5) lies inside the mark, which spans x 4 to 6 and
  // has no aperture to limit its height.
  const int x = pane.XToLogical(5) * 600 / 10000, y = 400 - pane.YToLogical(5) * 400 / 10000;
  EXPECT_TRUE(IsColor(image, x, y, TColor::Black));
}

}  // namespace
