#include "app/App.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "app/AppResources.h"
#include "app/CommandLine.h"
#include "app/CommandTable.h"
#include "app/DocumentGate.h"
#include "app/Frame.h"
#include "app/IsoTable.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/ProcessEnd.h"
#include "app/ProgramHooks.h"
#include "app/Scheme.h"
#include "app/SpeedBallWindow.h"
#include "app/ToolDialogs.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "numerics/ScopedValue.h"
#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/NuclideDatabase.h"
#include "physics/SoundFiles.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/HelpWindow.h"
#include "platform/owl/Module.h"
#include "platform/owl/NobodyAnswers.h"
#include "platform/owl/WindowTeardown.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/FileReplacement.h"
#include "plot/window/OpenPlotWindows.h"
#include "settings/MakeDefaultMask.h"
#include "tools/calculators/Radiation.h"

namespace {

// The example set-up of the installation, which --check opens without a file.
constexpr const char* kExampleSetup = "files/examples/48Ca_9Be_42S.zad";

}  // namespace

std::string CommandHelpPage(int commandId) {
  const std::string menu = TopMenuTitleOf(commandId);
  return menu.empty() ? std::string(kMenusManualPage) : std::string(kMenusManualPage) + "#" + SectionName(menu);
}

TApp::TApp(int& argc, char** argv) : TApplication(kApplicationName, argc, argv) {
  // The desktop entry (orso.desktop) that the program's windows belong to.
  QGuiApplication::setDesktopFileName("orso");
  RegisterAppResources();
  RegisterCommandHints();
  InstallProgramHooks();
  InstallToolDialogMakers();
  SideWindows.scheme = [](TMainWindow& main) -> TWindow* { return new TScheme(&main); };
  SideWindows.speedBall = MakeSpeedBallWindow;
  nCmdShow = SW_SHOWMAXIMIZED;
  // While an end asked from outside waits for the calculation under way, no box waits for a
  // person.
  SetNobodyAnswers([] { return EndRequested; });
  // Nor, during such an end, for a box that only tells something: the end's question about
  // unsaved changes alone waits for an answer.
  SetNobodyReadsNotices([this] { return endingFromOutside_; });
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    idleStopReset_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
      if (QThread::currentThread()->loopLevel() <= 1 && !CalculationInProgress) StopRequested = false;
    });
}

TApp::~TApp() {
  // The end was stored while the windows stood (FinishRun); a message the teardown below raised
  // anyway would go to the standard error.
  const WindowTeardown teardown;
  QObject::disconnect(idleStopReset_);
  SetNobodyAnswers({});
  SetNobodyReadsNotices({});
  if (checkingInstallation_) SetDialogsUnattended(false);
  // The plot windows still open go first, while the main window, the line and the results they
  // show exist, and while Qt does: kept to the end of the process they would go after both.
  CloseOpenPlotWindows();
  SetMainWindow(nullptr);
  mainClient_ = nullptr;
  statusBar_ = nullptr;
  chargeStateBox_ = nullptr;
  LeaveContextHelp();
  UninstallProgramHooks();
  CloseNuclearDatabases();
  ReleaseGlobalObjects();
  ReleaseRadiationModels();
  printer_.reset();
  FreeFileNameTable();
  SetFileNameText(kSlotStartFile, "");
  SetFileNameText(kSlotInstallationFolder, "");
}

void TApp::InitMainWindow() {
  const int workFolder = SetUpWorkFolder();
  SetDocumentationBase(InstallationFolderPath("doc/"));
  NameNuclearDatabases();
  CreateGlobalObjects();
  auto* mainWindow = new TMainWindow(nullptr);
  if (workFolder < 0) {
    mainWindow->MessageBox(WorkFolderFailureText(), "Error!", win::MB_OK | win::MB_ICONERROR);
    // The process ends at once, before any teardown could write a settings file into the
    // installation, which stands as the work folder now.
    EndProcess(kExitNoUserFolder);
    delete mainWindow;  // where an end handler (a test) lets the start return
    return;
  }
  BindProfile(UserIniPath());
  QIcon icon = GetBigIcon();
  icon.addPixmap(GetSmallIcon().pixmap(16, 16));
  QApplication::setWindowIcon(icon);
  mainClient_ = mainWindow;
  auto* frame = new TFrame(nullptr, kFrameTitle, mainWindow);
  CreateStatusBar(*frame);
  frame->SetCommandHandler(CM_HELPCONTENTS, [this] { CmHelpContents(); });
  frame->SetCommandHandler(CM_HELPUSINGHELP, [this] { CmHelpOnHelp(); });
  SetMainWindow(frame);
}

bool TApp::CanClose() {
  bool agreed = false;
  {
    const ScopedValue<bool> closing(closing_, true);
    agreed = AgreesToEnd();
  }
  if (agreed) return true;
  // The program goes on: an end asked from outside is over, but one asked while the user's own
  // end stood (refused, or cancelled at its question) comes now.
  endingFromOutside_ = false;
  if (std::exchange(endAskedWhileClosing_, false))
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
      if (TApp* app = GetApp()) app->EndFromOutside();
    });
  return false;
}

bool TApp::AgreesToEnd() {
  // A check holds nobody's work and nobody answers its questions: it ends when asked to (by a
  // signal too), with nothing saved.
  if (checkingInstallation_) return true;
  // The exit closes the document: it passes the gate of every command that replaces it. The
  // calculation under way still uses the windows and the line: the user stops it first (an end
  // asked from outside stops it itself and comes back here once it has returned).
  if (const std::string refusal = endingFromOutside_ ? ProgramEndRefusal() : DocumentReplacementRefusal();
      !refusal.empty()) {
    win::MessageBox(mainClient_ ? mainClient_->GetHandle() : nullptr, refusal, "\"ORSO++\" -  Attention!",
                    win::MB_OK | win::MB_ICONINFORMATION);
    return false;
  }
  // No calculation is left to stop; the answers below may keep the program open.
  EndRequested = false;
  // An end asked from outside (a signal, the end of the desktop session) may come while editors
  // stand open: what they changed and nobody accepted goes back, as their Cancel does, before
  // the question and the save.
  CancelModalDialogs();
  if (mainClient_ && mainClient_->AskSaveChanges() == win::IDCANCEL) return false;
  if (!TApplication::CanClose()) return false;
  PlaySoundFile("later.wav", win::SND_SYNC);
  return true;
}

void TApp::EndFromOutside() {
  if (!CalculationInProgress) {
    // From here to the end of the program, or to a Cancel of its question, nobody reads a box
    // that only tells: one standing goes (the user's Exit may tell in one that the settings
    // were not saved), and the main window closes, if it is not closing already.
    endingFromOutside_ = true;
    CloseStandingNotices();
    // The main window closes already: its questions are asked, and this end follows if they keep
    // the program open.
    if (closing_) {
      endAskedWhileClosing_ = true;
      return;
    }
    TApplication::EndFromOutside();
    return;
  }
  EndRequested = true;
  StopRequested = true;
  // A question that stands (its "Cancel?" among them, a file dialog) is answered as nobody can
  // answer it: the calculation stops at its next step. Not in its Esc poll, the calculation waits
  // for the user: in a dialog or a pick on the chart.
  CloseStandingQuestions();
  if (!win::IsListeningForEscapeKey()) {
    CancelModalDialogs();
    TIsoTable::EndPickForProgramEnd();
  }
  if (std::exchange(endWaitsForCalculation_, true)) return;
  AfterCalculation([] {
    // The command that ran the calculation returns first; a calculation it starts meanwhile is
    // stopped and waited for in turn.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
      if (TApp* app = GetApp()) {
        app->endWaitsForCalculation_ = false;
        app->EndFromOutside();
      }
    });
  });
}

void TApp::FinishRun() {
  WriteProgramSettingsAtEnd();
  SetMakeDefaultBit(kMakeDefaultShutdown);
  WriteMarkedDefaultOptions();
}

bool TApp::ProcessAppMsg(MSG& msg) {
  switch (msg.message) {
    case WM_COMMAND:
      if (!contextHelpMode_ && !IsKeyDown(VK_F1)) break;
      LeaveContextHelp();
      OpenHelpPage(CommandHelpPage(static_cast<int>(msg.wParam)));
      return true;
    case WM_KEYDOWN:
      if (msg.wParam == VK_F1) {
        if (IsKeyDown(VK_SHIFT))
          EnterContextHelp();
        else
          CmHelpContents();
        return true;
      }
      if (msg.wParam == VK_ESCAPE && contextHelpMode_) {
        LeaveContextHelp();
        return true;
      }
      break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_INITMENU:
      if (!contextHelpMode_) break;
      QApplication::changeOverrideCursor(TModule::LoadCursor(kCursorContextHelp));
      return true;
    case WM_ENTERIDLE:
      if (msg.wParam != MSGF_MENU || !IsKeyDown(VK_F1)) break;
      // F1 on a highlighted menu item: choose it in context-help mode, which shows its page.
      EnterContextHelp();
      PostKeyDown(VK_RETURN);
      return true;
    default:
      break;
  }
  return TApplication::ProcessAppMsg(msg);
}

void TApp::EnterContextHelp() {
  if (!contextHelpMode_) QApplication::setOverrideCursor(TModule::LoadCursor(kCursorContextHelp));
  contextHelpMode_ = true;
}

void TApp::LeaveContextHelp() {
  if (contextHelpMode_) QApplication::restoreOverrideCursor();
  contextHelpMode_ = false;
}

void TApp::CmHelpContents() { OpenHelpPage(kManualFileName); }

void TApp::CmHelpOnHelp() { OpenHelpPage(kUsingHelpPage); }

void TApp::CreatePrinter() { printer_ = std::make_unique<TPrinter>(); }

void TApp::SetPrinterOrientation(int orientation) {
  if ((orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE) && printer_)
    printer_->SetOrientation(orientation);
}

QIcon TApp::GetBigIcon() { return TModule::LoadIcon(kIconFrameLarge); }

QIcon TApp::GetSmallIcon() { return TModule::LoadIcon(kIconFrameSmall); }

int ProgramMain(int argc, char** argv) {
  // A save beyond the file-size limit then tells why it failed, and the work goes on.
  win::LetWritesFailAtTheFileSizeLimit();
  // --help and --version answer before Qt starts, which would want a display.
  const CommandLine asked = ParseCommandLine(argc, argv);
  if (asked.action == CommandLine::Action::kHelp || asked.action == CommandLine::Action::kVersion) {
    std::fputs((asked.action == CommandLine::Action::kHelp ? UsageText() : VersionText()).c_str(), stdout);
    return 0;
  }
  TApp app(argc, argv);  // Qt takes its own options out of the command line first
  const CommandLine line = ParseCommandLine(argc, argv);
  if (line.action == CommandLine::Action::kMistake) {
    std::fprintf(stderr, "orso: %s\nTry 'orso --help'.\n", line.mistake.c_str());
    return 2;
  }
  std::string file = line.file;
  if (line.action == CommandLine::Action::kCheck) {
    if (file.empty()) file = InstallationFolder() + kExampleSetup;
    app.BeginInstallationCheck();
  }
  const char* const recorded[] = {argv[0], file.c_str()};
  RecordCommandLine(file.empty() ? 1 : 2, recorded);
  return app.Run();
}
