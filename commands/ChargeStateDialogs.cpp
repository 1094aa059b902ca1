#include "commands/ChargeStateDialogs.h"

#include "commands/core/SearchGuards.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "documents/options/OptionsFile.h"
#include "physics/CalculationRun.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "separator/Block.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"
#include "separator/Sections.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "transport/CalcListOperations.h"

namespace {

constexpr std::size_t kLongestChargeText = 190;
constexpr int kCombinationGroup = 7165;
constexpr int kResultGroup = 7166;
constexpr int kQuit = 2;
constexpr int kAcceptButton = 1;

// One line per section start after the stripper: "%d+ " with the charge, then the block's name.
void FillSectionCharges(TComboBox& list, const Creglage& nucleus) {
  list.ClearList();
  for (BLOCK* b = NextActiveBlock(LineStripper()); b != nullptr; b = NextActiveBlock(b)) {
    if (!b->IsOpticKind()) continue;
    list.AddString(FormatText("%d+ ", nucleus.GetStageCharge(b->GetSectionIndex())) +
                   FormatText("  %s", b->GetName().c_str()));
  }
  if (list.GetCount() == 0) list.AddString("No charge states");
  list.SetSelIndex(0);
}

}  // namespace

std::string ChargeStatesText(const Creglage& nucleus) {
  std::string text;
  for (int stage = 0; stage < nucleus.GetChargeStateCount() && text.size() <= kLongestChargeText; ++stage) {
    text += FormatText("%d+ ", nucleus.GetStageCharge(stage));
  }
  return text;
}

void ApplyChargeCombination(const Creglage& nucleus) {
  const Creglage kept(SettingFragment);
  SettingFragment.Assign(nucleus);
  AssignSectionCharges();
  SettingFragment.Assign(kept);
}

void TurnOnChargeStateOption() {
  MechanismOptions.chargeStateOption = 1;
  if (DistributionSizes.chargeStates != NP) ChangeDistributionPoints(DistributionSizes.chargeStates);
}

// --- TCN2chargeDlg -------------------------------------------------------------------------

TCN2chargeDlg::TCN2chargeDlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int* result,
                             int resource, CombinationTransport transport)
    : TCN2Dlg(parent, nucleus, caption, kNucleusKindClosingPick, result, resource),
      optimum_(std::make_unique<Creglage>(*nucleus)),
      transport_(std::move(transport)) {
  (new TGroupBox(this, kCombinationGroup, "Charge state combination"))->SetLayoutCell({0, 0, 1});
  (new TStatic(this, -1, "Current"))->SetLayoutCell({kCombinationGroup, 0, 0});
  (new TStatic(this, IDC_CURRENT_CHARGES, " "))->SetLayoutCell({kCombinationGroup, 1, 0});
  (new TStatic(this, -1, "Calculated for best production"))->SetLayoutCell({kCombinationGroup, 2, 0});
  (new TStatic(this, IDC_OPTIMUM_CHARGES, " "))->SetLayoutCell({kCombinationGroup, 3, 0});
  optimumList_ = new TComboBox(this, IDC_OPTIMUM_LIST);
  optimumList_->SetLayoutCell({kCombinationGroup, 4, 0});
  (new TButton(this, IDC_CALCULATE, "Calculate"))->SetLayoutCell({kCombinationGroup, 5, 0});
  (new TButton(this, kAcceptButton, "Accept"))->SetLayoutCell({0, 1, 1});
  (new TButton(this, kQuit, "Quit"))->SetLayoutCell({0, 2, 1});
  SetCommandHandler(IDC_CALCULATE, [this] { CmCalculate(); });
}

TCN2chargeDlg::~TCN2chargeDlg() = default;

void TCN2chargeDlg::SetupWindow() {
  TCN2Dlg::SetupWindow();
  ready_ = true;
  CheckNucleus(0);
}

void TCN2chargeDlg::CheckNucleus(int forceReject) {
  TCN2Dlg::CheckNucleus(forceReject);
  if (!ready_) return;
  if (!charges->IsSameNuclide(*optimum_)) resultValid_ = false;
  GetControl(IDC_CALCULATE)->EnableWindow(!resultValid_);
  GetControl(kAcceptButton)->EnableWindow(resultValid_);
  optimumList_->EnableWindow(resultValid_);
  ControlById<TStatic>(IDC_CURRENT_CHARGES)->SetText(ChargeStatesText(*charges));
  FillCombinations();
}

void TCN2chargeDlg::FillCombinations() {
  optimumList_->ClearList();
  if (resultValid_) {
    FillSectionCharges(*optimumList_, *optimum_);
  } else {
    optimumList_->SetSelIndex(0);
  }
  ControlById<TStatic>(IDC_OPTIMUM_CHARGES)->SetText(resultValid_ ? ChargeStatesText(*optimum_) : " ");
}

void TCN2chargeDlg::CmCalculate() {
  const CalculationRun run(GetHandle());
  if (run.Refused()) return;
  {
    const ResultListKeeper results;  // the user's results stay: the search's own leave with it
    optimum_->Assign(*charges);
    resultValid_ = OptimizeChargeStateCombination(nullptr, *optimum_, false, transport_) > 0;
  }
  CheckNucleus(0);
  if (run.Stopped()) {
    TellCalculationStopped(GetHandle(), resultValid_ ? "The search was stopped: the best combination found before "
                                                       "the stop is offered."
                                                     : "The search was stopped before any combination reached "
                                                       "the end of the line.");
  } else if (!resultValid_) {
    MessageBox("No combination of charge states reaches the end of the line.", "Optimum charge state combination",
               win::MB_OK | win::MB_ICONINFORMATION);
  }
}

void TCN2chargeDlg::CmOk() {
  if (!resultValid_ || !ready_) return;
  charges->Assign(*optimum_);
  ApplyChargeCombination(*optimum_);
  SettingFragment.SetChargesFromStrippers();
  if (MechanismOptions.chargeStateOption == 0) {
    TurnOnChargeStateOption();
    ClearAllCalculations();
    MessageBox("Charge state option has been turned on!", "Option is changed!", win::MB_OK | win::MB_ICONINFORMATION);
  }
  SendMainWindowCommand(kCmResetFragment);
  charges->SetChargesFromStrippers();
  RefreshChargeList();
  CheckNucleus(0);
  GetControl(kAcceptButton)->EnableWindow(false);
}

void RunChargeCombinationCommand(TWindow* parent) {
  CurrentNucleus.Assign(SettingFragment);
  for (;;) {
    int result = kExitNone;
    TCN2chargeDlg dialog(parent, &CurrentNucleus, "Optimum charge state combination", &result);
    if (dialog.Execute() == win::IDOK || result != kExitPickOnChart) return;
    dialog.PickOnChart();
    CurrentNucleus.SetChargesFromStrippers();
  }
}

// --- TOptChargeShowResultsDlg --------------------------------------------------------------

TOptChargeShowResultsDlg::TOptChargeShowResultsDlg(TWindow* parent, Creglage* current, Creglage* optimum,
                                                   int* resultCode, double rate, double thickness)
    : TDialog(parent, "2nd step :  optimum charge state combination"),
      current_(current),
      optimum_(optimum),
      resultCode_(resultCode),
      rate_(rate),
      thickness_(thickness) {
  (new TGroupBox(this, kResultGroup, "Optimum target"))->SetLayoutCell({0, 0, 0});
  const auto line = [this](int row, const char* label, int id, const char* unit) {
    (new TStatic(this, -1, label))->SetLayoutCell({kResultGroup, row, 0});
    (new TStatic(this, id, " "))->SetLayoutCell({kResultGroup, row, 1});
    if (unit != nullptr) (new TStatic(this, -1, unit))->SetLayoutCell({kResultGroup, row, 2});
  };
  line(0, "Reaction", IDC_RESULT_REACTION, nullptr);
  line(1, "Fragment of interest", IDC_RESULT_FRAGMENT, nullptr);
  line(2, "Optimum target thickness", IDC_RESULT_THICKNESS, "mg/cm2");
  line(3, "Maximum rate *", IDC_RESULT_RATE, "pps");
  (new TStatic(this, -1, "* - for the final charge state combination"))->SetLayoutCell({kResultGroup, 4, 0});
  (new TGroupBox(this, kCombinationGroup, "Charge state combination"))->SetLayoutCell({0, 1, 0});
  (new TStatic(this, -1, "Current"))->SetLayoutCell({kCombinationGroup, 0, 0});
  (new TStatic(this, IDC_CURRENT_CHARGES, " "))->SetLayoutCell({kCombinationGroup, 0, 1});
  currentList_ = new TComboBox(this, IDC_CURRENT_LIST);
  currentList_->SetLayoutCell({kCombinationGroup, 0, 2});
  (new TStatic(this, -1, "Calculated for best production"))->SetLayoutCell({kCombinationGroup, 1, 0});
  (new TStatic(this, IDC_OPTIMUM_CHARGES, " "))->SetLayoutCell({kCombinationGroup, 1, 1});
  optimumList_ = new TComboBox(this, IDC_OPTIMUM_LIST);
  optimumList_->SetLayoutCell({kCombinationGroup, 1, 2});
  // The dialog's default button (Enter) is the third step.
  (new TButton(this, kAcceptButton, "3rd step: Accept && Repeat\n\roptimum target calculations"))
      ->SetLayoutCell({0, 2, 0});
  (new TButton(this, IDC_ACCEPT, "Accept"))->SetLayoutCell({0, 3, 0});
  (new TButton(this, kQuit, "Quit"))->SetLayoutCell({0, 4, 0});
  (new TStatic(this, -1, "after 5 seconds this dialog will be closed automatically"))->SetLayoutCell({0, 5, 0});
  SetCommandHandler(IDC_ACCEPT, [this] { CmAccept(); });
  SetCommandHandler(kAcceptButton, [this] { CmAcceptAndRepeat(); });
}

TOptChargeShowResultsDlg::~TOptChargeShowResultsDlg() { KillTimer(kAutoAcceptTimer); }

void TOptChargeShowResultsDlg::SetupWindow() {
  TDialog::SetupWindow();
  ControlById<TStatic>(IDC_RESULT_REACTION)
      ->SetText(FormatText("%s(%.1f MeV/u) + ", GlobalProjectile.GetName(0).c_str(), GlobalProjectile.GetEnergy()) +
                BlockLine.target->GetMaterial().GetName(-1));
  ControlById<TStatic>(IDC_RESULT_FRAGMENT)->SetText(current_->Celement::GetName(0));
  ControlById<TStatic>(IDC_RESULT_THICKNESS)->SetText(FormatText("%.2e", thickness_));
  ControlById<TStatic>(IDC_RESULT_RATE)->SetText(FormatText("%.2e", rate_));
  ShowCombinations();
  unsigned period = kAutoAcceptMilliseconds;
  if (*resultCode_ == kBatchResultCode) {
    *resultCode_ = 0;
    period = kBatchAutoAcceptMilliseconds;
  }
  SetTimer(kAutoAcceptTimer, period);
}

void TOptChargeShowResultsDlg::ShowCombinations() {
  if (current_->IsSameState(*optimum_)) applied_ = true;
  GetControl(IDC_ACCEPT)->EnableWindow(!applied_);
  ControlById<TStatic>(IDC_CURRENT_CHARGES)->SetText(ChargeStatesText(*current_));
  ControlById<TStatic>(IDC_OPTIMUM_CHARGES)->SetText(ChargeStatesText(*optimum_));
  FillSectionCharges(*currentList_, *current_);
  FillSectionCharges(*optimumList_, *optimum_);
}

void TOptChargeShowResultsDlg::EvTimer(unsigned id) {
  if (id == kAutoAcceptTimer) CmAcceptAndRepeat();
}

void TOptChargeShowResultsDlg::CmAccept() {
  KillTimer(kAutoAcceptTimer);
  if (MechanismOptions.chargeStateOption == 0 && !current_->IsSameState(*optimum_)) {
    if (MessageBox("The Charge State option is not turned on!\n\rDo you want to turn that on?", "Turn on ?!",
                   win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES) {
      return;
    }
    TurnOnChargeStateOption();
  }
  ApplyChargeCombination(*optimum_);
  // The search that opened this dialog puts back the saved counts: the applied ones survive.
  for (BLOCK* b = FindNextSectionStart(NextActiveBlock(LineStripper()), true); b != nullptr;
       b = FindNextSectionStart(NextActiveBlock(b), true)) {
    if (auto* optic = dynamic_cast<BLOCK_Optic*>(b)) optic->SaveZmQ();
  }
  *resultCode_ = 1;
  SendMainWindowCommand(kCmResetFragment);
  current_->Assign(*optimum_);
  ShowCombinations();
}

void TOptChargeShowResultsDlg::CmAcceptAndRepeat() {
  CmAccept();
  if (current_->IsSameState(*optimum_)) {
    *resultCode_ = 2;
    CloseWindow(win::IDOK);
  }
}
