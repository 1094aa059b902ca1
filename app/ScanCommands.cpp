// The main window's scans and searches of one fragment: their dialogs, the services of the main
// window they use, and their plot windows.

#include <array>
#include <optional>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/DocumentStateKept.h"
#include "app/MainWindow.h"
#include "app/NucleusChoice.h"
#include "commands/ChargeStateDialogs.h"
#include "commands/OpticsFitDlg.h"
#include "commands/OpticsListingCommands.h"
#include "commands/OpticsPlotWindows.h"
#include "commands/ScanPlotWindows.h"
#include "commands/TransmissionStatisticsDlg.h"
#include "commands/core/BrhoScan.h"
#include "commands/core/ChargeStatePlots.h"
#include "commands/core/GasPressureScan.h"
#include "commands/core/OptimumTargetScan.h"
#include "commands/core/SearchState.h"
#include "dialogs/nuclides/CNoptimalDlg.h"
#include "dialogs/nuclides/CNscanDlg.h"
#include "documents/startup/WorkFolder.h"
#include "physics/CalculationRun.h"
#include "physics/Globals.h"
#include "plot/dialogs/MaterialChoiceDlgs.h"
#include "plot/dialogs/OptimalPlotDlg.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"
#include "separator/BlockCompound.h"
#include "separator/BlockGasFilled.h"
#include "transport/RunState.h"
#include "transport/TransportCrossSections.h"

namespace {

constexpr int kCmOptimumTarget = 29705;
constexpr int kCmBrhoScanning = 29707;
constexpr int kCmChargeDistributions = 18889;
constexpr int kCmMeanChargePlot = 18904;
constexpr int kCmOptimumTargetWedge = 29706;
constexpr int kCmBatchRateCalculation = 7017;
constexpr int kCmUserCrossSectionAnalysis = 19036;

// The layer and the fragment of a charge-state plot: the block of matter, the fragment with its
// charges in the scratch record; null when the user quit either dialog.
BLOCK_Compound* AskChargePlotLayer(TWindow* parent) {
  BLOCK* block = nullptr;
  if (TInputAfterMaterialDlg(parent, &block).Execute() != win::IDOK) return nullptr;
  auto* matter = dynamic_cast<BLOCK_Compound*>(block);
  if (matter == nullptr) return nullptr;
  if (!(matter->GetThickness() > 0)) {
    parent->MessageBox("Thickness of selected \n\rmaterial is equal to 0!", "Charge states plot",
                       win::MB_OK | win::MB_ICONINFORMATION);
  }
  CurrentNucleus.Assign(SettingFragment);
  if (AskIsotopeWithCharges(parent, "Choose Fragment <Charge State Plot>", NucleusPurpose::kToCompute) != 1)
    return nullptr;
  ScratchCalc.AssignState(CurrentNucleus);
  CopyOrCalcCrossSections(ScratchCalc);
  return matter;
}

// After a scan that gave back the line and the user's results as it found them: the views show
// them again, the results stay (a refresh of the set-up would clear them).
void RefreshViewsKeepingResults(TMainWindow& main) {
  main.CmRefreshSetupView();
  main.NotifyScheme();
  main.CmIsoTableChanged();
}

std::function<void(const std::string&)> StatusText() {
  return [](const std::string& text) {
    if (TApp* app = GetApp()) app->ShowStatusMessage(text);
  };
}

}  // namespace

void TMainWindow::InstallScanCommands() {
  SetCommandHandler(kCmOptimumTarget, [this] { CmOptimumTarget(); });
  SetCommandHandler(kCmBrhoScanning, [this] { CmBrhoScanning(); });
  SetCommandHandler(kCmGasPressureOptimization, [this] { CmGasPressureOptimization(); });
  SetCommandHandler(kCmOptimumChargeCombination, [this] { RunChargeCombinationCommand(this); });
  SetCommandHandler(kCmChargeDistributions, [this] { CmChargeDistributionPlot(); });
  SetCommandHandler(kCmMeanChargePlot, [this] { CmMeanChargePlot(); });
  SetCommandHandler(kCmTransmissionStatistics, [this] { OpenTransmissionStatistics(this, SettingFragment); });
  SetCommandHandler(kCmOpticsFit, [this] { RunOpticsFitCommand(this); });
  SetCommandHandler(kCmMatrixPlot, [this] { PlotMatrixElements(this); });
  SetCommandHandler(kCmEnvelopePlot, [this] {
    PrepareEnvelopeNucleus();
    if (AskIsotopeWithCharges(this, "Choose nucleus", NucleusPurpose::kToCompute) == 1) PlotEnvelope();
  });
  SetCommandHandler(kCmBeamSigmaPlot, [this] { PlotBeamSigmas(this, 1); });
  SetCommandHandler(kCmOptimisationBeamSigmaPlot, [this] { PlotBeamSigmas(this, 2); });
  SetCommandHandler(kCmMatrixView, [this] { ListFirstOrderMatrices(this); });
  SetCommandHandler(kCmOpticsSettingsListing, [this] { ListQuadsAndDipoles(this); });
  SetCommandHandler(kCmUpdateLinkedMatrices, [this] { UploadLinkedCosyMatrices(this); });
  SetCommandHandler(kCmRecalculateEBlockMatrices, [this] { RecalculateEBlockMatrices(this); });
  SetCommandHandler(kCmOpticsFastEditing, [this] { CmFastOpticsEditing(this); });
  SetCommandHandler(kCmOptimumTargetWedge, [this] { CmOptimumTargetWedge(); });
  SetCommandHandler(kCmBatchRateCalculation, [this] { CmBatchRateCalculation(); });
  SetCommandHandler(kCmIsomerGammaPlot, [this] { CmIsomerGammaPlot(); });
  SetCommandHandler(kCmIsomerGammaFile, [this] { CmIsomerGammaFile(); });
  SetCommandHandler(kCmUpdateUserFiles, [] { UpdateUserFilesFromPackage(); });
  SetCommandHandler(kCmUserCrossSectionAnalysis, [this] { CmUserCrossSectionAnalysis(); });
}

void TMainWindow::CmOptimumTarget() {
  OptimumTargetRequest request;
  if (OptimumTargetMode == kOptimumTargetInteractive) {
    CurrentNucleus.Assign(SettingFragment);
    int kind = kThicknessScan;
    if (TOptimalPlotDlg(this, &request.keepBlock, &kind).Execute() != win::IDOK) return;
    request.kind = kind;
    ChargeStateStepFlag = request.keepBlock != nullptr ? kChargeCombinationNotApplicable : 0;
    int secondary = SecondaryReactionsOn;
    int energyDependent = 0;
    const int answer = AskNucleusForOptimum(this, "Choose Fragment", &secondary, &energyDependent, &ChargeStateStepFlag);
    if (ChargeStateStepFlag == kChargeCombinationNotApplicable) ChargeStateStepFlag = 0;
    if (answer != 1) return;
    request.secondaryReactions = secondary != 0;
    request.energyDependentCrossSections = energyDependent != 0;
    if (!ConfirmClearingResults("The optimum target search")) return;
  } else {
    request.secondaryReactions = SecondaryReactionsOn != 0;
  }
  // The search gives the target and the line back as it found them; an accepted charge-state
  // combination stays.
  DocumentStateKept documentState;
  OptimumTargetServices services = DefaultOptimumTargetServices();
  services.status = StatusText();
  OptimumTargetWindows windows;
  // The points go on the gauge of the scan's rate window, on the screen before the first of them.
  std::optional<PlotGauge> gauge;
  services.openWindows = [&windows, &gauge](const OptimumTargetScan& scan) {
    gauge.reset();
    windows = OpenOptimumTargetWindows(scan, OptimumTargetMode == kOptimumTargetBatch);
    gauge.emplace(*windows.rates.window);
  };
  services.progress = [&gauge](int percent) {
    if (gauge) gauge->Progress()(percent);
  };
  services.plot = [&windows, &gauge](const OptimumTargetScan& scan) {
    gauge.reset();
    ShowOptimumTargetScan(windows, scan);
  };
  services.closeSideWindows = [&windows] {
    ClosePlotWindow(windows.transmission);
    ClosePlotWindow(windows.crossSection);
  };
  services.closeMainWindow = [&windows] { ClosePlotWindow(windows.rates); };
  services.showChargeStateResults = [this, &documentState](const Creglage& current, const Creglage& optimum,
                                                           int& code, double rate, double thickness) {
    Creglage before(current);
    Creglage best(optimum);
    TOptChargeShowResultsDlg(this, &before, &best, &code, rate, thickness).Execute();
    if (code > 0) documentState.MarkApplied();
  };
  // A search that did not start (a nucleus without a code, the beam refused) changed nothing.
  const OptimumTargetScan scan = RunOptimumTargetSearch(request, services);
  // The search ends on cleared results, as it said before it began.
  if (scan.points > 0) {
    CmRefreshAll();
    ClearResultsOfChangedSetup();
  }
  if (scan.aborted && OptimumTargetMode == kOptimumTargetInteractive)
    TellCalculationStopped(GetHandle(), "The optimum target search was stopped: the points after the stop were "
                                        "not calculated, and no final calculation was made.");
}

void TMainWindow::CmBrhoScanning() {
  BrhoScanParametersRecord& p = BrhoScanParameters;
  // The scan gives the line back as it found it, and the user's results with it; the rectangle of
  // its background, which its dialog takes for the previous calculated area, stays.
  const DocumentStateKept documentState;
  CurrentNucleus.Assign(SettingFragment);
  InitBrhoScanParameters(p);
  std::array<int, 6> area = {p.corner1Z, p.corner1N, p.corner2Z, p.corner2N, p.background, p.primaryBeam};
  if (AskNucleusForScan(this, &p.brhoMin, &p.brhoMax, area.data()) != 1) return;
  p.corner1Z = area[kCorner1Z];
  p.corner1N = area[kCorner1N];
  p.corner2Z = area[kCorner2Z];
  p.corner2N = area[kCorner2N];
  p.background = area[kBackgroundSwitch];
  p.primaryBeam = area[kPrimaryBeamSwitch];
  if (!CurrentNucleus.IsSameNuclide(GlobalProjectile) &&
      !EnsureSecondaryReactionRange(CurrentNucleus, CurrentNucleus)) {
    return;
  }
  BrhoScanServices services = DefaultBrhoScanServices();
  services.status = StatusText();
  services.calculateArea = [this] { CmTransmissionPreviousArea(); };
  services.calculateSelectedReactions = [this] { CalculateSelectedReactions(); };
  // The plot window stands on the screen with its gauge before the first point; the gauge
  // follows the points (a window the user closes meanwhile stays kept while its gauge shows).
  PlotWindowHandle window;
  std::optional<PlotGauge> gauge;
  services.openWindow = [&window, &gauge] {
    window = OpenBrhoScanWindow();
    gauge.emplace(*window.window);
  };
  services.progress = [&gauge](int percent) { gauge->Progress()(percent); };
  // The beam refused as fragment: nothing ran, nothing changed.
  const auto scan = RunBrhoScan(p, services);
  gauge.reset();
  if (!scan) return;
  // A window closed during the scan, which the user then let go on (No to the question of the
  // background's area calculation), opens again to show it.
  if (!OpenWindowOf(window) && !scan->aborted) window = OpenBrhoScanWindow();
  ShowBrhoScan(window, *scan, p.brhoMin, p.brhoMax);
  RefreshViewsKeepingResults(*this);
  if (scan->aborted) {
    // The message belongs to the stopped scan's window: that window, not the main window, is in
    // front when it closes (a question of the background's area calculation took the activation).
    const TGraph* shown = OpenWindowOf(window);
    TellCalculationStopped(shown ? shown->GetHandle() : GetHandle(),
                           "The Brho scan was stopped: the rigidities after the stop were not calculated, and no "
                           "optimum was sought.");
  }
}

void TMainWindow::CmGasPressureOptimization() {
  GasPressureScanParametersRecord& p = GasPressureScanParameters;
  int dipoleIndex = 0;
  if (AskNucleusForPressureScan(this, &p.pMin, &p.pMax, &dipoleIndex) != 1) return;
  BLOCK_GFS* dipole = FindGasFilledDipole(dipoleIndex);
  if (dipole == nullptr || !ConfirmClearingResults("The gas pressure scan")) return;
  // The scan gives the pressure back as it found it; it sets no optimum.
  const DocumentStateKept documentState;
  GasPressureServices services = DefaultGasPressureServices();
  services.status = StatusText();
  const GasPressureScan scan = RunGasPressureScan(p, *dipole, services);
  if (scan.pressure.empty()) return;  // refused: another calculation runs
  OpenGasPressureWindow(scan, p);
  CmRefreshAll();
  ClearResultsOfChangedSetup();  // the scan ends on cleared results, as it said before it began
  if (scan.aborted)
    TellCalculationStopped(GetHandle(), "The gas pressure scan was stopped: the pressures after the stop were "
                                        "not calculated.");
}

void TMainWindow::CmChargeDistributionPlot() {
  BLOCK_Compound* layer = AskChargePlotLayer(this);
  if (!layer) return;
  // Esc stops the curves; the window shows what was calculated and says where it stopped.
  const CalculationRun run(GetHandle());
  if (!run.Refused()) OpenChargePlotWindow(BuildChargeDistributionPlot(ScratchCalc, *layer));
}

void TMainWindow::CmMeanChargePlot() {
  BLOCK_Compound* layer = AskChargePlotLayer(this);
  if (!layer) return;
  const CalculationRun run(GetHandle());
  if (!run.Refused()) OpenChargePlotWindow(BuildMeanChargePlot(ScratchCalc, *layer));
}
