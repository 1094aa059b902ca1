#include "plot/dialogs/ZscaleDlg.h"

#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/ControlTable.h"

namespace {

using K = TControlKind;

const TControlRow kLinRows[] = {
    {-1, K::kStatic, "minimal value =", {0, 0, 0}},
    {IDC_ZSCALE_LIN_MIN, K::kEdit, "", {0, 0, 1}, "0-9.eE+ -", 15},
    {-1, K::kStatic, "step =", {0, 1, 0}},
    {IDC_ZSCALE_LIN_STEP, K::kEdit, "", {0, 1, 1}, "0-9.eE+ -", 15},
    {win::IDOK, K::kButton, "OK", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

const TControlRow kLogRows[] = {
    {-1, K::kStatic, "Threshold", {0, 0, 0}},
    {IDC_ZSCALE_LOG_FLOOR, K::kEdit, "", {0, 0, 1}, "0-9.Ee+ -", 15},
    {-1, K::kStatic, "STEP  =   10  ^", {0, 1, 0}},
    {IDC_ZSCALE_LOG_STEP, K::kComboBox, "", {0, 1, 1}},
    {win::IDOK, K::kButton, "OK", {}},
    {win::IDCANCEL, K::kButton, "Cancel", {}},
};

double Number(const TEdit* edit) { return ReadLeadingNumber(edit->GetText(), 15); }

}  // namespace

int LogScaleStepIndex(double step) {
  int index = 0;
  for (int i = 0; i < static_cast<int>(kLogScaleSteps.size()); ++i)
    if (kLogScaleSteps[i] <= step) index = i;
  return index;
}

TZscaleLinDlg::TZscaleLinDlg(TWindow* parent, double* minimum, double* step, int)
    : TDialog(parent, "Edit  Z-scale (lin)"), minimum_(minimum), step_(step) {
  CreateControls(this, kLinRows);
  minimumEdit = ControlById<TEdit>(IDC_ZSCALE_LIN_MIN);
  stepEdit = ControlById<TEdit>(IDC_ZSCALE_LIN_STEP);
}

void TZscaleLinDlg::SetupWindow() {
  TDialog::SetupWindow();
  minimumEdit->SetText(TrimmedNumber("%.4f", *minimum_));
  stepEdit->SetText(TrimmedNumber("%.4f", *step_));
}

void TZscaleLinDlg::CmOk() {
  // The texts are read before the dialog goes.
  const double minimum = Number(minimumEdit), step = Number(stepEdit);
  Destroy(win::IDOK);
  *minimum_ = minimum;
  *step_ = step;
}

TZscaleDlg::TZscaleDlg(TWindow* parent, double* floor, double* step, int)
    : TDialog(parent, "Edit  Z-scale (log)"), floor_(floor), step_(step) {
  CreateControls(this, kLogRows);
  floorEdit = ControlById<TEdit>(IDC_ZSCALE_LOG_FLOOR);
  stepList = ControlById<TComboBox>(IDC_ZSCALE_LOG_STEP);
}

void TZscaleDlg::SetupWindow() {
  TDialog::SetupWindow();
  floorEdit->SetText(FormatText("%.e", *floor_));
  stepList->ClearList();
  for (double step : kLogScaleSteps) stepList->AddString(TrimmedNumber("%.3g", step));
  stepList->SetSelIndex(LogScaleStepIndex(*step_));
}

void TZscaleDlg::CmOk() {
  const int index = stepList->GetSelIndex();
  double floor = Number(floorEdit);
  if (!(floor > 0)) floor = kLogScaleFloorMin;
  Destroy(win::IDOK);
  if (index >= 0) *step_ = kLogScaleSteps[index];
  *floor_ = floor;
}
