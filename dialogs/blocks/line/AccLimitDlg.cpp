#include "dialogs/blocks/line/AccLimitDlg.h"

#include "dialogs/blocks/CellText.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/editing/CutEditing.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 12;
constexpr std::size_t kReadLimit = 100;

const TControlRow kRows[] = {
    {IDC_LIMIT_PROMPT, K::kStatic, "", {0, 0, 0, 1, 2}},
    {IDC_LIMIT_VALUE, K::kEdit, "", {0, 1, 0, 1, 2}, "0-9. -", kCharacters},
    {IDC_LIMIT_UPPER_LABEL, K::kStatic, "upper limit:", {0, 2, 0}},
    {IDC_LIMIT_UPPER, K::kStatic, "", {0, 2, 1}},
    {IDC_LIMIT_LOWER_LABEL, K::kStatic, "lower limit:", {0, 3, 0}},
    {IDC_LIMIT_LOWER, K::kStatic, "", {0, 3, 1}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

TAccLimitDlg::TAccLimitDlg(TWindow* parent, double* value, double lower, double upper, const std::string& name,
                           int /*resourceId*/)
    : TDialog(parent, name), value_(value), lower_(lower), upper_(upper), name_(name) {
  CreateControls(this, kRows);
  valueEdit = ControlById<TEdit>(IDC_LIMIT_VALUE);
}

void TAccLimitDlg::AcceptExponentForm() {
  exponentForm_ = true;
  valueEdit->SetValidator(new TFilterValidator("0-9.+Ee -"));
}

void TAccLimitDlg::SetupWindow() {
  TDialog::SetupWindow();
  valueEdit->SetText(FormatText(exponentForm_ ? "%.6g" : "%.2f", *value_));
  valueEdit->SetFocus();
  valueEdit->SelectAll();
  ControlById<TStatic>(IDC_LIMIT_PROMPT)->SetText(FormatText("Input the %s value:", name_.c_str()));
  ShowBound(IDC_LIMIT_UPPER, IDC_LIMIT_UPPER_LABEL, upper_);
  ShowBound(IDC_LIMIT_LOWER, IDC_LIMIT_LOWER_LABEL, lower_);
}

void TAccLimitDlg::ShowBound(int id, int labelId, double bound) {
  const bool shown = bound != kNoBound;
  ControlById<TStatic>(id)->SetText(FormatText("%.2f", bound));
  GetControl(id)->Show(shown);
  GetControl(labelId)->Show(shown);
}

void TAccLimitDlg::CmOk() {
  const double v = CellDouble(valueEdit->GetText(), kReadLimit);
  if (const auto refusal = BoundedValueRefusal(v, lower_, upper_)) {
    MessageBox(*refusal, kBoundedValueCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  *value_ = v;
  Destroy(win::IDOK);
}
