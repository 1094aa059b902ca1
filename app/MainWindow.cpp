// The main window's life: construction, the start-up in its fixed order, and the end.

#include "app/MainWindow.h"

#include <filesystem>

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/BlockPlotMenu.h"
#include "app/CommandIds.h"
#include "app/GaugeProgress.h"
#include "app/ProcessEnd.h"
#include "app/StartupFiles.h"
#include "app/ViewPlaceholder.h"
#include "documents/options/OptionsFile.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/setup/SetupNotifications.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/NewVersionReminder.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "models/EPAX.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/SoundFiles.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/Messages.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"
#include "transport/ReactionSelection.h"
#include "transport/RunState.h"
#include "transport/TransportSettings.h"

SetupPanelLayoutRecord SetupPanelLayout;

namespace {

// The set-up readers' notifications reach the main window through its command entry.
class SetupNotificationsToMainWindow final : public SetupNotificationSink {
 public:
  void Notify(int command) override { SendMainWindowCommand(command); }
};
SetupNotificationsToMainWindow SetupNotifications;

constexpr const char* kRevisionText = "Last revision 31-JAN-2017";

// A file name without its folder and extension.
std::string TitleOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

TMainWindow::TMainWindow(TWindow* parent) : TWindow(parent) {
  if (GetStartKind() == StartKind::SetupDocument) {
    unnamed_ = false;
    documentPath_ = FileNameText(kSlotStartFile);
  }
  // The attached configuration and option files are the default ones until a file names others.
  if (const std::string configuration = FileNameText(kSlotDefaultConfiguration); !configuration.empty()) {
    SetupDocument.configuration = configuration;
    SetFileNameText(kSlotConfigurationTitle, TitleOf(configuration));
  }
  if (const std::string options = FileNameText(kSlotDefaultOptions); !options.empty()) {
    SetupDocument.optionsFile = options;
    SetFileNameText(kSlotOptionsTitle, TitleOf(options));
  }
  SetFileNameText(kSlotSetupTitle, "***");
  InstallCommandTable();
}

TMainWindow::~TMainWindow() {
  WriteProgramSettings();
  if (SetupNotificationSink* previous = SetSetupNotificationSink(nullptr); previous != &SetupNotifications)
    SetSetupNotificationSink(previous);
  SetMainWindowCommandSink({});
  UninstallGaugeProgress();
  ResetCrossSectionEntry();  // the cross-section object forgets this window
  CloseAboutWindow();
}

void TMainWindow::SetupWindow() {
  const StartKind kind = GetStartKind();
  aboutWanted_ = kind != StartKind::RaySections && kind != StartKind::RayTrace;
  TWindow::SetupWindow();
  SetMainWindowCommandSink(CommandSinkOf(this));
  SetSetupNotificationSink(&SetupNotifications);
  InstallGaugeProgress(this);
  if (StartFlags.userFolderFromOlderVersion) {
    UpdateUserFilesFromPackage();
    StartFlags.userFolderFromOlderVersion = false;
  }
  CheckWorkFolderIsotopeFiles();
  if (aboutWanted_) ShowAboutWindow(kSetupVersionLine, kRevisionText, kAboutAtStartup);
  UpdateTitle();
  if (const int exitCode = StartModel(); exitCode != 0) {
    EndProcess(exitCode);
    return;
  }
  GlobalEPAX = EPAX(GetHandle());
  CreateViews();
  if (kind != StartKind::SetupDocument) {
    loadDefaultOptions_ = true;
    LoadStartupOptions();
  }
  if (kind != StartKind::SetupDocument && kind != StartKind::Configuration) {
    loadDefaultConfiguration_ = true;
    LoadStartupConfiguration();
  }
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
  RunNewVersionReminder([this] { EvCommand(14240); });
  CmResetFragment();
  DocumentModified = false;
  StopRequested = false;
  OpenStartFile();
  const StartKind kind = GetStartKind();
  if (kind != StartKind::SetupDocument) {
    SetSecTargetWindowFromProjectile();
    SelectMainReactionOnly();
    if (TApp* app = GetApp()) app->UpdateLineGadget();
  }
  if (kind == StartKind::RayTrace || kind == StartKind::RaySections) {
    SetFileNameText(kind == StartKind::RayTrace ? kSlotTraceFile : kSlotIntersectionFile,
                    FileNameText(kSlotStartFile));
    EvCommand(14759);  // the viewer of the ray-tracing program's files
  }
  if (TApp* app = GetApp()) {
    app->CreatePrinter();
    app->SetPrinterOrientation(DMORIENT_LANDSCAPE);
  }
}

void TMainWindow::CreateViews() {
  setupPanel_ = new TViewPlaceholder(this, "ShowSetup", "Setup of the experiment");
  isoTable_ = new TViewPlaceholder(this, "IsoTable", "Chart of nuclides");
  setupPanel_->Create();
  isoTable_->Create();
  const TRect client = GetClientRect();
  EvSize(SIZE_RESTORED, TSize{client.Width(), client.Height()});
}

void TMainWindow::LoadStartupOptions() {
  const std::string name = FileNameText(kSlotDefaultOptions);
  optionsName_ = name;
  loadDefaultOptions_ = false;
  if (!ReadOptionsFileForStart(ResolveOptionsPath(name))) return;
  SetupDocument.optionsFile = name;
  SetFileNameText(kSlotOptionsTitle, TitleOf(name));
  CmMechanismChanged();
  CmIsoTableChanged();
  if (TApp* app = GetApp()) app->UpdateChargeStateGadget();
}

void TMainWindow::LoadStartupConfiguration() {
  loadDefaultConfiguration_ = false;
  if (configurationName_.empty()) configurationName_ = FileNameText(kSlotDefaultConfiguration);
  const std::filesystem::path path =
      ResolveInFolder(configurationName_, FileNameText(kSlotConfigurationFolder));
  if (!ReadSetupFileForStart(path, kSetupModeConfiguration)) return;
  SetupDocument.configuration = configurationName_;
  SetFileNameText(kSlotConfigurationTitle, TitleOf(configurationName_));
  CmRefreshAll();
  CmIsoTableChanged();
  if (TApp* app = GetApp()) app->UpdateChargeStateGadget();
}

void TMainWindow::OpenStartFile() {
  switch (GetStartKind()) {
    case StartKind::SetupDocument:
      loadDefaultConfiguration_ = false;
      loadDefaultOptions_ = false;
      if (ReadSetupFileForStart(documentPath_, kSetupModeDocument)) {
        EnsureMainReactionSelected();
        SetFileNameText(kSlotSetupTitle, TitleOf(documentPath_));
        CmRefreshAll();
        DocumentModified = false;
      }
      UpdateTitle();
      break;
    case StartKind::Configuration:
      loadDefaultConfiguration_ = false;
      configurationName_ = FileNameText(kSlotStartFile);
      LoadStartupConfiguration();
      break;
    default: break;
  }
}

void TMainWindow::UpdateTitle() {
  TWindow* frame = GetParentO();
  if (!frame) return;
  if (unnamed_)
    frame->SetCaption(" O R S O ++   [Noname]");
  else
    frame->SetCaption(" O R S O ++  [" + std::filesystem::path(documentPath_).filename().string() + "]");
}

void TMainWindow::CmAbout() { ShowAboutWindow(kSetupVersionLine, kRevisionText, kAboutFromMenu); }

int TMainWindow::AskSaveChanges() {
  if (!DocumentModified) return win::IDNO;
  const int answer = MessageBox("Save changes in file?", kFrameTitle,
                                win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
  if (answer != win::IDYES) return answer;
  // Until documents can be saved from here, the application stays open with the changes.
  MessageBox("The set-up document cannot be saved from this window yet.", kFrameTitle,
             win::MB_OK | win::MB_ICONINFORMATION);
  return win::IDCANCEL;
}
