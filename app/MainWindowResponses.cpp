// The main window's command table: every command routed to its handler (the features of later
// versions to the common stand-in), the command enablers, the size and timer messages, the
// pause and the side windows.

#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/BlockPlotCommands.h"
#include "app/BlockPlotMenu.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/DocumentGate.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "app/MechanismKinds.h"
#include "app/NotAvailable.h"
#include "app/NucleusChoice.h"
#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/material/MaterialBlockDialogs.h"
#include "dialogs/models/CSfileDlg.h"
#include "dialogs/models/EMExcitationPlotWindows.h"
#include "dialogs/models/MechanismDlg.h"
#include "dialogs/models/SecReactDlg.h"
#include "dialogs/models/SecondaryTargetDlg.h"
#include "dialogs/montecarlo/CN_MC_Dlg.h"
#include "documents/startup/FileNameTable.h"
#include "physics/CalculationRun.h"
#include "platform/owl/Application.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/owl/Controls.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/Messages.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWalk.h"
#include "separator/ProductionTargets.h"
#include "separator/SetupChange.h"
#include "settings/MechanismOptions.h"
#include "settings/SchemeOptions.h"
#include "transport/IsomerList.h"

// The cell size of the chart of nuclides [pixels], which the side windows are measured in.
ChartCellSizeRecord ChartCellSize;

namespace {

constexpr unsigned kPauseTimer = 1;


// Some available block after the stripper has a field of its own (a dipole-like optical block).
bool HasSectionStartAfterStripper() {
  for (const BLOCK* b = NextActiveBlock(LineStripper()); b; b = NextActiveBlock(b))
    if (b->IsOpticKind()) return true;
  return false;
}

bool HasGasFilledSeparatorAfterStripper() {
  for (const BLOCK* b = NextActiveBlock(LineStripper()); b; b = NextActiveBlock(b))
    if (b->GetType() == kBlockGasFilled) return true;
  return false;
}

}  // namespace

void TMainWindow::InstallCommandTable() {
  const auto on = [this](int id, void (TMainWindow::*handler)()) {
    SetCommandHandler(id, [this, handler] { (this->*handler)(); });
  };
  on(kCmMechanismRefresh, &TMainWindow::CmMechanismChanged);
  on(kCmMechanismChanged, &TMainWindow::CmMechanismChanged);
  on(kCmIsoTableChanged, &TMainWindow::CmIsoTableChanged);
  on(kCmSetupChanged, &TMainWindow::CmSetupChanged);
  on(kCmClearAllRates, &TMainWindow::CmClearAllRates);
  SetCommandHandler(kCmTellSetupWatchers, [] { TellSetupWatchers(); });
  on(kCmSetupViewChanged, &TMainWindow::CmSetupViewChanged);
  on(kCmNotifyScheme, &TMainWindow::NotifyScheme);
  on(kCmResizeScheme, &TMainWindow::CmResizeScheme);
  on(kCmChargeStateSwitch, &TMainWindow::CmChargeStateSwitch);
  on(kCmRefreshAll, &TMainWindow::CmRefreshAll);
  on(kCmResetFragment, &TMainWindow::CmResetFragment);
  on(kCmRefreshSetupView, &TMainWindow::CmRefreshSetupView);
  on(kCmToggleSpeedBall, &TMainWindow::ToggleSpeedBall);
  on(kCmToggleNavigator, &TMainWindow::ToggleNavigator);
  on(kCmToggleScheme, &TMainWindow::ToggleScheme);
  on(kCmLayoutSideWindows, &TMainWindow::LayoutSideWindows);
  on(kCmPrinterSetup, &TMainWindow::CmPrinterSetup);
  on(kCmAbout, &TMainWindow::CmAbout);
  SetCommandHandler(kCmProjectileDialog, [this] {
    if (AskProjectile(this)) CmResetFragment();
  });
  on(kCmTargetDialog, &TMainWindow::CmTarget);
  on(kCmStripperDialog, &TMainWindow::CmStripper);
  // Reaction-model settings.
  SetCommandHandler(kCmProductionMechanism, [this] { RunMechanismSettings(this); });
  SetCommandHandler(kCmPrefragmentEvaporation, [this] { RunPrefragmentEvaporationFromMenu(this); });
  SetCommandHandler(kCmExcitationEnergy, [this] { RunPrefragmentExcitationFromMenu(this); });
  SetCommandHandler(kCmSecondaryReactions, [this] { RunSecondaryReactions(this); });
  SetCommandHandler(kCmMaterialProduction, [this] { RunSecondaryTargetOptions(this); });
  SetCommandHandler(kCmCrossSectionsFromFile, [this] { RunUserCrossSections(this); });
  SetCommandHandler(kCmEMExcitationPlots, [] { PlotEMExcitation(nullptr); });  // kept with the menus' plots
  SetCommandRangeHandler(kCmFirstChartView, kCmLastChartView, [this](int id) { CmIsoTableView(id); });
  // The frame's per-block plot items.
  SetMessageHandler(kMsgBlockDistributionPlot, [this](std::uintptr_t id, std::intptr_t) {
    RunAsOneCommand([this, id] { PlotBlockDistribution(*this, static_cast<int>(id)); });
    return 0;
  });
  SetMessageHandler(kMsgMonteCarloTransmission, [this](std::uintptr_t id, std::intptr_t) {
    const TDynamicPlotMenuAttr* entry = BlockPlotEntry(static_cast<int>(id) - kFirstBlockPlotItem -
                                                       kBlockPlotGroupStride * kMonteCarloBlockGroup);
    OpenMonteCarloDialog(this, entry ? entry->GetBlock() : nullptr);
    return 0;
  });
  SetCommandHandler(kFirstFixedPlotItem + kBlockPlotGroupStride * kMonteCarloBlockGroup + 1,
                    [this] { OpenMonteCarloDialog(this, LineStripper()); });
  InstallFileCommands();
  InstallWindowCommands();
  InstallRateCommands();
  InstallTuningCommands();
  InstallToolCommands();
  InstallPlotCommands();
  InstallScanCommands();
  InstallStandIns();
}

// Every command of the main window without its handler yet tells the user so.
void TMainWindow::InstallStandIns() {
  for (const CommandRow& row : CommandTable())
    if (row.owner == CommandOwner::kMainWindow && !HandlesCommand(row.id)) {
      SetCommandHandler(row.id, [this, id = row.id] { ShowNotAvailable(this, id); });
      standInCommands_.push_back(row.id);
    }
}

bool TMainWindow::IsBlockPlotItemUsable(int id) const {
  const int group = BlockPlotGroupOf(id);
  if (group < 0) return false;
  const int slot = id - kFirstBlockPlotItem - kBlockPlotGroupStride * group;
  const auto& entry = blockPlotMenu_[static_cast<std::size_t>(slot)];
  return entry && entry->IsUsable();
}

void TMainWindow::EvCommand(int id) {
  if (IsInsideCalculation() && !MayRunInsideCalculation(id)) {
    if (!WaitsForCalculation(id)) {
      RefuseInsideCalculation(GetHandle());
    } else if (noticesAfterCalculation_.insert(id).second) {
      AfterCalculation([this, id] {
        noticesAfterCalculation_.erase(id);
        PostMessage(WM_COMMAND, static_cast<std::uintptr_t>(id));
      });
    }
    return;
  }
  if (ReplacesTheLine(id)) {
    if (const std::string refusal = DocumentReplacementRefusal(); !refusal.empty()) {
      MessageBox(refusal, "\"ORSO++\" -  Attention!", win::MB_OK | win::MB_ICONINFORMATION);
      return;
    }
  }
  RunAsOneCommand([this, id] { TWindow::EvCommand(id); });
}

void TMainWindow::EvCommandEnable(TCommandEnabler& enabler) {
  const int id = enabler.GetId();
  if (CalculationInProgress && !MayRunInsideCalculation(id)) {
    enabler.Enable(false);
    return;
  }
  if (BlockPlotGroupOf(id) >= 0) {
    enabler.Enable(IsBlockPlotItemUsable(id));
    return;
  }
  const int mechanism = MechanismOptions.reaction;
  switch (id) {
    case kCmWedgeSelectionPlot:
      enabler.Enable(mechanism != kIsolMechanism && HasSectionStartAfterStripper());
      break;
    case kCmExcitationEnergy: enabler.Enable(HasPrefragment(mechanism)); break;
    case kCmBrhoSelectionPlot: enabler.Enable(HasSectionStartAfterStripper()); break;
    case kCmGasPressureOptimization: enabler.Enable(HasGasFilledSeparatorAfterStripper()); break;
    case kCmCrossSectionsFromFile: enabler.Enable(MechanismOptions.crossSectionFromFile == 1); break;
    case kCmTargetDialog:
    case kCmStripperDialog:
    case kCmSettingFragment:
    case kCmTunePrimaryBeam: enabler.Enable(mechanism != kIsolMechanism); break;
    case kCmIsomerGammaPlot:
    case kCmIsomerGammaFile: enabler.Enable(!IsomerList.records.empty()); break;
    case kCmWedgeProductionStatistics: enabler.Enable(GetProductionTargetNumber(nullptr) > 1); break;
    case kCmUpdateUserFiles: enabler.Enable(!StartFlags.workInInstallation); break;
    default:
      if (ReplacesTheLine(id)) enabler.Enable(DocumentReplacementRefusal().empty());
      break;
  }
}

void TMainWindow::EvSize(unsigned, const TSize& size) {
  const int x = SetupPanelLayout.x;
  const int y = SetupPanelLayout.y;
  const int w = SetupPanelLayout.width;
  if (setupPanel_) setupPanel_->MoveWindow(TRect(x, y, x + w, size.cy - y), true);
  if (isoTable_) isoTable_->MoveWindow(TRect(2 * x + w, y, size.cx - x, size.cy - y), true);
  LayoutSideWindows();
  TApp* app = GetApp();
  if (!app) return;
  app->PlaceChargeStateBox();
  if (TCheckBox* box = app->GetChargeStateBox(); box && (box->GetCheck() == BF_CHECKED) != (MechanismOptions.chargeStateOption == 1))
    box->SetCheck(MechanismOptions.chargeStateOption == 1 ? BF_CHECKED : BF_UNCHECKED);
}

void TMainWindow::Pause(unsigned milliseconds) {
  TApplication* application = GetApplicationObject();
  if (!application || !SetTimer(kPauseTimer, milliseconds)) return;
  pausing_ = true;
  application->BeginModal(this);
  KillTimer(kPauseTimer);
}

void TMainWindow::EvTimer(unsigned id) {
  if (id != kPauseTimer || !pausing_) return;
  pausing_ = false;
  if (TApplication* application = GetApplicationObject()) application->EndModal(1);
}

void TMainWindow::CmTarget() {
  if (AcceptedLineChange([this] { return RunTargetDialog(this); })) CmResetFragment();
}

void TMainWindow::CmStripper() {
  if (!AcceptedLineChange([this] { return RunStripperDialog(this); })) return;
  CmSetupChanged();
  NotifyScheme();
}

void TMainWindow::CmPrinterSetup() {
  TApp* app = GetApp();
  if (!app) return;
  if (!app->GetPrinter()) app->CreatePrinter();
  QPageSetupDialog dialog(&app->GetPrinter()->GetQPrinter(), GetWidget());
  RunStandardDialog(dialog);
}

// --- Side windows. Each is made by its factory when its switch is on; without a factory (not
// built yet) a window stays closed.

SideWindowFactories SideWindows;

namespace {

void ToggleSideWindow(TMainWindow& main, bool wanted, TWindow*& window,
                      const std::function<TWindow*(TMainWindow&)>& make) {
  if (wanted && !window) {
    if (make) window = make(main);
    if (window) {
      window->Create();
      window->Show(true);
    }
  } else if (window) {
    delete window;
    window = nullptr;
  }
}

}  // namespace

void TMainWindow::ToggleSpeedBall() {
  ToggleSideWindow(*this, MechanismOptions.showBalls == 1, speedBall_, SideWindows.speedBall);
  LayoutSideWindows();
}

void TMainWindow::ToggleNavigator() {
  ToggleSideWindow(*this, MechanismOptions.showNavigator == 1, navigator_, SideWindows.navigator);
  // The chart's pick lets the navigator's clicks through.
  if (isoTable_) isoTable_->NavigatorWindow = navigator_;
  LayoutSideWindows();
}

void TMainWindow::ToggleScheme() {
  ToggleSideWindow(*this, SchemeOptions.openAtStart == 1, scheme_, SideWindows.scheme);
  LayoutSideWindows();
}

void TMainWindow::LayoutSideWindows() {
  if (!isoTable_) return;
  const int x = SetupPanelLayout.x;
  const int y = SetupPanelLayout.y;
  const int cw = ChartCellSize.width;
  const int ch = ChartCellSize.height;
  const int chartWidth = std::max(1, isoTable_->GetClientRect().Width() - ChartCellSize.scrollBarWidth);
  int left = SetupPanelLayout.width + 2 * x + 1;
  const int rightLimit = left + chartWidth;
  const int top = y + 1;
  if (speedBall_ && MechanismOptions.showBalls == 1) {
    const int right = std::clamp(left + 2 * cw, left, rightLimit);
    speedBall_->MoveWindow(TRect(left, top, right, y + 2 * ch + 2), true);
    left = right;
  }
  if (navigator_ && MechanismOptions.showNavigator == 1) {
    const int right = std::max(std::min(left + 4 * cw, rightLimit), left + 1);
    navigator_->MoveWindow(TRect(left, top, right, y + 2 * ch + 2), true);
    left = right;
  }
  if (scheme_ && SchemeOptions.openAtStart == 1) {
    int right = std::max(std::min(left + SchemeOptions.width * cw, rightLimit), left + 1);
    if (rightLimit - right < cw) right = rightLimit;
    scheme_->MoveWindow(TRect(left, top, right, y + 2 + SchemeOptions.height * ch), true);
    NotifyScheme();
  }
}
