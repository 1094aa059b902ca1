#include "dialogs/nuclides/CN1Dlg.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kCellCharacters = 14;

}  // namespace

TCN1Dlg::TCN1Dlg(TWindow* parent, Celement* nucleus, const std::string& caption, int kind, int* result,
                 bool deferCharge, int resource)
    : TCNSDlg(parent, nucleus, caption, kind, result, /*deferActivation=*/true, resource), deferCharge(deferCharge) {
  auto* label = new TStatic(this, -1, "q+");
  label->SetLayoutCell({IDC_NUCLEUS_GROUP, 0, 4});
  chargeEdit = new TEdit(this, IDC_NUCLEUS_CHARGE, kCellCharacters);
  chargeEdit->SetValidator(new TFilterValidator("0-9"));
  chargeEdit->SetLayoutCell({IDC_NUCLEUS_GROUP, 1, 4});

  SetChangeHandler(IDC_NUCLEUS_ELEMENT, [this] {
    if (cellsActive) WithChargeReset(&TCN1Dlg::EvSymbolChange);
  });
  SetChangeHandler(IDC_NUCLEUS_Z, [this] {
    if (cellsActive) WithChargeReset(&TCN1Dlg::EvZChange);
  });
  SetChangeHandler(IDC_NUCLEUS_CHARGE, [this] { EvChargeChange(); });
  SetCommandHandler(IDC_NUCLEUS_Z_UP, [this] { WithChargeReset(&TCN1Dlg::CmZUp); });
  SetCommandHandler(IDC_NUCLEUS_Z_DOWN, [this] { WithChargeReset(&TCN1Dlg::CmZDown); });
  SetCommandHandler(IDC_NUCLEUS_N_UP, [this] { WithChargeReset(&TCN1Dlg::CmNUp); });
  SetCommandHandler(IDC_NUCLEUS_N_DOWN, [this] { WithChargeReset(&TCN1Dlg::CmNDown); });
  if (HandlesCommand(IDC_NUCLEUS_CHART_PICK))
    SetCommandHandler(IDC_NUCLEUS_CHART_PICK, [this] { WithChargeReset(&TCN1Dlg::PickOnChart); });
}

void TCN1Dlg::SetupWindow() {
  TCNSDlg::SetupWindow();
  SetCharge(GetTypedNucleus().GetQ());
  if (deferCharge) return;
  cellsActive = true;
  checksActive = true;
  CheckNucleus(0);
}

void TCN1Dlg::WithChargeReset(void (TCNSDlg::*handler)()) {
  const bool checks = checksActive;
  if (!deferCharge) checksActive = false;
  (this->*handler)();
  checksActive = checks;
  SetCharge(GetTypedNucleus().GetZ());
}

void TCN1Dlg::SetCharge(int q) {
  Celement& nucleus = WorkingNucleus();
  nucleus.SetQFromDouble(std::min(q, nucleus.GetZ()));
  WriteCell(chargeEdit, std::to_string(nucleus.GetQ()));
  if (!deferCharge) CheckNucleus(0);
}

void TCN1Dlg::EvChargeChange() {
  if (!cellsActive) return;
  Celement& nucleus = WorkingNucleus();
  const long typed = std::clamp(std::atol(chargeEdit->GetText().c_str()), -1L, long{nucleus.GetZ() + 1});
  nucleus.SetQFromDouble(static_cast<double>(typed));
  if (nucleus.GetQ() > nucleus.GetZ())
    SetCharge(nucleus.GetZ());
  else
    CheckNucleus(0);
}
