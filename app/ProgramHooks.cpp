#include "app/ProgramHooks.h"

#include <QCoreApplication>

#include "app/App.h"
#include "app/ChargeStateStatisticsWindow.h"
#include "app/CommandIds.h"
#include "app/CommandWindows.h"
#include "app/CommentsDlg.h"
#include "app/GaugeProgress.h"
#include "app/MainWindow.h"
#include "app/NucleusWindowServices.h"
#include "app/PlotRunView.h"
#include "app/ProcessEnd.h"
#include "app/ShowBitWin.h"
#include "app/ShowCalc.h"
#include "dialogs/blocks/line/LineDialogs.h"
#include "dialogs/blocks/material/MaterialBlockDialogs.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/matrix/MatrixBlockDialogs.h"
#include "dialogs/blocks/optical/OpticalBlockDialogs.h"
#include "dialogs/models/ConvolutionDlg.h"
#include "dialogs/models/MechanismFusionDlg.h"
#include "dialogs/models/SecondaryTargetDlg.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/DifCSFileDlg.h"
#include "dialogs/nuclides/decay/NuclideWebPages.h"
#include "documents/options/OptionsFile.h"
#include "documents/commands/CalculationInputs.h"
#include "documents/setup/SetupNotifications.h"
#include "documents/startup/StartupStages.h"
#include "physics/Globals.h"
#include "physics/reactions/ReactionProducts.h"
#include "platform/owl/EscapedErrors.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/owl/PictureWindows.h"
#include "platform/owl/Printouts.h"
#include "platform/owl/StyledLinesWindows.h"
#include "platform/owl/TextFileWindows.h"
#include "platform/win/Pause.h"
#include "platform/win/StatusText.h"
#include "plot/dialogs/ChannelCalibrationDlg.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/GammaDetectorModel.h"
#include "tools/calculators/dialogs/FusionCalcDlg.h"
#include "tools/calculators/dialogs/LastZDlg.h"
#include "tools/calculators/dialogs/ReactionCharacteristicsDlg.h"
#include "tools/kinematics/KinematicsPlots.h"
#include "tools/kinematics/dialogs/KinematicsPlotWindows.h"
#include "tools/utilities/fragmentplot/FragmentPlotWindows.h"
#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"
#include "tools/utilities/secondarystats/SecTarStatDlg.h"
#include "tools/utilities/twinsol/TwinsolDlg.h"

namespace {

// The set-up readers' notifications reach the main window through its command entry; the
// refresh after a read is the main window's SetupReadAnew, which lets the results go at once.
class SetupNotificationsToMainWindow final : public SetupNotificationSink {
 public:
  void Notify(int command) override {
    if (command == kNotifyRefreshAll && main)
      main->SetupReadAnew();
    else
      SendMainWindowCommand(command);
  }
  TMainWindow* main = nullptr;
};
SetupNotificationsToMainWindow SetupNotifications;

// The reaction kinematics plot of a two-body reaction of the differential cross-section
// dialog (the owner), in the production target's material.
void PlotTwoBodyReactionKinematics(TWindow* owner, const ReactionCinematiqueDistribution& kinematics, double E) {
  const Compound* material = BlockLine.target ? &BlockLine.target->GetMaterial() : kinematics.GetMaterial();
  OpenReactionKinematicsWindow(owner, ConverterKinematicsRequest(kinematics, E, material));
}

// The distributions of one nucleus of the Monte Carlo dialog: the main window calculates it by
// the dialog's mechanism, then its nucleus window opens.
void RunMonteCarloNucleus(TWindow* dialog, const Creglage& nucleus, int mechanism) {
  TWindow* main = dialog ? dialog->GetParentO() : nullptr;
  CurrentNucleus = nucleus;
  const int savedMechanism = MechanismOptions.reaction;
  MechanismOptions.reaction = mechanism;
  if (main) main->EvCommand(kCmCalculateSelectedReactions);
  MechanismOptions.reaction = savedMechanism;
  ShowNucleusWindow(main ? main : dialog, nucleus, kShowCalcFull);
}

// "Close ORSO++" of the ray-tracing viewer: the normal close with its question to save, and the
// viewer's exit code when the application does end.
void CloseFromRayTraceViewer() {
  TApp* app = GetApp();
  TFrameWindow* main = app ? app->GetMainWindow() : nullptr;
  if (main == nullptr) return;
  main->CloseWindow();
  if (!main->IsWindowVisible()) QCoreApplication::exit(kExitFromRayTraceViewer);
}

// The application's printer, made when first asked for.
TPrinter* ApplicationPrinterOfApp() {
  TApp* app = GetApp();
  if (app == nullptr) return nullptr;
  if (app->GetPrinter() == nullptr) app->CreatePrinter();
  return app->GetPrinter();
}

void RegisterBlockDialogs() {
  RegisterMaterialBlockDialogs();
  RegisterLineDialogs();
  RegisterMatrixBlockDialogs();
  RegisterOpticalBlockDialogs();
  RegisterTwinsolDialogs();
}

void InstallWindowOpeners() {
  SetTextFileWindowOpener(OpenListWindowOnFile);
  SetTextLinesWindowOpener(OpenListWindowOnLines);
  SetStyledLinesWindowOpener(OpenListShowWindowOnLines);
  SetPictureWindowOpener(OpenShowBitWin);
  SetMonteCarloStatisticsOpener(OpenMonteCarloStatistics);
  SetStatusTextShower([](const std::string& text) {
    if (TApp* app = GetApp()) app->ShowStatusMessage(text);
  });
  SetPrinterSource(ApplicationPrinterOfApp);
}

void InstallDialogServices() {
  SetCommentsEditor([](TWindow* parent, std::string& text) {
    return TCommentsDlg(parent, text, kCommentsWithHintResource).Execute() == win::IDOK;
  });
  SetCalibrationEditor([](TWindow* parent, Calibration& calibration, const std::string& title) {
    return TChannelCalibrationDlg(parent, calibration, title).Execute() == win::IDOK;
  });
  SetNucleusChooser([](TWindow* parent, Celement& nucleus, const std::string& caption) {
    return TCNSDlg(parent, &nucleus, caption, kNucleusKindNoChart, nullptr, false, kChooseNucleusResource)
               .Execute() == win::IDOK;
  });
  SetMaterialEditor([](TWindow* parent, Compound& material, const std::string& caption) {
    return TThicknessDlg(parent, material, caption, kThicknessModeFull).Execute() == win::IDOK;
  });
  SetChargeStateGadgetUpdater([] {
    if (TApp* app = GetApp()) app->UpdateChargeStateGadget();
  });
  InstallLastZDialog();
}

void InstallToolRunners() {
  SetFusionCalculatorOpener(RunFusionCalculator);
  SetReactionCharacteristicsRunner(RunReactionCharacteristics);
  SetSecondaryTargetStatisticsRunner([](TWindow* owner) { TSecTarStatDlg(owner).Execute(); });
  SetMcDistributionRunner(RunMonteCarloNucleus);
  SetTwoBodyMonteCarloPlotter([](TWindow* owner, const ReactionCinematiqueDistribution& kinematics, double E,
                                 const distribution* cmAngular, const std::string& angularFile) {
    OpenFragmentKinematicsPlot(owner, kinematics, E, true, 0, "TWO BODY reaction", cmAngular, angularFile);
  });
  SetReactionKinematicsPlotter(PlotTwoBodyReactionKinematics);
  SetNuclideWebPageOpener([](NuclideWebPage page, const Celement& nuclide) {
    constexpr NuclidePage kPages[] = {kNuclideInfoPage, kNuclideCentrePage, kElementChartPage, kNuclideTablePage};
    OpenNuclidePage(kPages[page], nuclide);
  });
  SetMoterApplicationCloser(CloseFromRayTraceViewer);
}

}  // namespace

void InstallProgramHooks() {
  RegisterBlockDialogs();
  InstallWindowOpeners();
  InstallDialogServices();
  InstallToolRunners();
  InstallChargeStateStatistics();
  InstallDistributionPointsService();
  CreateGammaDetectorModel();  // installs the detector's efficiency; before any settings file is read
}

void UninstallProgramHooks() {
  SetMoterApplicationCloser({});
  SetChargeStateGadgetUpdater({});
  UninstallChargeStateStatistics();
  SetDistributionPointsService({});
  SetPrinterSource({});
}

void InstallMainWindowHooks(TMainWindow& mainWindow) {
  SetMainWindowCommandSink(CommandSinkOf(&mainWindow));
  SetupNotifications.main = &mainWindow;
  SetSetupNotificationSink(&SetupNotifications);
  InstallGaugeProgress(&mainWindow);
  win::SetPauser([&mainWindow](unsigned milliseconds) { mainWindow.Pause(milliseconds); });
  // After an error that stopped an action, the user may keep the set-up under a new name.
  SetRescueSaveAction([&mainWindow] { mainWindow.EvCommand(kCmFileSaveAs); });
}

void UninstallMainWindowHooks() {
  // A test may have put its own sink in the meantime: only the main window's goes.
  if (SetupNotificationSink* previous = SetSetupNotificationSink(nullptr); previous != &SetupNotifications)
    SetSetupNotificationSink(previous);
  SetupNotifications.main = nullptr;
  SetMainWindowCommandSink({});
  ForgetInputsOfResults();
  UninstallGaugeProgress();
  win::SetPauser({});
  SetRescueSaveAction({});
}
