#include "dialogs/blocks/line/AccLimitDlg.h"

#include <optional>

#include "dialogs/blocks/CellText.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "platform/win/NumberField.h"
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
  // The exponent form shows the value as it reads back: OK without an edit keeps it to the digit.
  valueEdit->SetText(exponentForm_ ? win::ExactNumberText(FormatText("%.6g", *value_), *value_)
                                   : FormatText("%.2f", *value_));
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
  // The exponent form is read whole: a number cut short ("2.5E") is refused, not read in part.
  const std::string text = valueEdit->GetText();
  const std::optional<double> read = exponentForm_ ? ReadWholeNumber(text) : CellDouble(text, kReadLimit);
  if (!read) {
    MessageBox("Error!", "Check cells!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const double v = *read;
  if (const auto refusal = BoundedValueRefusal(v, lower_, upper_)) {
    MessageBox(*refusal, kBoundedValueCaption, win::MB_OK | win::MB_ICONINFORMATION);
    return;
  }
  *value_ = v;
  Destroy(win::IDOK);
}
