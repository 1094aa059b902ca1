// The cursor read-out of a pane, read back from a recording device on overlay-only draws (which
// draw nothing but the read-out), and the view switches.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot/pane/PlotColours.h"
#include "plot/pane/PlotPane.h"
#include "plot/pane/WindowSpace.h"
#include "tests/platform/owl/RecordingDevice.h"

namespace {

// Width and height differ so that a mix-up of the two axes moves the point and shows in the values
// read back.
constexpr int kWidth = 600, kHeight = 400;

// Each test sets readoutPoint to a device pixel, draws the overlay and checks the recorded calls.
// Pixel needs the frame of the last draw, so a test that changes the ranges must call Overlay once
// before it asks for a pixel.
class PaneReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 100, 0, 100, false, false, false);
    Overlay();  // lays the pane out: frameLogical
  }
  // The device pixel of a plot point.
  TPoint Pixel(double x, double y) const {
    // Logical coordinates run to 10000 on both axes, with y growing upwards while device y grows
    // downwards. Logical (5000, 7500) gives x = 5000 * 600 / 10000 = 300 and y = 400 - 300 = 100.
    // Fractions of a pixel are lost, so values read back are compared with a tolerance.
    return {pane_.XToLogical(x) * kWidth / 10000, kHeight - pane_.YToLogical(y) * kHeight / 10000};
  }
  // An overlay-only draw: the read-out alone.
  std::vector<RecordedCall> Overlay() {
    RecordingDevice device(kWidth, kHeight);
    {
      // The inner block ends the drawing context while the device still exists, and before its
      // calls are returned.
      TDC dc(device);
      SetWindowSpaceMapping(dc, kWidth, kHeight, TRect(0, 0, 1000, 1000), 0);
      dc.SetBkMode(TRANSPARENT);  // as the plot window draws
      pane_.Draw(dc, 20, 2, true, false);
    }
    return device.calls;
  }
  // Joins the texts in drawing order with nothing between them, so two lines of a read-out come
  // back as one string such as "100Sn150.0 mb".
  static std::string Text(const std::vector<RecordedCall>& calls) {
    std::string all;
    for (const RecordedCall& call : calls)
      if (call.kind == RecordedCall::kText) all += call.text;
    return all;
  }
  // Rectangles drawn (each records its fill and its outline).
  static int Boxes(const std::vector<RecordedCall>& calls) {
    int n = 0;
    for (const RecordedCall& call : calls) n += call.kind == RecordedCall::kRect;
    return n / 2;
  }
  // Peaks are stored in the order of the calls, and cursorPeak is an index into that order, bad
  // peaks included.
  PanePeak& AddPeak(double x, double y, double sigma, double value, const char* label, bool good) {
    PanePeak& peak = pane_.peaks.emplace_back();
    peak.xMean = x;
    peak.yMean = y;
    peak.sigmaX = peak.sigmaY = sigma;
    peak.value = value;
    peak.label = label;
    peak.good = good;
    return peak;
  }
  // Loads one cell that covers 45 to 55 on both axes, so a cursor at (50, 50) hits it and one at
  // (90, 90) misses it.
  void LoadCell(double value, int axisKindX, int axisKindY) {
    const double x = 50, y = 50, half = 5;
    pane_.SetCellMap(1, &x, &half, &y, &half, &value, false, kPaneCellMap);
    pane_.logColourScale = false;
    pane_.linMin = 0;
    pane_.SetChartProperty(axisKindX, axisKindY);
  }

  TMyPlot pane_{nullptr};
};

// A cursor at x 0 removes the read-out even though its y is well inside the window.
TEST_F(PaneReadoutTest, CursorAtDeviceXZeroPaintsTheBoxOverAndWritesNothing) {
  pane_.readoutPoint = TPoint{0, 200};
  const std::vector<RecordedCall> calls = Overlay();
  EXPECT_EQ(Text(calls), "");
  ASSERT_EQ(Boxes(calls), 1);
  // The fill, then the outline.
  EXPECT_EQ(calls[0].brush.color(), QColor(Qt::white));
  // The outline has to be white as well, or an empty frame would remain.
  EXPECT_EQ(calls[1].pen.color(), QColor(Qt::white));
}

TEST_F(PaneReadoutTest, CurveReadoutWritesBothValuesInALightYellowBox) {
  pane_.readoutPoint = Pixel(25, 75);
  const std::vector<RecordedCall> calls = Overlay();
  ASSERT_EQ(Boxes(calls), 1);
  EXPECT_EQ(calls[0].brush.color(), QColor(255, 255, 0));
  const std::string text = Text(calls);
  // The two values follow each other without a separator, so x ends after the exponent: the "e", a
  // sign and two digits, 4 characters. In "2.5e+017.5e+01" the "e" is at 3, x is the first 7
  // characters and y starts at 7.
  EXPECT_NEAR(std::stod(text.substr(0, text.find('e') + 4)), 25, 0.5) << text;
  EXPECT_NEAR(std::atof(text.c_str() + text.find('e') + 4), 75, 0.5) << text;
}

// The expected y is 100 itself, not its logarithm 2. Three decades over at most 400 pixels make
// one pixel a step of at least 1.7 percent, so the tolerance is wider than on the linear axis.
TEST_F(PaneReadoutTest, LogarithmicYAxisShowsThePowerOfTen) {
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 100, 1, 1000, true, false, false);
  Overlay();
  pane_.readoutPoint = Pixel(50, 100);
  const std::string text = Text(Overlay());
  const double y = std::atof(text.c_str() + text.find('e') + 4);
  EXPECT_NEAR(y, 100, 5) << text;
}

// The cursor stays on the same pixel and only mcState changes: 0 is the running state with bare
// text, 1 the stopped one with boxes.
TEST_F(PaneReadoutTest, RunningIdentificationPaneWritesWithoutABox) {
  pane_.kind = kPaneIdentification;
  pane_.mcState = 0;
  pane_.readoutPoint = Pixel(50, 50);
  const std::vector<RecordedCall> calls = Overlay();
  EXPECT_EQ(Boxes(calls), 0);
  EXPECT_EQ(Text(calls).find("X="), 0u) << Text(calls);
  pane_.mcState = 1;
  EXPECT_EQ(Boxes(Overlay()), 2) << "stopped: the value box and the white channel box";
}

// List order decides, not distance: the third peak is centred on the cursor, but the second comes
// earlier and, with a sigma of 10, still covers a cursor 2 away. The first is centred too but not
// good. X=52 is the mean of the peak, not the cursor's 50.
TEST_F(PaneReadoutTest, FirstGoodPeakInListOrderWins) {
  pane_.kind = kPanePeakFile;
  pane_.logFloor = 1;
  AddPeak(50, 50, 10, 100, "bad", false);
  AddPeak(52, 50, 10, 200, "first", true);
  AddPeak(50, 50, 10, 300, "second", true);
  pane_.readoutPoint = Pixel(50, 50);
  const std::string text = Text(Overlay());
  EXPECT_EQ(pane_.cursorPeak, 1);
  EXPECT_NE(text.find("first"), std::string::npos) << text;
  EXPECT_NE(text.find("Events:2.000e+02"), std::string::npos) << text;
  EXPECT_NE(text.find("X=52"), std::string::npos) << text;
}

// The cursor is exactly on the peak, but its value 0.5 is under the floor of 1. The read-out then
// falls back to the two axis values, and cursorPeak is -1 for none.
TEST_F(PaneReadoutTest, PeakBelowTheScaleFloorIsNeverPicked) {
  pane_.kind = kPanePeakFile;
  pane_.logFloor = 1;
  AddPeak(50, 50, 10, 0.5, "faint", true);
  pane_.readoutPoint = Pixel(50, 50);
  const std::string text = Text(Overlay());
  EXPECT_EQ(pane_.cursorPeak, -1);
  EXPECT_EQ(text.find("faint"), std::string::npos);
  EXPECT_NE(text.find("X="), std::string::npos);
  EXPECT_NE(text.find("Y="), std::string::npos);
}

struct CellCase {
  // Becomes part of the test's name, so it must be unique and hold no blanks or punctuation.
  const char* name;
  double value;
  const char* text;
};

// PaneReadoutTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CellReadoutTest : public PaneReadoutTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellReadoutTest, LinearScaleValueWithTheDefaultUnit) {
  LoadCell(GetParam().value, -1, -1);
  Overlay();
  pane_.readoutPoint = Pixel(50, 50);
  // Chart axis kinds -1: not a chart of nuclides, the value line alone.
  EXPECT_EQ(Text(Overlay()), GetParam().text);
}

// One case for each number format: one decimal for 150, three for 5 and an exponent for 2e6.
INSTANTIATE_TEST_SUITE_P(Values, CellReadoutTest,
                         ::testing::Values(CellCase{"Hundreds", 150, "150.0 mb"},
                                           CellCase{"Units", 5, "5.000 mb"},
                                           CellCase{"Millions", 2e6, "2.0e+06 mb"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneReadoutTest, ChartCellShowsItsNuclideAboveTheValue) {
  LoadCell(150, 2, 0);  // N along x, Z along y: N 50, Z 50 is 100Sn
  pane_.SetAxisTitles("Neutrons", "Z");
  Overlay();
  pane_.readoutPoint = Pixel(50, 50);
  EXPECT_EQ(Text(Overlay()), "100Sn150.0 mb");
  // Outside the cell the read-out changes to the axis values, each headed by its title, of which
  // "Neutrons" is cut to "Neu".
  pane_.readoutPoint = Pixel(90, 90);
  const std::string axes = Text(Overlay());
  EXPECT_EQ(axes.find("Neu=90"), 0u) << "no cell: the two axis values, " << axes;
  EXPECT_NE(axes.find("Z=89"), std::string::npos) << axes;
}

// The switches return the pane itself, so calls can be chained; the last check reads drawErrors
// from the pane to show that the chain changed it and not a copy. Mode 2 goes to (2 + 1) % 3 = 0.
TEST(PaneViewSwitches, LegendModeCyclesBackToZero) {
  TMyPlot pane(nullptr);
  for (int from : {0, 1, 2}) {
    pane.legendMode = from;
    EXPECT_EQ(pane.CycleLegendMode().legendMode, (from + 1) % 3);
  }
  EXPECT_TRUE(pane.ToggleSizedCells().sizedCells);
  EXPECT_EQ(pane.SetDrawMethod(7).SetDrawErrors(false).drawMethod, 7);
  EXPECT_FALSE(pane.drawErrors);
}

}  // namespace
