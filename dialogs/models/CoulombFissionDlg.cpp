/*
 * Builds the Coulomb fission dialog, carries its values between controls and settings, and
 * launches the related dialogs and plots. The constructor creates the controls and connects their
 * handlers; SetupWindow then fills them and sets ready_, before which the radio button handlers
 * return without acting. The mode and the manual texts reach StoreCoulombFission only on OK,
 * whereas the normalization is written to a global at the click. NotifyParent is reached from OK
 * and also from the nested settings dialogs when they close with OK.
 */
#include "dialogs/models/CoulombFissionDlg.h"

#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/EMExcitationPlotWindows.h"
#include "dialogs/models/FissionFragmentPlotWindows.h"
#include "dialogs/models/FissionPropertiesDlg.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/SettingsOpener.h"
#include "dialogs/models/settings/CoulombFission.h"
#include "physics/Globals.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/RadioGroup.h"
#include "plot/dialogs/FissionExcitationDlg.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr const char* kHelpPage = "7_1/orso++_7_1.pdf";
constexpr std::size_t kCellCharacters = EditCharacters(14);

void Place(TControl* control, const TLayoutCell& cell) { control->SetLayoutCell(cell); }

void Label(TWindow* parent, const std::string& text, const TLayoutCell& cell) {
  Place(new TStatic(parent, -1, text), cell);
}

}  // namespace

TMechanismCoulombFissionDlg::TMechanismCoulombFissionDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Coulomb Fission"), notifier_(std::move(notifier)) {
  // An empty notifier is replaced here, so the later Notify calls need no test of their own.
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  RegisterModelDialogPictures();

  const int mode = IDC_CFIS_MODE_GROUP;
  Place(new TGroupBox(this, mode, "EM fission deexcitation function"), {0, 0, 0});
  const char* modeLabels[] = {"only average deexcitation energy (fast)",
                              "3 points of deexcitation function (qualitatively)", "manually"};
  for (int i = 0; i < 3; ++i) {
    // The button's position is the mode value: id IDC_CFIS_MODE0 + i, array index i and the stored
    // mode have to keep the same order.
    modeRadios[static_cast<std::size_t>(i)] = new TRadioButton(this, IDC_CFIS_MODE0 + i, modeLabels[i]);
    Place(modeRadios[static_cast<std::size_t>(i)], {mode, i, 0, 1, 3});
    SetCommandHandler(IDC_CFIS_MODE0 + i, [this] { UpdateManualCells(); });
  }
  Label(this, "Ex  =", {mode, 3, 0});
  exEdit = new TEdit(this, IDC_CFIS_EX, kCellCharacters);
  exEdit->SetValidator(new TFilterValidator(" 0-9."));
  Place(exEdit, {mode, 3, 1});
  Label(this, "MeV", {mode, 3, 2});
  Label(this, "CS  =", {mode, 4, 0});
  csEdit = new TEdit(this, IDC_CFIS_CS, kCellCharacters);
  // Unlike the energy cell, this one also accepts an exponent and signs, so 1.5e-3 can be typed.
  // The hyphen stands last in the set so that it means a minus sign and not a range.
  csEdit->SetValidator(new TFilterValidator(" 0-9.eE+ -"));
  Place(csEdit, {mode, 4, 1});
  Label(this, "mb", {mode, 4, 2});

  Place(new TGlyphButton(this, IDC_CFIS_PROPERTIES, "Fission properties", kPictureBlockSettings), {0, 1, 0});
  Place(new TGlyphButton(this, IDC_CFIS_EVAPORATION, "Evaporation settings", kPictureBlockSettings), {0, 2, 0});

  const int plots = IDC_CFIS_PLOT_GROUP;
  Place(new TGroupBox(this, plots, "Plots"), {0, 0, 1, 3, 1});
  const std::pair<int, const char*> plotButtons[] = {
      {IDC_CFIS_EM_PLOT, "EM excitation plots (fixed proj.energy)"},
      {IDC_CFIS_EM_ENERGY_PLOT, "EM cross section versus proj.energy"},
      {IDC_CFIS_FRAGMENT_SUMMARY, "Fission CS plots (summary)"},
      {IDC_CFIS_FRAGMENT_PARTIAL, "Fission CS plots (partial)"},
      {IDC_CFIS_EXCITATION_FUNCTIONS, "Fiss.fragment excit.function"}};
  int row = 0;
  // The row counter runs on past the loop: five buttons take rows 0 to 4, and the normalization
  // group below lands on row 5. A button added to the table moves the group down by itself.
  for (const auto& [id, text] : plotButtons)
    Place(new TGlyphButton(this, id, text, kPictureModelPlot, kPictureModelPlotDisabled), {plots, row++, 0});
  const int norm = IDC_CFIS_NORM_GROUP;
  Place(new TGroupBox(this, norm, "Fission cross section normalization"), {plots, row, 0});
  normalizationRadios[0] = new TRadioButton(this, IDC_CFIS_NORM0, "1 mb (constant from Ex.Energy)");
  normalizationRadios[1] = new TRadioButton(this, IDC_CFIS_NORM0 + 1, "Fission deexcitation channel of EM excitation");
  Place(normalizationRadios[0], {norm, 0, 0});
  Place(normalizationRadios[1], {norm, 1, 0});
  // The int{} conversion gives both list elements one type; an enumerator beside the int sum would
  // leave the type of the braced list undeducible.
  for (int id : {int{IDC_CFIS_NORM0}, IDC_CFIS_NORM0 + 1}) SetCommandHandler(id, [this] { CmNormalization(); });

  makeDefaultBox = new TCheckBox(this, IDC_CFIS_MAKE_DEFAULT, "Make default");
  Place(makeDefaultBox, {0, 3, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TGlyphButton(this, IDC_CFIS_HELP, "Help", kPictureModelHelp);
  SetCommandHandler(IDC_CFIS_HELP, [] { OpenHelpPage(kHelpPage); });
  SetCommandHandler(IDC_CFIS_PROPERTIES, [this] { RunFissionProperties(); });
  SetCommandHandler(IDC_CFIS_EVAPORATION, [this] { RunEvaporationSettings(); });
  SetCommandHandler(IDC_CFIS_EXCITATION_FUNCTIONS, [this] { PlotExcitationFunctions(); });
  SetCommandHandler(IDC_CFIS_EM_PLOT, [this] { PlotEMExcitation(this); });
  SetCommandHandler(IDC_CFIS_EM_ENERGY_PLOT, [this] { PlotEMCrossSectionsVersusEnergy(this); });
  // The last argument is what separates the two fragment plots: 0 for the summary, 1 for the
  // partial cross sections.
  SetCommandHandler(IDC_CFIS_FRAGMENT_SUMMARY, [this] { PlotFissionFragmentCrossSections(this, 0); });
  SetCommandHandler(IDC_CFIS_FRAGMENT_PARTIAL, [this] { PlotFissionFragmentCrossSections(this, 1); });
}

// Fills the controls before ready_ is set, so a handler triggered by the filling cannot write back
// a half-loaded state. The manual cells are then brought in line by an explicit call, since
// earlier ones had no effect.
void TMechanismCoulombFissionDlg::SetupWindow() {
  TDialog::SetupWindow();
  CheckButtonOfValue(normalizationRadios, FissionPlotNormalization);
  CheckButtonOfValue(modeRadios, MechanismOptions.fission.excitationFunctionPoints);
  // The qualitative three-point mode is not offered; a stored one is still shown.
  modeRadios[1]->EnableWindow(false);
  exEdit->SetText(ManualExcitationText());
  csEdit->SetText(ManualCrossSectionText());
  ready_.Set();
  UpdateManualCells();
}

void TMechanismCoulombFissionDlg::UpdateManualCells() {
  if (!ready_.IsReady()) return;
  // The manual mode constant doubles as an index into modeRadios, so it must stay within 0 to 2.
  const bool manual = modeRadios[kCoulombFissionManualMode]->IsChecked();
  exEdit->EnableWindow(manual);
  csEdit->EnableWindow(manual);
}

void TMechanismCoulombFissionDlg::CmNormalization() {
  if (!ready_.IsReady()) return;
  // Everything but a checked first button counts as 1, the fission channel normalization.
  FissionPlotNormalization = normalizationRadios[0]->IsChecked() ? 0 : 1;
}

void TMechanismCoulombFissionDlg::NotifyParent() { notifier_.Notify({kCmMechanismChanged, kCmSetupChanged}); }

// Gathers the dialog state into one entry and stores it. With no mode button checked the entry
// carries -1. The cell texts are read only in manual mode; otherwise those two fields keep their
// defaults. The make-default bit is set whether or not the store reports a change, but the
// notification depends on that report.
void TMechanismCoulombFissionDlg::ApplySettings() {
  CoulombFissionEntry entry;
  entry.mode = FirstCheckedButton(modeRadios, -1);
  if (entry.mode == kCoulombFissionManualMode) {
    entry.excitation = exEdit->GetText();
    entry.crossSection = csEdit->GetText();
  }
  const bool modeChanged = StoreCoulombFission(entry);
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultCoulombFission);
  if (modeChanged) NotifyParent();
}

void TMechanismCoulombFissionDlg::CmOk() {
  // The controls are read before the base class ends the dialog.
  ApplySettings();
  TDialog::CmOk();
}

void TMechanismCoulombFissionDlg::RunFissionProperties() {
  // Notifies as soon as the nested dialog is accepted, without waiting for this dialog's own OK,
  // so a later Cancel here does not withdraw the message.
  if (TFissionPropertiesDlg(this).Execute() == win::IDOK) NotifyParent();
}

void TMechanismCoulombFissionDlg::RunEvaporationSettings() {
  if (RunPrefragmentEvaporationSettings(this, true) == win::IDOK) NotifyParent();
}

void TMechanismCoulombFissionDlg::PlotExcitationFunctions() {
  // The dialog receives the addresses of the two globals, and the plot call below reads the same
  // globals after OK. Any other result ends here without a plot.
  if (T_NI_Dlg(this, &FissionExcitationShowMode, &FissionExcitationIsotopeCount).Execute() != win::IDOK) return;
  PlotFissionFragmentExcitationFunctions(this, FissionExcitationShowMode, FissionExcitationIsotopeCount);
}

int RunCoulombFissionSettings(TWindow* parent) { return TMechanismCoulombFissionDlg(parent).Execute(); }
