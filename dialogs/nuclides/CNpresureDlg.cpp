#include "dialogs/nuclides/CNpresureDlg.h"

#include "dialogs/nuclides/ParameterCells.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

// Frame ids apart from those of OK (1) and Cancel (2), which the dialog adds under them.
constexpr int kDipoleGroup = 5697;
constexpr int kRangeGroup = 5698;

}  // namespace

TCNpresureDlg::TCNpresureDlg(TWindow* parent, Creglage* nucleus, int kind, int* result, double* pressureMin,
                             double* pressureMax, int* dipoleIndex, int resource)
    : TCN2Dlg(parent, nucleus, "Gas pressure in gas-filled dipole", kind, result, resource),
      pressureMin(pressureMin),
      pressureMax(pressureMax),
      dipoleIndex(dipoleIndex) {
  (new TGroupBox(this, kDipoleGroup, "Choose gas-filled dipole"))->SetLayoutCell({0, 0, 1});
  dipoleList = new TComboBox(this, IDC_PRESSURE_DIPOLE);
  dipoleList->SetLayoutCell({kDipoleGroup, 0, 0});
  (new TGroupBox(this, kRangeGroup, "Scanning region for pressure"))->SetLayoutCell({0, 1, 1});
  AddRangeCell(this, kRangeGroup, 0, IDC_PRESSURE_MIN, "P min =", "Torr");
  AddRangeCell(this, kRangeGroup, 1, IDC_PRESSURE_MAX, "P max =", "Torr");
}

void TCNpresureDlg::SetupWindow() {
  TCN2Dlg::SetupWindow();
  ControlById<TEdit>(IDC_PRESSURE_MIN)->SetText(ParameterText(*pressureMin));
  ControlById<TEdit>(IDC_PRESSURE_MAX)->SetText(ParameterText(*pressureMax));
  for (BLOCK* b = LineStripper(); b; b = NextActiveBlock(b))
    if (IsGasFilledBlock(b)) dipoleList->AddString(b->GetName());
  dipoleList->SetSelIndex(0);
}

void TCNpresureDlg::CmOk() {
  if (!AcceptNucleus()) return;
  *pressureMin = ReadParameterCell(*ControlById<TEdit>(IDC_PRESSURE_MIN));
  *pressureMax = ReadParameterCell(*ControlById<TEdit>(IDC_PRESSURE_MAX));
  *dipoleIndex = dipoleList->GetCount() > 0 ? dipoleList->GetSelIndex() : -1;
  Destroy(win::IDOK);
}
