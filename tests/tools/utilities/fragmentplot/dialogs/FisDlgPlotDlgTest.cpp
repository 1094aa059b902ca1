// The option dialog of the fragment-kinematics plot, driven as the user does, and the Monte
// Carlo window it opens for the dialog that asked for it.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "models/ReactionModelObjects.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/win/EscapeKey.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"
#include "tests/support/DialogTesting.h"
#include "tools/utilities/fragmentplot/FisDlgPlotDlg.h"
#include "tools/utilities/fragmentplot/FragmentPlotWindows.h"

namespace {

class FisDlgPlot : public EvaluatedMasses {
 protected:
  void SetUp() override {
    EvaluatedMasses::SetUp();
    CreateReactionModelObjects();
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ReleaseReactionModelObjects();
    ResetMechanismOptions();
    EvaluatedMasses::TearDown();
  }
  static std::string Text(TDialog& d, int id) { return d.ControlById<TStatic>(id)->GetText(); }
  static bool Enabled(TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
  static bool Shown(TDialog& d, int id) { return d.GetControl(id)->IsWindowVisible(); }

  // 238U at 10 MeV/u on a beryllium target: a breakup in flight or a two-body reaction.
  static ReactionCinematiqueDistribution Reaction(bool noTarget) {
    return ReactionCinematiqueDistribution(10, Celement(92, 146), Compound(4, 1000, 0), Celement(40, 63),
                                           Celement(52, 83), 0, 0, 20, 20, noTarget);
  }
};

TEST_F(FisDlgPlot, BreakupOffersTheTkeSystematicsAndItsPlot) {
  ReactionCinematiqueDistribution reaction = Reaction(true);
  MonteCarloFissionOptions settings;
  TFisDlgPlotDlg dialog(nullptr, settings, reaction, "BREAKUP", kFragmentPlotBreakup, 0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_TRUE(dialog.IsTkeAvailable());
  EXPECT_NE(Text(dialog, IDC_FP_TKE_SYSTEMATICS), " ");
  EXPECT_TRUE(Enabled(dialog, IDC_FP_TKE_PLOT));
  EXPECT_EQ(Text(dialog, IDC_FP_FRAGMENT), "103Zr");
  EXPECT_NE(Text(dialog, IDC_FP_Q_VALUE).find(" MeV"), std::string::npos);
  const int windows = OpenPlotWindowCount();
  Click(dialog.GetControl(IDC_FP_TKE_PLOT));
  // The scan is the dialog's window (it closes with it); its own gauge ran and is gone.
  EXPECT_EQ(OpenPlotWindowCount(), windows);
  const TGraph* scan = nullptr;
  for (TWindow* child : dialog.Children())
    if (auto* graph = dynamic_cast<TGraph*>(child)) scan = graph;
  ASSERT_NE(scan, nullptr);
  EXPECT_TRUE(scan->IsWindowVisible());
  EXPECT_EQ(scan->panes.size(), 2u) << "energies and evaporated nucleons";
  EXPECT_FALSE(scan->busy);
}

// 48Ca* at 20 MeV cannot fission: the calculated curves lie at 0. They are drawn above the
// axis, every split inside the frame, and the panes say why.
TEST_F(FisDlgPlot, TkeScanOfANucleusThatCannotFissionSaysWhyItsCurvesLieAtZero) {
  ReactionCinematiqueDistribution reaction(140, Celement(20, 28), Compound(4, 1000, 0), Celement(20, 27),
                                           Celement(0, 1), 20, 0, 0, 0, true);
  MonteCarloFissionOptions settings;
  TFisDlgPlotDlg dialog(nullptr, settings, reaction, "BREAKUP", kFragmentPlotBreakup, 0);
  ASSERT_TRUE(dialog.Create());
  Click(dialog.GetControl(IDC_FP_TKE_PLOT));
  const TGraph* scan = nullptr;
  for (TWindow* child : dialog.Children())
    if (auto* graph = dynamic_cast<TGraph*>(child)) scan = graph;
  ASSERT_NE(scan, nullptr);
  ASSERT_EQ(scan->panes.size(), 2u);
  for (const auto& pane : scan->panes) {
    EXPECT_LT(pane->xMin, 2) << "the first split, Z1 = 2, inside the frame";
    EXPECT_LT(pane->yMin, 0) << "a curve at 0 above the axis";
  }
  EXPECT_EQ(scan->panes[1]->subtitle, "Nothing evaporates: E* below the fission barrier");
  EXPECT_NE(scan->panes[0]->subtitle, "");
}

// Esc heard by a poll between splits, or pressed in the scan's window, stops the scan before the
// next split: the window shows the splits calculated, the others are gaps of every curve, the
// header says at which Z1 it stopped, and no note speaks for splits never calculated.
TEST_F(FisDlgPlot, EscStopsTheTkeScanAndItsWindowSaysWhere) {
  struct Row {
    const char* how;
    int escAtPoll;  // one poll before each of the 89 splits of 238U
    bool inWindow;
    const char* stopText;
  };
  const Row rows[] = {
      {"before the first split", 1, false, "Stopped at Z1 = 2 (0% done)"},
      {"at the third split", 3, false, "Stopped at Z1 = 4 (2% done)"},
      {"half way, in the window", 45, true, "Stopped at Z1 = 46 (49% done)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    ReactionCinematiqueDistribution reaction = Reaction(true);
    MonteCarloFissionOptions settings;
    TFisDlgPlotDlg dialog(nullptr, settings, reaction, "BREAKUP", kFragmentPlotBreakup, 0);
    ASSERT_TRUE(dialog.Create());
    const auto scanWindow = [&dialog]() -> TGraph* {
      for (TWindow* child : dialog.Children())
        if (auto* graph = dynamic_cast<TGraph*>(child)) return graph;
      return nullptr;
    };
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] {
      if (++polls != row.escAtPoll) return false;
      if (!row.inWindow) return true;
      QTest::keyClick(scanWindow()->GetWidget()->windowHandle(), Qt::Key_Escape);
      return false;
    });
    Click(dialog.GetControl(IDC_FP_TKE_PLOT));
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(polls, row.escAtPoll) << "no split calculated after the stop";
    const TGraph* scan = scanWindow();
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->IsWindowVisible());
    EXPECT_NE(scan->GetHeaderText(1)->find(row.stopText), std::string::npos) << *scan->GetHeaderText(1);
    const int done = row.escAtPoll - 1;
    ASSERT_EQ(scan->panes.size(), 2u);
    for (const auto& pane : scan->panes) {
      for (const PaneCurve& c : pane->curves) {
        ASSERT_EQ(c.curve->GetLastIndex(), 88);
        for (int i = 0; i <= 88; ++i)
          EXPECT_EQ(c.curve->GetValue(i) == -777, i >= done) << c.name << " Z1 = " << i + 2;
      }
    }
    if (done == 0) {
      EXPECT_EQ(scan->panes[1]->subtitle, "") << "no split says that nothing evaporates";
    }
    EXPECT_FALSE(StopRequested);
  }
}

TEST_F(FisDlgPlot, TwoBodyReactionTakesTheCalculatorsExcitations) {
  ReactionCinematiqueDistribution reaction = Reaction(false);
  MonteCarloFissionOptions settings;
  TFisDlgPlotDlg dialog(nullptr, settings, reaction, "TWO BODY reaction", 0, 0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Text(dialog, IDC_FP_TKE_SYSTEMATICS), " ");
  EXPECT_FALSE(Enabled(dialog, IDC_FP_TKE_PLOT));
  EXPECT_FALSE(Enabled(dialog, IDC_FP_FROM_SYSTEMATICS));
  EXPECT_EQ(settings.excitationMode, 1);
  EXPECT_EQ(Text(dialog, IDC_FP_EXCITATION_C), "20");
}

TEST_F(FisDlgPlot, ExcitedFragmentPlotsIgnoreAcceptancesAndThickness) {
  ReactionCinematiqueDistribution reaction = Reaction(false);
  MonteCarloFissionOptions settings;
  settings.detectionEffects = 1;
  settings.reactionInTarget = 0;
  TFisDlgPlotDlg dialog(nullptr, settings, reaction, "TWO BODY reaction", 0, 0);
  RunModal(dialog, [&] {
    EXPECT_TRUE(Enabled(dialog, IDC_FP_ACCEPTANCE_X));
    EXPECT_TRUE(Shown(dialog, IDC_FP_STRAGGLING)) << "final fragment without thickness";
    Click(dialog.ControlById<TRadioButton>(IDC_FP_THICKNESS_YES));
    EXPECT_FALSE(Shown(dialog, IDC_FP_STRAGGLING));
    EXPECT_NE(Text(dialog, IDC_FP_TARGET).find("("), std::string::npos) << "the target's thickness is named";
    Click(dialog.ControlById<TRadioButton>(IDC_FP_PLOT_EXCITED));
    for (int id : {IDC_FP_ACCEPTANCE_X, IDC_FP_ACCEPTANCE_SPREAD_Y, IDC_FP_SETTING_ENERGY, IDC_FP_ELLIPSE,
                   IDC_FP_THICKNESS_YES})
      EXPECT_FALSE(Enabled(dialog, id)) << id;
    EXPECT_FALSE(Shown(dialog, IDC_FP_STRAGGLING));
    Click(dialog.ControlById<TRadioButton>(IDC_FP_PLOT_CHOICE + 2));
    dialog.CmOk();
  });
  EXPECT_EQ(settings.dialogResult, 1);
  EXPECT_EQ(settings.reactionInTarget, 0) << "an excited fragment is plotted without the target";
  EXPECT_EQ(settings.detectionEffects, 0);
  EXPECT_EQ(settings.plotMode, 2);
}

// The Monte Carlo plot belongs to the window that asked for it (the kinematics calculator, the
// two-body reaction plot), maximised: it closes with that window.
TEST_F(FisDlgPlot, MonteCarloPlotIsTheAskingWindowsMaximisedWindowAndClosesWithIt) {
  auto owner = std::make_unique<TWindow>();
  ASSERT_TRUE(owner->Create());
  owner->Show();
  const int kept = OpenPlotWindowCount();
  CloseNextModal(true);
  const TGraph* plot = OpenFragmentKinematicsPlot(owner.get(), Reaction(false), 10, true, 0, "TWO BODY reaction");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->kind, kPlotFissionMonteCarlo);
  EXPECT_EQ(plot->GetParentO(), owner.get());
  EXPECT_TRUE(plot->IsWindowVisible() && plot->GetWidget()->isWindow());
  EXPECT_TRUE(plot->GetWidget()->isMaximized());
  EXPECT_EQ(OpenPlotWindowCount(), kept) << "not kept with the plots of the menus";
  const QPointer<QWidget> window(plot->GetWidget());
  owner.reset();
  EXPECT_TRUE(window.isNull());
}

}  // namespace
