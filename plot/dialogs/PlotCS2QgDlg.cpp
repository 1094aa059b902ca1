#include "plot/dialogs/PlotCS2QgDlg.h"

#include "plot/chains/Systematics.h"

TPlotCS2QgDlg::TPlotCS2QgDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request)
    : TPlotCS2Dlg(parent, choice, request, kSystematicsPlotResource) {
  correctionGroup = new TGroupBox(this, IDC_QG_GROUP, "Odd-even corrections");
  correctionGroup->SetLayoutCell({0, 3, 0});
  neutronBox = new TCheckBox(this, IDC_QG_NEUTRON, "neutron");
  neutronBox->SetLayoutCell({IDC_QG_GROUP, 0, 0});
  protonBox = new TCheckBox(this, IDC_QG_PROTON, "proton");
  protonBox->SetLayoutCell({IDC_QG_GROUP, 0, 1});
}

void TPlotCS2QgDlg::SetupWindow() {
  TPlotCS2Dlg::SetupWindow();
  const bool corrected = HasOddEvenCorrections(request_[kQgRequestQuantity]);
  neutronBox->SetCheck(corrected && SystematicsOddEvenMemory.neutron == 1 ? BF_CHECKED : BF_UNCHECKED);
  protonBox->SetCheck(corrected && SystematicsOddEvenMemory.proton == 1 ? BF_CHECKED : BF_UNCHECKED);
  neutronBox->EnableWindow(corrected);
  protonBox->EnableWindow(corrected);
}

void TPlotCS2QgDlg::ConfirmChoice() {
  request_[kQgRequestNeutronOddEven] = neutronBox->GetCheck() == BF_CHECKED ? 1 : 0;
  request_[kQgRequestProtonOddEven] = protonBox->GetCheck() == BF_CHECKED ? 1 : 0;
  if (HasOddEvenCorrections(request_[kQgRequestQuantity])) {
    SystematicsOddEvenMemory.neutron = request_[kQgRequestNeutronOddEven];
    SystematicsOddEvenMemory.proton = request_[kQgRequestProtonOddEven];
  }
  TPlotCS2Dlg::ConfirmChoice();
}
