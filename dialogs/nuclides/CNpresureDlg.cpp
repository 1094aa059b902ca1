#include "dialogs/nuclides/CNpresureDlg.h"

#include "dialogs/nuclides/ParameterCells.h"
#include "separator/Block.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"

namespace {

constexpr int kDipoleGroup = 1;
constexpr int kRangeGroup = 2;
constexpr int kNumberCharacters = 15;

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
  const auto rangeCell = [this](int id, const char* label, int row) {
    (new TStatic(this, -1, label))->SetLayoutCell({kRangeGroup, row, 0});
    auto* edit = new TEdit(this, id, kNumberCharacters);
    edit->SetValidator(new TFilterValidator("0-9. "));
    edit->SetLayoutCell({kRangeGroup, row, 1});
    (new TStatic(this, -1, "Torr"))->SetLayoutCell({kRangeGroup, row, 2});
  };
  rangeCell(IDC_PRESSURE_MIN, "P min =", 0);
  rangeCell(IDC_PRESSURE_MAX, "P max =", 1);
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
