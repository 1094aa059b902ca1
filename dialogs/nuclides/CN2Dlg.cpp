#include "dialogs/nuclides/CN2Dlg.h"

#include "dialogs/blocks/line/SetupQDlg.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/MechanismOptions.h"

TCN2Dlg::TCN2Dlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int kind, int* result,
                 int resource)
    : TCNSDlg(parent, nucleus, caption, kind, result, /*deferActivation=*/true, resource),
      targetCharges(nucleus),
      charges(std::make_unique<Creglage>(*nucleus)) {
  (new TGroupBox(this, IDC_CHARGE_STATES_GROUP, "Charge states"))->SetLayoutCell({0, 1, 0});
  chargeList = new TComboBox(this, IDC_CHARGE_STATES_LIST);
  chargeList->SetLayoutCell({IDC_CHARGE_STATES_GROUP, 0, 0});
  auto* setButton = new TButton(this, IDC_CHARGE_STATES_SET, "Set");
  setButton->SetLayoutCell({IDC_CHARGE_STATES_GROUP, 0, 1});
  SetCommandHandler(IDC_CHARGE_STATES_SET, [this] { CmSetCharges(); });
}

void TCN2Dlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  if (MechanismOptions.chargeStateOption == 0) GetControl(IDC_CHARGE_STATES_SET)->EnableWindow(false);
  FillChargeList();
  checksActive = true;
  cellsActive = true;
  CheckNucleus(0);
}

void TCN2Dlg::CheckNucleus(int forceReject) {
  if (!checksActive) return;
  const Celement& nucleus = GetTypedNucleus();
  if (nucleus.GetQ() > nucleus.GetZ()) forceReject = 1;
  TCNSDlg::CheckNucleus(forceReject);
  if (!charges->IsSameNuclide(nucleus)) {
    charges->AssignFullyStripped(nucleus);
    charges->SetChargesFromStrippers();
    RefreshChargeList();
  }
  TCNSDlg::CheckNucleus(forceReject);
}

void TCN2Dlg::RefreshChargeList() {
  chargeList->ClearList();
  FillChargeList();
}

void TCN2Dlg::FillChargeList() {
  for (BLOCK* b = LineStripper(); b; b = NextActiveBlock(b))
    if (b->IsOpticKind())
      chargeList->AddString(FormatText("%d+ ", charges->GetStageCharge(b->GetSectionIndex())) +
                            FormatText("  %s", b->GetName().c_str()));
  if (chargeList->GetCount() == 0) chargeList->AddString("No charge states");
  chargeList->SetSelIndex(0);
  CheckNucleus(0);
}

void TCN2Dlg::CmSetCharges() {
  TSetupQDlg dialog(this, *charges, kSetupQResource);
  if (dialog.Execute() == win::IDOK) RefreshChargeList();
}

void TCN2Dlg::StoreNucleus() {
  targetCharges->Assign(*charges);
  CurrentNucleus.Assign(*targetCharges);
}
