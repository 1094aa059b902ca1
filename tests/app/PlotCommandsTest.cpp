// The data of the plot and rate-map commands: the check that a plot has a nucleus with results
// (driven with a recording per-nucleus calculation), the rate sets and the rate maps read from a
// temporary "rates" folder.

#include "app/PlotCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RateCommands.h"
#include "documents/startup/FileNameTable.h"
#include "models/IsoTableFiles.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "settings/IdentPlotSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/records/CalcList.h"

namespace {

// The window side: the isotope question answers from a script.
class PlotHost final : public RateCommandHost {
 public:
  std::vector<Celement> answers;
  std::vector<std::string> prompts;
  int chartRefreshes = 0;

  int AskNucleus(const std::string& prompt) override {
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
  void SetUp() override {
    FreshLine::SetUp();
    ResetMechanismOptions();
    ResetIdentPlotSettings();
    ClearCalcList();
    GlobalProjectile.SetNuclide(20, 28, 20);
    SettingFragment.SetFullyStripped(16, 26, 16);
    // Every calculation stores `recordsPerCalculation` records of the current nucleus.
    previous_ = SetNucleusRateFunction([this](win::HWND, int) {
      calculated.emplace_back(CurrentNucleus.GetZ(), CurrentNucleus.GetN());
      for (int i = 0; i < recordsPerCalculation; ++i) CalcList.Append(Ccalc(CurrentNucleus.GetZ(), CurrentNucleus.GetN()));
    });
  }
  void TearDown() override {
    SetNucleusRateFunction(previous_);
    ClearCalcList();
    ResetMechanismOptions();
    ResetIdentPlotSettings();
    FreshLine::TearDown();
  }
  static void StoreRecords(int Z, int N, int count) {
    for (int i = 0; i < count; ++i) CalcList.Append(Ccalc(Z, N));
  }

  PlotHost host;
  win::ScriptedMessageBox box;
  std::vector<std::pair<int, int>> calculated;
  int recordsPerCalculation = 1;

 private:
  NucleusRateFunction previous_;
};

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

TEST_F(EnsurePlotFragmentTest, SettingFragmentWithAnEmptyListCalculatesTheSettingFragment) {
  IdentPlotSettings.plotSettingFragment = 1;
  recordsPerCalculation = 2;
  EXPECT_EQ(EnsurePlotFragment(host), 2);
  EXPECT_EQ(calculated, (std::vector<std::pair<int, int>>{{16, 26}}));
  EXPECT_EQ(CurrentNucleus.GetZ(), 16);
}

TEST_F(EnsurePlotFragmentTest, SettingFragmentNotTransmittedIsToldAndGivesMinusOne) {
  IdentPlotSettings.plotSettingFragment = 1;
  recordsPerCalculation = 0;
  EXPECT_EQ(EnsurePlotFragment(host), kNoTransmittedFragment);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "Number of transmitted \n\r fragments is equal to 0");
  EXPECT_EQ(box.Messages()[0].caption, "\"ORSO++\" -  Attention!");
  EXPECT_EQ(host.chartRefreshes, 0);
}

TEST_F(EnsurePlotFragmentTest, CancelledIsotopeChoiceCalculatesNothing) {
  IdentPlotSettings.plotSettingFragment = 0;
  EXPECT_EQ(EnsurePlotFragment(host), kPlotChoiceCancelled);
  EXPECT_EQ(host.prompts, std::vector<std::string>{kChooseIsotopeToPlot});
  EXPECT_TRUE(calculated.empty());
}

TEST_F(EnsurePlotFragmentTest, ChosenIsotopeCountsOnlyItsOwnRecords) {
  IdentPlotSettings.plotSettingFragment = 0;
  StoreRecords(10, 12, 4);
  recordsPerCalculation = 3;
  host.answers = {Celement(12, 14)};
  EXPECT_EQ(EnsurePlotFragment(host), 3);
  EXPECT_EQ(calculated, (std::vector<std::pair<int, int>>{{12, 14}}));
}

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
  void SetUp() override {
    ResetFileNameTable();
    SetProgramBinFolder(folder_ / "bin");
    rates_ = RatesFolderFile("x").parent_path();
    std::filesystem::create_directories(rates_);
    SetFileNameText(kSlotIsoTableFile, "table2016.iso");
    SetFileNameText(kSlotDecayModeListFile, "table2016.isolist");
  }
  void TearDown() override {
    SetProgramBinFolder({});
    ResetFileNameTable();
  }
  void Write(const char* name, const std::string& text) const { std::ofstream(rates_ / name) << text; }

  TemporaryFolder folder_;
  std::filesystem::path rates_;
  win::ScriptedMessageBox box_;
};

TEST_F(RateMapTest, RatesFolderIsTheOneOfTheFacilityRatesList) {
  EXPECT_EQ(RatesFolderFile("ISOL_rate.cs"), FacilityRatesFilePath().parent_path() / "ISOL_rate.cs");
  EXPECT_EQ(rates_.filename(), "rates");
}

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
  ASSERT_EQ(box_.Messages().size(), 1u) << "no plot window (nor its stand-in) follows";
  EXPECT_EQ(box_.Messages()[0].caption, "No data in the file!!");
  EXPECT_EQ(box_.Messages()[0].text, RatesFolderFile("ISOL_rate.cs").string());
}

TEST_F(RateMapTest, MissingRateFileIsToldByItsName) {
  PlotRatesFile(nullptr, 0, kRateMapRates);
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(box_.Messages()[0].caption, "File is absent!");
  EXPECT_EQ(box_.Messages()[0].text, RatesFolderFile("VEDR_rate.cs").string());
}

TEST_F(RateMapTest, IsolSetHasNoBeamsKind) {
  for (int set = 0; set < kRateSets; ++set) EXPECT_EQ(HasBeamsKind(set), set != kIsolRateSet) << set;
  Write("ISOL_rate.cs", "1 1 5\n");
  RateMap map;
  EXPECT_EQ(BuildRateMap(kIsolRateSet, kRateMapBeams, map), RateMapStatus::kNoSuchMap);
}

TEST_F(RateMapTest, BeamsMapReadsTheSetsIsotopeFileAndGivesTheSlotsBack) {
  Write("QAMT_rate106.cs", "20 28 1e6\n");
  RateMap map;
  EXPECT_EQ(BuildRateMap(1, kRateMapBeams, map), RateMapStatus::kIsotopeFileUnreadable);
  EXPECT_EQ(FileNameText(kSlotIsoTableFile), "table2016.iso");
  Write("QAMT_rate106.iso", std::string(201, '\n'));
  ASSERT_EQ(BuildRateMap(1, kRateMapBeams, map), RateMapStatus::kBuilt);
  EXPECT_EQ(map.plotKind, 35);
  EXPECT_EQ(map.paneMode, 2);
  EXPECT_EQ(FileNameText(kSlotIsoTableFile), "table2016.iso");
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), "table2016.isolist");
}

}  // namespace
