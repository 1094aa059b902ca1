// The systematics command: its dialog, the dBE plot with its zero line, and the mechanisms
// without a plot.

#include "plot/maps/PlotSystematics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/Systematics.h"
#include "plot/dialogs/PlotCS2QgDlg.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/SavedPaneTable.h"

namespace {

class PlotSystematicsTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetCSPlotMemory();
    SystematicsOddEvenMemory = {1, 1};
    ResetNuclideCodeTables();
    for (int N = 52; N <= 84; ++N) SetIsoTableCode(Celement(50, N), 3);
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = 2;
    CSPlotMemory.lower = CSPlotMemory.upper = 50;
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    MechanismOptions = {};
    SystematicsOddEvenMemory = {};
    ResetCSPlotMemory();
    ResetNuclideCodeTables();
    EvaluatedMasses::TearDown();
  }
};

}  // namespace

TEST_F(PlotSystematicsTest, OddEvenBoxesOnlyForTheQValues) {
  for (int quantity : {kQg, kBindingDrop}) {
    CSPlotChoice choice{};
    CSPlotRequest request{};
    request[kQgRequestQuantity] = quantity;
    TPlotCS2QgDlg dialog(nullptr, choice, request);
    DialogPicture(dialog, "PlotCS2Qg_" + std::to_string(quantity));
    const bool q = quantity == kQg;
    EXPECT_EQ(dialog.neutronBox->IsWindowEnabled(), q);
    EXPECT_EQ(dialog.protonBox->GetCheck(), q ? BF_CHECKED : BF_UNCHECKED);
  }
}

TEST_F(PlotSystematicsTest, BindingDropOfTinWithItsZeroLine) {
  ConfirmNextModal();
  TGraph* window = PlotSystematics(nullptr, kBindingDrop);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  ASSERT_EQ(pane.curves.size(), 1u);
  EXPECT_EQ(pane.curves[0].name, "Z=50");
  EXPECT_TRUE(pane.curves[0].errors);
  EXPECT_EQ(window->titleCopy, "dBE systematics");
  EXPECT_EQ(*window->GetHeaderText(2), "dBE(Z,N) = max(BE(Z,*))   - BE(Z,N)");
  // The values less 5 MeV at the bottom.
  double lowest = 1e9;
  const distribution2& tin = *pane.curves[0].curve;
  for (int i = 0; i < tin.GetLastIndex(); ++i)
    if (tin.GetValue(i) != -777) lowest = std::min(lowest, tin.GetValue(i));
  EXPECT_LE(pane.yMin, lowest - 5);
}

// Each quantity along the tin isotopes (chart nuclei N = 52 .. 84; the point N = 85 one past
// them has a value from the masses): the axis ends 0.6 beyond the last point with a value and
// holds its value, so that point and its symbol are drawn whole.
TEST_F(PlotSystematicsTest, LastPointOfEveryQuantityStandsInsideTheFrame) {
  const Cproj savedProjectile(GlobalProjectile);
  GlobalProjectile = Cproj(54, 82, 54, 500, 1, 0);  // 136Xe: tin is a fragment
  CreateLineHead();                                  // the beryllium target of Q-gg
  for (const int quantity : {kQgg, kQg, kBindingDrop, kBindingDropLessNeutron}) {
    SCOPED_TRACE(SystematicsTextsOf(quantity).title);
    ConfirmNextModal();
    TGraph* window = PlotSystematics(nullptr, quantity);
    ASSERT_NE(window, nullptr);
    const TMyPlot& pane = *window->panes[0];
    ASSERT_EQ(pane.curves.size(), 1u);
    const distribution2& tin = *pane.curves[0].curve;
    int last = tin.GetLastIndex();
    while (last >= 0 && tin.GetValue(last) == -777) --last;
    ASSERT_GE(last, 0);
    if (quantity != kBindingDropLessNeutron) {
      EXPECT_NEAR(tin.GetX(last), 85, 1e-3);
    }
    EXPECT_NEAR(pane.scale.ShownXHigh(), tin.GetX(last) + 0.6, 1e-3);
    EXPECT_GT(pane.scale.Y2(), tin.GetValue(last));
    EXPECT_LT(pane.scale.Y1(), tin.GetValue(last));
  }
  GlobalProjectile = savedProjectile;
  ResetBlockLine();
}

// The map of the tin isotopes (N = 52 .. 84 along y) shows its first and last rows whole but
// for a tenth of a cell at the frame, as it shows its column.
TEST_F(PlotSystematicsTest, TheMapShowsItsFirstAndLastRows) {
  CSPlotMemory.Dimension = 1;
  ConfirmNextModal();
  TGraph* window = PlotSystematics(nullptr, kBindingDrop);
  ASSERT_NE(window, nullptr);
  const TMyPlot& pane = *window->panes[0];
  ASSERT_FALSE(pane.cells.empty());
  double lowest = 1e9, highest = -1e9;
  for (const PaneCell& cell : pane.cells) {
    lowest = std::min(lowest, cell.y);
    highest = std::max(highest, cell.y);
  }
  EXPECT_EQ(lowest, 52);
  EXPECT_EQ(highest, 84);
  EXPECT_DOUBLE_EQ(pane.yMin, lowest - 0.4);
  EXPECT_DOUBLE_EQ(pane.yMax, highest + 0.4);
  EXPECT_DOUBLE_EQ(pane.xMin, 50 - 0.4);
  EXPECT_DOUBLE_EQ(pane.xMax, 50 + 0.4);
}

TEST_F(PlotSystematicsTest, FissionMechanismsHaveNoSystematics) {
  MechanismOptions.reaction = 4;
  win::ScriptedMessageBox messages;
  EXPECT_EQ(PlotSystematics(nullptr, kQg), nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "No fission reactions!");
  EXPECT_EQ(messages.Messages()[0].caption, "Warning!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST_F(PlotSystematicsTest, AgainstCrossSectionsOnlyForProjectileFragmentation) {
  MechanismOptions.reaction = 1;
  win::ScriptedMessageBox messages;
  EXPECT_EQ(PlotSystematicsVsCrossSection(nullptr, kQg), nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Temporary only for projectile fragmentation reaction!");
  EXPECT_EQ(messages.Messages()[0].caption, "Warning!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST_F(PlotSystematicsTest, BindingDropAgainstCrossSectionsIsTheDropFromOneNeutronLess) {
  CSPlotMemory.method = 2;  // a fast fragmentation formula
  CSPlotMemory.Dimension = 1;  // remembered from a map: this plot has none
  const Cproj savedProjectile(GlobalProjectile);
  GlobalProjectile = Cproj(54, 82, 54, 500, 1, 0);  // 136Xe at 500 MeV/u: tin is a fragment
  CreateLineHead();                                  // the beryllium target
  std::array<std::string, 2> titles;
  std::array<std::size_t, 2> points{};
  for (int i = 0; i < 2; ++i) {
    ConfirmNextModal();
    TGraph* window = PlotSystematicsVsCrossSection(nullptr, i == 0 ? kBindingDrop : kBindingDropLessNeutron);
    ASSERT_NE(window, nullptr);
    titles[static_cast<std::size_t>(i)] = window->titleCopy;
    ASSERT_EQ(window->panes[0]->curves.size(), 1u);
    points[static_cast<std::size_t>(i)] = static_cast<std::size_t>(window->panes[0]->curves[0].curve->GetLastIndex());
  }
  EXPECT_EQ(titles[0], "X-sections (Projectile Fragmentation) vs dBEsn systematics");
  EXPECT_EQ(titles[0], titles[1]);
  EXPECT_EQ(points[0], points[1]);
  EXPECT_GT(NewestPlotWindow()->panes[0]->curves[0].weight, 0);  // the largest cross section
  GlobalProjectile = savedProjectile;
  ResetBlockLine();
}

// The sulphur isotopes from the example's 48Ca against each of the four quantities: 49S and 50S,
// with more neutrons than the beam, have no cross section (the formula's 1e-99 mb), so the plots
// draw no point of them; their saved tables write "-" for their cross sections, never the
// placeholder, and every cross section they write is one drawn. A quantity unknown (a point
// beyond the masses) is written "-" too.
TEST_F(PlotSystematicsTest, AgainstCrossSectionsSavesWhatItDraws) {
  CSPlotMemory.method = 2;  // a fast fragmentation formula
  CSPlotMemory.lower = CSPlotMemory.upper = 16;
  for (int N = 14; N <= 34; ++N) SetIsoTableCode(Celement(16, N), 3);
  const Cproj savedProjectile(GlobalProjectile);
  GlobalProjectile = Cproj(20, 28, 20, 140, 1, 0);  // 48Ca at 140 MeV/u
  CreateLineHead();                                 // the beryllium target
  for (const int quantity : {kQgg, kQg, kBindingDrop, kBindingDropLessNeutron}) {
    SCOPED_TRACE(SystematicsTextsOf(quantity).title);
    ConfirmNextModal();
    TGraph* window = PlotSystematicsVsCrossSection(nullptr, quantity);
    ASSERT_NE(window, nullptr);
    const TMyPlot& pane = *window->panes[0];
    ASSERT_EQ(pane.curves.size(), 1u);
    const std::vector<std::vector<std::string>> table = SavedPaneTable(pane);
    ASSERT_GE(table.size(), 2u);
    int none = 0;
    for (std::size_t i = 1; i < table.size(); ++i) {
      ASSERT_GE(table[i].size(), 2u) << i;
      if (table[i][0] != "-") {
        EXPECT_NE(std::stod(table[i][0]), -777.0) << i << ": a quantity unknown is no value";
      }
      if (table[i][1] == "-") {
        ++none;
        continue;
      }
      EXPECT_GT(std::stod(table[i][1]), pane.yMin) << i << ": a cross section the pane draws";
    }
    EXPECT_GE(none, 2) << "49S and 50S";
  }
  GlobalProjectile = savedProjectile;
  ResetBlockLine();
}

TEST_F(PlotSystematicsTest, AgainstCrossSectionsWithoutAnyCrossSectionSaysSoAndOpensNothing) {
  CSPlotMemory.method = 2;
  const Cproj savedProjectile(GlobalProjectile);
  GlobalProjectile = Cproj(18, 22, 18, 500, 1, 0);  // 40Ar makes no tin
  CreateLineHead();
  win::ScriptedMessageBox messages;
  ConfirmNextModal();
  EXPECT_EQ(PlotSystematicsVsCrossSection(nullptr, kQg), nullptr);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "No nucleus of these chains has a cross section above 1e-50 mb.");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  GlobalProjectile = savedProjectile;
  ResetBlockLine();
}

TEST_F(PlotSystematicsTest, SystematicsAgainstCrossSectionsDialogHasNoDimension) {
  CSPlotChoice choice{};
  CSPlotRequest request{};
  SystematicsRequest answers;
  answers.quantity = kBindingDropLessNeutron;
  request[kRequestNoAllMethods] = kNoAllMethods;
  TPlotCS_SystematicsDlg dialog(nullptr, choice, request, answers, kFragmentationMethods);
  DialogPicture(dialog, "PlotCS_Systematics");
  EXPECT_FALSE(dialog.chartButton->IsWindowVisible());
  EXPECT_FALSE(dialog.dimensionButtons[1]->IsWindowVisible());
  EXPECT_FALSE(dialog.neutronBox->IsWindowEnabled());
  EXPECT_EQ(dialog.correctionGroup->GetText(), "Odd-even corrections or systematics");
}
