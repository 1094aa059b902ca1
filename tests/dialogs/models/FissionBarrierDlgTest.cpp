// The fission barrier dialog driven headless: values per model, live edits, OK and Cancel.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "dialogs/models/FissionBarrierDlg.h"
#include "models/FissionBarrierModelList.h"
#include "models/NuclideCodeTables.h"
#include "physics/NumberText.h"
#include "physics/reactions/CohenBarrier.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "platform/owl/Gauge.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/EvaporationSettings.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"

namespace {

// Drives the fission barrier dialog through its own controls and compares what its cells show with
// direct calls of the barrier functions and with the curves of its plots. The dialog writes
// several edits straight into global settings, so the fixture resets these, the plot windows, the
// barrier tables and the remembered spin both before and after a test. A test opens the dialog on
// a nucleus, clicks or pastes, and then reads cells, settings, recorded commands or plot windows.
// Modal questions would block a headless run, so their answers are arranged before the click or
// command that raises them.
void ResetSettings() {
  CloseOpenPlotWindows();
  ResetPlotFlags();
  ResetMechanismOptions();
  ResetEvaporationSettings();
  ResetMakeDefaultMask();
  ReleaseFissionBarrierTables();
  // The spin is a static member and outlives every dialog object; without this line the 30 or 40
  // typed in one test would be the starting Lx of the next.
  TFissionBarrierDlg::LastBarrierSpin = 10;
}

// A barrier as the dialog shows it: "%.2f" without trailing zeros.
std::string Shown(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  // Trims in place, so 50.00 becomes "50" as in the cells. Comparisons through this helper are of
  // text and therefore hold to two decimals only.
  TrimNumberText(text);
  return text;
}

// Replaces the text of an edit as the user would paste it over the selection (an emptied
// nucleus cell would be refilled at once).
void PasteOver(TEdit* edit, const std::string& text) {
  QLineEdit* line = edit->LineEdit();
  line->selectAll();
  // insert() replaces the selection in one step, so the cell goes from the old text to the new one
  // without being empty in between.
  line->insert(QString::fromStdString(text));
}

class FissionBarrierDlgTest : public testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { ResetSettings(); }

  // A dialog on nucleus (Z, N), created and set up.
  TFissionBarrierDlg& Open(int Z, int N) {
    nucleus_ = Celement(Z, N);
    // A second call destroys the dialog of the first, so a reference returned earlier must not be
    // used after it.
    dialog_ = std::make_unique<TFissionBarrierDlg>(nullptr, nucleus_);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
    // that returns a reference.
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  // The dialog is given this object and writes the accepted nucleus back into it. Declared before
  // dialog_, it is destroyed after it.
  Celement nucleus_;
  std::unique_ptr<TFissionBarrierDlg> dialog_;
};

// The dialog reads as a table: each barrier stands in the row of its model, the barriers at
// L = 0 in one column and those at Lx in the next, right of the models.
TEST_F(FissionBarrierDlgTest, EveryBarrierStandsInTheRowOfItsModel) {
  TFissionBarrierDlg& d = Open(92, 146);
  // The layout places the widgets when the dialog is shown; the rectangles compared below mean
  // nothing before that.
  d.Dialog()->show();
  // Gives a control's rectangle in the coordinates of the dialog. A widget's own position is
  // relative to its parent, so positions of controls with different parents could not be compared
  // directly.
  const auto place = [&](const TControl* control) {
    const QWidget* widget = control->GetWidget();
    return QRect(widget->mapTo(d.Dialog(), QPoint(0, 0)), widget->size());
  };
  for (std::size_t model = 0; model < d.modelRadios.size(); ++model) {
    const QRect radio = place(d.modelRadios[model]);
    const QRect atZero = place(d.atZeroSpin[model]);
    EXPECT_EQ(atZero.center().y(), radio.center().y()) << model;
    EXPECT_GT(atZero.left(), radio.right()) << model;
    EXPECT_EQ(atZero.left(), place(d.atZeroSpin[0]).left()) << model;
    // The column at Lx may be shorter than the list of models; rows past its end are checked at L
    // = 0 only.
    if (model < d.atSpin.size()) {
      EXPECT_EQ(place(d.atSpin[model]).center().y(), radio.center().y()) << model;
      EXPECT_GT(place(d.atSpin[model]).left(), atZero.right()) << model;
    }
  }
  EXPECT_EQ(place(d.sierkEnergy).center().y(), place(d.modelRadios[0]).center().y());
  EXPECT_EQ(place(d.cohenEnergy).center().y(), place(d.modelRadios[1]).center().y());
}

// 18 protons and 22 neutrons make 40Ar. Both Sierk cells show the same fixed 50, and the radio
// keeps its ordinary label, so this nucleus is not reported as invalid for the model, unlike the
// superheavy one in the next test.
TEST_F(FissionBarrierDlgTest, LightNucleusShowsFiftyInSierksColumns) {
  TFissionBarrierDlg& d = Open(18, 22);
  EXPECT_EQ(d.atZeroSpin[0]->GetText(), "50");
  EXPECT_EQ(d.atSpin[0]->GetText(), "50");
  EXPECT_EQ(d.modelRadios[0]->GetText(), kFissionBarrierModels[0].entry);
}

// For Z = 114 and A = 290 the first row borrows Cohen's barrier at L = 0, while its cell at Lx and
// its energy cell stay empty. The label and the caption of the information group tell the user
// about the change of model.
TEST_F(FissionBarrierDlgTest, SuperheavyNucleusFallsBackToCohensBarrier) {
  TFissionBarrierDlg& d = Open(114, 176);
  EXPECT_EQ(d.atZeroSpin[0]->GetText(), d.atZeroSpin[1]->GetText());
  // Two cells that both show "-" would also be equal, so the comparison above needs this line to
  // prove that a value is there.
  EXPECT_NE(d.atZeroSpin[0]->GetText(), "-");
  EXPECT_EQ(d.atSpin[0]->GetText(), "");
  EXPECT_EQ(d.modelRadios[0]->GetText(), "0 - \"Barfit\" -> invalid for this istope(A,Z)");
  EXPECT_EQ(d.infoGroup->GetText(), "Cohen barrier information");
  EXPECT_EQ(d.sierkEnergy->GetText(), "");
  // Without table files the table models have no value.
  EXPECT_EQ(d.atZeroSpin[3]->GetText(), "-");
}

TEST_F(FissionBarrierDlgTest, UncheckingOddEvenDisablesTheDeltasAndChangesTheLiquidDrops) {
  TFissionBarrierDlg& d = Open(92, 147);  // 239U: an odd neutron
  std::array<std::string, 3> before;
  for (std::size_t model = 0; model < 3; ++model) before[model] = d.atZeroSpin[model]->GetText();
  EXPECT_TRUE(d.deltaNEdit->IsWindowEnabled());
  // A real click runs the dialog's handler. The option is expected to change at once, without OK.
  d.oddEvenBox->Button()->click();
  EXPECT_EQ(MechanismOptions.fissionBarrierOddEven, 0);
  EXPECT_FALSE(d.deltaNEdit->IsWindowEnabled());
  EXPECT_FALSE(d.deltaZEdit->IsWindowEnabled());
  for (std::size_t model = 0; model < 3; ++model) {
    // This line shows that the cell was refreshed at all, the next one that it holds the barrier
    // computed with the option as it now stands.
    EXPECT_NE(d.atZeroSpin[model]->GetText(), before[model]) << model;
    EXPECT_EQ(d.atZeroSpin[model]->GetText(),
              Shown(FissionBarrier(239, 92, 0, -1, static_cast<int>(model), true)))
        << model;
  }
}

TEST_F(FissionBarrierDlgTest, ValuesFollowTheTypedNucleusAndSpin) {
  TFissionBarrierDlg& d = Open(92, 146);
  const std::string at238 = d.atZeroSpin[1]->GetText();
  // Only A is pasted and Z stays 92, so 238U becomes 240U. The expected values are computed for A
  // = 240 although OK is never pressed.
  PasteOver(d.ControlById<TEdit>(IDC_NUCLEUS_A), "240");
  EXPECT_NE(d.atZeroSpin[1]->GetText(), at238);
  EXPECT_EQ(d.atZeroSpin[1]->GetText(), Shown(FissionBarrier(240, 92, 0, -1, 1, true)));
  PasteOver(d.spinEdit, "40");
  // The typed spin goes into the static member at once, and Cohen's energy is recomputed from both
  // live inputs, A = 240 and L = 40.
  EXPECT_EQ(TFissionBarrierDlg::LastBarrierSpin, 40);
  EXPECT_EQ(d.cohenEnergy->GetText(), Shown(CohenYrast(240, 92, 40)));
}

TEST_F(FissionBarrierDlgTest, CancelRestoresTheFactorAndKeepsTheSpin) {
  nucleus_ = Celement(92, 146);
  TFissionBarrierDlg dialog(nullptr, nucleus_);
  // Execute() does not return while the dialog is open, so the edits and the Escape key are queued
  // first. The zero timer fires inside the modal loop; without it nothing would close the dialog.
  QTimer::singleShot(0, [&] {
    PasteOver(dialog.factorEdit, "2.5");
    PasteOver(dialog.spinEdit, "30");
    // Proves that the factor was live before Cancel; otherwise the 1.0 found after closing would
    // say nothing about an undo.
    EXPECT_DOUBLE_EQ(MechanismOptions.fissionBarrierFactor, 2.5);
    QTest::keyClick(dialog.Dialog(), Qt::Key_Escape);
  });
  EXPECT_EQ(dialog.Execute(), win::IDCANCEL);
  EXPECT_DOUBLE_EQ(MechanismOptions.fissionBarrierFactor, 1.0);
  // The spin is not among the things Cancel takes back: 30 stays and is what the next dialog
  // starts with.
  EXPECT_EQ(TFissionBarrierDlg::LastBarrierSpin, 30);
  TFissionBarrierDlg again(nullptr, nucleus_);
  ASSERT_TRUE(again.Create());
  EXPECT_EQ(again.spinEdit->GetText(), "30");
}

TEST_F(FissionBarrierDlgTest, OkTakesTheModelsMarksMakeDefaultAndTellsTheMainWindow) {
  TWindow mainWindow;
  CommandRecorder main;
  nucleus_ = Celement(92, 146);
  auto* dialog = new TFissionBarrierDlg(&mainWindow, nucleus_);
  ASSERT_TRUE(dialog->Create());
  dialog->modelRadios[2]->Button()->click();
  dialog->fallbackCombo->SetSelIndex(0);
  dialog->makeDefaultBox->Check();
  PasteOver(dialog->ControlById<TEdit>(IDC_NUCLEUS_A), "235");
  // Runs the OK handler directly, without a modal loop, so the settings can be checked on the
  // following lines.
  dialog->EvCommand(win::IDOK);
  EXPECT_EQ(MechanismOptions.fissionBarrierMode, 2);
  EXPECT_EQ(MechanismOptions.fissionBarrierModeForUser, 0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultFissionBarrier));
  // The nucleus dialog's own notifications first, then the settings change.
  EXPECT_EQ(main.Commands(), (std::vector<RecordedCommand>{{kCmMechanismChanged, CommandDelivery::kPosted},
                                                           {kCmIsoTableChanged, CommandDelivery::kPosted},
                                                           {kCmSetupChanged, CommandDelivery::kSent}}));
  // The typed mass reaches the caller's nucleus through OK; the next test shows that a refused OK
  // leaves it at 238.
  EXPECT_EQ(nucleus_.GetAInt(), 235);
}

TEST_F(FissionBarrierDlgTest, OkWithAnImpossibleNucleusStaysOpenAndChangesNothing) {
  // Stands in for the real message box, which would wait for a user, and keeps the texts for the
  // checks.
  win::ScriptedMessageBox messages;
  TFissionBarrierDlg& d = Open(92, 146);
  d.modelRadios[2]->Button()->click();
  // With Z = 92 a mass of 50 would leave 50 - 92 = -42 neutrons, so OK has to refuse the cells.
  PasteOver(d.ControlById<TEdit>(IDC_NUCLEUS_A), "50");  // fewer nucleons than protons
  d.EvCommand(win::IDOK);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Error!");
  EXPECT_EQ(messages.Messages()[0].caption, "Check cells!");
  // Radio 2 was clicked, yet the mode is still 1: the choice of model waits for an accepted OK,
  // unlike the odd-even box and the factor, which are stored as they change.
  EXPECT_EQ(MechanismOptions.fissionBarrierMode, 1);
  EXPECT_EQ(nucleus_.GetAInt(), 238);
  EXPECT_FALSE(IsMakeDefaultBitSet(kMakeDefaultFissionBarrier));
}

TEST_F(FissionBarrierDlgTest, SpinPlotOpensOneWindowOfTwoPanesOverTheAngularMomenta) {
  win::ScriptedMessageBox messages;
  TFissionBarrierDlg& d = Open(92, 146);
  d.spinPlotButton->Click();
  ASSERT_NE(d.GetSpinPlot(), nullptr);
  const int Lmax = d.GetSpinPlot()->Lmax;
  // The plot must reach beyond the starting spin of 10, or the Lx shown in the dialog would lie at
  // or outside its edge.
  EXPECT_GT(Lmax, 10);
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  TGraph& graph = *NewestPlotWindow();
  EXPECT_EQ(graph.titleCopy, "238U fission barrier properties");
  // ASSERT, because panes[1] is read below and must exist.
  ASSERT_EQ(graph.paneCount, 2);
  for (const auto& pane : graph.panes) {
    EXPECT_EQ(pane->itemCount, 2);
    EXPECT_EQ(pane->scale.XMin(), 0);
    EXPECT_EQ(pane->scale.XMax(), Lmax);
  }
  EXPECT_EQ(graph.panes[1]->yTitle, "Yrast, MeV");
  EXPECT_TRUE(messages.Messages().empty()) << "no \"not available\" message";
}

// One model, one value: the curves against angular momentum pass through the barriers the
// dialog shows for "0 - Barfit" and "1 - FisRot" at L = 0 and at Lx, with the shell box as it is
// ticked (200Hg: 18.92 and 18.57 MeV with the shell term, 14.89 and 14.55 without).
TEST_F(FissionBarrierDlgTest, SpinPlotDrawsTheBarriersTheDialogShows) {
  TFissionBarrierDlg& d = Open(80, 120);
  for (bool shell : {true, false}) {
    SCOPED_TRACE(shell ? "shell term" : "no shell term");
    // A click toggles the box, so it is made only when the state differs from the wanted one. The
    // loop thus works whatever the box shows at opening.
    if (d.shellBox->IsChecked() != shell) d.shellBox->Button()->click();
    d.spinPlotButton->Click();
    // Taken anew after the click in each pass, since the earlier plot was drawn with the other
    // shell setting.
    const SpinDependencePlot& plot = *d.GetSpinPlot();
    const int Lx = TFissionBarrierDlg::LastBarrierSpin;
    // The cell and the curve are compared as shown text, so a difference below the second decimal
    // does not count.
    EXPECT_EQ(d.atZeroSpin[0]->GetText(), Shown(plot.sierkBarrier->GetValue(0)));
    EXPECT_EQ(d.atSpin[0]->GetText(), Shown(plot.sierkBarrier->GetValue(Lx)));
    EXPECT_EQ(d.atZeroSpin[1]->GetText(), Shown(plot.cohenBarrier->GetValue(0)));
    EXPECT_EQ(d.atSpin[1]->GetText(), Shown(plot.cohenBarrier->GetValue(Lx)));
    EXPECT_NE(plot.header[1].find(shell ? "Shell: \"yes\"" : "Shell: \"no\""), std::string::npos);
  }
}

// "Barrier vanishes at" is the L at which the barrier shown reaches 0 with the corrections, the
// L the spin plot's header gives for Barfit: 82 for 200Hg and 208Pb (Sierk's limits 81.3 and
// 81.5), shell term on or off.
TEST_F(FissionBarrierDlgTest, VanishingSpinIsWhereTheDrawnBarrierReachesZero) {
  for (const auto& [Z, N] : {std::pair{80, 120}, std::pair{82, 126}}) {
    TFissionBarrierDlg& d = Open(Z, N);
    for (bool shell : {true, false}) {
      SCOPED_TRACE(testing::Message() << Z << " " << N << (shell ? " shell term" : " no shell term"));
      if (d.shellBox->IsChecked() != shell) d.shellBox->Button()->click();
      d.spinPlotButton->Click();
      const SpinDependencePlot& plot = *d.GetSpinPlot();
      EXPECT_EQ(d.vanishingText->GetText(), "82");
      EXPECT_EQ(plot.barfitVanishingL, 82);
      // The vanishing L is the first whole L without a barrier: still positive at 81, exactly 0
      // and not negative at 82.
      EXPECT_GT(plot.sierkBarrier->GetValue(81), 0.0);
      EXPECT_EQ(plot.sierkBarrier->GetValue(82), 0.0);
    }
    // Closes the plot windows of this nucleus before the next Open() destroys the dialog that made
    // them.
    CloseOpenPlotWindows();
  }
}

TEST_F(FissionBarrierDlgTest, ChainPlotShowsCurvesOrACellMapByTheDisplayMode) {
  win::ScriptedMessageBox messages;
  TFissionBarrierDlg& d = Open(92, 146);
  // The chain dialog cancelled: nothing to plot.
  CloseNextModal(false);
  d.chartPlotButton->Click();
  EXPECT_EQ(d.GetChainPlot(), nullptr);
  EXPECT_TRUE(messages.Messages().empty());
  // Protactinium and uranium from mass 229 to 240 on the chart.
  for (int Z : {91, 92})
    for (int N = 229 - Z; N <= 240 - Z; ++N) SetIsoTableCode(Celement(Z, N), 3);
  // Replaces the modal question about the chains. Chains of constant Z from 91 to 92 are drawn
  // against N, which gives two curves, and returning true stands for OK.
  d.chooseChain = [](BarrierChainChoice& choice) {
    choice.chainKind = kAxisZ;
    choice.axisKind = kAxisN;
    choice.first = 91;
    choice.last = 92;
    return true;
  };
  d.chartPlotButton->Click();
  ASSERT_NE(d.GetChainPlot(), nullptr);
  EXPECT_EQ(d.GetChainPlot()->names.front(), "Z=91");
  ASSERT_NE(NewestPlotWindow(), nullptr);
  const TMyPlot& curves = *NewestPlotWindow()->panes[0];
  EXPECT_EQ(curves.kind, kPaneDistributionCurves);
  EXPECT_EQ(curves.itemCount, 2);
  ASSERT_NE(NewestPlotWindow()->gauge, nullptr);
  // The gauge is left at 50 and not at 100 when the plot is done; the end of the work is told by
  // the busy flag on the next line.
  EXPECT_EQ(NewestPlotWindow()->gauge->GetValue(), 50) << "the gauge ran over the two chains";
  EXPECT_FALSE(NewestPlotWindow()->busy);

  PlotDisplayMode = 1;
  d.chartPlotButton->Click();
  const TMyPlot& map = *NewestPlotWindow()->panes[0];
  EXPECT_EQ(map.kind, kPaneCellMap);
  // The map holds more items than the two chains, so its items are not counted per chain as those
  // of the curves are.
  EXPECT_GT(map.itemCount, 2);
  EXPECT_EQ(map.valueUnit, "MeV");
  EXPECT_EQ(OpenPlotWindowCount(), 2);
  // ResetSettings() does not call this, so the test puts back the codes it set for protactinium
  // and uranium itself.
  ResetNuclideCodeTables();
}

}  // namespace
