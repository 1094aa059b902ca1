// The main window's life: construction, the start-up in its fixed order, and the end.

#include "app/MainWindow.h"

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/BlockPlotMenu.h"
#include "app/CommandIds.h"
#include "app/FileCommands.h"
#include "app/IsoTable.h"
#include "app/ModelessTools.h"
#include "app/Navigation.h"
#include "app/ProcessEnd.h"
#include "app/ProgramHooks.h"
#include "app/ProgramRevision.h"
#include "app/ShowSetup.h"
#include "documents/commands/CalculationInputs.h"
#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/commands/StartupFiles.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/NewVersionReminder.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "models/EPAX.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/SoundFiles.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Messages.h"
#include "separator/ProductionTargets.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"
#include "transport/ReactionSelection.h"
#include "transport/RunState.h"
#include "transport/TransportSettings.h"

SetupPanelLayoutRecord SetupPanelLayout;

namespace {

// "Last revision DD-MMM-YYYY": the day the program file was built.
std::string RevisionText() { return "Last revision " + ProgramRevisionDate(); }

}  // namespace

TMainWindow::TMainWindow(TWindow* parent)
    : TWindow(parent),
      fileCommands_(std::make_unique<TFileCommands>(*this, GetApp())),
      lineWatch_([this](const BLOCK* leaving) { LetGoOfBlockPlotMenus(leaving); }, [this] { RefillBlockPlotMenus(); }) {
  ResetDocumentState();
  if (GetStartKind() == StartKind::SetupDocument) {
    DocumentState.unnamed = false;
    DocumentState.documentPath = FileNameText(kSlotStartFile);
  }
  // The attached configuration and option files are the default ones until a file names others.
  if (const std::string configuration = FileNameText(kSlotDefaultConfiguration); !configuration.empty()) {
    SetupDocument.configuration = configuration;
    SetConfigurationTitle(configuration);
  }
  if (const std::string options = FileNameText(kSlotDefaultOptions); !options.empty()) {
    SetupDocument.optionsFile = options;
    SetOptionsTitle(options);
  }
  SetFileNameText(kSlotSetupTitle, "***");
  InstallCommandTable();
}

TMainWindow::~TMainWindow() {
  // The program settings were written when the application agreed to end (TApp::FinishRun).
  UninstallMainWindowHooks();
  ResetCrossSectionEntry();  // the cross-section object forgets this window
  CloseAboutWindow();
}

void TMainWindow::SetupWindow() {
  const StartKind kind = GetStartKind();
  aboutWanted_ = kind != StartKind::RaySections && kind != StartKind::RayTrace;
  TWindow::SetupWindow();
  InstallMainWindowHooks(*this);
  if (StartFlags.userFolderFromOlderVersion) {
    UpdateUserFilesFromPackage();
    StartFlags.userFolderFromOlderVersion = false;
  }
  CheckWorkFolderIsotopeFiles();
  if (aboutWanted_) ShowAboutWindow(kSetupVersionLine, RevisionText(), kAboutAtStartup);
  UpdateTitle();
  if (const int exitCode = StartModel(); exitCode != 0) {
    EndProcess(exitCode);
    return;
  }
  GlobalEPAX = EPAX(GetHandle());
  CreateViews();
  LoadStartupDefaults(*fileCommands_, kind);
  if (MechanismOptions.showBalls == 1) ToggleSpeedBall();
  if (MechanismOptions.showNavigator == 1) ToggleNavigator();
  if (SchemeOptions.openAtStart == 1) ToggleScheme();
  if (aboutWanted_) PlaySoundFile("welcome.wav", win::SND_ASYNC);
  Show(true);
  // The rest runs once the frame is on the screen: the start file may take a while.
  SetMessageHandler(kMsgFinishStartup, [this](std::uintptr_t, std::intptr_t) {
    FinishStartup();
    return 0;
  });
  PostMessage(kMsgFinishStartup);
}

void TMainWindow::FinishStartup() {
  RaiseAboutWindow();
  RunNewVersionReminder([this] { CmCheckNewVersion(true); });
  // The line's production targets as the start-up made them: no change to refresh for later
  // (a refresh posted now would come after the start file and clear and modify it).
  productionTargetCount_ = GetProductionTargetNumber(nullptr);
  CmResetFragment();
  DocumentModified = false;
  StopRequested = false;
  const StartKind kind = GetStartKind();
  OpenStartFile(*fileCommands_, kind, FileNameText(kSlotStartFile));
  if (kind != StartKind::SetupDocument) {
    SetSecTargetWindowFromProjectile();
    SelectMainReactionOnly();
    if (TApp* app = GetApp()) app->UpdateLineGadget();
    // These are the new document's own settings, no change of the user's: its first results
    // stand on them.
    NoteInputsOfResults();
  }
  if (kind == StartKind::RayTrace || kind == StartKind::RaySections) {
    // The viewer of the ray-tracing program's files, which opens the file's plots at once.
    const bool trace = kind == StartKind::RayTrace;
    SetFileNameText(trace ? kSlotTraceFile : kSlotIntersectionFile, FileNameText(kSlotStartFile));
    ShowModelessTool(new TMoterPlotDlg(this, trace ? kMoterStartTrace : kMoterStartSections));
  }
  if (TApp* app = GetApp()) {
    app->CreatePrinter();
    app->SetPrinterOrientation(DMORIENT_LANDSCAPE);
    app->StartupFinished();
  }
}

void TMainWindow::CreateViews() {
  if (!SideWindows.navigator)
    SideWindows.navigator = [](TMainWindow& main) -> TWindow* { return new TNavigation(&main); };
  setupPanel_ = new TShowSetup(this);
  isoTable_ = new TIsoTable(this, "IsoTable");
  setupPanel_->Create();
  isoTable_->Create();
  const TRect client = GetClientRect();
  EvSize(SIZE_RESTORED, TSize{client.Width(), client.Height()});
}

void TMainWindow::UpdateTitle() { fileCommands_->UpdateTitle(); }

const std::string& TMainWindow::GetDocumentPath() const { return DocumentState.documentPath; }

bool TMainWindow::IsUnnamed() const { return DocumentState.unnamed; }

void TMainWindow::CmAbout() { ShowAboutWindow(kSetupVersionLine, RevisionText(), kAboutFromMenu); }

int TMainWindow::AskSaveChanges() { return ::AskSaveChanges(*fileCommands_); }
