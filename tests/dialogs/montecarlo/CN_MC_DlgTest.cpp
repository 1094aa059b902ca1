// The Monte Carlo dialog driven headless on a short line: the special modes, the RF signal, the
// gates, the settings refusals, one dialog at a time, a run of outside rays, and a close of the
// dialog or of its window while the run's isotopes are prepared.

#include "dialogs/montecarlo/CN_MC_Dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "dialogs/models/settings/SettingsNotifications.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/McRunPlan.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockMaterial.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WindowClicks.h"
#include "transport/records/CalcList.h"

namespace {

class CN_MC_DlgTest : public MonteCarloLine {
 protected:
  void SetUp() override {
    MonteCarloLine::SetUp();
    ResetFileNameTable();
    ResetMonteCarloReaction();
    MonteCarloOptions.reactionLosses = 0;
    MonteCarloOptions.detectorResolution = 0;
    drift_ = new TestOpticBlock(kBlockDrift, "D1");
    drift_->SetLength(1.0, true);
    drift_->OwnMatrix()[0][1] = 1.0;
    drift_->SetOwnMomentum(1000.0);
    for (int plane : {0, 1}) drift_->GetComponent(plane).slit.SetUse(false);
    layer_ = new BLOCK_M(kBlockMaterial, "Si", 14, nullptr);
    layer_->SetName("M1", true);
    layer_->SetThicknessInUnit(100, kMgCm2AlongBeam);
    for (int plane : {0, 1}) layer_->GetComponent(plane).slit.SetUse(false);
    ResetLossCounters();
    OutsideRayCount = 0;
  }
  void TearDown() override {
    dialog_.reset();
    CloseOpenPlotWindows();
    OutsideRayCount = 0;
    ResetFileNameTable();
    MonteCarloLine::TearDown();
  }
  TCN_MC_Dlg& Open(int block = 1) {
    nucleus_ = Creglage(18, 18);
    dialog_ = std::make_unique<TCN_MC_Dlg>(nullptr, &nucleus_, "", block);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  void ChooseKind(int axis, int radio) { Click(dialog_->axes[static_cast<std::size_t>(axis)].kinds[static_cast<std::size_t>(radio)]); }
  void SelectBlock(int axis, int index) {
    TComboBox* list = dialog_->axes[static_cast<std::size_t>(axis)].block;
    list->SetSelIndex(index);
    dialog_->EvCommand(list->GetId());
  }

  Creglage nucleus_{18, 18};
  std::unique_ptr<TCN_MC_Dlg> dialog_;
  win::ScriptedMessageBox messages_;
  TemporaryFolder folder_;
  TestOpticBlock* drift_ = nullptr;
  BLOCK_M* layer_ = nullptr;
};

TEST_F(CN_MC_DlgTest, OpensOnTheChosenBlockWithTheBlocksUpToTheEnd) {
  TCN_MC_Dlg& d = Open(1);
  EXPECT_EQ(d.GetCaption(), kMonteCarloDialogCaption);
  EXPECT_TRUE(MCDialogChoices.open);
  ASSERT_EQ(d.ListedBlocks().size(), 3u);  // stripper, D1, M1
  EXPECT_EQ(d.axes[0].block->GetSelIndex(), 1);
  EXPECT_EQ(d.ListedMatterBlocks().back(), layer_);
  EXPECT_EQ(d.axes[0].start->GetSelIndex(), 1);  // the first matter block after D1
  EXPECT_EQ(d.ncalcText->GetText(), "(Ncalc = 0)");
  dialog_.reset();
  EXPECT_FALSE(MCDialogChoices.open);
}

TEST_F(CN_MC_DlgTest, EnvelopeOnXMakesTheYBlockFollowAndHidesTheFileRun) {
  TCN_MC_Dlg& d = Open(1);
  SelectBlock(0, 2);
  ChooseKind(0, kKindLength);
  EXPECT_EQ(d.axes[1].block->GetSelIndex(), 2);
  EXPECT_FALSE(d.axes[1].block->IsWindowEnabled());
  EXPECT_FALSE(d.toFileButton->IsWindowVisible());
  EXPECT_TRUE(d.envelopeNote->IsWindowVisible());
  ChooseKind(0, kKindX);
  EXPECT_TRUE(d.axes[1].block->IsWindowEnabled());
  EXPECT_TRUE(d.toFileButton->IsWindowVisible());
}

TEST_F(CN_MC_DlgTest, TimeOfFlightAgainstTheRfSignalFixesTheStopList) {
  TCN_MC_Dlg& d = Open(1);
  ChooseKind(0, kKindTimeOfFlight);
  EXPECT_TRUE(d.axes[0].rf->IsWindowVisible());
  EXPECT_TRUE(d.axes[0].stop->IsWindowEnabled());
  Click(d.axes[0].rf);
  EXPECT_EQ(d.axes[0].stop->GetSelIndex(), 0);
  EXPECT_FALSE(d.axes[0].stop->IsWindowEnabled());
  EXPECT_EQ(d.Component(0).rfFlag, 1);
  EXPECT_FALSE(d.axes[0].label->IsWindowVisible());
}

TEST_F(CN_MC_DlgTest, GateWithoutModeShowsNoGateAndItsButtonFollowsTheCheckBox) {
  TCN_MC_Dlg& d = Open(1);
  TCN_MC_Dlg::GateControls& g = d.gateControls[0];
  Click(g.set);
  EXPECT_TRUE(g.settings->IsWindowVisible());
  EXPECT_EQ(g.interval->GetText(), "no gate");
  EXPECT_FALSE(g.quantity->IsWindowVisible());
  Click(g.set);
  EXPECT_FALSE(g.settings->IsWindowVisible());

  MCGates[1].mode = kGateNot;
  MCGates[1].min = -3;
  MCGates[1].max = 5;
  InitTransPlotComponent(MCGates[1].parameter, kKindEnergy, drift_, LineStripper(), drift_);
  Click(d.gateControls[1].set);
  EXPECT_EQ(d.gateControls[1].interval->GetText(), "\"NOT\"      [-3, 5]");
  EXPECT_EQ(d.gateControls[1].quantity->GetText(), "< E >  after  D1");
  EXPECT_TRUE(d.gateControls[1].quantity->IsWindowVisible());
}

TEST_F(CN_MC_DlgTest, SettingsThatDoNotFitAreRefused) {
  TCN_MC_Dlg& d = Open(1);
  ChooseKind(0, kKindTimeOfFlight);  // start and stop both on M1
  Click(d.plotButton);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "START and STOP\nare identical blocks!");
  EXPECT_EQ(messages_.Messages()[0].caption, "Check settings!");
  messages_.Clear();
  ChooseKind(0, kKindRange);
  SelectBlock(0, 0);
  Click(d.plotButton);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Sorry!\nNo range plot for \ntarget or stripper!");
}

TEST_F(CN_MC_DlgTest, FissionInformationWithoutAConjugateFragmentIsRefused) {
  TCN_MC_Dlg& d = Open(1);
  EXPECT_FALSE(d.prefragmentsButton->IsWindowVisible());  // projectile fragmentation
  d.CmFissionInfo();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "There is not a conjugate fission fragment for this case!");
}

TEST_F(CN_MC_DlgTest, DistributionButtonRunsTheInstalledCalculationForTheNucleus) {
  EXPECT_FALSE(Open(1).distributionButton->IsWindowEnabled());
  dialog_.reset();
  int calls = 0;
  int zSeen = 0;
  const McDistributionRunner previous =
      SetMcDistributionRunner([&](TWindow*, const Creglage& nucleus, int mechanism) {
        ++calls;
        zSeen = nucleus.GetZ();
        EXPECT_EQ(mechanism, 0);
      });
  TCN_MC_Dlg& d = Open(1);
  ASSERT_TRUE(d.distributionButton->IsWindowEnabled());
  Click(d.distributionButton);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(zSeen, 18);
  SetMcDistributionRunner(previous);
}

// The chart hears of the calculation before it runs, the views of the mechanism after it.
TEST_F(CN_MC_DlgTest, DistributionButtonTellsTheMainWindow) {
  CommandRecorder commands;
  std::vector<int> seenByRunner;
  const McDistributionRunner previous = SetMcDistributionRunner(
      [&](TWindow*, const Creglage&, int) { seenByRunner = commands.Ids(); });
  Click(Open(1).distributionButton);
  SetMcDistributionRunner(previous);
  EXPECT_EQ(seenByRunner, std::vector<int>{kCmIsoTableChanged});
  EXPECT_EQ(commands.Ids(), (std::vector<int>{kCmIsoTableChanged, kCmMechanismRefresh}));
}

TEST_F(CN_MC_DlgTest, ASecondMenuClickWhileTheDialogIsOpenDoesNothing) {
  Open(1);
  const int before = static_cast<int>(QApplication::topLevelWidgets().size());
  OpenMonteCarloDialog(nullptr, LineStripper());
  EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), before);
}

TEST_F(CN_MC_DlgTest, OutsideRaysRunOpensAWindowThatTheNextRunMayReuse) {
  SetFileNameText(kSlotOutsideRaysFile,
                  folder_.WriteFile("run.inrays", "18 18 18 1 0.5 0 0 -2 0.5 0 0 100 0\n").string());
  OutsideRayCount = 1;
  TCN_MC_Dlg& d = Open(1);
  Click(d.modeRadios[kMcOutsideRays]);
  EXPECT_EQ(d.GetMode(), kMcOutsideRays);
  EXPECT_TRUE(d.outsideFileButton->IsWindowEnabled());
  EXPECT_FALSE(d.listFileButton->IsWindowEnabled());
  EXPECT_EQ(d.outsideFileButton->GetText(), "run.inrays: 1");
  Click(d.plotButton);
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_NE(d.PreviousPlotWindow(), nullptr);
  EXPECT_TRUE(d.addToPrevious->IsWindowEnabled());
  EXPECT_EQ(d.addToPrevious->GetCheck(), BF_UNCHECKED);
  TGraph* first = d.PreviousPlotWindow();
  // The dialog's window: it stays above the dialog (a dialog-type window of it) and closes with it.
  EXPECT_EQ(first->GetWidget()->windowType(), Qt::Dialog);
  EXPECT_EQ(first->GetWidget()->parentWidget()->window(), d.Dialog());
  Click(d.addToPrevious);
  Click(d.plotButton);
  EXPECT_EQ(d.PreviousPlotWindow(), first);

  first->closing = true;
  d.EvPlotClosed();
  EXPECT_EQ(d.PreviousPlotWindow(), nullptr);
  EXPECT_FALSE(d.addToPrevious->IsWindowEnabled());
}

// How the user closes a window while the dialog's run prepares its isotopes.
struct CloseDuringPreparation {
  const char* name;
  bool reuse;  // the run goes into the previous window ("Add in the previous MC plot window")
  void (*close)(TCN_MC_Dlg& dialog);
};
PRINT_CASE_AS_NAME(CloseDuringPreparation)

void ClickQuit(TCN_MC_Dlg& dialog) { ClickThroughWindow(*dialog.ControlById<TButton>(win::IDCANCEL)->GetWidget()); }
void CloseBoxOfTheDialog(TCN_MC_Dlg& dialog) { PlatformWindow(*dialog.GetWidget())->close(); }
void CloseBoxOfThePreviousWindow(TCN_MC_Dlg& dialog) {
  PlatformWindow(*dialog.PreviousPlotWindow()->GetWidget())->close();
}

const CloseDuringPreparation kClosesDuringPreparation[] = {
    {"QuitOfTheDialog", false, ClickQuit},
    {"CloseBoxOfTheDialog", false, CloseBoxOfTheDialog},
    {"QuitOfTheDialogWhileItsPreviousWindowIsReused", true, ClickQuit},
    {"CloseBoxOfThePreviousWindowItReuses", true, CloseBoxOfThePreviousWindow},
};

class CN_MC_DlgClosedDuringPreparation : public CN_MC_DlgTest,
                                         public testing::WithParamInterface<CloseDuringPreparation> {};

// The preparation of the isotopes lets the user's clicks through at each isotope. A close of the
// dialog there (Quit, its close box) or of the window its run goes into stops the preparation at
// that isotope, as Esc does: the dialog goes once it has stopped (it deletes itself), a closed
// window stays closed, no run starts and no window opens. Under AddressSanitizer nothing reads
// the dialog or its windows after they went.
TEST_P(CN_MC_DlgClosedDuringPreparation, StopsThePreparationAndNothingRunsOn) {
  for (int z : {6, 7, 8}) CalcList.Append(Ccalc(z, 6));
  MCDialogChoices.mode = kMcIsotopeGroup;
  nucleus_ = Creglage(18, 18);
  auto* dialog = new TCN_MC_Dlg(nullptr, &nucleus_, "", 1);  // as the menu opens it
  dialog->SetDeleteOnClose(true);
  ASSERT_TRUE(dialog->CreateModeless());
  const QPointer<QWidget> dialogWidget = dialog->GetWidget();
  TGraph* previous = nullptr;
  if (GetParam().reuse) {
    ClickThroughWindow(*dialog->plotButton->GetWidget());
    previous = dialog->PreviousPlotWindow();
    ASSERT_NE(previous, nullptr);
    Click(dialog->addToPrevious);  // scrolled below the laptop's screen
    ASSERT_EQ(dialog->addToPrevious->GetCheck(), BF_CHECKED);
  }
  messages_.Clear();
  // The second isotope's poll: the user closes, and the poll lets the close through as the
  // program's poll lets every pending event through.
  int polls = 0;
  const win::EscapeKeyPoller program = win::SetEscapeKeyPoller([&] {
    if (++polls == 2) GetParam().close(*dialog);
    win::ListenForEscapeKeyDuring([] { QApplication::processEvents(); });
    return false;
  });
  ClickThroughWindow(*dialog->plotButton->GetWidget());
  win::SetEscapeKeyPoller(program);
  EXPECT_EQ(polls, 2) << "nothing prepared after the close";
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "The preparation of the Monte Carlo isotopes was stopped at the "
                                          "construction of isotope 2 of 3 (33% done): no run was started.");
  EXPECT_FALSE(StopRequested);
  QApplication::processEvents();
  const bool dialogClosed = GetParam().close != CloseBoxOfThePreviousWindow;
  EXPECT_EQ(dialogWidget.isNull(), dialogClosed) << "a closed dialog goes once the preparation stopped";
  EXPECT_EQ(static_cast<bool>(MCDialogChoices.open), !dialogClosed);
  if (!dialogClosed) {
    EXPECT_FALSE(previous->IsWindowVisible()) << "the closed window stays closed";
    EXPECT_FALSE(previous->IsRunning());
    EXPECT_EQ(dialog->PreviousPlotWindow(), nullptr);
    EXPECT_FALSE(dialog->addToPrevious->IsWindowEnabled());
    EXPECT_TRUE(dialog->plotButton->IsWindowEnabled()) << "the controls come back after the preparation";
    dialog->CmCancel();
    QApplication::processEvents();
  }
  EXPECT_TRUE(dialogWidget.isNull());
  ClearCalcList();
}

INSTANTIATE_TEST_SUITE_P(Closes, CN_MC_DlgClosedDuringPreparation, testing::ValuesIn(kClosesDuringPreparation),
                         CaseName());

}  // namespace
