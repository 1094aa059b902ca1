/*
 * Adds the neutron and proton odd-even boxes to two dialogs of the chain family. Three helpers
 * create the boxes, show the remembered state and read it back, so both dialogs follow the same
 * rule and share SystematicsOddEvenMemory. They differ in where the answers go: into words of the
 * family's request, or into a separate SystematicsRequest. The quantity must be set by the caller
 * before SetupWindow, as it decides whether the boxes are usable.
 */
#include "plot/dialogs/PlotCS2QgDlg.h"

#include "plot/chains/Systematics.h"

namespace {

// The group of the two odd-even boxes at the row after the family's controls.
void AddCorrectionBoxes(TDialog* dialog, const char* title, int row, TGroupBox*& group, TCheckBox*& neutron,
                        TCheckBox*& proton) {
  group = new TGroupBox(dialog, IDC_QG_GROUP, title);
  group->SetLayoutCell({0, row, 0});
  neutron = new TCheckBox(dialog, IDC_QG_NEUTRON, "neutron");
  neutron->SetLayoutCell({IDC_QG_GROUP, 0, 0});
  proton = new TCheckBox(dialog, IDC_QG_PROTON, "proton");
  proton->SetLayoutCell({IDC_QG_GROUP, 0, 1});
}

// The boxes checked as remembered for the Q values, cleared and disabled for the others.
void ShowCorrections(int quantity, TCheckBox* neutron, TCheckBox* proton) {
  const bool corrected = HasOddEvenCorrections(quantity);
  neutron->SetChecked(corrected && SystematicsOddEvenMemory.neutron == 1);
  proton->SetChecked(corrected && SystematicsOddEvenMemory.proton == 1);
  neutron->EnableWindow(corrected);
  proton->EnableWindow(corrected);
}

// The boxes into the two request words and, for the Q values, the memory.
void ConfirmCorrections(int quantity, const TCheckBox* neutron, const TCheckBox* proton, int& neutronWord,
                        int& protonWord) {
  neutronWord = neutron->IsChecked() ? 1 : 0;
  protonWord = proton->IsChecked() ? 1 : 0;
  // For a quantity without corrections the boxes were cleared at set-up, so both words are 0;
  // storing them would wipe the choice remembered for the Q values.
  if (HasOddEvenCorrections(quantity)) {
    SystematicsOddEvenMemory.neutron = neutronWord;
    SystematicsOddEvenMemory.proton = protonWord;
  }
}

}  // namespace

TPlotCS2QgDlg::TPlotCS2QgDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request)
    : TPlotCS2Dlg(parent, choice, request, kSystematicsPlotResource) {
  AddCorrectionBoxes(this, "Odd-even corrections", 3, correctionGroup, neutronBox, protonBox);
}

void TPlotCS2QgDlg::SetupWindow() {
  TPlotCS2Dlg::SetupWindow();
  ShowCorrections(request_[kQgRequestQuantity], neutronBox, protonBox);
}

void TPlotCS2QgDlg::ConfirmChoice() {
  // Read before the base call, which closes the window when the range is accepted.
  ConfirmCorrections(request_[kQgRequestQuantity], neutronBox, protonBox, request_[kQgRequestNeutronOddEven],
                     request_[kQgRequestProtonOddEven]);
  TPlotCS2Dlg::ConfirmChoice();
}

TPlotCS_SystematicsDlg::TPlotCS_SystematicsDlg(TWindow* parent, CSPlotChoice& choice, CSPlotRequest& request,
                                               SystematicsRequest& answers, int kind)
    : TPlotCSnewDlg(parent, choice, request, kind, kSystematicsVsCrossSectionResource), answers_(answers) {
  AddCorrectionBoxes(this, "Odd-even corrections or systematics", kPlotCSFirstFreeRow + 1, correctionGroup, neutronBox,
                     protonBox);
}

void TPlotCS_SystematicsDlg::SetupWindow() {
  TPlotCSnewDlg::SetupWindow();
  // Hidden only after the base set-up, which still uses these controls to establish its state.
  dimensionGroup->Show(false);
  for (TRadioButton* button : dimensionButtons) button->Show(false);
  chartButton->Show(false);
  methodLabel->SetText("Cross-section calculation method to draw a plot");
  ShowCorrections(answers_.quantity, neutronBox, protonBox);
  // Takes the index from the list itself, so the request agrees with what is shown when the dialog
  // opens.
  request_[kRequestMethod] = methodList->GetSelIndex();
}

void TPlotCS_SystematicsDlg::ConfirmChoice() {
  ConfirmCorrections(answers_.quantity, neutronBox, protonBox, answers_.neutronOddEven, answers_.protonOddEven);
  // Calls TPlotCS2Dlg directly and so passes over TPlotCSnewDlg::ConfirmChoice, which would
  // replace the last method by the default one for several chains. Here the method in the request
  // is kept.
  TPlotCS2Dlg::ConfirmChoice();
}
