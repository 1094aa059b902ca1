// What the axes painter writes and where, read back from a recording device; the frame and the
// colour boxes probed on offscreen images.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "plot/PlotFlags.h"
#include "plot/pane/PlotPane.h"
#include "separator/Calibration.h"
#include "settings/MechanismOptions.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

std::vector<RecordedCall> RecordPane(TMyPlot& pane, int width = kWidth, int height = kHeight) {
  RecordingDevice device(width, height);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, width, height, TRect(0, 0, 1000, 1000), 0);
    pane.Draw(dc, 20, 2, false, false);
  }
  return device.calls;
}

// Texts drawn with their device positions and the painter's transform (turned texts).
struct Label {
  std::string text;
  QPointF at;
  QTransform transform;
  bool bold;
  QFont font;
};

std::vector<Label> Labels(const std::vector<RecordedCall>& calls) {
  std::vector<Label> labels;
  for (const RecordedCall& call : calls)
    if (call.kind == RecordedCall::kText)
      labels.push_back({call.text, call.points[0], call.transform, call.font.bold(), call.font});
  return labels;
}

// Tick labels are in the axis font (titles are bold): the x labels come first, then the x
// title, then the upright y labels.
std::vector<Label> XLabels(const TMyPlot&, const std::vector<RecordedCall>& calls) {
  std::vector<Label> result;
  for (const Label& label : Labels(calls)) {
    if (label.bold) break;
    result.push_back(label);
  }
  return result;
}
std::vector<Label> YLabels(const TMyPlot&, const std::vector<RecordedCall>& calls) {
  std::vector<Label> result;
  bool afterXTitle = false;
  for (const Label& label : Labels(calls)) {
    if (label.bold) {
      afterXTitle = true;
      if (!result.empty()) break;
    } else if (afterXTitle && label.transform.isIdentity()) {
      result.push_back(label);
    }
  }
  return result;
}

// All title texts joined (marked-up texts are drawn a character at a time).
std::string TitleText(const std::vector<RecordedCall>& calls) {
  std::string text;
  for (const Label& label : Labels(calls))
    if (label.bold) text += label.text;
  return text;
}

std::vector<std::string> TextsOf(const std::vector<Label>& labels) {
  std::vector<std::string> texts;
  for (const Label& label : labels) texts.push_back(label.text);
  return texts;
}

TMyPlot& LinearPane(TMyPlot& pane, double x1, double x2, double y1, double y2) {
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, x1, x2, y1, y2, false, false, false);
  return pane;
}

using Texts = std::vector<std::string>;

TEST(PaneAxesTest, LinearAxesLabelTheirTicks) {
  TMyPlot pane(nullptr);
  LinearPane(pane, 0, 100, 0, 100);
  const auto calls = RecordPane(pane);
  EXPECT_EQ(TextsOf(XLabels(pane, calls)), (Texts{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}));
  EXPECT_EQ(TextsOf(YLabels(pane, calls)), (Texts{"0", "20", "40", "60", "80"}));
}

// The right pane of a maximised window of two, whose frame ends at the window's right edge: the
// number of its last tick, at the frame's right end, is written whole inside the window.
TEST(PaneAxesTest, LastNumberOfARightPaneStaysInsideTheWindow) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(500, 1000, 1000, 0, 2, 0, 20100, 0, 14000, false, false, false);
  const int width = 1366, height = 700;
  RecordingDevice device(width, height);
  {
    TDC dc(device);
    SetWindowSpaceMapping(dc, width, height, TRect(0, 0, 1000, 1000), 0);
    pane.Draw(dc, 35, 2, false, false);  // the window's font at this size
  }
  const std::vector<Label> labels = XLabels(pane, device.calls);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back().text, "20000");
  EXPECT_LE(labels.back().at.x() + QFontMetricsF(labels.back().font).horizontalAdvance("20000"), width);
}

// On a small pane (a window of a scaled screen) the ticks spread until their labels, measured on
// the device, no longer run into each other: along x by their widths, along y by their heights.
TEST(PaneAxesTest, TickLabelsOfASmallPaneKeepApart) {
  struct Case {
    const char* name;
    int width, height;
    double low, xHigh, yHigh;
    bool logX, logY;
  };
  for (const Case& c : {Case{"linear", 160, 90, 0, 123456, 1000, false, false},
                        Case{"logarithmic", 160, 90, 1, 1e12, 1e9, true, true}}) {
    TMyPlot pane(nullptr);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, c.low, c.xHigh, c.low, c.yHigh, c.logY, false, c.logX);
    const auto calls = RecordPane(pane, c.width, c.height);
    const std::vector<Label> x = XLabels(pane, calls);
    const std::vector<Label> y = YLabels(pane, calls);
    ASSERT_GE(x.size(), 2u) << c.name;
    ASSERT_GE(y.size(), 2u) << c.name;
    for (std::size_t i = 1; i < x.size(); ++i) {
      const double width = QFontMetricsF(x[i - 1].font).horizontalAdvance(QString::fromStdString(x[i - 1].text));
      EXPECT_LT(x[i - 1].at.x() + width, x[i].at.x()) << c.name << ": " << x[i - 1].text << " runs into " << x[i].text;
    }
    for (std::size_t i = 1; i < y.size(); ++i) {
      const double height = QFontMetricsF(y[i - 1].font).height();
      EXPECT_GE(std::abs(y[i].at.y() - y[i - 1].at.y()), height) << c.name << ": " << y[i - 1].text << ", " << y[i].text;
    }
  }
}

TEST(PaneAxesTest, TicksThatPrintAlikeShowOneLabel) {
  TMyPlot pane(nullptr);
  LinearPane(pane, 1, 1.00001, 0, 1);
  const auto labels = TextsOf(XLabels(pane, RecordPane(pane)));
  EXPECT_EQ(labels, (Texts{"1"}));
}

TEST(PaneAxesTest, TickNearZeroIsLabelledZero) {
  TMyPlot pane(nullptr);
  LinearPane(pane, -0.3, 0.7, 0, 1);
  const auto labels = TextsOf(XLabels(pane, RecordPane(pane)));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "0"), labels.end());
  for (const std::string& label : labels) EXPECT_EQ(label.find("e-"), std::string::npos) << label;
}

TEST(PaneAxesTest, InvertedXAxisAscendsFromRightToLeft) {
  TMyPlot pane(nullptr);
  LinearPane(pane, 0, 100, 0, 1);
  pane.InvertXAxis();
  EXPECT_TRUE(pane.rangesChanged);
  const auto labels = XLabels(pane, RecordPane(pane));
  ASSERT_EQ(TextsOf(labels), (Texts{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"}));
  for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_LT(labels[i].at.x(), labels[i - 1].at.x());
  EXPECT_DOUBLE_EQ(pane.scale.FractionX(10), 0.9);
}

struct DecadeCase {
  const char* name;
  double yMin, yMax;
  bool minorLabels;
};

class LogDecadesTest : public ::testing::TestWithParam<DecadeCase> {};

TEST_P(LogDecadesTest, MinorLabelsOnlyOnNarrowAxes) {
  const DecadeCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 1, c.yMin, c.yMax, true, false, false);
  const Texts labels = TextsOf(YLabels(pane, RecordPane(pane)));
  const bool hasTwo = std::find(labels.begin(), labels.end(), "2") != labels.end();
  const bool hasFive = std::find(labels.begin(), labels.end(), "5") != labels.end();
  EXPECT_EQ(hasTwo, c.minorLabels);
  EXPECT_EQ(hasFive, c.minorLabels);
  EXPECT_NE(std::find(labels.begin(), labels.end(), "1e+1"), labels.end());
}

INSTANTIATE_TEST_SUITE_P(Pane, LogDecadesTest,
                         ::testing::Values(DecadeCase{"threeDecades", 1, 1000, true},
                                           DecadeCase{"sixDecades", 1, 1e6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A logarithmic axis that holds no decade (a foil temperature from 1250 to 7000 K) labels its
// ticks with their whole values, so that it tells its decade: at 2 and 5 times it where both lie
// on the axis, else its ticks as far as they keep apart. Such an axis used to show "2" and "5"
// alone (the y axis) or nothing at all (the x axis).
TEST(PaneAxesTest, LogAxesWithoutADecadeLabelTheirTicksWithTheirDecade) {
  struct Case {
    const char* name;
    double low, high;
    Texts expected;
  };
  for (const Case& c : {Case{"foil temperature", 1250, 7000, {"2e+3", "5e+3"}},
                        Case{"no 2 nor 5", 2500, 4400, {"3e+3", "4e+3"}},
                        Case{"small values", 0.012, 0.07, {"2e-2", "5e-2"}}}) {
    SCOPED_TRACE(c.name);
    TMyPlot pane(nullptr);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, c.low, c.high, c.low, c.high, true, false, true);
    const auto calls = RecordPane(pane);
    EXPECT_EQ(TextsOf(YLabels(pane, calls)), c.expected);
    Texts x = TextsOf(XLabels(pane, calls));
    std::erase_if(x, [&](const std::string& label) { return std::find(c.expected.begin(), c.expected.end(), label) == c.expected.end(); });
    EXPECT_FALSE(x.empty()) << "the x axis tells its decade too";
  }
}

// Cross sections and transmissions reach far below 1e-10: every decade keeps its own label,
// as does every tick of a linear axis of such small values.
TEST(PaneAxesTest, AxesOfTinyValuesLabelEveryTick) {
  struct Case {
    const char* name;
    bool logY;
    double yMin, yMax;
    Texts expected;
  };
  for (const Case& c : {Case{"logDecades", true, 1e-15, 1e-9, {"1e-14", "1e-13", "1e-12", "1e-11", "1e-10", "1e-9"}},
                        Case{"linear", false, 0, 5e-12, {"0", "1e-12", "2e-12", "3e-12", "4e-12"}}}) {
    TMyPlot pane(nullptr);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 1, c.yMin, c.yMax, c.logY, false, false);
    Texts labels = TextsOf(YLabels(pane, RecordPane(pane)));
    std::erase_if(labels, [](const std::string& label) { return label == "2" || label == "5"; });  // minor ticks
    EXPECT_EQ(labels, c.expected) << c.name;
  }
}

TEST(PaneAxesTest, ChannelLabelsGoThroughTheCalibration) {
  TMyPlot pane(nullptr);
  LinearPane(pane, 0, 100, 0, 1);
  Calibration calibration("MeV");
  calibration.SetInverseCoefficients(2, 5);  // channel = 2 x value + 5
  pane.SetXCalibration(&calibration);
  pane.xPhysicalValues = false;
  const auto calls = RecordPane(pane);
  const Texts labels = TextsOf(XLabels(pane, calls));
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], "5");
  EXPECT_EQ(labels[1], "25");
  EXPECT_NE(TitleText(calls).find("Channels"), std::string::npos);
}

TEST(PaneAxesTest, YTitleTurnsByTheScreenOption) {
  for (int option : {0, 1}) {
    MechanismOptions.turnYTitleScreen = option;
    TMyPlot pane(nullptr);
    LinearPane(pane, 0, 1, 0, 1);
    pane.SetAxisTitles(nullptr, "Rate");
    for (const Label& label : Labels(RecordPane(pane)))
      if (label.text == "Rate") {
        // Upward text turns the x direction to device up (m12 < 0), downward to device down.
        const double m12 = label.transform.m12();
        EXPECT_EQ(m12 < 0, option == 1) << option;
      }
  }
  MechanismOptions.turnYTitleScreen = 0;
}

TEST(PaneAxesTest, FrameOutlineLiesOnTheInnerFrame) {
  TMyPlot pane(nullptr);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
  pane.drawGrids = false;
  const QImage image = RenderPane(pane, {kWidth, kHeight, 20, 2, false});
  // The pane spans the image: 10000 logical units over 600 x 400 pixels, y upward.
  const auto deviceX = [](int x) { return static_cast<int>(std::lround(x * kWidth / 10000.0)); };
  const auto deviceY = [](int y) {
    return static_cast<int>(std::lround(kHeight - y * kHeight / 10000.0));
  };
  const TRect& f = pane.frameLogical;
  const int midX = deviceX((f.left + f.right) / 2), midY = deviceY((f.top + f.bottom) / 2);
  const auto blackNear = [&](int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (IsColor(image, x + dx, y + dy, TColor::Black)) return true;
    return false;
  };
  EXPECT_TRUE(blackNear(deviceX(f.left), midY));
  EXPECT_TRUE(blackNear(deviceX(f.right), midY));
  EXPECT_TRUE(blackNear(midX, deviceY(f.top)));
  EXPECT_TRUE(blackNear(midX, deviceY(f.bottom)));
  EXPECT_FALSE(blackNear(midX, midY));  // inside: empty
}

}  // namespace
