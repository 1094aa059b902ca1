/*
 * Builds the controls in the constructor, fills them from MechanismOptions.fission in SetupWindow
 * and writes them back along two paths. Shell cells are parsed at each change, while the other
 * controls are gathered into one entry that ApplySettings stores on OK. The flags parsing_ and
 * ready_ keep values put in by code from being taken for typing. SetupWindow has to save the shell
 * records before any edit, because CmCancel puts that copy back.
 */
#include "dialogs/models/FissionPropertiesDlg.h"

#include "dialogs/models/FissionCSSuppressionDlg.h"
#include "dialogs/models/FissionPotentialPlotWindow.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/SettingsOpener.h"
#include "platform/owl/DigitsEdit.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/RadioGroup.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "platform/owl/HelpPages.h"

namespace {

constexpr std::size_t kCellCharacters = EditCharacters(14);

void Place(TControl* control, const TLayoutCell& cell) { control->SetLayoutCell(cell); }

TStatic* Label(TWindow* parent, const std::string& text, const TLayoutCell& cell) {
  auto* label = new TStatic(parent, -1, text);
  label->SetLayoutCell(cell);
  return label;
}

// The filter limits which characters can be typed, not whether they form a number, so a text such
// as "1.2.3" can still reach the code that reads the cell. As usual in OWL, the control belongs to
// the parent it is given.
TEdit* NumberEdit(TWindow* parent, int id, const char* filter, const TLayoutCell& cell) {
  auto* edit = new TEdit(parent, id, kCellCharacters);
  edit->SetValidator(new TFilterValidator(filter));
  edit->SetLayoutCell(cell);
  return edit;
}

}  // namespace

TFissionPropertiesDlg::TFissionPropertiesDlg(TWindow* parent, SettingsNotifier notifier)
    : TDialog(parent, "Fission properties"), notifier_(std::move(notifier)) {
  // The member is tested, not the parameter, which has been moved from by now.
  if (!notifier_) notifier_ = NotifierToOpener(parent);
  RegisterModelDialogPictures();

  const int cs = IDC_FISPROP_CROSS_SECTION_GROUP;
  Place(new TGroupBox(this, cs, "Cross sections"), {0, 0, 0, 1, 2});
  oddEvenBox = new TCheckBox(this, IDC_FISPROP_ODD_EVEN, "Use Odd-Even corrections for fragments");
  Place(oddEvenBox, {cs, 0, 0});
  postScissionBox = new TCheckBox(this, IDC_FISPROP_POST_SCISSION, "Include post-scission (n,p,a) evaporation");
  Place(postScissionBox, {cs, 1, 0});

  const int sh = IDC_FISPROP_SHELL_GROUP;
  Place(new TGroupBox(this, sh, "Parameters for shell structures **"), {0, 1, 0, 1, 2});
  Label(this, "Shell position\n(N sh,i)", {sh, 0, 1});
  Label(this, "Strength\n(dUi) (MeV)", {sh, 0, 2});
  Label(this, "Curvature\n(2C sh,i) (MeV)", {sh, 0, 3});
  for (int row = 0; row < 2; ++row) {
    const auto k = static_cast<std::size_t>(row);
    Label(this, row == 0 ? "1" : "2", {sh, 1 + row, 0});
    // Each row takes three ids in the order N, dU, C: row 0 has 3313 to 3315 and row 1 has 3316 to
    // 3318. shellEdits keeps the same order.
    const int first = IDC_FISPROP_SHELL_N0 + 3 * row;
    TEdit* position = new TDigitsEdit(this, first, kCellCharacters);
    Place(position, {sh, 1 + row, 1});
    shellEdits[k] = {position, NumberEdit(this, first + 1, " 0-9.+-", {sh, 1 + row, 2}),
                     NumberEdit(this, first + 2, " 0-9.+-", {sh, 1 + row, 3})};
    for (int id = first; id < first + 3; ++id) SetChangeHandler(id, [this] { ParseShellCells(); });
  }
  Place(new TGlyphButton(this, IDC_FISPROP_POTENTIAL_PLOT, "Potential energy plot", kPictureModelPlot,
                         kPictureModelPlotDisabled),
        {sh, 3, 0, 1, 2});
  Place(new TGlyphButton(this, IDC_FISPROP_PRESET_ORIGINAL, "Put original values *1*", kPictureBlockSettings),
        {sh, 3, 2});
  Place(new TGlyphButton(this, IDC_FISPROP_PRESET_2005, "Put \"2005\" values *2*", kPictureBlockSettings),
        {sh, 3, 3});
  Label(this,
        "*1*  Nucl. Phys. A 628 (1998) 458          *2*  Eur. Phys. J. A 14 (2002) 459 and its 2005 update\n"
        "**  the shell is seen from both fragments: at N sh,i and at N - N sh,i",
        {sh, 4, 0, 1, 4});
  Place(new TButton(this, IDC_FISPROP_SUPPRESSION, "Cross section suppression values"), {0, 2, 0, 1, 2});

  const int txe = IDC_FISPROP_TXE_GROUP;
  Place(new TGroupBox(this, txe, "Fragment excitation (TXE) depends on"), {0, 3, 0, 1, 2});
  txeRadios[0] = new TRadioButton(this, IDC_FISPROP_TXE0, "Dissipated energy   [NPA 628(1998)458]");
  Place(txeRadios[0], {txe, 0, 0, 1, 3});
  Label(this, "TXE  =   E*  -  Bf  +   Edis", {txe, 1, 0, 1, 3});
  txeRadios[1] = new TRadioButton(this, IDC_FISPROP_TXE0 + 1, "Reaction Q-value [EPhysJA14(2002)459]");
  Place(txeRadios[1], {txe, 2, 0, 1, 3});
  Label(this, "TXE  =  (a1 + a2)  ( f Q )^2  +  E*", {txe, 3, 0, 1, 3});
  Label(this, "f =", {txe, 4, 0});
  fEdit = NumberEdit(this, IDC_FISPROP_F, " 0-9.", {txe, 4, 1});
  Label(this, "default 0.0035", {txe, 4, 2});
  for (int id : {int{IDC_FISPROP_TXE0}, IDC_FISPROP_TXE0 + 1}) SetCommandHandler(id, [this] { UpdateFCell(); });

  const int sg = IDC_FISPROP_SIGMA_GROUP;
  Place(new TGroupBox(this, sg, "Fragment Excitation Energy"), {0, 4, 0, 1, 2});
  Label(this, "St.Dev. =", {sg, 0, 0});
  sigmaEdit = NumberEdit(this, IDC_FISPROP_SIGMA, " 0-9.", {sg, 0, 1});
  Label(this, "MeV", {sg, 0, 2});

  const int cut = IDC_FISPROP_CUT_GROUP;
  Place(new TGroupBox(this, cut, "Angular distribution cut by the momentum slits"), {0, 5, 0});
  const char* cutLabels[] = {"Do not use", "Use just for \"MatrixKinematics\" class",
                             "Use for all  Angular Distributions (default)"};
  for (int i = 0; i < 3; ++i) {
    cutRadios[static_cast<std::size_t>(i)] = new TRadioButton(this, IDC_FISPROP_CUT0 + i, cutLabels[i]);
    Place(cutRadios[static_cast<std::size_t>(i)], {cut, i, 0});
  }
  const int shape = IDC_FISPROP_SHAPE_GROUP;
  Place(new TGroupBox(this, shape, "Angular distribution shape"), {0, 5, 1});
  shapeRadios[0] = new TRadioButton(this, IDC_FISPROP_SHAPE0, "Isotropic");
  shapeRadios[1] = new TRadioButton(this, IDC_FISPROP_SHAPE0 + 1, "Anisotropic");
  Place(shapeRadios[0], {shape, 0, 0});
  Place(shapeRadios[1], {shape, 1, 0});

  makeDefaultBox = new TCheckBox(this, IDC_FISPROP_MAKE_DEFAULT, "Make default");
  Place(makeDefaultBox, {0, 6, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  new TGlyphButton(this, IDC_FISPROP_HELP, "Help", kPictureModelHelp);
  SetCommandHandler(IDC_FISPROP_HELP, [] { OpenHelpPage("models.md#fission-fragments"); });
  SetCommandHandler(IDC_FISPROP_PRESET_ORIGINAL, [this] { PutShellPreset(kShellPresetOriginal); });
  SetCommandHandler(IDC_FISPROP_PRESET_2005, [this] { PutShellPreset(kShellPreset2005); });
  SetCommandHandler(IDC_FISPROP_POTENTIAL_PLOT, [this] { PlotFissionBarrierPotential(this); });
  SetCommandHandler(IDC_FISPROP_SUPPRESSION, [this] { RunSuppressionDialog(); });
  // Parsing is allowed once the cells exist, but ParseShellCells also waits for ready_, which
  // SetupWindow sets after filling them.
  parsing_.Set();
}

void TFissionPropertiesDlg::SetupWindow() {
  TDialog::SetupWindow();
  const FissionSettings& f = MechanismOptions.fission;
  CheckButtonOfValue(shapeRadios, f.angularShape);
  CheckButtonOfValue(cutRadios, f.momentumCutForAngles);
  CheckButtonOfValue(txeRadios, f.txeMethod);
  // Disabled after the stored choice has been shown, so the second shape can be displayed but not
  // clicked.
  shapeRadios[1]->EnableWindow(false);
  fEdit->SetText(FormattedNumber("%.5f", f.fractionF));
  sigmaEdit->SetText(FormattedNumber("%.5f", f.excitationSigma));
  oddEvenBox->SetChecked(f.oddEvenCorrections == 1);
  postScissionBox->SetChecked(f.postScissionEvaporation == 1);
  // Copied before the cells are filled and before ready_ lets edits through, so Cancel returns to
  // the records as they were on opening.
  savedShells_ = f.shells;
  {
    // The cells show the records as stored; nothing is parsed back while they fill.
    const ReadyFlag::Pause filling(parsing_);
    const ShellRowsTexts rows = ShellTextsInForce();
    for (std::size_t k = 0; k < rows.size(); ++k) {
      shellEdits[k][0]->SetText(rows[k].N);
      shellEdits[k][1]->SetText(rows[k].dU);
      shellEdits[k][2]->SetText(rows[k].C);
    }
  }
  shellError_ = false;
  ready_.Set();
  UpdateFCell();
}

// The factor f enters only the second TXE formula, (a1 + a2)(f Q)^2 + E*, so its cell is open only
// while that method is checked.
void TFissionPropertiesDlg::UpdateFCell() { fEdit->EnableWindow(txeRadios[1]->IsChecked()); }

// Reads both rows whichever cell changed and hands them to the free function of the same name; the
// leading :: is needed, or the call would find this member. A failed parse sets shellError_, which
// blocks OK until a later change parses.
void TFissionPropertiesDlg::ParseShellCells() {
  if (!parsing_.IsReady() || !ready_.IsReady()) return;
  ShellRowsTexts rows;
  for (std::size_t k = 0; k < rows.size(); ++k)
    rows[k] = {shellEdits[k][0]->GetText(), shellEdits[k][1]->GetText(), shellEdits[k][2]->GetText()};
  shellError_ = !::ParseShellCells(rows);
}

// Fills the six cells with parsing paused and then parses once. Without the pause, a change
// handler could parse a mixture of old and new values after each SetText.
void TFissionPropertiesDlg::PutShellPreset(const ShellRowsTexts& preset) {
  {
    const ReadyFlag::Pause filling(parsing_);
    for (std::size_t k = 0; k < preset.size(); ++k) {
      shellEdits[k][0]->SetText(preset[k].N);
      shellEdits[k][1]->SetText(preset[k].dU);
      shellEdits[k][2]->SetText(preset[k].C);
    }
  }
  // Stands outside the block because the pause must have ended: while it lasts, ParseShellCells
  // returns without reading anything.
  ParseShellCells();
}

// The other dialog stores its values on its own OK, so the notification goes out at once and does
// not wait for the OK of this dialog.
void TFissionPropertiesDlg::RunSuppressionDialog() {
  if (TFissionCS_SuppressionDlg(this).Execute() == win::IDOK) NotifyParent();
}

void TFissionPropertiesDlg::NotifyParent() { notifier_.Notify({kCmMechanismChanged, kCmSetupChanged}); }

// A shell error ends the method before anything is stored. Whether f is refused is known only from
// the outcome of the store, so that message, the default bit and the notification come after it.
// CmOk then looks at the same two error flags to decide about closing.
void TFissionPropertiesDlg::ApplySettings() {
  if (shellError_) {
    MessageBox(kShellErrorMessage, kShellErrorCaption, win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  FissionPropertiesEntry entry;
  entry.f = fEdit->GetText();
  entry.sigma = sigmaEdit->GetText();
  // The fallback -1 tells the store that no button of the group is checked.
  entry.angularShape = FirstCheckedButton(shapeRadios, -1);
  entry.txeMethod = FirstCheckedButton(txeRadios, -1);
  entry.momentumCut = FirstCheckedButton(cutRadios, -1);
  entry.oddEven = oddEvenBox->IsChecked();
  entry.postScission = postScissionBox->IsChecked();
  const FissionPropertiesOutcome outcome = StoreFissionProperties(entry);
  fError_ = outcome.fRefused;
  if (fError_) MessageBox(kFErrorMessage, kFErrorCaption, win::MB_OK | win::MB_ICONSTOP);
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFission);
  if (outcome.changed) NotifyParent();
}

// Stays open on either error. shellError_ follows the cells, while fError_ is renewed at each
// attempt that gets as far as the store.
void TFissionPropertiesDlg::CmOk() {
  ApplySettings();
  if (!shellError_ && !fError_) TDialog::CmOk();
}

// Only the shell records need undoing, since the other controls of this dialog write nothing
// before OK.
void TFissionPropertiesDlg::CmCancel() {
  MechanismOptions.fission.shells = savedShells_;
  TDialog::CmCancel();
}

int RunFissionProperties(TWindow* parent) { return TFissionPropertiesDlg(parent).Execute(); }
