/*
 * Shows the two suppression values in force as editable text and stores them on OK. The texts go
 * to StoreFissionSuppression as typed, and its result tells which edit was refused, if any. After
 * a refusal the dialog stays open with the focus on that edit, so OK closes it only with accepted
 * values.
 */
#include "dialogs/models/FissionCSSuppressionDlg.h"

#include "dialogs/models/settings/ChargeSuppressionValues.h"
#include "dialogs/models/settings/FissionProperties.h"
#include "dialogs/models/settings/SettingsText.h"
#include "settings/MakeDefaultMask.h"

TFissionCS_SuppressionDlg::TFissionCS_SuppressionDlg(TWindow* parent)
    : TDialog(parent, "Fission cross section suppression values") {
  const char* labels[] = {"to keep in memory", "just for TKE plots"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new TStatic(this, -1, labels[i]);
    label->SetLayoutCell({0, i, 0});
    TEdit* edit = new TEdit(this, IDC_FISSUPP_GLOBAL + i, EditCharacters(15));
    // The filter restricts characters only and admits exponents such as 1e-10; the range is tested
    // when OK is pressed.
    edit->SetValidator(new TFilterValidator(" 0-9eE.+-"));
    edit->SetLayoutCell({0, i, 1});
    valueEdits[static_cast<std::size_t>(i)] = edit;
  }
  auto* note = new TStatic(this, -1,
                           "If the fragment production cross section less than product of the total\n"
                           "fission cross section and the suppression value then the fragment is\n"
                           "excluded from calculations.\n"
                           "Large suppression values decrease cross section calculation time.\n"
                           "(0<values<1, default 1e-10 mb)");
  note->SetLayoutCell({0, 2, 0, 1, 2});
  makeDefaultBox = new TCheckBox(this, IDC_FISSUPP_MAKE_DEFAULT, "Make default");
  makeDefaultBox->SetLayoutCell({0, 3, 0, 1, 2});
  new TButton(this, win::IDOK, "OK", true);
  new TButton(this, win::IDCANCEL, "Cancel");
}

void TFissionCS_SuppressionDlg::SetupWindow() {
  TDialog::SetupWindow();
  const auto texts = FissionSuppressionTextsInForce();
  for (std::size_t i = 0; i < texts.size(); ++i) valueEdits[i]->SetText(texts[i]);
}

void TFissionCS_SuppressionDlg::CmOk() {
  // A negative result means both values were accepted; otherwise it is the index of the refused
  // edit.
  const int refused = StoreFissionSuppression({valueEdits[0]->GetText(), valueEdits[1]->GetText()});
  if (refused >= 0) {
    MessageBox(kChargeSuppressionRangeMessage, kChargeSuppressionRangeCaption, win::MB_OK | win::MB_ICONINFORMATION);
    valueEdits[static_cast<std::size_t>(refused)]->SetFocus();
    return;
  }
  Destroy(win::IDOK);
  // Reached only with accepted values, so a refused entry never marks a new default.
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFissionSuppression);
}
