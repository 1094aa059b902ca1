/*
 * Shows four charge-state thresholds as text and hands them back as text. SetupWindow fills the
 * cells from ChargeSuppressionTextsInForce, and CmOk passes the four texts together to
 * StoreChargeSuppression, which judges them. The dialog closes only when none is refused, so
 * nothing has to be undone on Cancel.
 */
#include "dialogs/models/ChargeStatesSuppressionDlg.h"

#include "settings/MakeDefaultMask.h"

namespace {

constexpr std::size_t kValueCharacters = 15;

TStatic* Label(TWindow* parent, const std::string& text, int row, int column, int columnSpan = 1) {
  auto* label = new TStatic(parent, -1, text);
  label->SetLayoutCell({0, row, column, 1, columnSpan});
  return label;
}

}  // namespace

TChargeStatesSuppressionDlg::TChargeStatesSuppressionDlg(TWindow* parent)
    : TDialog(parent, "Charge state suppression values") {
  Label(this, "Charge state cutoffs", 0, 0, 3);
  Label(this, "for\nFragment", 1, 1);
  Label(this, "for\nPrimary beam", 1, 2);
  Label(this, "Individual", 2, 0);
  Label(this, "Total", 3, 0);
  // The index i fixes both the control id and the cell: i % 2 gives the row and i / 2 the column,
  // so i = 1 is the fragment's total and i = 2 the beam's individual value. The texts use the same
  // order.
  for (int i = 0; i < kChargeSuppressionValues; ++i) {
    TEdit* edit = new TEdit(this, IDC_SUPPRESSION_VALUE0 + i, kValueCharacters);
    // Filters characters, not values: 1e-6 can be typed, but so can -1, which is left for CmOk to
    // refuse.
    edit->SetValidator(new TFilterValidator(" 0-9eE.+-"));
    // Fragment in the first column, primary beam in the second; individual above total.
    edit->SetLayoutCell({0, 2 + i % 2, 1 + i / 2});
    valueEdits[static_cast<std::size_t>(i)] = edit;
  }
  Label(this,
        "If the charge state probability (range 0 - 1) after a material\n"
        "and before an optical block is less than the suppression value\n"
        "then the ion is excluded from transmission calculations",
        4, 0, 3);
  makeDefaultBox = new TCheckBox(this, IDC_SUPPRESSION_MAKE_DEFAULT, "Make default");
  makeDefaultBox->SetLayoutCell({0, 5, 0, 1, 3});
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
}

void TChargeStatesSuppressionDlg::SetupWindow() {
  TDialog::SetupWindow();
  const ChargeSuppressionTexts texts = ChargeSuppressionTextsInForce();
  for (std::size_t i = 0; i < texts.size(); ++i) valueEdits[i]->SetText(texts[i]);
}

void TChargeStatesSuppressionDlg::CmOk() {
  ChargeSuppressionTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = valueEdits[i]->GetText();
  // A negative result means stored; otherwise it is the index of the refused cell, which gets the
  // focus while the dialog stays open.
  if (const int refused = StoreChargeSuppression(texts); refused >= 0) {
    MessageBox(kChargeSuppressionRangeMessage, kChargeSuppressionRangeCaption,
               win::MB_OK | win::MB_ICONINFORMATION);
    valueEdits[static_cast<std::size_t>(refused)]->SetFocus();
    return;
  }
  Destroy(win::IDOK);
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultChargeSuppression);
}

int RunChargeStatesSuppression(TWindow* parent) { return TChargeStatesSuppressionDlg(parent).Execute(); }
