// The matter plot commands: Cancel opens nothing and changes nothing, the projectile and
// material buttons go through their editors, the unit choice reaches the curves.

#include "plot/matter/MatterPlotCommands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cmath>
#include <vector>

#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "plot/dialogs/MatterPlotDlgs.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/window/OpenPlotWindows.h"
#include "platform/owl/Gauge.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "physics/matter/StoppingPower.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/DialogTesting.h"

namespace {

class MatterPlotCommandsTest : public FreshMatterState {
 protected:
  void SetUp() override {
    FreshMatterState::SetUp();
    SettingFragment.AssignFullyStripped(Celement(18, 22));
    SetLineTargetLookup([this] { return &target_; });
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    SetLineTargetLookup({});
    SetMaterialEditor({});
    SetNucleusChooser({});
    FreshMatterState::TearDown();
  }
  Compound target_ = ElementLayer(4, 500);
};

void PressInNextModal(const QString& text) {
  OnNextModal([text](QDialog& dialog) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == text) button->click();
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
      if (button->text() == "Ok") button->click();
  });
}

}  // namespace

TEST_F(MatterPlotCommandsTest, CancelOpensNothingAndKeepsTheSettings) {
  MechanismOptions.energyLossMethod = 3;
  CloseNextModal(false);
  EXPECT_EQ(PlotFragmentRange(nullptr), nullptr);
  CloseNextModal(false);
  EXPECT_EQ(PlotAngularStraggling(nullptr), nullptr);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  EXPECT_EQ(MechanismOptions.energyLossMethod, 3);
  EXPECT_DOUBLE_EQ(target_.GetThickness(), 500);
}

TEST_F(MatterPlotCommandsTest, ANewMaterialChangesTheCurvesNotTheTarget) {
  int edits = 0;
  SetMaterialEditor([&edits](TWindow*, Compound& material, const std::string& caption) {
    EXPECT_EQ(caption, "Material");
    material = ElementLayer(79);
    ++edits;
    return true;
  });
  PressInNextModal("Material");
  TGraph* window = PlotStoppingPower(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(edits, 1);
  EXPECT_NE(window->titleCopy.find(" in "), std::string::npos);
  EXPECT_EQ(window->panes[0]->curves.size(), 6u);
  const Compound gold = ElementLayer(79);
  const Celement argon(18, 22, 18);
  const distribution2& hubert = *window->panes[0]->curves[0].curve;
  EXPECT_DOUBLE_EQ(hubert.GetValue(100), HubertCompoundStopping(argon, hubert.GetX(100), gold));
  EXPECT_EQ(target_.GetIngredientZ(0), 4);
  EXPECT_DOUBLE_EQ(target_.GetThickness(), 500);
}

TEST_F(MatterPlotCommandsTest, MicronRangesAndTheDialogs) {
  Celement ion(18, 22, 18);
  Compound material = ElementLayer(13);
  TURangePlotDlg range(nullptr, ion, material);
  DialogPicture(range, "URangePlotDlg");
  EXPECT_EQ(range.arealButton->GetCheck(), BF_CHECKED);
  TAngStrPlotDlg angles(nullptr, ion, material);
  DialogPicture(angles, "AngStrPlotDlg");
  PressInNextModal("micron");
  TGraph* window = PlotFragmentRange(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->panes[0]->curves.size(), 9u);
  EXPECT_EQ(window->panes[0]->yTitle, "Range, micron");
}

// Each plot draws its curves as it asks (lines through the points of the range tables' grid for
// ranges and stopping powers, interpolated lines with symbols for equilibrium thicknesses), and
// its window's gauge runs over the curves while they are built.
TEST_F(MatterPlotCommandsTest, CurvesAreDrawnAsEachPlotAsksAndTheGaugeRuns) {
  struct Row {
    const char* name;
    TGraph* (*command)(TWindow*);
    int drawMethod;
    bool symbols;
    int lastPercent;  // before the last curve
  };
  const Row rows[] = {{"range", PlotFragmentRange, 0, false, 100 * 8 / 9},
                      {"stopping power", PlotStoppingPower, 0, false, 100 * 5 / 6},
                      {"equilibrium thickness", PlotEquilibriumThickness, 1, true, 100 * 1 / 2},
                      {"angular straggling", PlotAngularStraggling, 0, false, 100 * 2 / 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ConfirmNextModal();
    TGraph* window = row.command(nullptr);
    ASSERT_NE(window, nullptr);
    const TMyPlot& pane = *window->panes[0];
    EXPECT_EQ(pane.drawMethod, row.drawMethod);
    EXPECT_EQ(pane.drawSymbols, row.symbols);
    ASSERT_NE(window->gauge, nullptr);
    EXPECT_EQ(window->gauge->GetValue(), row.lastPercent);
    EXPECT_FALSE(window->busy);
  }
}

// The equilibrium thickness of 42S and of 100Sn in beryllium: the GLOBAL code gives none below
// 30 MeV/u, so its curve has no value there, and its line starts at its first value (it used to
// rise to it from below the frame, interpolated through the missing values) as its saved table
// does.
TEST_F(MatterPlotCommandsTest, EquilibriumThicknessWithoutAValueIsAGap) {
  for (const Celement& ion : {Celement(16, 26), Celement(50, 50)}) {
    SCOPED_TRACE(ion.GetName(0));
    SettingFragment.AssignFullyStripped(ion);
    ConfirmNextModal();
    TGraph* window = PlotEquilibriumThickness(nullptr);
    ASSERT_NE(window, nullptr);
    const TMyPlot& pane = *window->panes[0];
    const distribution2& global = *pane.curves[0].curve;
    int first = 0;
    while (first <= global.GetLastIndex() && global.GetValue(first) == -777) ++first;
    ASSERT_GT(first, 0) << "no value at the lowest energies";
    ASSERT_LE(first, global.GetLastIndex());
    EXPECT_NEAR(global.GetX(first), 30, 5);
    const auto energy = [&pane](int px) { return std::pow(10.0, pane.LogicalToXUnclamped(px)); };
    const std::vector<std::vector<TPoint>> lines = pane.CurveLines(pane.curves[0]);
    ASSERT_FALSE(lines.empty());
    for (const std::vector<TPoint>& line : lines)
      for (const TPoint& p : line) EXPECT_GE(energy(p.x + 1), global.GetX(first)) << "a line below " << global.GetX(first) << " MeV/u";
  }
}
