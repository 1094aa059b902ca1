// One command at a time in the started application. A rate run lets the events through while it
// asks for Esc: a command chosen meanwhile that would change the line, the document or the
// results is refused with a message, and is greyed in the menus, while the run says truthfully
// that it runs. An Esc stops only the command it was pressed in. While the Monte Carlo dialog is
// open (its run running or paused) or the RF optimisation runs, every command that replaces the
// document, remakes its line or closes it is refused too, and the dialog counts the results as
// the main window does. Run under AddressSanitizer (scripts/test.sh).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "documents/commands/DocumentState.h"
#include "documents/commands/RecentFileList.h"
#include "montecarlo/MonteCarloRecords.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "platform/owl/Application.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Menu.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/RFOptimisation.h"
#include "settings/MechanismOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"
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
    {"RecentFile", kRecentFileFirstCommand},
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


// Where the work on the line stands when the user chooses a command that replaces the document.
enum class LineWork {
  kMonteCarloDialog,   // the Monte Carlo dialog open, no run yet
  kMonteCarloRunning,  // its run counting events in its plot window
  kMonteCarloPaused,   // that run paused by Esc in its window
  kRFOptimisation,     // the RF separator's optimisation, as its editor marks it while the scan runs
};

struct DoorCase {
  std::string name;
  int command;
  LineWork work;
};
PRINT_CASE_AS_NAME(DoorCase)

constexpr const char* kMonteCarloRefusal = "The Monte Carlo dialog works on the line as it is: close it first.";
constexpr const char* kRFOptimisationRefusal =
    "The RF separator optimisation works on the line as it is: let it end first.";

// Every way the File menu and the tool bar have to replace the document, remake its line or
// close it, under each kind of work on the line.
std::vector<DoorCase> DoorCases() {
  const std::pair<const char*, int> doors[] = {
      {"FileOpen", kCmFileOpen},
      {"RecentFile", kRecentFileFirstCommand},
      {"AppendBlocks", kCmAppendBlocks},
      {"ConfigurationLoad", kCmLoadConfiguration},
      {"TurnAroundAndGoForward", kCmReverseTurnAround},
      {"GoBackwards", kCmReverseBackwards},
      {"ImportOutsideOptics", kCmImportTransport},
      {"SpectrometerDesign", kCmSpectrometerDesign},
      {"Exit", kCmExit},
  };
  const std::pair<const char*, LineWork> works[] = {
      {"MonteCarloDialog", LineWork::kMonteCarloDialog},
      {"MonteCarloRunning", LineWork::kMonteCarloRunning},
      {"MonteCarloPaused", LineWork::kMonteCarloPaused},
      {"RFOptimisation", LineWork::kRFOptimisation},
  };
  std::vector<DoorCase> cases;
  for (const auto& [work, state] : works)
    for (const auto& [door, command] : doors) cases.push_back({std::string(work) + "_" + door, command, state});
  return cases;
}

// The example document opened at the start (so that the File menu lists it among its recent
// files), the work on the line under way.
class LineWorkUnderWay : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    example_ = CopyFromBuild("files/examples/48Ca_9Be_42S.zad");
    MakeApp(example_.string());
    frame_ = dynamic_cast<TDecoratedFrame*>(Start());
    ASSERT_NE(frame_, nullptr);
    frame_->Show();
    QApplication::processEvents();
    files_ = std::make_unique<win::ScriptedFileChoice>();
  }
  void TearDown() override {
    RFOptimisationBlock() = BlockRef();
    files_.reset();
    ResetCalculationRuns();
    MCDialogChoices.open = false;
    AppFixture::TearDown();
  }

  bool Enabled(int id) const {
    TCommandEnabler enabler(id);
    Main()->EvCommandEnable(enabler);
    return enabler.IsEnabled();
  }
  // The item of the File menu as the menu shows it when it opens.
  bool ShownEnabledInTheFileMenu(int id) const {
    auto* file = qobject_cast<QMenu*>(frame_->GetMenu().GetSubMenu(kFileMenu).GetHandle());
    if (!file) return true;
    file->popup(frame_->GetWidget()->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    bool enabled = true, found = false;
    for (QAction* item : file->actions())
      if (CommandIdOf(*item) == id) {
        found = true;
        enabled = item->isEnabled();
      }
    file->hide();
    EXPECT_TRUE(found) << id;
    return enabled;
  }

  // Opens the Monte Carlo dialog of the wedge and, where the case says, runs it from its plot
  // button (and pauses it by Esc in its window).
  void BeginTheWork(LineWork work) {
    if (work == LineWork::kRFOptimisation) {
      RFOptimisationBlock().SetStart(LineTarget());
      RFOptimisationBlock().Set(NextActiveBlock(LineStripper()));
      return;
    }
    const BLOCK* wedge = nullptr;
    for (const BLOCK* b = BlockLine.first; b && !wedge; b = b->GetNext())
      if (b->GetType() == kBlockWedge) wedge = b;
    OpenMonteCarloDialog(Main(), wedge);
    for (TWindow* child : Main()->Children())
      if (auto* found = dynamic_cast<TCN_MC_Dlg*>(child)) dialog_ = found;
    ASSERT_NE(dialog_, nullptr);
    if (work == LineWork::kMonteCarloDialog) return;
    ClickThroughWindow(*dialog_->plotButton->GetWidget());
    window_ = dialog_->PreviousPlotWindow();
    ASSERT_NE(window_, nullptr);
    RepaintEveryWindow();  // the first paint makes the grid the events are counted on
    for (int slice = 0; slice < 1000 && window_->panes[0]->mcGenerated < 500; ++slice) window_->StepLiveRun();
    ASSERT_TRUE(window_->IsRunning());
    if (work == LineWork::kMonteCarloPaused) {
      KeyThroughWindow(*window_->GetWidget(), Qt::Key_Escape);
      ASSERT_FALSE(window_->IsRunning());
    }
  }

  fs::path example_;
  TDecoratedFrame* frame_ = nullptr;
  std::unique_ptr<win::ScriptedFileChoice> files_;
  TCN_MC_Dlg* dialog_ = nullptr;
  TGraph* window_ = nullptr;
};

class DocumentDoors : public LineWorkUnderWay, public testing::WithParamInterface<DoorCase> {};

// The command is greyed in its menu (but Exit) and, chosen all the same (a key, a click that
// raced the greying, the close box), refused in the work's own words: no file is asked for, the document, its line and
// the Monte Carlo windows stay, a run runs on and a paused run keeps its events, the program
// does not end. Once the work is over the command is offered again.
TEST_P(DocumentDoors, WorkOnTheLineRefusesEveryCommandThatReplacesTheDocument) {
  const DoorCase& c = GetParam();
  const std::string document = DocumentState.documentPath;
  const BLOCK* first = BlockLine.first;
  const bool modified = DocumentModified;
  BeginTheWork(c.work);
  if (HasFatalFailure()) return;
  const int events = window_ ? window_->panes[0]->mcGenerated : 0;
  box_->Clear();
  files_->Answer(example_.string());  // were the command to ask for a file

  // Exit stays offered, as the frame's close box does: its refusal says why.
  EXPECT_EQ(Enabled(c.command), c.command == kCmExit);
  if (c.command == kRecentFileFirstCommand) {
    EXPECT_FALSE(ShownEnabledInTheFileMenu(c.command));
  }
  QTimer::singleShot(0, [] {  // a dialog the command would open
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  DispatchUserCommand(*frame_, c.command);
  RepaintEveryWindow();

  EXPECT_EQ(Texts(), std::vector<std::string>{c.work == LineWork::kRFOptimisation ? kRFOptimisationRefusal
                                                                                  : kMonteCarloRefusal});
  EXPECT_TRUE(files_->Requests().empty());
  EXPECT_EQ(DocumentState.documentPath, document);
  EXPECT_EQ(BlockLine.first, first);
  EXPECT_EQ(DocumentModified, modified);
  EXPECT_TRUE(exitCodes_.empty());
  EXPECT_TRUE(frame_->GetWidget()->isVisible());
  if (dialog_) {
    EXPECT_TRUE(MCDialogChoices.open);
    EXPECT_EQ(dialog_->PreviousPlotWindow(), window_) << "the run's window stays with its dialog";
  }
  if (window_) {
    EXPECT_EQ(window_->IsRunning(), c.work == LineWork::kMonteCarloRunning);
    window_->StepLiveRun();
    if (c.work == LineWork::kMonteCarloRunning) {
      EXPECT_GT(window_->panes[0]->mcGenerated, events) << "the run runs on";
    } else {
      EXPECT_EQ(window_->panes[0]->mcGenerated, events) << "the paused run keeps its events";
    }
  }

  if (dialog_) dialog_->CmCancel();
  RFOptimisationBlock() = BlockRef();
  QApplication::processEvents();
  EXPECT_FALSE(MCDialogChoices.open);
  EXPECT_TRUE(Enabled(c.command));
}

INSTANTIATE_TEST_SUITE_P(Doors, DocumentDoors, testing::ValuesIn(DoorCases()), CaseName());

// The user's Exit, refused while the Monte Carlo dialog works on the line, and a signal that
// comes while its refusal stands: the refusal goes without an answer, and the end asked by the
// signal follows once the Exit has returned, as a signal's end does not wait for the dialog.
struct SignalAtTheRefusalCase {
  const char* name;
  LineWork work;
  int signal;
};
PRINT_CASE_AS_NAME(SignalAtTheRefusalCase)

class SignalAtTheRefusalOfExit : public LineWorkUnderWay,
                                 public testing::WithParamInterface<SignalAtTheRefusalCase> {};

TEST_P(SignalAtTheRefusalOfExit, EndsTheProgramOnceTheExitReturns) {
  const SignalAtTheRefusalCase& c = GetParam();
  BeginTheWork(c.work);
  if (HasFatalFailure()) return;
  box_->Clear();
  int signalsSent = 0;
  box_->WhileShown([&] {
    if (box_->Messages().back().text != kMonteCarloRefusal || signalsSent++ > 0) return;
    std::raise(c.signal);
    QApplication::processEvents();  // the signal reaches the program while the refusal stands
  });
  const QObject scope;
  QTimer::singleShot(0, &scope, [this] { DispatchUserCommand(*frame_, kCmExit); });
  QTimer::singleShot(60000, &scope, [] { QCoreApplication::exit(99); });  // a run that never ends
  EXPECT_EQ(app_->Run(), 0);
  EXPECT_EQ(signalsSent, 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{kMonteCarloRefusal}) << "nothing else is asked";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalAtTheRefusalOfExit,
    testing::Values(SignalAtTheRefusalCase{"SIGTERM_with_the_dialog_open", LineWork::kMonteCarloDialog, SIGTERM},
                    SignalAtTheRefusalCase{"SIGHUP_with_its_run_running", LineWork::kMonteCarloRunning, SIGHUP},
                    SignalAtTheRefusalCase{"SIGINT_with_its_run_paused", LineWork::kMonteCarloPaused, SIGINT}),
    CaseName());

}  // namespace
