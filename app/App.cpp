#include "app/App.h"

#include <QApplication>

#include "app/AppResources.h"
#include "app/ChargeStateStatisticsWindow.h"
#include "app/CommandTable.h"
#include "app/CommandWindows.h"
#include "app/Frame.h"
#include "app/MainWindow.h"
#include "app/ProcessEnd.h"
#include "app/ToolDialogs.h"
#include "app/Scheme.h"
#include "app/SpeedBallWindow.h"
#include "dialogs/blocks/line/LineDialogs.h"
#include "dialogs/blocks/material/MaterialBlockDialogs.h"
#include "dialogs/blocks/matrix/MatrixBlockDialogs.h"
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"
#include "dialogs/models/ConvolutionDlg.h"
#include "documents/options/OptionsFile.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "documents/startup/WorkFolder.h"
#include "physics/NuclideDatabase.h"
#include "physics/SoundFiles.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Module.h"
#include "app/MainMenu.h"
#include "platform/owl/HelpWindow.h"
#include "platform/owl/Printouts.h"
#include "settings/MakeDefaultMask.h"
#include "tools/calculators/GammaDetectorModel.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/dialogs/LastZDlg.h"
#include "tools/utilities/twinsol/TwinsolDlg.h"

std::string CommandHelpPage(int commandId) {
  const std::string menu = TopMenuTitleOf(commandId);
  return menu.empty() ? std::string(kMenusManualPage) : std::string(kMenusManualPage) + "#" + SectionName(menu);
}

TApp::TApp(int& argc, char** argv) : TApplication(kApplicationName, argc, argv) {
  RegisterAppResources();
  RegisterCommandHints();
  RegisterMaterialBlockDialogs();
  RegisterLineDialogs();
  RegisterMatrixBlockDialogs();
  RegisterOpticalBlockDialogs();
  RegisterTwinsolDialogs();
  InstallCommandWindows();
  InstallToolDialogMakers();
  InstallChargeStateStatistics();
  TConvolutionDlg::updateChargeStateGadget = [this] { UpdateChargeStateGadget(); };
  SideWindows.scheme = [](TMainWindow& main) -> TWindow* { return new TScheme(&main); };
  SideWindows.speedBall = MakeSpeedBallWindow;
  nCmdShow = SW_SHOWMAXIMIZED;
  // Printouts print on the application's printer, made when first asked for.
  SetPrinterSource([this] {
    if (!printer_) CreatePrinter();
    return printer_.get();
  });
}

TApp::~TApp() {
  SetMoterApplicationCloser({});
  TConvolutionDlg::updateChargeStateGadget = nullptr;
  SetMainWindow(nullptr);  // the main window stores the program settings first
  mainClient_ = nullptr;
  statusBar_ = nullptr;
  chargeStateBox_ = nullptr;
  LeaveContextHelp();
  UninstallChargeStateStatistics();
  CloseNuclearDatabases();
  SetMakeDefaultBit(kMakeDefaultShutdown);
  ReleaseGlobalObjects();
  ReleaseRadiationModels();
  SetDistributionPointsService({});
  SetPrinterSource({});
  printer_.reset();
  FreeFileNameTable();
  SetFileNameText(kSlotStartFile, "");
  SetFileNameText(kSlotInstallationFolder, "");
}

void TApp::InitMainWindow() {
  const int workFolder = SetUpWorkFolder();
  SetDocumentationBase(InstallationFolderPath("doc/"));
  NameNuclearDatabases();
  InstallDistributionPointsService();
  CreateGlobalObjects();
  CreateGammaDetectorModel();  // before any settings file is read
  InstallLastZDialog();
  auto* mainWindow = new TMainWindow(nullptr);
  if (workFolder < 0) {
    mainWindow->MessageBox(
        "It is impossible to create\n\r%profile%\\ORSO directory!\n\rContact to ORSO++'s authors",
        "Error!", win::MB_OK | win::MB_ICONERROR);
    delete mainWindow;
    EndProcess(kExitNoUserFolder);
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
  // "Close ORSO++" of the ray-tracing viewer: the normal close with its question to save, and
  // the viewer's exit code when the application does end.
  SetMoterApplicationCloser([this] {
    TFrameWindow* main = GetMainWindow();
    if (main == nullptr) return;
    main->CloseWindow();
    if (!main->IsWindowVisible()) QCoreApplication::exit(kExitFromRayTraceViewer);
  });
}

bool TApp::CanClose() {
  if (mainClient_ && mainClient_->AskSaveChanges() == win::IDCANCEL) return false;
  if (!TApplication::CanClose()) return false;
  PlaySoundFile("later.wav", win::SND_SYNC);
  return true;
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
  int result = 0;
  {
    TApp app(argc, argv);  // Qt takes its own options out of the command line first
    RecordCommandLine(argc, argv);
    result = app.Run();
  }
  return result;
}
