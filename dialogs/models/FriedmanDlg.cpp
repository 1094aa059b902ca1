/*
 * Edits the options of the Friedman width, with read-outs that follow each change. The controls
 * write straight into the global MechanismOptions, and Recalculate then shows what
 * ComputeFriedmanReadouts returns. SetupWindow first copies the four options that the dialog can
 * change, then fills the controls, and only then sets ready_, which the handlers need before they
 * act. Restore writes the copy back whenever the dialog ends without OK.
 */
#include "dialogs/models/FriedmanDlg.h"

#include "dialogs/models/FragmentationDlg.h"
#include "dialogs/models/ModelDialogPictures.h"
#include "dialogs/models/settings/FragmentationReadouts.h"
#include "dialogs/models/settings/FriedmanSettings.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/Validators.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "platform/owl/HelpPages.h"

namespace {

constexpr std::array<const char*, 3> kModeLabels{"Energy from Qgg", "Excitation from dSurface", "Qgg + dSurface"};
// Recalculate shows or hides these four together, so a label never stands without its value.
constexpr std::array<int, 4> kPrefragmentControls{IDC_FRIEDMAN_PREFRAGMENT_LABEL, IDC_FRIEDMAN_PREFRAGMENT,
                                                  IDC_FRIEDMAN_PREFRAGMENT_MASS_LABEL,
                                                  IDC_FRIEDMAN_PREFRAGMENT_MASS};

}  // namespace

TFriedmanDlg::TFriedmanDlg(TWindow* parent) : TDialog(parent, "Friedman's momentum distribution width") {
  RegisterModelDialogPictures();
  auto place = [](TControl* control, const TLayoutCell& cell) { control->SetLayoutCell(cell); };
  place(new TStatic(this, IDC_FRIEDMAN_REACTION, "Reaction"), {0, 0, 0, 1, 3});
  auto* sigma = new TStatic(this, -1, "sigma =");
  sigma->SetPicture(kPictureModelSigma);
  place(sigma, {0, 1, 0});
  place(new TStatic(this, IDC_FRIEDMAN_WIDTH, ""), {0, 1, 1});
  place(new TStatic(this, -1, "MeV/c"), {0, 1, 2});
  const int g = IDC_FRIEDMAN_MODE_GROUP;
  place(new TGroupBox(this, g, "Energy Separation"), {0, 2, 0, 1, 3});
  // The index i ties each row together: radio id 11520 + i, energy read-out id 11502 + i, and i
  // itself as the stored friedmanEnergyMode. "Qgg + dSurface" is therefore mode 2, so reordering
  // the labels would change what a stored mode means.
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    modeRadios[k] = new TRadioButton(this, IDC_FRIEDMAN_MODE0 + i, kModeLabels[k]);
    place(modeRadios[k], {g, i, 0});
    place(new TStatic(this, IDC_FRIEDMAN_ENERGY0 + i, ""), {g, i, 1});
    place(new TStatic(this, -1, "MeV"), {g, i, 2});
    SetCommandHandler(IDC_FRIEDMAN_MODE0 + i, [this] { EvModeClicked(); });
  }
  place(new TStatic(this, -1, "g (MeV/fm2)"), {0, 3, 0});
  gEdit = new TEdit(this, IDC_FRIEDMAN_G, EditCharacters(11));
  // Only spaces, digits and the decimal point pass, so neither a minus sign nor an exponent can be
  // typed.
  gEdit->SetValidator(new TFilterValidator(" 0-9."));
  place(gEdit, {0, 3, 1});
  prefragmentBox = new TCheckBox(this, IDC_FRIEDMAN_PREFRAGMENT_OPTION, "Use prefragment option");
  place(prefragmentBox, {0, 4, 0});
  place(new TStatic(this, IDC_FRIEDMAN_PREFRAGMENT_LABEL, "Prefragment ="), {0, 5, 0});
  place(new TStatic(this, IDC_FRIEDMAN_PREFRAGMENT, ""), {0, 5, 1});
  place(new TStatic(this, IDC_FRIEDMAN_PREFRAGMENT_MASS_LABEL, "Prefragment Mass ="), {0, 6, 0});
  place(new TStatic(this, IDC_FRIEDMAN_PREFRAGMENT_MASS, ""), {0, 6, 1});
  coulombBox = new TCheckBox(this, IDC_FRIEDMAN_COULOMB, "Use Coulomb energy correction y = Z1*Z2/ x0 / Es  or   y=0");
  place(coulombBox, {0, 7, 0, 1, 3});
  makeDefaultBox = new TCheckBox(this, IDC_FRIEDMAN_MAKE_DEFAULT, "Make default");
  place(makeDefaultBox, {0, 8, 0});
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  (new TGlyphButton(this, IDC_FRIEDMAN_HELP, "Help", kPictureModelHelp))
      ->SetHint("The manual on the momentum distributions of fragments");
  SetCommandHandler(IDC_FRIEDMAN_HELP, [] { OpenHelpPage("models.md#momentum-distributions"); });
  SetCommandHandler(IDC_FRIEDMAN_PREFRAGMENT_OPTION, [this] { EvPrefragmentClicked(); });
  SetCommandHandler(IDC_FRIEDMAN_COULOMB, [this] { EvCoulombClicked(); });
  SetChangeHandler(IDC_FRIEDMAN_G, [this] { EvGChanged(); });
}

// Covers a window closed by other means than the two buttons. After CmCancel the copy is already
// gone, and the second Restore does nothing.
TFriedmanDlg::~TFriedmanDlg() {
  if (!closedWithOk_) Restore();
}

void TFriedmanDlg::SetupWindow() {
  TDialog::SetupWindow();
  Cell(IDC_FRIEDMAN_REACTION)->SetText(FragmentationReactionText());
  const MechanismOptionsRecord& o = MechanismOptions;
  // The copy has to be taken before ready_ is set, since from then on the handlers overwrite these
  // same fields.
  saved_ = Saved{o.friedmanPrefragment, o.friedmanCoulomb, o.friedmanEnergyMode, o.excitation.gammaSurface};
  coulombBox->SetChecked(o.friedmanCoulomb == 1);
  prefragmentBox->SetChecked(o.friedmanPrefragment == 1);
  // The text is rounded to three decimals. As ready_ is not set yet, a change notice from this
  // call cannot write the rounded number back into the option: 0.9514 would show as 0.951 and stay
  // 0.9514 in the record.
  gEdit->SetText(FormattedNumber("%.3f", o.excitation.gammaSurface));
  for (std::size_t i = 0; i < 3; ++i)
    modeRadios[i]->SetChecked(static_cast<int>(i) == o.friedmanEnergyMode);
  makeDefaultBox->Uncheck();
  gEdit->SetReadOnly(true);
  ready_.Set();
  // Called directly to fill the read-outs for the first time. It stores the mode of the checked
  // radio, which is the one just read; if the stored mode is outside 0 to 2, no radio is checked
  // and the mode stays as it was.
  EvModeClicked();
}

void TFriedmanDlg::EvModeClicked() {
  if (!ready_.IsReady()) return;
  for (std::size_t i = 0; i < 3; ++i)
    if (modeRadios[i]->IsChecked()) MechanismOptions.friedmanEnergyMode = static_cast<int>(i);
  Recalculate();
}

void TFriedmanDlg::EvPrefragmentClicked() {
  if (!ready_.IsReady()) return;
  MechanismOptions.friedmanPrefragment = prefragmentBox->IsChecked() ? 1 : 0;
  Recalculate();
}

void TFriedmanDlg::EvCoulombClicked() {
  if (!ready_.IsReady()) return;
  MechanismOptions.friedmanCoulomb = coulombBox->IsChecked() ? 1 : 0;
  Recalculate();
}

void TFriedmanDlg::EvGChanged() {
  if (!ready_.IsReady()) return;
  MechanismOptions.excitation.gammaSurface = ReadLeadingNumber(gEdit->GetText());
  Recalculate();
}

void TFriedmanDlg::Recalculate() {
  if (!ready_.IsReady()) return;
  const FriedmanReadouts r = ComputeFriedmanReadouts();
  // When the prefragment rows are hidden their old texts stay in place, and they are written again
  // before they matter, on the next pass that shows them.
  for (int id : kPrefragmentControls) GetControl(id)->Show(r.prefragmentShown);
  if (r.prefragmentShown) {
    Cell(IDC_FRIEDMAN_PREFRAGMENT)->SetText(r.prefragmentName);
    Cell(IDC_FRIEDMAN_PREFRAGMENT_MASS)->SetText(r.prefragmentMass);
  }
  for (std::size_t i = 0; i < 3; ++i) Cell(IDC_FRIEDMAN_ENERGY0 + static_cast<int>(i))->SetText(r.energies[i]);
  Cell(IDC_FRIEDMAN_WIDTH)->SetText(r.width);
}

void TFriedmanDlg::CmOk() {
  // Tells the destructor to keep the edits, which are already in MechanismOptions; OK has nothing
  // left to store but the default bit.
  closedWithOk_ = true;
  Destroy(win::IDOK);
  // The opener is told after this dialog is destroyed, so that it can refresh its own read-outs
  // with the new options.
  if (TWindow* parent = GetParentO()) parent->EvCommand(ForwardNotifyCommand);
  if (makeDefaultBox->IsChecked()) SetMakeDefaultBit(kMakeDefaultFriedman);
}

void TFriedmanDlg::CmCancel() {
  Destroy(win::IDCANCEL);
  // Works after Destroy because Restore touches only the options record and the saved copy, no
  // controls.
  Restore();
}

void TFriedmanDlg::Restore() {
  // Empty when SetupWindow never ran or the options were already put back. The reset at the end
  // makes the restore happen once, so a later call cannot overwrite newer values.
  if (!saved_) return;
  MechanismOptionsRecord& o = MechanismOptions;
  o.friedmanPrefragment = saved_->prefragment;
  o.friedmanCoulomb = saved_->coulomb;
  o.friedmanEnergyMode = saved_->mode;
  o.excitation.gammaSurface = saved_->g;
  saved_.reset();
}

// The dialog is a temporary: its destructor, and with it any pending Restore, runs before the
// caller gets the result.
int RunFriedmanSettings(TWindow* parent) { return TFriedmanDlg(parent).Execute(); }
