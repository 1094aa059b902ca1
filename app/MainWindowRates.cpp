// The main window's transmission and rate commands, its nucleus choice and its pick on the
// chart: the window side of the rate loops (app/RateCommands.h).

#include <cstdio>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "app/NucleusChoice.h"
#include "app/PlotCommands.h"
#include "app/RateCommands.h"
#include "dialogs/blocks/line/LineDialogs.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "models/NuclideCodeTables.h"
#include "models/ProductionTarget.h"
#include "models/ReactionModelObjects.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "plot/dialogs/ExpTimeDlg.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/dialogs/LastZDlg.h"
#include "transport/RunState.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryReactionsCalculation.h"
#include "transport/records/CalcList.h"

namespace {

class MainWindowRateHost final : public RateCommandHost {
 public:
  explicit MainWindowRateHost(TMainWindow& main) : main_(main) {}
  int AskNucleus(const std::string& prompt, NucleusPurpose purpose) override {
    return AskIsotope(&main_, prompt, purpose);
  }
  void RefreshChart() override { main_.CmIsoTableChanged(); }
  void RefreshMenus() override { main_.CmMechanismChanged(); }
  void ShowStatus(const std::string& text) override {
    if (TApp* app = GetApp()) app->ShowStatusMessage(text);
  }
  bool EnsureSecondaryReactionRange(const Celement& first, const Celement& second) override {
    return main_.EnsureSecondaryReactionRange(first, second);
  }
  void ShowElapsedTime(long seconds) override { ShowExpendedTime(&main_, seconds); }
  win::HWND Owner() const override { return main_.GetHandle(); }

 private:
  TMainWindow& main_;
};

// A nucleus the secondary-reaction table need not hold: it lies beyond the beam.
bool BeyondBeam(const Celement& nucleus) {
  return nucleus.GetZ() > GlobalProjectile.GetZ() || nucleus.GetN() > GlobalProjectile.GetN();
}

bool UsesSecondaryReactions(int mechanism) { return mechanism == 0 || (mechanism >= 2 && mechanism <= 6); }

}  // namespace

void TMainWindow::InstallRateCommands() {
  const auto on = [this](int id, auto handler) { SetCommandHandler(id, [this, handler] { (this->*handler)(); }); };
  on(18869, &TMainWindow::CmTransmissionOneNucleus);
  on(kCmAreaOfNuclei, &TMainWindow::CmTransmissionArea);
  on(kCmAllNuclei, &TMainWindow::CmTransmissionAllNuclei);
  on(kCmPreviousArea, &TMainWindow::CmTransmissionPreviousArea);
  on(28878, &TMainWindow::CmClearNucleusCalculations);
  on(28877, &TMainWindow::CmClearModelCaches);
  on(kCmResetSecondaryReactions, &TMainWindow::CmResetSecondaryReactions);
  on(kCmCalculateSelectedReactions, &TMainWindow::CalculateSelectedReactions);
  on(kCmChooseOnChart, &TMainWindow::CmChooseOnChart);
  on(209, &TMainWindow::CmChooseNucleus);
  on(kCmRFseparatorOptimization, &TMainWindow::CmRFseparatorOptimization);
  SetCommandHandler(kCmSpectrometerDesign, [this] {
    // The calculator lists the blocks of the line that the design changes: it closes first.
    physicalCalculator_.reset();
    RunSpectrometerDesign(this);
  });
}

void TMainWindow::CmTransmissionOneNucleus() {
  MainWindowRateHost host(*this);
  TransmissionOneNucleus(host);
}

void TMainWindow::CmTransmissionArea() {
  MainWindowRateHost host(*this);
  TransmissionArea(host);
}

void TMainWindow::CmTransmissionAllNuclei() {
  MainWindowRateHost host(*this);
  TransmissionAllNuclei(host);
}

void TMainWindow::CmTransmissionPreviousArea() {
  MainWindowRateHost host(*this);
  TransmissionPreviousArea(host);
}

void TMainWindow::CmClearNucleusCalculations() {
  MainWindowRateHost host(*this);
  ClearNucleusCalculations(host);
}

void TMainWindow::CmClearModelCaches() {
  ClearCachedModelRuns();
  ClearResultsOfChangedSetup();
  CmResetSecondaryReactions();
}

void TMainWindow::CmResetSecondaryReactions() {
  for (Base_SR* table : {SecondaryReactionTable, BatchSecondaryReactionTable})
    if (table) table->Clear();
  CmMechanismChanged();
}

// The chart's right click and the commands that calculate one nucleus through it: the chart and
// the windows that count the results (a production statistics window marked out of date) follow.
void TMainWindow::CalculateSelectedReactions() {
  MainWindowRateHost host(*this);
  ::CalculateSelectedReactions(host);
  host.RefreshChart();
}

int TMainWindow::EnsurePlotFragment() {
  MainWindowRateHost host(*this);
  return ::EnsurePlotFragment(host);
}

void TMainWindow::CalculateBeamItself() {
  MainWindowRateHost host(*this);
  ::CalculateBeamItself(host);
}

bool TMainWindow::EnsureSecondaryReactionRange(const Celement& first, const Celement& second) {
  if (!UsesSecondaryReactions(MechanismOptions.reaction) || SecondaryReactionsOn == 0) return true;
  Base_SR* table = ActiveSecondaryReactionTable();
  const Compound* material = ProductionTargetMaterial();
  if (!table || !material) return true;
  bool firstCovered = BeyondBeam(first) || table->FindNucleus(first, false) >= 0;
  bool secondCovered = BeyondBeam(second) || table->FindNucleus(second, false) >= 0;
  if (firstCovered != secondCovered) {
    const Celement& absent = firstCovered ? second : first;
    if (GetIsoTableCode(absent) < 1) firstCovered = secondCovered = true;
  }
  if (firstCovered && secondCovered) return true;
  // The user chooses how far down the data are extended (the second nucleus at most).
  Celement rangeEnd = second;
  TLastZ_SR_Dlg question(this, &rangeEnd);
  if (question.Execute() != win::IDOK) {
    StopRequested = false;
    TIsoTable::PendingClick = false;  // the chart's calculation waits no more
    return false;
  }
  int rows = 0;
  SecondaryReactionsCalculation(*table, GetHandle(), *material, kSecondaryArea, rows, &first, &rangeEnd);
  Forward(GetSetupPanel(), 26202);
  // The setup panel and the main window come back in front of the windows the calculation left.
  if (TWindow* panel = GetSetupPanel()) panel->SetFocus();
  BringWindowToTop();
  if (StopRequested) {
    StopRequested = false;
    TIsoTable::PendingClick = false;
    return false;
  }
  return true;
}

bool TMainWindow::ConfirmClearingResults(const std::string& command, const std::string& change) {
  const int records = CalcList.Last() + 1;
  if (records <= 0) return true;
  std::string text = change.empty() ? std::string() : change + "\n";
  text += command + FormatText(" clears the rate calculations:\n%d calculated result%s will be lost.\n\nGo on?",
                               records, records == 1 ? "" : "s");
  return MessageBox(text, "Attention!", win::MB_OKCANCEL | win::MB_ICONQUESTION) == win::IDOK;
}

int TMainWindow::PickOnChart() { return ::PickOnChart(); }

void TMainWindow::CmChooseOnChart() { PickOnChart(); }

void TMainWindow::CmChooseNucleus() {
  Celement nucleus = CurrentNucleus;
  int result = kExitNone;
  TCNSDlg dialog(this, &nucleus, "Choose nucleus", kNucleusKindClosingPick, &result, false, kChooseNucleusResource);
  if (dialog.Execute() != win::IDOK && result == kExitPickOnChart) PickOnChart();
}
