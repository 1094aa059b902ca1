// The velocity command: a fission mechanism goes to the fission-fragment properties, a mixed
// target warns once, Cancel opens nothing.

#include "plot/crosssections/VelocityAfterReaction.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "models/NuclideCodeTables.h"
#include "models/VelocityConvolutionModel.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/LineTarget.h"
#include "platform/owl/Gauge.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/chains/PlotChoice.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tests/support/DialogTesting.h"

namespace {

class VelocityAfterReactionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The line-target lookup and the mechanism options are global. Both go back to their defaults
    // here, so a test may change them without restoring them itself.
    CloseOpenPlotWindows();
    SetLineTargetLookup({});
    MechanismOptions = {};
  }
};

}  // namespace

TEST_F(VelocityAfterReactionTest, AFissionMechanismNeverAsksForTheRow) {
  MechanismOptions.reaction = 3;  // Coulomb fission
  std::string caption;
  // The handler has to be registered before the command runs, because the modal dialog blocks
  // until something closes it. The title is copied out, as the dialog is not reachable after the
  // call.
  OnNextModal([&caption](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  EXPECT_EQ(PlotVelocityAfterReaction(nullptr), nullptr);
  EXPECT_NE(caption, "Choose a Plot Type ");
  // Without this check the comparison above would also pass if no dialog had opened at all, since
  // caption would still be empty.
  EXPECT_FALSE(caption.empty());
}

TEST_F(VelocityAfterReactionTest, AMixedTargetWarnsOnceAndCancelEnds) {
  Compound mixture(6, 100, kMgCm2);
  // Ingredient 1 is switched on with Z 1 and two atoms beside the initial 6. That second
  // ingredient is what makes IsMixture true, and the assertion confirms it before the warning is
  // tested.
  mixture.SetIngredientUsed(1, true, true);
  mixture.SetIngredientZ(1, 1, true);
  mixture.SetIngredientAtoms(1, 2, true);
  ASSERT_TRUE(mixture.IsMixture());
  // The lookup hands out a pointer to a local object. It must not be called after this test ends,
  // and TearDown replaces it with an empty lookup.
  SetLineTargetLookup([&mixture] { return &mixture; });
  win::ScriptedMessageBox messages;
  std::string caption;
  OnNextModal([&caption](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    dialog.reject();
  });
  EXPECT_EQ(PlotVelocityAfterReaction(nullptr), nullptr);
  EXPECT_EQ(caption, "Choose a Plot Type ");
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "The target is composite!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

namespace {

// Prepares a complete calculation: evaluated masses, a row of 15 nuclei at Z 30 (N 30 to 44),
// remembered answers that select that row, a projectile and a setting fragment. Tests then only
// confirm the dialog, which proposes the remembered row.
class VelocityWindowTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    ResetNuclideCodeTables();
    for (int N = 30; N <= 44; ++N) SetIsoTableCode(Celement(30, N), 3);
    ResetCSPlotMemory();
    // These are the answers the plot dialog starts from. Changing lower before confirming is
    // enough to plot another row.
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = 2;
    CSPlotMemory.lower = 30;
    GlobalProjectile = Cproj(36, 50, 36, 10, 1, 0);  // 86Kr at 10 MeV/u
    SettingFragment.AssignFullyStripped(Celement(30, 38));
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetNuclideCodeTables();
    ResetCSPlotMemory();
    ReleaseVelocityModelDistribution();
    EvaluatedMasses::TearDown();
  }
};

}  // namespace

TEST_F(VelocityWindowTest, TwoPanesOfEightCurves) {
  // Accepts the dialog with its remembered answers. It must come before the command, which would
  // otherwise wait on the open dialog.
  ConfirmNextModal();
  TGraph* window = PlotVelocityAfterReaction(nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->paneCount, 2);
  EXPECT_EQ(window->panes[0]->curves.size(), 8u);
  EXPECT_EQ(window->panes[1]->curves.size(), 8u);
  // Below 15 MeV/u the energy pane still spans 5 to 15 MeV/u.
  EXPECT_NEAR(window->panes[1]->curves[0].curve->GetX(0), 5, 1e-12);
  // GetLastIndex is the index of the last point, so this reads the upper end of the energy axis.
  const distribution2& energies = *window->panes[1]->curves[0].curve;
  EXPECT_NEAR(energies.GetX(energies.GetLastIndex()), 15, 1e-9);
  EXPECT_EQ(window->titleCopy, "Fragment Velocity after the reaction");
  for (int pane = 0; pane < 2; ++pane) {
    EXPECT_EQ(window->panes[pane]->drawMethod, 1) << "lines interpolated through the points";
    EXPECT_FALSE(window->panes[pane]->drawSymbols);
  }
  ASSERT_NE(window->gauge, nullptr);
  // Integer arithmetic: 700 / 8 gives 87, the position of the last of eight curves when they are
  // counted from 0.
  EXPECT_EQ(window->gauge->GetValue(), 100 * 7 / 8) << "the gauge ran over the curves";
  EXPECT_FALSE(window->busy);
}

// The row pane shows the row's nuclei up to two past the projectile (86Kr, N 50). A row the beam
// makes none of, Z 40 from N 54 on, draws no curve and no legend: the pane says why it is empty,
// over the row's own span (to one past its last nucleus, as every row).
TEST_F(VelocityWindowTest, ARowTheBeamMakesNoneOfSaysSo) {
  for (int N = 54; N <= 60; ++N) SetIsoTableCode(Celement(40, N), 3);
  struct Row {
    int Z;
    std::size_t curves;
    const char* subtitle;
    double xLow, xHigh;
  };
  // The limits lie 0.4 outside the plotted span, which ends one past the last nucleus. For Z 30
  // that is 30 - 0.4 = 29.6 and 44 + 1 + 0.4 = 45.4; for Z 40 it is 54 - 0.4 = 53.6 and 60 + 1 +
  // 0.4 = 61.4.
  const Row rows[] = {{30, 8, "", 29.6, 45.4}, {40, 0, "None of the chosen nuclei has a value", 53.6, 61.4}};
  for (const Row& row : rows) {
    CSPlotMemory.lower = row.Z;
    ConfirmNextModal();
    TGraph* window = PlotVelocityAfterReaction(nullptr);
    ASSERT_NE(window, nullptr) << row.Z;
    const TMyPlot& pane = *window->panes[0];
    EXPECT_EQ(pane.curves.size(), row.curves) << row.Z;
    EXPECT_EQ(pane.subtitle, row.subtitle) << row.Z;
    EXPECT_NEAR(pane.xMin, row.xLow, 1e-9) << row.Z;
    EXPECT_NEAR(pane.xMax, row.xHigh, 1e-9) << row.Z;
    // The second pane does not depend on the chosen row, so it keeps its eight curves even when
    // the first pane is empty.
    EXPECT_EQ(window->panes[1]->curves.size(), 8u) << row.Z << ": the setting fragment against the energy";
    // The pane reference and the window pointer are not used past this point; the next row fetches
    // both again from a new window.
    CloseOpenPlotWindows();
  }
}
