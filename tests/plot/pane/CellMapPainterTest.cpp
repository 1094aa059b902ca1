// The cell-map painter: label fonts and when labels show, cells below the scale floor, sized
// cells, category cells and the value texts; probed on offscreen images or read back from a
// recording device.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "plot/pane/CellLabels.h"
#include "plot/pane/PlotPane.h"
#include "settings/ProgramSettings.h"
#include "tests/platform/owl/RecordingDevice.h"
#include "tests/plot/pane/PaneRendering.h"

namespace {

constexpr int kWidth = 600, kHeight = 400;
constexpr const char* kNote = "None of the chosen nuclei has a value";

struct Cell {
  double n, z, value;
};

// A chart of N (x) against Z (y) with cells one unit wide, shown over the given ranges.
class CellMapPainterTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetNuclideCodeTables(); }
  void TearDown() override {
    ResetNuclideCodeTables();
    ResetProgramSettings();
  }

  void Load(const std::vector<Cell>& cells, bool logScale, int kind = kPaneCellMap) {
    std::vector<double> x, y, v, half(cells.size(), 0.5);
    for (const Cell& c : cells) {
      x.push_back(c.n);
      y.push_back(c.z);
      v.push_back(c.value);
    }
    pane_.SetCellMap(static_cast<int>(cells.size()), x.data(), half.data(), y.data(), half.data(),
                     v.data(), logScale, kind);
    pane_.SetChartProperty(2, 0);
  }
  void Show(double nLow, double nHigh, double zLow, double zHigh) {
    pane_.SetFrameAndRanges(0, 1000, 1000, 0, 2, nLow, nHigh, zLow, zHigh, false, false, false);
  }
  // The device pixel of a chart point (after a render).
  QPoint Pixel(double n, double z) const {
    return {pane_.XToLogical(n) * kWidth / 10000, kHeight - pane_.YToLogical(z) * kHeight / 10000};
  }
  std::string RecordedText() {
    RecordingDevice device(kWidth, kHeight);
    {
      TDC dc(device);
      SetWindowSpaceMapping(dc, kWidth, kHeight, TRect(0, 0, 1000, 1000), 0);
      pane_.Draw(dc, 20, 2, false, false);
    }
    std::string all;
    for (const std::string& text : device.Texts()) all += text;
    return all;
  }
  void HideLabels() {
    pane_.labelOptions.identification.showMode = 2;
    pane_.labelOptions.values.showMode = 2;
  }

  TMyPlot pane_{nullptr};
};

TEST(CellLabelFonts, StepZeroIsAQuarterOfTheTallestCellAndAtMostAnEighthOrTenthOfTheWidest) {
  const CellLabelStyle plain{};
  EXPECT_EQ(CellLabelFont(plain, 4000, 1000, 8).height, 240);
  EXPECT_EQ(CellLabelFont(plain, 4000, 1000, 8).width, 57) << "0.24 of the height";
  EXPECT_EQ(CellLabelFont(plain, 400, 1000, 8).width, 50) << "an eighth of the widest cell";
  EXPECT_EQ(CellLabelFont(plain, 400, 1000, 10).width, 40) << "a tenth for values";
  const CellLabelStyle largest{6, 6, 0, 1, 0, 1, 0, 0};
  EXPECT_EQ(CellLabelFont(largest, 4000, 1000, 8).height, 750);
  EXPECT_EQ(CellLabelFont(largest, 4000, 1000, 8).weight, FW_BOLD);
}

TEST_F(CellMapPainterTest, LabelsShownIfGoodSeenVanishWhenZoomedOutTheOthersStay) {
  Load({{28, 20, 5}, {29, 20, 7}}, true);
  pane_.labelOptions.identification.showMode = 0;
  pane_.labelOptions.values.showMode = 1;
  Show(27, 30, 19, 21);
  std::string text = RecordedText();
  EXPECT_NE(text.find("Ca"), std::string::npos);
  EXPECT_NE(text.find("5.000"), std::string::npos) << "a linear scale: three decimals";

  Show(0, 300, 0, 200);
  text = RecordedText();
  EXPECT_NE(text.find("Ca"), std::string::npos) << "show mode 0 stays";
  EXPECT_EQ(text.find("5.000"), std::string::npos) << "too small to be read";
}

// A cell's value label is written whole where it fits the cell's width, else without its unit,
// instead of running into the next cell (the evaporation calculator's maps in "mb").
TEST_F(CellMapPainterTest, ValueLabelIsWrittenAsFarAsItFitsTheCell) {
  struct Row {
    const char* unit;
    const char* written;
    const char* left;  // what is not written
  };
  const Row rows[] = {{"mb", "0.012 mb", nullptr}, {"mb per steradian", "0.012", "steradian"}};
  Load({{28, 20, 0.0123}, {29, 20, 0.0123}, {30, 20, 0.0123}}, false);
  pane_.labelOptions.values.showMode = 0;
  pane_.labelOptions.identification.showMode = 2;
  Show(27.5, 30.5, 19.5, 20.5);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.unit);
    pane_.SetValueUnit(row.unit);
    const std::string text = RecordedText();
    EXPECT_NE(text.find(row.written), std::string::npos) << text;
    if (row.left) {
      EXPECT_EQ(text.find(row.left), std::string::npos) << text;
    }
  }
}

TEST_F(CellMapPainterTest, ColourScaleOnlyForAMapWithValues) {
  const QPixmap button(8, 8);
  pane_.scaleButtonBitmap = {&button, &button};
  Load({{28, 20, 5e3}, {29, 20, 7e4}}, true);
  Show(27, 30, 19, 21);
  EXPECT_NE(RecordedText().find("e+04"), std::string::npos) << "the scale's labels";

  Load({}, true);
  EXPECT_EQ(RecordedText().find("e-"), std::string::npos) << "no scale of 1e-100 to 1e-99";

  // Only zeros on a logarithmic scale (a scan in which nothing stops): no cell is drawn, and
  // there is no scale either.
  Load({{28, 20, 0}, {29, 20, 0}}, true);
  Show(27, 30, 19, 21);
  EXPECT_EQ(RecordedText().find("e+"), std::string::npos) << "no scale of 6e+48 to 1e+50";
}

TEST_F(CellMapPainterTest, CellBelowTheFloorIsNotDrawnButTheBackgroundStays) {
  IsoTable.At(20, 28) = '0' + 1;
  Load({{28, 20, 1e-3}, {29, 20, 1}, {30, 20, 1e3}}, true);
  pane_.AddNuclideChartBackground(2, 0);
  pane_.cells[0].value = 1e-6;  // below the floor 1e-3 x 5/6
  HideLabels();
  Show(27, 31, 19, 21);
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const QPoint below = Pixel(28, 20), shown = Pixel(30, 20);
  EXPECT_TRUE(IsColor(image, below.x(), below.y(), TColor(ProgramSettings.chartBackground)));
  EXPECT_TRUE(IsColor(image, shown.x(), shown.y(), pane_.colourScale[kValueColours][16].colour));
}

// An unknown nucleus at the frame (the map's last column) is a smaller square of the background
// on a lighter cell: no white hole in the chart that looks like a part painted over.
TEST_F(CellMapPainterTest, UnknownNucleusAtTheFrameLeavesNoWhiteHole) {
  IsoTable.At(20, 28) = '0' + 1;
  IsoTable.At(20, 29) = '0' + kCodeUnknown;
  Load({{28, 20, 1}}, true);
  pane_.AddNuclideChartBackground(2, 0);
  HideLabels();
  Show(27.6, 29.4, 19.6, 20.4);
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const TColor background(ProgramSettings.chartBackground);
  const QPoint square = Pixel(29, 20), gap = Pixel(28.55, 20.2);
  EXPECT_TRUE(IsColor(image, square.x(), square.y(), background));
  EXPECT_FALSE(IsColor(image, gap.x(), gap.y(), TColor::White));
  EXPECT_FALSE(IsColor(image, gap.x(), gap.y(), background)) << "an unknown nucleus still shows as such";
}

// The note of a map (what it leaves out, or why it is empty) stands in the frame's top left
// corner where that is empty and above the frame where the chart behind the map fills it: the
// chart is drawn after the axes' texts and would hide the note. One cell at the bottom right; the
// chart then gets nuclei along the top row (a Z the beam cannot make, say).
TEST_F(CellMapPainterTest, TheNoteOfAMapStandsAboveTheFrameWhereTheChartBehindFillsTheCorner) {
  IsoTable.At(19, 30) = '0' + 1;
  Load({{30, 19, 1}}, true);
  HideLabels();
  Show(26.6, 30.4, 18.6, 21.4);
  pane_.SetSubtitle(kNote);
  RenderPane(pane_, {kWidth, kHeight});
  ASSERT_EQ(pane_.placedTexts.notes.size(), 1u);
  EXPECT_GT(pane_.placedTexts.notes[0].top, pane_.plotAreaDevice.top) << "inside: nothing under the corner";

  for (int n = 27; n <= 30; ++n) IsoTable.At(21, n) = '0' + (n == 28 ? kCodeUnknown : 1);
  pane_.AddNuclideChartBackground(2, 0);
  RenderPane(pane_, {kWidth, kHeight});
  ASSERT_EQ(pane_.placedTexts.notes.size(), 1u);
  EXPECT_LE(pane_.placedTexts.notes[0].bottom, pane_.plotAreaDevice.top) << "above the chart, not under it";
}

TEST_F(CellMapPainterTest, SizedCellsGrowWithTheirLevel) {
  Load({{28, 20, 1e-3}, {30, 20, 1e3}}, true);
  pane_.sizedCells = true;
  HideLabels();
  Show(27, 31, 19, 21);
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  // Level 16 fills its cell: a point 0.4 cell from the centre is coloured.
  const QPoint top = Pixel(30.4, 20.4);
  EXPECT_FALSE(IsColor(image, top.x(), top.y(), TColor::White));
  // Level 0 fills a seventeenth of the width: coloured at the centre, white 0.1 cell away.
  const QPoint centre = Pixel(28, 20), aside = Pixel(28.1, 20);
  EXPECT_TRUE(IsColor(image, centre.x(), centre.y(), pane_.colourScale[kValueColours][0].colour));
  EXPECT_TRUE(IsColor(image, aside.x(), aside.y(), TColor::White));
}

TEST_F(CellMapPainterTest, CategoryCellsTakeTheirPaletteColourAndThoseWithoutACategoryNone) {
  IsoFileTable.At(20, 28) = '0' + 1;
  Load({{28, 20, 1}, {30, 20, 1}}, false, kPaneNamedColourCells);
  pane_.palette = {{"red ones", TColor(255, 0, 0)}};
  pane_.paletteCount = 1;
  HideLabels();
  Show(27, 31, 19, 21);
  const QImage image = RenderPane(pane_, {kWidth, kHeight});
  const QPoint known = Pixel(28, 20), none = Pixel(30, 20);
  EXPECT_TRUE(IsColor(image, known.x(), known.y(), TColor(255, 0, 0)));
  EXPECT_TRUE(IsColor(image, none.x(), none.y(), TColor::White));
}

struct ValueTextCase {
  const char* name;
  double value, extra;
  bool extras;
  const char* expected;
  int halfLifeUnits = 0;
};

const ValueTextCase kValueTexts[] = {
    {"largeInExponentForm", 123456, 0, false, "1.2e+05"},
    {"aboveTenOneDecimal", 42, 0, false, "42.0"},
    {"smallThreeDecimals", 3.5, 0, false, "3.500"},
    {"extraAboveOneHundredthThreeDecimals", 1, 0.05, true, "0.050%"},
    {"smallerExtraInExponentForm", 1, 0.005, true, "5.0e-03%"},
    {"fullExtraWithoutDecimals", 1, 100, true, "100%"},
    {"halfLifeInMinutes", 90, 0, true, "1.5 m", 1},
    {"halfLifeTooShort", 1e-22, 0, true, "< 1 ys", 1},
};

class CellValueTextTest : public ::testing::TestWithParam<ValueTextCase> {};

TEST_P(CellValueTextTest, WrittenAsTheScaleAsks) {
  const ValueTextCase& c = GetParam();
  TMyPlot pane(nullptr);
  pane.logColourScale = false;
  pane.labelOptions.showDimension = c.halfLifeUnits;
  pane.labelOptions.halfLifeUnits = c.halfLifeUnits;
  pane.SetCellExtras(c.extras);
  EXPECT_EQ(pane.CellValueText(PaneCell{0, 0.5, 0, 0.5, c.value, c.extra, {}}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellValueTextTest, ::testing::ValuesIn(kValueTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
