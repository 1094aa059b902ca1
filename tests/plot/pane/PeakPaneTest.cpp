#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/PlotPane.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;

// A pane of the values 0 to 10 on both axes with one peak per entry (good, named "p<i>").
class PeakPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPlotReaction_ = MechanismOptions.plotReaction;
    MechanismOptions.plotReaction = 1;  // every mechanism apart: no mechanism filter
    IdentPlotSettings.threshold = 1e-20;
  }
  void TearDown() override {
    MechanismOptions.plotReaction = savedPlotReaction_;
    ResetIdentPlotSettings();
  }
  struct PeakShape {
    double x, y, sigma, value;
    std::string label;
  };
  static PeakShape Peak(double x, double y, double sigma, double value, const std::string& label) {
    return {x, y, sigma, value, label};
  }
  void ShowPeaks(const std::vector<PeakShape>& shapes, double logFloor, double logStep) {
    pane_.ClearPaneData();
    pane_.kind = kPanePeakFile;
    for (const PeakShape& shape : shapes) {
      PanePeak& p = pane_.peaks.emplace_back();
      p.xMean = shape.x;
      p.yMean = shape.y;
      p.sigmaX = p.sigmaY = shape.sigma;
      p.value = shape.value;
      p.label = p.name = shape.label;
    }
    pane_.itemCount = static_cast<int>(pane_.peaks.size());
    pane_.logFloor = logFloor;
    pane_.logStep = logStep;
    pane_.BuildColourScale();
    pane_.useColours = true;
    pane_.showNames = false;
    pane_.drawGrids = false;
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 0, 10, 0, 10, false, false, false);
    RenderPane(pane_, {kWidth, kHeight});  // places the plot rectangle
  }
  TPoint DeviceOf(double x, double y) const {
    const TRect& r = pane_.plotAreaDevice;
    const double fx = pane_.scale.FractionX(x), fy = pane_.scale.FractionY(y);
    return {static_cast<int>(r.left + r.Width() * fx + 0.5),
            static_cast<int>(r.bottom - (r.bottom - r.top) * fy + 0.5)};
  }
  TColor LevelColour(double value) const {
    int level = -1;
    for (int j = 0; j < kColourLevels; ++j)
      if (pane_.colourScale[kValueColours][j].threshold < value) level = j;
    return pane_.colourScale[kValueColours][level].colour;
  }

  TMyPlot pane_{nullptr};
  int savedPlotReaction_ = 0;
};

TEST_F(PeakPaneTest, EllipsesTakeTheirLevelsFromTheValueOverTheirDivisor) {
  ShowPeaks({Peak(5, 5, 1, 100, "a")}, 1, 0.3);
  pane_.sigmaCount = 3;
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  // Between the rings of 1, 2 and 3 standard deviations, along the x axis of the peak.
  const TPoint inner = DeviceOf(5.5, 5), middle = DeviceOf(6.5, 5), outer = DeviceOf(7.5, 5);
  EXPECT_TRUE(IsColor(image, inner.x, inner.y, LevelColour(100)));
  EXPECT_TRUE(IsColor(image, middle.x, middle.y, LevelColour(50)));
  EXPECT_TRUE(IsColor(image, outer.x, outer.y, LevelColour(10)));
  const TPoint beyond = DeviceOf(8.5, 5);
  EXPECT_TRUE(IsColor(image, beyond.x, beyond.y, TColor::White));
}

// A peak a thousandth of a unit high (the Z of a Z-A/Q plot) is still a few pixels high.
TEST_F(PeakPaneTest, AThinPeakIsDrawnAFewPixelsHigh) {
  ShowPeaks({Peak(5, 5, 1, 100, "a")}, 1, 0.3);
  pane_.peaks[0].sigmaY = 0.001;
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const TPoint centre = DeviceOf(5, 5);
  for (const int dy : {-1, 0, 1}) EXPECT_TRUE(IsColor(image, centre.x, centre.y + dy, LevelColour(100))) << dy;
}

TEST_F(PeakPaneTest, RealisticImageLeavesPixelsBeyondReachAtTheBackground) {
  ShowPeaks({Peak(3, 5, 0.5, 1e4, "a"), Peak(7, 5, 0.25, 1e3, "b")}, 1, 0.3);
  pane_.realisticPicture = true;
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const TPoint centre = DeviceOf(3, 5), within = DeviceOf(3 + 2 * 0.5, 5);
  EXPECT_FALSE(IsColor(image, centre.x, centre.y, TColor::White));
  EXPECT_FALSE(IsColor(image, within.x, within.y, TColor::White));
  // Every pixel of the plot farther than 2.2 standard deviations from both peaks is white.
  const TRect& r = pane_.plotAreaDevice;
  int checked = 0;
  for (int py = r.top + 5; py < r.bottom - 5; py += 3)
    for (int px = r.left + 5; px < r.right - 5; px += 3) {
      const double x = 10.0 * (px - r.left) / r.Width(), y = 10.0 * (r.bottom - py) / (r.bottom - r.top);
      const double da = std::hypot(x - 3, y - 5) / 0.5, db = std::hypot(x - 7, y - 5) / 0.25;
      if (std::min(da, db) < 2.2 * 1.1) continue;  // a pixel's margin
      ++checked;
      ASSERT_TRUE(IsColor(image, px, py, TColor::White)) << px << "," << py;
    }
  EXPECT_GT(checked, 1000);
}

TEST_F(PeakPaneTest, RealisticImageFollowsAnInvertedXAxis) {
  ShowPeaks({Peak(2, 5, 0.5, 1e4, "a")}, 1, 0.3);
  pane_.realisticPicture = true;
  pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, 10, 0, 0, 10, false, false, false);
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const TRect& r = pane_.plotAreaDevice;
  const int y = (r.top + r.bottom) / 2;
  // x = 2 now lies at 80 % of the width, and nothing at 20 %.
  EXPECT_FALSE(IsColor(image, r.left + r.Width() * 8 / 10, y, TColor::White));
  EXPECT_TRUE(IsColor(image, r.left + r.Width() * 2 / 10, y, TColor::White));
}

struct NameCountCase {
  const char* name;
  int nuclides;
  bool names;
};

const NameCountCase kNameCounts[] = {{"fiftyKeepNames", 50, true}, {"fiftyOneLoseThem", 51, false}};

class PeakNameCountTest : public PeakPaneTest, public ::testing::WithParamInterface<NameCountCase> {};

TEST_P(PeakNameCountTest, ManyCalculatedNuclidesAreDrawnWithoutNames) {
  const int n = GetParam().nuclides;
  std::vector<Ccalc> records;
  for (int i = 0; i < n; ++i) records.emplace_back(20 + i % 30, 20 + i);
  std::vector<const Ccalc*> pointers;
  for (Ccalc& r : records) {
    r.SetResult(0, 5.0);
    pointers.push_back(&r);
  }
  const std::vector<double> x(n, 1.0), w(n, 0.1);
  pane_.SetNuclidePeaks(n, x.data(), w.data(), x.data(), w.data(), pointers.data(), 20);
  EXPECT_EQ(pane_.kind, kPaneIdentification);
  EXPECT_EQ(pane_.itemCount, n);
  EXPECT_EQ(pane_.showNames, GetParam().names);
  EXPECT_EQ(pane_.peaks[0].value, 5.0);
  EXPECT_EQ(pane_.peaks[0].columns[1], 0.0);  // no isomers
}

INSTANTIATE_TEST_SUITE_P(Peaks, PeakNameCountTest, ::testing::ValuesIn(kNameCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// Rates from 1e-25 pps (below the threshold 1e-20) to 4.76e3 pps: the scale runs from the
// threshold to the strongest nucleus, in pps, and its labels stay apart.
TEST_F(PeakPaneTest, TheScaleOfCalculatedNucleiReachesTheStrongestRateInPps) {
  std::vector<Ccalc> records;
  for (const double rate : {1e-25, 3.0, 4.76e3}) {
    records.emplace_back(16, 26 + static_cast<int>(records.size()));
    records.back().SetResult(0, rate);
  }
  const std::vector<const Ccalc*> pointers = {&records[0], &records[1], &records[2]};
  const std::vector<double> x(3, 1.0), w(3, 0.1);
  pane_.SetNuclidePeaks(3, x.data(), w.data(), x.data(), w.data(), pointers.data(), 20);
  EXPECT_EQ(pane_.logFloor, 1e-20);
  const double top = pane_.colourScale[kValueColours][kColourLevels - 1].threshold;
  EXPECT_NEAR(top / 4.76e3, 1, 1e-3);
  EXPECT_EQ(pane_.ColourScaleUnit(), "pps");
  for (int i = 1; i < kColourLevels; ++i) EXPECT_NE(pane_.ColourScaleLabel(i), pane_.ColourScaleLabel(i - 1)) << i;
}

TEST_F(PeakPaneTest, ValueColumnChoiceMovesTheScaleFloor) {
  ShowPeaks({Peak(3, 5, 0.5, 0, "a"), Peak(7, 5, 0.5, 0, "b")}, 1, 1);
  pane_.peaks[0].columns = {1e3, 0, 2e3};
  pane_.peaks[1].columns = {1e2, 5, 4e2};
  pane_.SelectPeakValueColumn(2);
  EXPECT_EQ(pane_.peaks[1].value, 4e2);
  EXPECT_DOUBLE_EQ(pane_.logFloor, 4e2 * 10 / 11);
  EXPECT_EQ(pane_.linMin, 4e2);
  pane_.SelectPeakValueColumn(1);  // the smallest positive value counts
  EXPECT_EQ(pane_.lowest, 5);
}

TEST_F(PeakPaneTest, ThresholdGivesTheFloorOfTheImage) {
  IdentPlotSettings.threshold = 1e-20;
  ShowPeaks({Peak(5, 5, 1, 1e-21, "a")}, 1e-22, 1);
  pane_.realisticPicture = true;
  // A peak below 10^-20 leaves the image empty.
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const TPoint centre = DeviceOf(5, 5);
  EXPECT_TRUE(IsColor(image, centre.x, centre.y, TColor::White));
  pane_.peaks[0].value = 1e-19;
  const QImage shown = RenderPane(pane_, {kWidth, kHeight});
  EXPECT_FALSE(IsColor(shown, centre.x, centre.y, TColor::White));
}

class PeakFileTest : public PeakPaneTest {
 protected:
  TemporaryFolder folder_;
};

TEST_F(PeakFileTest, BadPeaksFollowTheGoodOnesEachInListOrder) {
  ShowPeaks({Peak(1, 2, 0.5, 10, "  1"), Peak(3, 4, 0.5, 20, "  2"), Peak(5, 6, 0.25, 30, "  3"),
             Peak(7, 8, 0.5, 40, "  4")}, 1, 1);
  pane_.peaks[0].good = false;
  pane_.peaks[2].good = false;
  pane_.peaks[3].count = 17;
  pane_.peaks[3].amplitude = 2.5;
  pane_.peakFilePath = (folder_ / "peaks.txt").string();
  pane_.peaksEdited = true;
  ASSERT_TRUE(pane_.WritePeakFile());
  EXPECT_FALSE(pane_.peaksEdited);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "peaks.txt"),
            " N ,   Area   ,   Amp   ,  xmean ,  ymean ,  Sigx  ,  Sigy  , nb,   Name,  Good\n"
            "  2,      20.0,      0.0,     3.0,     4.0,    0.50,    0.50,  0,   2,  1\n"
            "  4,      40.0,      2.5,     7.0,     8.0,    0.50,    0.50, 17,   4,  1\n"
            "  1,      10.0,      0.0,     1.0,     2.0,    0.50,    0.50,  0,   1,  0\n"
            "  3,      30.0,      0.0,     5.0,     6.0,    0.25,    0.25,  0,   3,  0");
}

TEST_F(PeakFileTest, WrittenPeaksReadBackAndBadOnesStayBad) {
  ShowPeaks({Peak(1.26, 2, 0.5, 10.5, "  1"), Peak(3, 4.75, 0.126, 20, "  2")}, 1, 1);
  pane_.peaks[1].good = false;
  pane_.peaks[1].name = "Ca40";
  pane_.peakFilePath = (folder_ / "peaks.txt").string();
  ASSERT_TRUE(pane_.WritePeakFile());
  const win::ScriptedMessageBox messages;
  TMyPlot read(nullptr);
  ASSERT_TRUE(read.LoadPeakFile(10, pane_.peakFilePath));
  EXPECT_TRUE(messages.Messages().empty()) << "every line the writer wrote is read";
  EXPECT_EQ(read.kind, kPanePeakFile);
  ASSERT_EQ(read.itemCount, 2);
  EXPECT_EQ(read.peaks[0].label, "  1");
  EXPECT_DOUBLE_EQ(read.peaks[0].xMean, 1.3);  // one decimal written
  EXPECT_DOUBLE_EQ(read.peaks[0].value, 10.5);
  EXPECT_TRUE(read.peaks[0].good);
  EXPECT_DOUBLE_EQ(read.peaks[1].sigmaX, 0.13);
  EXPECT_EQ(read.peaks[1].name, "Ca40");
  EXPECT_FALSE(read.peaks[1].good);
  EXPECT_EQ(read.peakFilePath, pane_.peakFilePath);
  EXPECT_EQ(read.linMin, 10.5);
  EXPECT_EQ(read.logFloor, 5.25);
}

TEST_F(PeakFileTest, MalformedLinesAreSkippedAndOnlyPeaksReadAreCounted) {
  const auto path = folder_.WriteFile(
      "peaks.txt",
      "header\n  1,      10.0,      1.0,     3.0,     4.0,    0.50,    0.50,  2, a,  1\n"
      "  2,      20.0,      1.0\n"
      "  3,      oops,      1.0,     3.0,     4.0,    0.50,    0.50,  2, c,  1\r\n"
      "  4,      40.0,      1.0,     5.0,     6.0,    0.50,    0.50,  2, d,  1\r\n");
  const win::ScriptedMessageBox messages;
  TMyPlot read(nullptr);
  ASSERT_TRUE(read.LoadPeakFile(10, path.string()));
  ASSERT_EQ(read.itemCount, 2);
  EXPECT_EQ(read.peaks[1].label, "  4");
  EXPECT_EQ(read.peaks[1].name, "d");
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_NE(text.find("line 3: peak = 2,      20.0,      1.0 (fewer fields"), std::string::npos) << text;
  EXPECT_NE(text.find("line 4: Area = oops (no number"), std::string::npos) << text;
}

// A count ("nb") no int holds is refused with its line; the other peaks are read.
TEST_F(PeakFileTest, CountsBeyondAnIntAreRefusedWithTheirLines) {
  const auto path = folder_.WriteFile(
      "peaks.txt",
      "header\n  1,      10.0,      1.0,     3.0,     4.0,    0.50,    0.50, 1e20, a,  1\n"
      "  2,      20.0,      1.0,     3.0,     4.0,    0.50,    0.50, -1, b,  1\n"
      "  3,      30.0,      1.0,     5.0,     6.0,    0.50,    0.50, 2.5, c,  1\n"
      "  4,      40.0,      1.0,     5.0,     6.0,    0.50,    0.50,  2, d,  1\n");
  win::ScriptedMessageBox messages;
  TMyPlot read(nullptr);
  ASSERT_TRUE(read.LoadPeakFile(10, path.string()));
  ASSERT_EQ(read.itemCount, 1);
  EXPECT_EQ(read.peaks[0].count, 2);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
  const std::string& text = messages.Messages()[0].text;
  for (const char* refused : {"line 2: nb = 1e20 (", "line 3: nb = -1 (", "line 4: nb = 2.5 ("})
    EXPECT_NE(text.find(refused), std::string::npos) << refused << "\n" << text;
}

// A line that is no peak of the file's ten fields is skipped and told with its line and field;
// the peaks around it are read as they stand.
struct RefusedPeakCase {
  const char* name;
  const char* line;  // the second of three peak lines
  const char* told;
};
PRINT_CASE_AS_NAME(RefusedPeakCase)

const RefusedPeakCase kRefusedPeakCases[] = {
    {"DecimalCommaOfTheArea", "  2,      20,5,      1.0,     3.0,     4.0,    0.50,    0.50,  2, b,  1",
     "line 3: peak = 2,      20,5"},
    {"DecimalCommaOfEveryNumber", "  2, 20,5, 1,0, 3,0, 4,0, 0,50, 0,50, 2, b, 1", "more fields than the line takes"},
    {"TextAfterANumber", "  2,      20.0,      1.0,     3.0mm,     4.0,    0.50,    0.50,  2, b,  1",
     "line 3: xmean = 3.0mm (text after the number"},
    {"WidthBelowZero", "  2,      20.0,      1.0,     3.0,     4.0,    -0.50,    0.50,  2, b,  1",
     "line 3: Sigx = -0.50 (expected a width of at least 0)"},
    {"GoodFlagNeitherZeroNorOne", "  2,      20.0,      1.0,     3.0,     4.0,    0.50,    0.50,  2, b,  2",
     "line 3: Good = 2 (expected 1 (good) or 0)"},
    {"AreaBeyondTheDoubles", "  2,      1e999,      1.0,     3.0,     4.0,    0.50,    0.50,  2, b,  1",
     "line 3: Area = 1e999 (beyond the range"},
};

class PeakFileRefusedLine : public PeakFileTest, public testing::WithParamInterface<RefusedPeakCase> {};

TEST_P(PeakFileRefusedLine, IsSkippedAndTold) {
  const auto path = folder_.WriteFile(
      "peaks.txt", std::string("header\n  1,      10.0,      1.0,     3.0,     4.0,    0.50,    0.50,  2, a,  1\n") +
                       GetParam().line + "\n  3,      30.0,      1.0,     5.0,     6.0,    0.50,    0.50,  2, c,  0\n");
  const win::ScriptedMessageBox messages;
  TMyPlot read(nullptr);
  ASSERT_TRUE(read.LoadPeakFile(10, path.string()));
  ASSERT_EQ(read.itemCount, 2);
  EXPECT_EQ(read.peaks[1].name, "c");
  EXPECT_DOUBLE_EQ(read.peaks[1].value, 30.0);
  EXPECT_FALSE(read.peaks[1].good);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
  const std::string& text = messages.Messages()[0].text;
  EXPECT_NE(text.find("2 lines were used"), std::string::npos) << text;
  EXPECT_NE(text.find(GetParam().told), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Lines, PeakFileRefusedLine, testing::ValuesIn(kRefusedPeakCases), CaseName());

TEST_F(PeakFileTest, AFileOfDecimalCommasGivesNoPeakAndTellsEveryLine) {
  const auto path = folder_.WriteFile("peaks.txt",
                                      "header\n  1, 10,5, 1,0, 3,0, 4,0, 0,50, 0,50, 2, a, 1\n"
                                      "  2, 20,5, 1,0, 3,0, 4,0, 0,50, 0,50, 2, b, 1\n");
  const win::ScriptedMessageBox messages;
  TMyPlot read(nullptr);
  ASSERT_TRUE(read.LoadPeakFile(10, path.string()));
  EXPECT_EQ(read.itemCount, 0);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  EXPECT_NE(text.find("0 lines were used"), std::string::npos) << text;
  EXPECT_NE(text.find("line 2:"), std::string::npos) << text;
  EXPECT_NE(text.find("line 3:"), std::string::npos) << text;
}

TEST_F(PeakFileTest, FailuresAreReportedAndKeepTheEditedFlag) {
  TMyPlot read(nullptr);
  EXPECT_FALSE(read.LoadPeakFile(10, (folder_ / "absent.txt").string()));
  EXPECT_EQ(read.itemCount, 0);
  ShowPeaks({Peak(1, 2, 0.5, 10, "  1")}, 1, 1);
  pane_.peakFilePath = (folder_ / "no" / "peaks.txt").string();
  pane_.peaksEdited = true;
  EXPECT_FALSE(pane_.WritePeakFile());
  EXPECT_TRUE(pane_.peaksEdited);
}

}  // namespace
