// The half-life commands: the alpha-decay plot on a logarithmic axis, the spontaneous-fission
// plot's floor, and the facility map drawn without its rate file, which leaves the user's
// colour-list setting as it was, drawn or not.

#include "plot/maps/HalfLifeMaps.h"

#include <gtest/gtest.h>

#include <fstream>

#include "documents/startup/FileNameTable.h"
#include "models/NuclideCodeTables.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/DatabasePlotKinds.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/plot/maps/DatabaseChartFixture.h"
#include "tests/support/DialogTesting.h"

namespace {

// The user's own decay-mode colour list.
constexpr const char* kUserColours = "my_decay_modes.isolist";

class HalfLifeMapsWindowTest : public DatabaseChartTest {
 protected:
  void SetUp() override {
    DatabaseChartTest::SetUp();
    for (int Z = 84; Z <= 92; ++Z)
      for (int N = 110; N <= 140; ++N) SetIsoTableCode(Celement(Z, N), 5);
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = 2;
    CSPlotMemory.lower = 84;
    CSPlotMemory.upper = 92;
    savedList_ = FileNameText(kSlotDecayModeListFile);
  }
  void TearDown() override {
    SetFileNameText(kSlotDecayModeListFile, savedList_);
    SetProgramBinFolder({});
    DatabaseChartTest::TearDown();
  }
  std::string savedList_;
};

}  // namespace

TEST_F(HalfLifeMapsWindowTest, AlphaModelFourOnALogarithmicAxis) {
  DatabasePlotMemory.firstSet[kDatabasePlotAlphaDecay] = 4;
  ConfirmNextModal();
  TGraph* window = PlotAlphaHalfLifeMap(nullptr);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  EXPECT_EQ(pane.curves.size(), 9u);
  EXPECT_TRUE(pane.yLog);
  double shortest = 1e30;
  for (const PaneCurve& curve : pane.curves)
    for (int i = 0; i <= curve.curve->GetLastIndex(); ++i)
      if (curve.curve->GetValue(i) > 0) shortest = std::min(shortest, curve.curve->GetValue(i));
  EXPECT_LE(pane.yMin, 0.7 * shortest * 1.0001);
  EXPECT_EQ(window->titleCopy, "Alpha decay half-life");
  EXPECT_EQ(*window->GetHeaderText(0), "<4 - Experimental half-lives>");
}

TEST_F(HalfLifeMapsWindowTest, FissionDifferenceAgainstTheBarrierFormula) {
  DatabasePlotMemory.difference[kDatabasePlotFission] = 1;
  DatabasePlotMemory.firstSet[kDatabasePlotFission] = 0;
  DatabasePlotMemory.secondSet[kDatabasePlotFission] = 5;
  ConfirmNextModal();
  TGraph* window = PlotFissionHalfLifeMap(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetHeaderText(2)->rfind("Fission Barrier model : ", 0), 0u);
  EXPECT_EQ(window->titleCopy, "Spontaneous fission half-life  (difference between models)");
}

TEST_F(HalfLifeMapsWindowTest, FacilityMapWithoutItsRateFile) {
  const TemporaryFolder bin;
  std::filesystem::create_directories(bin.Path() / "rates");
  std::ofstream(bin.Path() / "rates" / "QAMT_decay.isolist") << "1 \"known\" 255\n";
  SetProgramBinFolder(bin.Path());
  SetFileNameText(kSlotDecayModeListFile, kUserColours);
  win::ScriptedMessageBox messages;
  TGraph* window = PlotHalfLifeRateMap(nullptr, 1, 2.0, 5);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);  // the reader's message on the rate file
  const TMyPlot& pane = *window->panes[0];
  EXPECT_EQ(pane.kind, kPaneNamedColourCells);
  EXPECT_EQ(CSPlotMemory.Dimension, 1);
  EXPECT_DOUBLE_EQ(pane.yMax, 93.4);
  EXPECT_GT(pane.cells.size(), 100u);
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), kUserColours);
  EXPECT_NE(window->GetHeaderText(2)->find("Number of days to run: 2;"), std::string::npos);
}

TEST_F(HalfLifeMapsWindowTest, FacilityMapEndsWithoutItsColourList) {
  const TemporaryFolder bin;
  SetProgramBinFolder(bin.Path());
  SetFileNameText(kSlotDecayModeListFile, kUserColours);
  win::ScriptedMessageBox messages;
  EXPECT_EQ(PlotHalfLifeRateMap(nullptr, 1, 2.0, 5), nullptr);
  ASSERT_FALSE(messages.Messages().empty());
  EXPECT_EQ(messages.Messages().back().text, "Can't open ISOLIST-file!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  // The next map with an external colour scale still finds the user's list.
  EXPECT_EQ(FileNameText(kSlotDecayModeListFile), kUserColours);
}
