// The notifications by which dialogs, views and the calculation tell the main window that the
// model changed, and what each refreshes.

#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/App.h"
#include "app/IsoTable.h"
#include "app/CommandIds.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/MechanismKinds.h"
#include "documents/commands/CalculationInputs.h"
#include "documents/startup/StartupStages.h"
#include "numerics/ScopedValue.h"
#include "settings/DistributionSizes.h"
#include "physics/Globals.h"
#include "platform/owl/Controls.h"
#include "platform/owl/Frame.h"
#include "platform/owl/Messages.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "separator/LineOptics.h"
#include "separator/ProductionTargets.h"
#include "separator/Sections.h"
#include "separator/SetupChange.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"
#include "transport/RunState.h"

namespace {

// More production targets than the target and three secondary targets are corrected.
constexpr int kMaxProductionTargets = 1 + kMaxSecondaryTargets;

void RefreshColumnMap() {
  if (BlockLine.columnMap) BlockLine.columnMap->Refresh();
}

}  // namespace

// A view hears the main window's commands through its own command handlers; a view without one
// for the command ignores it (it never comes back here).
void TMainWindow::Forward(TWindow* view, int command) {
  if (view && view->HandlesCommand(command)) view->EvCommand(command);
}

// The keyboard focus goes to the view (the chart scrolls by its keys) within the main window, but
// only while the main window is the active one: a refresh that another window asked for (the
// statistics window's Transm.Analysis, a plot) leaves that window in front instead of raising
// the main window over it.
void TMainWindow::FocusMainWindowAfter(TWindow* view) {
  if (!IsCreated() || QApplication::activeWindow() != GetWidget()->window()) return;
  if (view)
    view->SetFocus();
  else
    SetFocus();
}

void TMainWindow::CmMechanismChanged() {
  RefreshColumnMap();
  Forward(setupPanel_, kCmMechanismRefresh);
  FocusMainWindowAfter(setupPanel_);
  if (TApp* app = GetApp()) app->UpdateLineGadget();
  if (MechanismOptions.reaction == relabelledMechanism_) return;
  RelabelMechanismMenus();
}

void TMainWindow::RelabelMechanismMenus() {
  auto* frame = dynamic_cast<TDecoratedFrame*>(GetParentO());
  if (!frame || !frame->IsCreated()) return;
  const int mechanism = MechanismOptions.reaction;
  const bool prefragment = HasPrefragment(mechanism);
  const std::string evaporation =
      prefragment ? std::string("Prefragment Search") + " and " + "Evaporation options" : "Evaporation options";
  const std::string excitation =
      prefragment ? "Excitation energy of prefragment" : "Excitation energy (for abrasion process only)";
  const std::string velocity =
      IsFissionMechanism(mechanism) ? "Fission TKE && Emitted nucleons" : "Velocity after reaction";
  relabelledMechanism_ = mechanism;
  const TMenu bar = frame->GetMenu();
  TMenu models = bar.GetSubMenu(kPhysicsModelsMenu);
  models.ModifyMenu(models.FindPosition(kCmPrefragmentEvaporation), MF_BYPOSITION | MF_STRING,
                    kCmPrefragmentEvaporation, evaporation);
  models.ModifyMenu(models.FindPosition(kCmExcitationEnergy), MF_BYPOSITION | MF_STRING, kCmExcitationEnergy,
                    excitation);
  TMenu plots = bar.GetSubMenu(kOneDPlotMenu);
  plots.ModifyMenu(plots.FindPosition(kCmVelocityAfterReaction), MF_BYPOSITION | MF_STRING,
                   kCmVelocityAfterReaction, velocity);
}

void TMainWindow::CmSetupViewChanged() {
  Forward(setupPanel_, kCmSetupViewChanged);
  FocusMainWindowAfter(setupPanel_);
  NotifyScheme();
}

void TMainWindow::CmIsoTableChanged() {
  Forward(isoTable_, kCmChartChanged);
  FocusMainWindowAfter(isoTable_);
  if (TApp* app = GetApp()) app->UpdateCalculationGadgets();
  // The windows beside the chart that count the results (the Monte Carlo dialog) count again.
  const std::vector<TWindow*> children = Children();
  for (TWindow* child : children)
    if (child != isoTable_) Forward(child, kCmIsoTableChanged);
}

void TMainWindow::RunAsOneCommand(const std::function<void()>& command) {
  {
    const ScopedValue<int> depth(commandDepth_, commandDepth_ + 1);
    command();
  }
  if (commandDepth_ == 0) DecideSetupChange();
}

void TMainWindow::CmSetupChanged() {
  setupChangeAsked_ = true;
  if (commandDepth_ == 0) DecideSetupChange();
}

void TMainWindow::DecideSetupChange() {
  if (!std::exchange(setupChangeAsked_, false)) return;
  // The optics the views and the file show from now on.
  if (LineOpticsModified) RecomputeLineOptics();
  if (InputsOfResultsChanged()) ClearResultsOfChangedSetup();
}

void TMainWindow::ClearResultsOfChangedSetup() {
  // The results of the set-up before no longer hold: the windows that show one hear of it once
  // this change is done (the setting fragment and the optics reset) and no calculation runs.
  CountSetupChange();
  if (!PostMessage(WM_COMMAND, kCmTellSetupWatchers)) TellSetupWatchers();
  CmClearAllRates();
}

void TMainWindow::SetupReadAnew() {
  // Inside the refresh: the production targets counted anew ask for no second one.
  const ScopedValue<bool> refreshing(refreshingAll_, true);
  SendMainWindowCommand(kCmRefreshAll);
  ClearResultsOfChangedSetup();
}

void TMainWindow::CmClearAllRates() {
  ClearAllCalculations();
  if (TApp* app = GetApp()) app->UpdateChargeStateGadget();
  DocumentModified = true;
  RefreshColumnMap();
  ScratchCalc.EnsureResultRow();
  CmIsoTableChanged();

  int count = GetProductionTargetNumber(nullptr);
  bool changed = count != productionTargetCount_;
  if (count > kMaxProductionTargets) {
    count = LimitProductionTargets();
    changed = true;
    MessageBox("Number of secondary targets\n\rexceeds the maximum (3)!\n\rORSO++ has corrected that",
               "\"ORSO++\" -  Attention!", win::MB_OK | win::MB_ICONINFORMATION);
  }
  WarnEffectiveLengthBlock();
  if (changed) {
    productionTargetCount_ = count;
    // The refresh under way (a document read, a configuration loaded) does the rest after this;
    // one posted now would come after the document's results were read and drop them.
    if (!refreshingAll_) PostMessage(WM_COMMAND, kCmRefreshAll);
  } else if (LineOpticsModified) {
    RecomputeLineOptics();
  }
  NoteInputsOfResults();
}

void TMainWindow::WarnEffectiveLengthBlock() {
  const BLOCK* drift = CheckEffectiveLengths();
  if (!drift) return;
  char caption[160];
  std::snprintf(caption, sizeof caption, "Block \"%s\": Check it!", drift->GetName().c_str());
  MessageBox(std::string(EffectiveLengthCheckText(EffectiveLengthCheckCode)) +
                 "\n\nThe current block uses effective value length approach!",
             caption, win::MB_OK | win::MB_ICONERROR);
}

void TMainWindow::CmResetFragment() {
  if (TApp* app = GetApp(); app && app->GetChargeStateBox())
    app->GetChargeStateBox()->SetChecked(MechanismOptions.chargeStateOption == 1);
  SettingFragment.EnsureChargeStages();
  if (MechanismOptions.reaction == kIsolMechanism) {
    SettingFragment.AssignFullyStripped(GlobalProjectile);
    SettingFragment.SetAllCharges(SettingFragment.GetQ());
    AssignSectionCharges();
  }
  NumberSections();
  SettingFragment.SetChargesFromStrippers();
  RefreshColumnMap();
  RefreshColumnMap();
  CmSetupChanged();
  RecomputeLineOptics();
  CmMechanismChanged();
}

void TMainWindow::CmRefreshAll() {
  {
    const ScopedValue<bool> refreshing(refreshingAll_, true);
    CmResetFragment();
  }
  RebuildBlockPlotMenus();
  Forward(setupPanel_, kCmRefreshAll);
  NotifyScheme();
  Forward(setupPanel_, kCmSetupPanelLayout);
}

void TMainWindow::CmRefreshSetupView() {
  CmMechanismChanged();
  Forward(setupPanel_, kCmRefreshAll);
  Forward(setupPanel_, kCmSetupPanelLayout);
}

void TMainWindow::NotifyScheme() { Forward(scheme_, kCmNotifyScheme); }

void TMainWindow::CmResizeScheme() {
  if (scheme_) scheme_->SendMessage(WM_SIZE, 0, 0);
}

void TMainWindow::CmIsoTableView(int id) {
  Forward(isoTable_, id - kChartViewOffset);
  FocusMainWindowAfter(isoTable_);
}

void TMainWindow::CmChargeStateSwitch() {
  TApp* app = GetApp();
  if (!app || !app->GetChargeStateBox()) return;
  const int ticked = app->GetChargeStateBox()->IsChecked() ? 1 : 0;
  if (ticked == MechanismOptions.chargeStateOption) return;
  MechanismOptions.chargeStateOption = ticked;
  const int points = ticked ? DistributionSizes.chargeStates : DistributionSizes.simple;
  if (points != NP) SetDistributionPoints(points);
  CmResetFragment();
}
