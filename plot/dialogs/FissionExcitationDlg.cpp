/*
 * Asks whether a fission excitation plot shows only final results and how many isotopes it covers.
 * Set-up loads the controls from the caller's two integers, and each radio click then runs
 * ApplyRules, which keeps mode, count and enabled controls consistent. The mode is written to the
 * caller at once; the count is settled on OK from the list. Both pointers are used unchecked and
 * must not be null.
 */
#include "plot/dialogs/FissionExcitationDlg.h"

#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"

int FissionExcitationShowMode = 0;
int FissionExcitationIsotopeCount = 0;

namespace {

using K = TControlKind;

const TControlRow kRows[] = {
    {-1, K::kStatic, "Setting fragment", {0, 0, 0}},
    {IDC_NI_FRAGMENT, K::kStatic, "", {0, 0, 1}},
    {IDC_NI_SHOW_GROUP, K::kGroupBox, "Show", {0, 1, 0, 1, 2}},
    {IDC_NI_FINAL, K::kRadioButton, "only final results", {IDC_NI_SHOW_GROUP, 0, 0}},
    {IDC_NI_INTERMEDIATE, K::kRadioButton,
     "plus intermediate results without odd-even corrections and neutrons evaporation",
     {IDC_NI_SHOW_GROUP, 1, 0}},
    {IDC_NI_COUNT_GROUP, K::kGroupBox, "Number of Isotopes", {0, 2, 0, 1, 2}},
    {IDC_NI_ALL_ISOTOPES, K::kRadioButton, "all isotopes of given element", {IDC_NI_COUNT_GROUP, 0, 0}},
    {IDC_NI_USER_NUMBER, K::kRadioButton, "user's number", {IDC_NI_COUNT_GROUP, 1, 0}},
    {IDC_NI_COUNT_LIST, K::kComboBox, "", {IDC_NI_COUNT_GROUP, 1, 1}},
    {win::IDOK, K::kGlyphButton, "Ok", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};


}  // namespace

T_NI_Dlg::T_NI_Dlg(TWindow* parent, int* showMode, int* isotopeCount, int)
    : TDialog(parent, "Excitation functions plot (fission)"),
      showMode_(showMode),
      isotopeCount_(isotopeCount) {
  CreateControls(this, kRows);
  fragmentText = ControlById<TStatic>(IDC_NI_FRAGMENT);
  finalButton = ControlById<TRadioButton>(IDC_NI_FINAL);
  intermediateButton = ControlById<TRadioButton>(IDC_NI_INTERMEDIATE);
  allIsotopesButton = ControlById<TRadioButton>(IDC_NI_ALL_ISOTOPES);
  userNumberButton = ControlById<TRadioButton>(IDC_NI_USER_NUMBER);
  countList = ControlById<TComboBox>(IDC_NI_COUNT_LIST);
  for (int id : {IDC_NI_FINAL, IDC_NI_INTERMEDIATE, IDC_NI_ALL_ISOTOPES, IDC_NI_USER_NUMBER})
    SetCommandHandler(id, [this] {
      // Clicks are ignored until set-up has finished and while ApplyRules itself is changing
      // buttons.
      if (ready) ApplyRules();
    });
}

void T_NI_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  finalButton->SetChecked(*showMode_ == 0);
  intermediateButton->SetChecked(*showMode_ != 0);
  allIsotopesButton->SetChecked(*isotopeCount_ == 0);
  userNumberButton->SetChecked(*isotopeCount_ != 0);
  fragmentText->SetText(SettingFragment.GetName(0));
  // "All" takes index 0, so the list index equals the isotope count: index 4 is "4", and 0 stands
  // for all isotopes.
  countList->AddString("All");
  for (int i = 1; i <= kMaxExcitationIsotopes; ++i) countList->AddString(std::to_string(i));
  countList->SetSelIndex(*isotopeCount_);
  ready = true;
  ApplyRules();
}

// Intermediate results allow just one isotope: the count becomes 1 and the count controls are
// disabled. With final results, "all isotopes" sets 0 and disables the list, while "user's number"
// enables it and leaves the count to OK.
void T_NI_Dlg::ApplyRules() {
  ready = false;
  *showMode_ = finalButton->IsChecked() ? 0 : 1;
  countList->EnableWindow(finalButton->IsChecked());
  allIsotopesButton->EnableWindow(*showMode_ == 0);
  userNumberButton->EnableWindow(*showMode_ == 0);
  if (*showMode_ == 1) {
    *isotopeCount_ = 1;
    userNumberButton->SetCheck(BF_CHECKED);
    allIsotopesButton->SetCheck(BF_UNCHECKED);
    countList->SetSelIndex(1);
  } else if (allIsotopesButton->IsChecked()) {
    *isotopeCount_ = 0;
    countList->SetSelIndex(0);
    countList->EnableWindow(false);
  } else {
    countList->EnableWindow(true);
  }
  // Clicks are accepted again only after the last control has been adjusted.
  ready = true;
}

void T_NI_Dlg::CmOk() {
  *isotopeCount_ = countList->GetSelIndex();
  // The list already agrees with the radio buttons, since ApplyRules moves it to 1 or 0 in the
  // fixed cases.
  CloseWindow(win::IDOK);
}
