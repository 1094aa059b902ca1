// One command at a time in the started application. A rate run lets the events through while it
// asks for Esc: a command chosen meanwhile that would change the line, the document or the
// results is refused with a message, and is greyed in the menus, while the run says truthfully
// that it runs. An Esc stops only the command it was pressed in. While the Monte Carlo dialog is
// open the commands that remake the line are refused too, and the dialog counts the results as
// the main window does. Run under AddressSanitizer (scripts/test.sh).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "documents/commands/DocumentState.h"
#include "montecarlo/MonteCarloRecords.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/support/ParamCases.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr const char* kStopQuestion = "Do you really want to cancel calculations?";
constexpr int kCmOneNucleus = 18869;

struct InsideCase {
  const char* name;
  int command;
};
PRINT_CASE_AS_NAME(InsideCase)

// The default line, tuned, before a rate run.
class RateRun : public StartedAppFixture {
 protected:
  void SetUp() override {
    StartedAppFixture::SetUp();
    example_ = CopyFromBuild("files/examples/48Ca_9Be_42S.zad");
    files_ = std::make_unique<win::ScriptedFileChoice>();
    SendMainWindowCommand(kCmTuneSettingFragment);  // so that the nuclei reach the end of the line
    box_->Clear();
  }
  void TearDown() override {
    files_.reset();
    StartedAppFixture::TearDown();
  }

  // Runs "All nuclei"; at its first Esc poll `during` runs, and once three results are stored an
  // Esc stops the run (Yes).
  void RunAllNucleiWith(std::function<void()> during) {
    int polls = 0;
    bool escaped = false;
    QTimer poll;  // a zero timer fires once in every poll of the run
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (++polls == 1) during();
      if (escaped || CalcList.Last() < 2) return;
      escaped = true;
      QCoreApplication::postEvent(Main()->GetWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    poll.start();
    SendMainWindowCommand(kCmAllNuclei);
  }

  fs::path example_;
  std::unique_ptr<win::ScriptedFileChoice> files_;
};

class CommandsInsideARateRun : public RateRun, public testing::WithParamInterface<InsideCase> {};

const InsideCase kInsideCases[] = {
    {"FileOpen", kCmFileOpen},
    {"AppendBlocks", kCmAppendBlocks},
    {"ConfigurationLoad", kCmLoadConfiguration},
    {"SpectrometerDesign", kCmSpectrometerDesign},
    {"TurnAroundAndGoForward", kCmReverseTurnAround},
    {"GoBackwards", kCmReverseBackwards},
    {"ImportOutsideOptics", kCmImportTransport},
    {"ClearAllRateCalculations", kCmClearAllRates},
    {"OneNucleus", kCmOneNucleus},
};

TEST_P(CommandsInsideARateRun, AreGreyedAndRefusedWhileTheRunSaysItRuns) {
  const int command = GetParam().command;
  const std::string document = DocumentState.documentPath;
  const BLOCK* first = BlockLine.first;
  for (int k = 0; k < 2; ++k) files_->Answer(example_.string());  // were the command to ask
  box_->Answer(win::IDOK);   // the refusal
  box_->Answer(win::IDYES);  // the stop question
  std::optional<bool> inProgress, enabled;
  RunAllNucleiWith([&] {
    inProgress = CalculationInProgress;
    enabled = Enabled(command);
    QTimer::singleShot(0, [] {  // a dialog the command would open
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    DispatchUserCommand(*frame_, command);
    RepaintEveryWindow();
  });
  ASSERT_TRUE(inProgress.has_value()) << "the run let the events through";
  EXPECT_TRUE(*inProgress);
  EXPECT_FALSE(*enabled);
  ASSERT_GE(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], kCalculationRunningText);
  EXPECT_EQ(Texts()[1], kStopQuestion) << "the run went on after the refusal, and stopped on Esc";
  EXPECT_TRUE(files_->Requests().empty());
  EXPECT_EQ(DocumentState.documentPath, document);
  EXPECT_EQ(BlockLine.first, first);
  EXPECT_GT(CalcList.Last(), 0) << "the results of the run stay";
  EXPECT_FALSE(CalculationInProgress);
  EXPECT_FALSE(StopRequested);
  EXPECT_TRUE(Enabled(command));
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandsInsideARateRun, testing::ValuesIn(kInsideCases), CaseName());

class OneCommandAtATime : public RateRun {};

TEST_F(OneCommandAtATime, ExitWaitsForTheRunAndHelpStaysOpen) {
  box_->Answer(win::IDOK);
  box_->Answer(win::IDYES);
  std::optional<bool> closed, aboutEnabled;
  RunAllNucleiWith([&] {
    aboutEnabled = Enabled(kCmAbout);
    closed = app_->CanClose();
  });
  ASSERT_TRUE(closed.has_value());
  EXPECT_FALSE(*closed);
  EXPECT_TRUE(*aboutEnabled);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], kCalculationRunningText);
}

TEST_F(OneCommandAtATime, EscStopsOnlyTheCommandItWasPressedIn) {
  box_->Answer(win::IDYES);
  RunAllNucleiWith([] {});
  EXPECT_FALSE(StopRequested);
  EXPECT_FALSE(CalculationInProgress);
  ClearAllCalculations();
  SendMainWindowCommand(kCmPreviousArea);  // the nuclei the stopped run reached, whole
  EXPECT_GT(CalcList.Last() + 1, 0);
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kStopQuestion)), 1);
}

TEST_F(OneCommandAtATime, NoticesOfAChangeWaitForTheRunAndRefreshesRunInIt) {
  box_->Answer(win::IDYES);
  RunAllNucleiWith([] {
    // The beam's intensity changed meanwhile (the rates follow it), told twice.
    GlobalProjectile.SetIntensity(2 * GlobalProjectile.GetIntensity(kIntensityPnA), kIntensityPnA);
    PostMainWindowCommand(kCmMechanismChanged);  // a refresh of the views: at once
    PostMainWindowCommand(kCmSetupChanged);      // clears the results: after the run
    PostMainWindowCommand(kCmSetupChanged);
  });
  const int resultsWhenStopped = CalcList.Last() + 1;
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kCalculationRunningText)), 0);
  EXPECT_GE(resultsWhenStopped, 3) << "the run kept its results to its end";
  QApplication::processEvents();
  EXPECT_EQ(CalcList.Last(), -1) << "the set-up change was carried out after the run";
}

TEST_F(OneCommandAtATime, BlockEditorsOfTheTilesAndTheSchemeWaitForTheRun) {
  box_->Answer(win::IDOK);
  box_->Answer(win::IDOK);
  box_->Answer(win::IDYES);
  std::vector<int> answers;
  RunAllNucleiWith([this, &answers] {
    BLOCK* dipole = NextActiveBlock(LineStripper());  // a tile or the scheme clicked
    answers.push_back(OpenBlockDialog(BlockRequest(Main(), dipole)));
    answers.push_back(OpenSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, BlockRequest(Main(), dipole)));
  });
  EXPECT_EQ(answers, (std::vector<int>{win::IDCANCEL, win::IDCANCEL}));
  const std::vector<std::string> texts = Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(kCalculationRunningText)), 2);
}

TEST_F(OneCommandAtATime, ChargeStateBoxShowsTheOptionAsItStays) {
  box_->Answer(win::IDOK);
  box_->Answer(win::IDYES);
  const int option = MechanismOptions.chargeStateOption;
  RunAllNucleiWith([this] {
    TCheckBox* stateBox = app_->GetChargeStateBox();
    stateBox->SetChecked(!stateBox->IsChecked());  // the user's click on the status bar
    DispatchUserCommand(*frame_, kCmChargeStateSwitch);
  });
  EXPECT_EQ(MechanismOptions.chargeStateOption, option);
  EXPECT_EQ(app_->GetChargeStateBox()->IsChecked(), option == 1);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts()[0], kCalculationRunningText);
}

class MonteCarloDialogOpen : public StartedAppFixture {
 protected:
  void SetUp() override {
    StartedAppFixture::SetUp();
    files_ = std::make_unique<win::ScriptedFileChoice>();
    OpenMonteCarloDialog(Main(), LineStripper());
    for (TWindow* child : Main()->Children())
      if (auto* found = dynamic_cast<TCN_MC_Dlg*>(child)) dialog_ = found;
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    files_.reset();
    StartedAppFixture::TearDown();
  }
  std::unique_ptr<win::ScriptedFileChoice> files_;
  TCN_MC_Dlg* dialog_ = nullptr;
};

TEST_F(MonteCarloDialogOpen, ReversalsAndTheImportAreRefusedAsOpenAndLoadAre) {
  for (int command : {kCmFileOpen, kCmLoadConfiguration, kCmReverseTurnAround, kCmReverseBackwards,
                      kCmImportTransport}) {
    SCOPED_TRACE(command);
    box_->Clear();
    files_->Answer(CopyFromBuild("files/examples/48Ca_9Be_42S.zad").string());
    EXPECT_FALSE(Enabled(command));
    DispatchUserCommand(*frame_, command);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "The Monte Carlo dialog works on the line as it is: close it first.");
    EXPECT_TRUE(files_->Requests().empty());
  }
  EXPECT_TRUE(MCDialogChoices.open);
}

TEST_F(MonteCarloDialogOpen, CountsTheResultsAsTheMainWindowDoes) {
  SendMainWindowCommand(kCmTuneSettingFragment);
  QTimer::singleShot(0, [] {  // "One nucleus" on the setting fragment
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  SendMainWindowCommand(kCmOneNucleus);
  ASSERT_GT(CalcList.Last() + 1, 0);
  EXPECT_EQ(dialog_->ncalcText->GetText(), "(Ncalc = " + std::to_string(CalcList.Last() + 1) + ")");
  SendMainWindowCommand(kCmClearAllRates);
  EXPECT_EQ(dialog_->ncalcText->GetText(), "(Ncalc = 0)");
  CalcList.Append(Ccalc(6, 6));  // a result the chart shows without refreshing (a right click)
  dialog_->EvActivate(true);
  EXPECT_EQ(dialog_->ncalcText->GetText(), "(Ncalc = 1)");
}

}  // namespace
