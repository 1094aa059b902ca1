// Loading cell maps: the scale the values set up, names, the nuclide background and the named
// category colours of kind 35, a colour that is none refused with its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "models/NuclideCodeTables.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/NamedColourFile.h"
#include "plot/pane/PlotPane.h"

namespace {

// A map of one-by-one cells at (i, i) with the given values.
void LoadCells(TMyPlot& pane, const std::vector<double>& values, bool logScale, int kind = 25,
               const std::vector<const char*>& names = {}) {
  // One list serves as both x and y, and one list of 0.5 as both half sizes. When names are given
  // there must be one for each value, since only the count of the values is passed on.
  std::vector<double> xy, half(values.size(), 0.5);
  for (std::size_t i = 0; i < values.size(); ++i) xy.push_back(static_cast<double>(i));
  pane.SetCellMap(static_cast<int>(values.size()), xy.data(), half.data(), xy.data(), half.data(),
                  values.data(), logScale, kind, nullptr, names.empty() ? nullptr : names.data());
}

struct ScaleCase {
  const char* name;
  std::vector<double> values;
  // What the caller asks for; expectLog is what the pane settles on after seeing the values.
  bool logScale;
  bool expectLog;
  double expectLowest;
};

// A log scale is requested in all four cases. Whole values up to 20 turn it linear, while 0, 3 and
// 1e4 are whole too and keep it. With a highest value of 1 the scale ends 51 decades lower, at
// 1e-51, although 1e-60 is among the values.
const ScaleCase kScaleCases[] = {
    {"smallWholeValuesGiveALinearScale", {2, 5, 20}, true, false, 2},
    {"aValueBelowOneKeepsTheLogScale", {0.5, 20}, true, true, 0.5},
    {"zeroIsLoadedButDoesNotLowerTheScale", {0, 3, 1e4}, true, true, 3},
    {"fiftyOneDecadesAtMost", {1e-60, 1}, true, true, 1e-51},
};

class CellScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CellScaleTest, ScaleFollowsTheValues) {
  const ScaleCase& c = GetParam();
  TMyPlot pane(nullptr);
  LoadCells(pane, c.values, c.logScale);
  EXPECT_EQ(pane.itemCount, static_cast<int>(c.values.size()));
  EXPECT_EQ(pane.logColourScale, c.expectLog);
  EXPECT_DOUBLE_EQ(pane.lowest, c.expectLowest);
  EXPECT_TRUE(pane.scaleTablesReady);
  EXPECT_TRUE(pane.useColours);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The values span nine decades, 1e-3 to 1e6, and the step 0.5625 equals 9 / 16. The floor, about
// 8.3e-4, lies just below the lowest value so that this value is still above it.
TEST(CellMapData, NineDecadesGiveTheFloorAndStepOfTheScale) {
  TMyPlot pane(nullptr);
  LoadCells(pane, {1e-3, 1, 1e6}, true);
  EXPECT_DOUBLE_EQ(pane.logFloor, 1e-3 * 5 / 6);
  EXPECT_DOUBLE_EQ(pane.logStep, 0.5625);
}

// -777 marks a missing value. Its cell is dropped together with its name "x", so the third value
// becomes cells[1]. Eighteen characters is the longest name stored.
TEST(CellMapData, MissingValuesAndLongNamesAreLeftOut) {
  TMyPlot pane(nullptr);
  LoadCells(pane, {1, -777, 2}, false, 25, {"eighteen-chars-ok!", "x", "nineteen-chars-long"});
  ASSERT_EQ(pane.itemCount, 2);
  EXPECT_EQ(pane.cells[0].name, "eighteen-chars-ok!");
  EXPECT_EQ(pane.cells[1].name, "") << "a name of 19 characters is not stored";
  EXPECT_EQ(pane.cells[1].value, 2);
}

class ChartBackgroundTest : public ::testing::Test {
 protected:
  // The table holds each code as a character counted from '0' and is indexed by Z, then N. It is
  // global, hence the reset before and after each test.
  void SetUp() override {
    ResetNuclideCodeTables();
    IsoTable.At(20, 28) = '0' + 1;   // 48Ca known
    IsoTable.At(20, 40) = '0' + 16;  // unknown: a smaller cell
    IsoTable.At(20, 41) = '0' + 15;  // unbound: none
  }
  void TearDown() override { ResetNuclideCodeTables(); }
};

TEST_F(ChartBackgroundTest, KnownNuclidesOnceAndOnlyOnCellMaps) {
  TMyPlot pane(nullptr);
  LoadCells(pane, {1, 2}, false);
  pane.AddNuclideChartBackground(2, 0);
  // Of the three entries set, the one with code 15 gets no cell, which leaves two. N is the x of a
  // cell and Z its y.
  ASSERT_EQ(pane.backgroundCount, 2);
  EXPECT_TRUE(pane.hasBackground);
  EXPECT_EQ(pane.backgroundCells[0].x, 28);
  EXPECT_EQ(pane.backgroundCells[0].y, 20);
  EXPECT_EQ(pane.backgroundCells[0].halfWidth, 0.5);
  EXPECT_EQ(pane.backgroundCells[1].halfHeight, 0.4);
  // One more known nuclide is entered first, so that a second background, if it were built, would
  // show as a third cell.
  IsoTable.At(21, 28) = '0' + 1;
  pane.AddNuclideChartBackground(2, 0);
  EXPECT_EQ(pane.backgroundCount, 2) << "a second background is not added";

  TMyPlot curves(nullptr);
  curves.kind = kPaneDistributionCurves;
  curves.AddNuclideChartBackground(2, 0);
  EXPECT_EQ(curves.backgroundCount, 0);
  EXPECT_FALSE(curves.hasBackground);
}

class NamedColourFileTest : public ::testing::Test {
 protected:
  // One file per test process: CTest runs the tests of this file side by side.
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() / ("pane_named_colours_" + std::to_string(::getpid()) + ".txt");
  }
  // The path of the description file is a setting outside the fixture, so it is replaced here
  // along with the removal of the file it named.
  void TearDown() override {
    std::filesystem::remove(path_);
    SetIsoListDescriptionFile("");
  }
  // The stream is a temporary that closes at the end of its statement, so the text is in the file
  // before a pane can read it. Binary mode keeps the line ends as written.
  void Write(const std::string& text) {
    std::ofstream(path_, std::ios::binary) << text;
    SetIsoListDescriptionFile(path_.string());
  }
  std::filesystem::path path_;
};

TEST_F(NamedColourFileTest, NamesAndColoursBetweenAndAfterTheQuotes) {
  // Colours are 0x00BBGGRR with red in the lowest byte: 255 is pure red and 16711680, or 0xFF0000,
  // pure blue. The second line lacks its closing quote, which costs that entry its name and colour
  // but does not stop the reading.
  Write("1 \"red ones\" 255\n2 \"only one quote 65280\n3 \"blue\" 16711680");
  TMyPlot pane(nullptr);
  LoadCells(pane, {1}, false, kPaneNamedColourCells);
  ASSERT_EQ(pane.paletteCount, 3);
  EXPECT_EQ(pane.palette[0].name, "red ones");
  EXPECT_EQ(pane.palette[0].colour, TColor(255, 0, 0));
  EXPECT_EQ(pane.palette[1].name, "");
  EXPECT_EQ(pane.palette[1].colour, TColor(16, 16, 16)) << "nameless in its default grey";
  // The last line has no line end and is read all the same.
  EXPECT_EQ(pane.palette[2].name, "blue");
  EXPECT_EQ(pane.palette[2].colour, TColor(0, 0, 255));
}

TEST_F(NamedColourFileTest, ReadingStopsAtALineWithoutQuotesAndAMissingFileGivesNoPalette) {
  Write("\"a\" 255\nno quotes here\n\"b\" 65280\n");
  TMyPlot pane(nullptr);
  LoadCells(pane, {1}, false, kPaneNamedColourCells);
  // The line without quotes still takes an entry, a nameless one, so the count is 2 and not 1; "b"
  // after it is never reached.
  ASSERT_EQ(pane.paletteCount, 2);
  EXPECT_EQ(pane.palette[0].name, "a");
  EXPECT_EQ(pane.palette[1].name, "") << "not read after the line without quotes";
  EXPECT_EQ(pane.linMin, -1e50);

  // The same pane is loaded again, so this also shows that the two entries of the earlier palette
  // do not survive a load without a file.
  SetIsoListDescriptionFile((path_.parent_path() / "no_such_colour_file.txt").string());
  LoadCells(pane, {1}, false, kPaneNamedColourCells);
  EXPECT_EQ(pane.paletteCount, 0);
}

// A colour that is no 0x00BBGGRR value is refused with its line, as the other readers refuse
// values, and its category keeps the name and its default grey; the lines around it are read.
struct RefusedColour {
  const char* name;
  const char* value;
  const char* fault;  // before what a colour takes, with its "; "
};

void PrintTo(const RefusedColour& c, std::ostream* out) { *out << c.name; }

// The largest colour is 16777215, or 0xFFFFFF, so 16777216 is the first one refused. 4294967296 is
// 2 to the 32nd and would pass as 0, black, if it were cut to 32 bits. The first three are whole
// numbers merely out of range, so no extra fault is told for them.
const RefusedColour kRefusedColours[] = {
    {"Negative", "-1", ""},
    {"BeyondThe32Bits", "4294967296", ""},
    {"BeyondTheColours", "16777216", ""},
    {"BeyondAnyNumber", "1e400", "beyond the range of numbers (about 1e308); "},
    {"Fraction", "2.5", "not a whole number; "},
    {"NotANumber", "nan", "no number; "},
    {"TextAfterTheNumber", "255 red", "text after the number; "},
    {"Missing", "", "no value; "},
};

class RefusedNamedColour : public NamedColourFileTest, public testing::WithParamInterface<RefusedColour> {};

TEST_P(RefusedNamedColour, IsToldWithItsLineAndKeepsTheDefaultGrey) {
  // The refused value stands in the second of three lines, so the good colours around it show that
  // reading goes on past it.
  Write(std::string("\"a\" 255\n\"b\" ") + GetParam().value + "\n\"c\" 65280\n");
  // Set up before the load, because the message is raised while the file is read.
  win::ScriptedMessageBox messages;
  TMyPlot pane(nullptr);
  LoadCells(pane, {1}, false, kPaneNamedColourCells);
  ASSERT_EQ(pane.paletteCount, 3);
  EXPECT_EQ(pane.palette[0].colour, TColor(255, 0, 0));
  EXPECT_EQ(pane.palette[1].name, "b");
  EXPECT_EQ(pane.palette[1].colour, TColor(16, 16, 16)) << "its default grey";
  EXPECT_EQ(pane.palette[2].colour, TColor(0, 255, 0));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path_.string());
  const std::string told = std::string("line 2: colour = ") + GetParam().value + " (" + GetParam().fault +
                           "expected a colour 0x00BBGGRR: a whole number from 0 to 16777215)";
  EXPECT_NE(messages.Messages()[0].text.find(told), std::string::npos) << told << "\n" << messages.Messages()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Colours, RefusedNamedColour, testing::ValuesIn(kRefusedColours),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
