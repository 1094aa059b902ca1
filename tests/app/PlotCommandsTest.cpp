// The data of the plot and rate-map commands: the check that a plot has a nucleus with results
// (driven with a recording per-nucleus calculation), the rate sets and the rate maps read from a
// temporary "rates" folder.

#include "app/PlotCommands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <fstream>
#include <string>
#include <vector>

#include "app/RateCommands.h"
#include "documents/startup/FileNameTable.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/owl/DeviceContext.h"
#include "platform/owl/Gauge.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/NamedColourFile.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/records/CalcList.h"

namespace {

// The window side: the isotope question answers from a script.
class PlotHost final : public RateCommandHost {
 public:
  // Nuclei handed out from the front, one for each question. An empty list plays the user who
  // cancels.
  std::vector<Celement> answers;
  std::vector<std::string> prompts;
  int chartRefreshes = 0;

  // The choice travels through the global CurrentNucleus, not through the result: 1 says that it
  // was set, 0 that the question was cancelled and CurrentNucleus is unchanged.
  int AskNucleus(const std::string& prompt, NucleusPurpose) override {
    prompts.push_back(prompt);
    if (answers.empty()) return 0;
    CurrentNucleus.AssignFullyStripped(answers.front());
    answers.erase(answers.begin());
    return 1;
  }
  void RefreshChart() override { ++chartRefreshes; }
  void RefreshMenus() override {}
  void ShowStatus(const std::string&) override {}
  bool EnsureSecondaryReactionRange(const Celement&, const Celement&) override { return true; }
  void ShowElapsedTime(long) override {}
  win::HWND Owner() const override { return nullptr; }
};

class EnsurePlotFragmentTest : public FreshLine {
 protected:
  // Gives the plot check a known projectile, a setting fragment with Z 16 and N 26, and an empty
  // result list. The real rate calculation is replaced by one that notes its nucleus and stores as
  // many records as the test asks for.
  void SetUp() override {
    FreshLine::SetUp();
    ResetMechanismOptions();
    ResetIdentPlotSettings();
    ClearCalcList();
    GlobalProjectile.SetNuclide(20, 28, 20);
    SettingFragment.SetFullyStripped(16, 26, 16);
    // Every calculation stores `recordsPerCalculation` records of the current nucleus.
    previous_ = SetNucleusRateFunction([this](win::HWND, int) {
      // Noted even when no record follows, so a test can tell a calculation without transmission
      // from one that was not made.
      calculated.emplace_back(CurrentNucleus.GetZ(), CurrentNucleus.GetN());
      for (int i = 0; i < recordsPerCalculation; ++i) CalcList.Append(Ccalc(CurrentNucleus.GetZ(), CurrentNucleus.GetN()));
    });
  }
  // The rate function goes back first, since the replacement captures this fixture and must not be
  // called after it is gone.
  void TearDown() override {
    SetNucleusRateFunction(previous_);
    ClearCalcList();
    ResetMechanismOptions();
    ResetIdentPlotSettings();
    FreshLine::TearDown();
  }
  // Puts results in the list as if calculated earlier; they leave no trace in the calculated
  // member.
  static void StoreRecords(int Z, int N, int count) {
    for (int i = 0; i < count; ++i) CalcList.Append(Ccalc(Z, N));
  }

  PlotHost host;
  win::ScriptedMessageBox box;
  std::vector<std::pair<int, int>> calculated;
  // Zero plays a nucleus that is not transmitted.
  int recordsPerCalculation = 1;

 private:
  NucleusRateFunction previous_;
};

// In this mode the records of the whole list count, whatever their nucleus: 3 + 2 = 5. Results
// that are already there make both the question and the calculation unnecessary.
TEST_F(EnsurePlotFragmentTest, SettingFragmentWithResultsCountsTheListWithoutCalculating) {
  IdentPlotSettings.plotSettingFragment = 1;
  StoreRecords(10, 12, 3);
  StoreRecords(12, 14, 2);
  EXPECT_EQ(EnsurePlotFragment(host), 5);
  EXPECT_TRUE(calculated.empty());
  EXPECT_TRUE(host.prompts.empty());
  EXPECT_EQ(host.chartRefreshes, 1);
  EXPECT_TRUE(box.Messages().empty());
}

// With no results the setting fragment is calculated without asking. CurrentNucleus is left on it,
// because the calculation takes its nucleus from there.
TEST_F(EnsurePlotFragmentTest, SettingFragmentWithAnEmptyListCalculatesTheSettingFragment) {
  IdentPlotSettings.plotSettingFragment = 1;
  recordsPerCalculation = 2;
  EXPECT_EQ(EnsurePlotFragment(host), 2);
  EXPECT_EQ(calculated, (std::vector<std::pair<int, int>>{{16, 26}}));
  EXPECT_EQ(CurrentNucleus.GetZ(), 16);
}

// The calculation runs but adds nothing. The user is told, and the chart is not refreshed because
// there is nothing new to show.
TEST_F(EnsurePlotFragmentTest, SettingFragmentNotTransmittedIsToldAndGivesMinusOne) {
  IdentPlotSettings.plotSettingFragment = 1;
  recordsPerCalculation = 0;
  EXPECT_EQ(EnsurePlotFragment(host), kNoTransmittedFragment);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "Number of transmitted \n\r fragments is equal to 0");
  EXPECT_EQ(box.Messages()[0].caption, "\"ORSO++\" -  Attention!");
  EXPECT_EQ(host.chartRefreshes, 0);
}

// No answer is scripted, so AskNucleus returns 0 and the check ends before the calculation.
TEST_F(EnsurePlotFragmentTest, CancelledIsotopeChoiceCalculatesNothing) {
  IdentPlotSettings.plotSettingFragment = 0;
  EXPECT_EQ(EnsurePlotFragment(host), kPlotChoiceCancelled);
  EXPECT_EQ(host.prompts, std::vector<std::string>{kChooseIsotopeToPlot});
  EXPECT_TRUE(calculated.empty());
}

// Four records of another nucleus are in the list and the calculation adds three of the chosen
// one. The result is 3, not 7.
TEST_F(EnsurePlotFragmentTest, ChosenIsotopeCountsOnlyItsOwnRecords) {
  IdentPlotSettings.plotSettingFragment = 0;
  StoreRecords(10, 12, 4);
  recordsPerCalculation = 3;
  host.answers = {Celement(12, 14)};
  EXPECT_EQ(EnsurePlotFragment(host), 3);
  EXPECT_EQ(calculated, (std::vector<std::pair<int, int>>{{12, 14}}));
}

// The list is not empty, yet the chosen isotope has no record in it, so the four others must not
// pass for a success.
TEST_F(EnsurePlotFragmentTest, ChosenIsotopeWithoutTransmissionIsToldAndGivesMinusThree) {
  IdentPlotSettings.plotSettingFragment = 0;
  StoreRecords(10, 12, 4);
  recordsPerCalculation = 0;
  host.answers = {Celement(12, 14)};
  EXPECT_EQ(EnsurePlotFragment(host), kNoTransmissionOfChosenIsotope);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "Selected isotope transmission\n\r is equal to 0");
}

// --- Rate maps, read from the "rates" folder of a temporary program folder.

class RateMapTest : public testing::Test {
 protected:
  // The bin folder is set before the rates path is asked for, since that path is derived from it.
  // The two slots get recognisable names so that the beams tests can see them given back after a
  // map is built.
  void SetUp() override {
    ResetFileNameTable();
    SetProgramBinFolder(folder_ / "bin");
    rates_ = RatesFolderFile("x").parent_path();
    std::filesystem::create_directories(rates_);
    SetFileNameText(kSlotIsoTableFile, "table2016.iso");
    SetFileNameText(kSlotDecayModeListFile, "table2016.isolist");
  }
  // Plot windows opened without a parent stay open after the command, so they are closed here;
  // otherwise the window count of the next test would be wrong.
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetNuclideCodeTables();
    SetProgramBinFolder({});
    ResetFileNameTable();
  }
  // The temporary stream closes at the end of the statement, so the file is complete when the call
  // returns.
  void Write(const char* name, const std::string& text) const { std::ofstream(rates_ / name) << text; }

  TemporaryFolder folder_;
  std::filesystem::path rates_;
  win::ScriptedMessageBox box_;
};

TEST_F(RateMapTest, RatesFolderIsTheOneOfTheFacilityRatesList) {
  EXPECT_EQ(RatesFolderFile("ISOL_rate.cs"), FacilityRatesFilePath().parent_path() / "ISOL_rate.cs");
  EXPECT_EQ(rates_.filename(), "rates");
}

// A row gives Z, N and the rate, and a line starting with "!" is skipped. N becomes x and Z
// becomes y. The frame reaches 0.6 beyond the outermost centres, 0.1 past the cells' edges: N from
// 28 to 82 gives 27.4 to 82.6, and Z from 20 to 50 gives 19.4 to 50.6.
TEST_F(RateMapTest, RowsBecomeCellsWithTheirFrameAndValueRange) {
  Write("QAMT_rate107.cs", "! rates\n20 28 1.5e3\n50 82 2e-4\n30 40 7\n");
  RateMap map;
  ASSERT_EQ(BuildRateMap(2, kRateMapRates, map), RateMapStatus::kBuilt);
  ASSERT_EQ(map.cells.size(), 3u);
  EXPECT_DOUBLE_EQ(map.cells[0].x, 28);
  EXPECT_DOUBLE_EQ(map.cells[0].y, 20);
  EXPECT_DOUBLE_EQ(map.cells[0].halfWidth, 0.5);
  EXPECT_DOUBLE_EQ(map.cells[0].halfHeight, 0.5);
  EXPECT_DOUBLE_EQ(map.cells[1].value, 2e-4);
  EXPECT_DOUBLE_EQ(map.xMin, 27.4);
  EXPECT_DOUBLE_EQ(map.xMax, 82.6);
  EXPECT_DOUBLE_EQ(map.yMin, 19.4);
  EXPECT_DOUBLE_EQ(map.yMax, 50.6);
  EXPECT_DOUBLE_EQ(map.valueMin, 2e-4);
  EXPECT_DOUBLE_EQ(map.valueMax, 1.5e3);
  EXPECT_EQ(map.plotKind, 25);
  EXPECT_EQ(map.paneMode, 1);
  EXPECT_EQ(map.title, "QAMT rates (v.1.07)");
  EXPECT_EQ(map.header[0], "No corrections for half-lives.  The rates are estimated based on");
}

// A file that is absent and one without rows are told apart, because the user gets a different
// message for each.
TEST_F(RateMapTest, MissingAndEmptyRateFilesBuildNoMap) {
  RateMap map;
  EXPECT_EQ(BuildRateMap(3, kRateMapRates, map), RateMapStatus::kFileMissing);
  Write("ISOL_rate.cs", "! no rows\n");
  EXPECT_EQ(BuildRateMap(3, kRateMapRates, map), RateMapStatus::kNoRows);
  EXPECT_TRUE(map.cells.empty());
}

TEST_F(RateMapTest, EmptyRateFileIsToldAndOpensNoWindow) {
  Write("ISOL_rate.cs", "! no rows\n");
  PlotRatesFile(nullptr, kIsolRateSet, kRateMapRates);
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  EXPECT_EQ(box_.Messages()[0].caption, "No data in the file!!");
  EXPECT_EQ(box_.Messages()[0].text, RatesFolderFile("ISOL_rate.cs").string());
}

TEST_F(RateMapTest, RatesMapOpensACellMapWindowOnTheChartOfNuclides) {
  Write("QAMT_rate107.cs", "20 28 1.5e3\n50 82 2e-4\n30 40 7\n");
  // The isotope table holds its codes as characters counted from '0'. Both entries must appear as
  // background cells, including the one with the unknown code.
  IsoTable.At(20, 28) = '0' + 1;
  IsoTable.At(20, 30) = '0' + kCodeUnknown;
  PlotRatesFile(nullptr, 2, kRateMapRates);
  EXPECT_TRUE(box_.Messages().empty()) << "the window replaces every message";
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  const TGraph& graph = *NewestPlotWindow();
  EXPECT_EQ(graph.kind, kPlotCellMap);
  EXPECT_EQ(graph.paneMode, 1);
  EXPECT_EQ(graph.titleCopy, "QAMT rates (v.1.07)");
  ASSERT_NE(graph.GetHeaderText(2), nullptr);
  EXPECT_EQ(*graph.GetHeaderText(2), "Primary beam intensities and energies based on 400 kW and 200 MeV/u for $238$U");
  ASSERT_EQ(graph.paneCount, 1);
  const TMyPlot& pane = *graph.panes[0];
  EXPECT_EQ(pane.kind, kPaneCellMap);
  ASSERT_EQ(pane.itemCount, 3);
  ASSERT_NE(graph.gauge, nullptr);
  // 66 is two thirds in whole percent, and the map has three rows.
  EXPECT_EQ(graph.gauge->GetValue(), 66) << "the gauge ran over the rows";
  EXPECT_FALSE(graph.busy);
  EXPECT_DOUBLE_EQ(pane.cells[1].x, 82);
  EXPECT_DOUBLE_EQ(pane.cells[1].y, 50);
  EXPECT_DOUBLE_EQ(pane.cells[1].value, 2e-4);
  // The rates run from 2e-4 to 1.5e3, a ratio of 7.5 million, which a linear colour scale could
  // not resolve.
  EXPECT_TRUE(pane.logColourScale) << "rates over seven decades";
  EXPECT_DOUBLE_EQ(pane.scale.XMin(), 27.4);
  EXPECT_DOUBLE_EQ(pane.scale.Y2(), 50.6);
  EXPECT_EQ(pane.xTitle, "Neutrons (N)");
  EXPECT_EQ(pane.yTitle, "Protons (Z)");
  EXPECT_EQ(pane.valueUnit, "pps");
  EXPECT_EQ(pane.chartAxisKindX, 2);
  EXPECT_EQ(pane.chartAxisKindY, 0);
  ASSERT_EQ(pane.backgroundCount, 2) << "every nuclide of the isotope table";
  // Background cells are narrower than the rate cells, whose half-width is 0.5, so a rate cell
  // covers the nuclide beneath it.
  EXPECT_DOUBLE_EQ(pane.backgroundCells[1].halfWidth, 0.4);
}

// The coloured (saturated) pixels of the window painted offscreen.
int ColouredPixels(TGraph& graph) {
  // A QImage starts with undefined pixels, so it is filled before painting. EvSize comes before
  // Paint to lay the window out for the size of the image.
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  graph.EvSize(0, TSize{image.width(), image.height()});
  TDC dc(image);
  graph.Paint(dc, true, TRect(0, 0, image.width(), image.height()));
  // Saturation runs from 0 to 255 and is 0 for black, white and grey, so axes, texts and frames in
  // those colours do not count.
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) coloured += image.pixelColor(x, y).saturation() > 100 ? 1 : 0;
  return coloured;
}

TEST_F(RateMapTest, RatesMapWindowPaintsItsCellsInColour) {
  // Z from 20 to 30 with nine values of N each gives 11 * 9 = 99 cells. The isotope table is
  // filled over a wider area, so the cells lie on a background as in real use.
  std::string rows;
  for (int Z = 20; Z <= 30; ++Z)
    for (int N = Z; N <= Z + 8; ++N) rows += std::to_string(Z) + " " + std::to_string(N) + " " + std::to_string(Z * N) + "e2\n";
  Write("VEDR_rate.cs", rows);
  for (int Z = 18; Z <= 32; ++Z)
    for (int N = Z - 2; N <= Z + 12; ++N) IsoTable.At(Z, N) = '0' + 1;
  PlotRatesFile(nullptr, 0, kRateMapRates);
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  TGraph& graph = *NewestPlotWindow();
  // The window is painted with its cells and again without them, and the difference leaves out
  // colour that comes from the rest of the plot. The item count is kept apart from the vector, so
  // both are cleared. The margin is 99 * 50 = 4950 pixels.
  const int withCells = ColouredPixels(graph);
  TMyPlot& pane = *graph.panes[0];
  pane.cells.clear();
  pane.itemCount = 0;
  EXPECT_GT(withCells, ColouredPixels(graph) + 99 * 50) << "99 cells of several pixels each";
}

TEST_F(RateMapTest, BeamsMapColoursByTheNamedColoursOfItsSet) {
  Write("QAMT_rate106.cs", "20 28 1e6\n21 28 3e5\n");
  // 201 empty lines make an isotope file that can be read but names no codes. The list below has
  // one named colour in each line: a number, a quoted name and the colour value.
  Write("QAMT_rate106.iso", std::string(201, '\n'));
  Write("QAMT_rate.isolist", "1 \"stopped beams\" 255\n2 \"fast beams\" 65280\n");
  // A name set beforehand shows that loading the map swaps the description file for a while and
  // then restores it. TearDown does not reset this name, so the test clears it at its end.
  SetIsoListDescriptionFile("elsewhere.isolist");
  PlotRatesFile(nullptr, 1, kRateMapBeams);
  EXPECT_TRUE(box_.Messages().empty());
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  const TGraph& graph = *NewestPlotWindow();
  EXPECT_EQ(graph.kind, kPlotRateCells);
  EXPECT_EQ(graph.paneMode, 2);
  const TMyPlot& pane = *graph.panes[0];
  EXPECT_EQ(pane.kind, kPaneNamedColourCells);
  EXPECT_EQ(pane.itemCount, 2);
  ASSERT_EQ(pane.paletteCount, 2);
  EXPECT_EQ(pane.palette[1].name, "fast beams");
  EXPECT_EQ(IsoListDescriptionFile(), "elsewhere.isolist") << "given back after the map is loaded";
  EXPECT_EQ(FileNameText(kSlotIsoTableFile), "table2016.iso");
  SetIsoListDescriptionFile("");
}

// The facilities' tables are not shipped: the message names the table and the folder looked in
// and tells the form of a table of one's own; a table saved there so is plotted.
TEST_F(RateMapTest, MissingRateFileIsToldWithItsFolderAndTheFormOfAnOwnTable) {
  PlotRatesFile(nullptr, 0, kRateMapRates);
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  EXPECT_EQ(box_.Messages()[0].caption, "File is absent!");
  const std::string& text = box_.Messages()[0].text;
  EXPECT_NE(text.find("\"VEDR_rate.cs\""), std::string::npos) << text;
  EXPECT_NE(text.find(RatesFolderFile("").string()), std::string::npos) << text;
  EXPECT_NE(text.find("\"Z N rate\""), std::string::npos) << text;
  // The box keeps its messages, so the first must go before the second call can be checked for
  // silence. That call finds the new file, which shows that the earlier absence is not remembered.
  box_.Clear();
  Write("VEDR_rate.cs", "20 28 1.5e3\n");
  PlotRatesFile(nullptr, 0, kRateMapRates);
  EXPECT_TRUE(box_.Messages().empty());
  EXPECT_EQ(OpenPlotWindowCount(), 1);
}

TEST_F(RateMapTest, IsolSetHasNoBeamsKind) {
  for (int set = 0; set < kRateSets; ++set) EXPECT_EQ(HasBeamsKind(set), set != kIsolRateSet) << set;
  // The file exists and has a row, so the refusal comes from the kind of map and not from missing
  // data.
  Write("ISOL_rate.cs", "1 1 5\n");
  RateMap map;
  EXPECT_EQ(BuildRateMap(kIsolRateSet, kRateMapBeams, map), RateMapStatus::kNoSuchMap);
}

TEST_F(RateMapTest, BeamsMapReadsTheSetsIsotopeFileAndGivesTheSlotsBack) {
  Write("QAMT_rate106.cs", "20 28 1e6\n");
  RateMap map;
  // The rate file is there and the isotope file is not, so the build stops midway. The slot must
  // be given back on this path too, not just after a map is built.
  EXPECT_EQ(BuildRateMap(1, kRateMapBeams, map), RateMapStatus::kIsotopeFileUnreadable);
  EXPECT_EQ(FileNameText(kSlotIsoTableFile), "table2016.iso");
  // No colour list is written here, and the map is built all the same.
  Write("QAMT_rate106.iso", std::string(201, '\n'));
  ASSERT_EQ(BuildRateMap(1, kRateMapBeams, map), RateMapStatus::kBuilt);
  EXPECT_EQ(map.plotKind, 35);
  EXPECT_EQ(map.paneMode, 2);
  EXPECT_EQ(FileNameText(kSlotIsoTableFile), "table2016.iso");
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), "table2016.isolist");
}

}  // namespace
