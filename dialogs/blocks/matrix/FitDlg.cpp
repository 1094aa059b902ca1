/*
 * Edits one fit constraint in place: the control handlers copy what the user entered into the
 * BLOCK_Fit and then call ShowConstraint, which rebuilds the TRANSPORT line and the derived
 * numbers from the block. The constructor lays out the controls and connects the handlers,
 * SetupWindow fills them from the block, and ready_ keeps the storing handlers idle until that is
 * done. OK therefore has nothing left to store, while Cancel has to undo edits already made. The
 * optimisation beam is the setup document's own object, not a copy.
 */
#include "dialogs/blocks/matrix/FitDlg.h"

#include <cmath>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/BeamOptimumDlg.h"
#include "documents/setup/SetupDocument.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/PictureWindows.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/BlockFit.h"
#include "separator/FitConstraint.h"
#include "separator/OpticMatrixMask.h"

namespace {

using K = TControlKind;
constexpr int kSize = 6;
constexpr int kFirstBeamSize = 36;
constexpr int kSecondOrderElement = 43;
constexpr int kTextCharacters = 30;
constexpr const char* kHelpPage = "9_10/9_10_minimization.pdf#page=6";
const char* const kKinds[] = {"Equal to", "Lower limit is", "Upper limit is"};
const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6"};
const char* const kBeamSizes[] = {"1.  X", "2.  T", "3.  Y", "4.  P", "5.  L", "6.  D", "7.  R"};

// Layout rows of the element group: first order, beam sizes, second order.
constexpr int kFirstOrderTitleRow = 0;
// The title, the row of column labels and six rows of buttons take rows 0 to 7, so this is 0 + 6 +
// 2 = 8; the second-order title follows at 10, after the row of beam-size buttons.
constexpr int kBeamTitleRow = kFirstOrderTitleRow + kSize + 2;
constexpr int kSecondOrderTitleRow = kBeamTitleRow + 2;

}  // namespace

// The base class gets the addresses of the block's matrix and of the document's beam, so both must
// outlive the dialog.
TFitDlg::TFitDlg(TWindow* parent, BLOCK_Fit& block)
    : TOpticMatrixAndBeamDlg(parent, &block.CumulativeMatrix(), &SetupDocument.opticsBeam, "fit", true),
      block_(block) {
  SetCaption(block.GetName());
  precise_ = false;
  ControlById<TGroupBox>(IDC_MATRIX_GROUP)->SetText("Global Block matrix  : 1st order");

  const TControlRow settings[] = {
      {IDC_FIT_SETTINGS_GROUP, K::kGroupBox, "Constraint", {0, 1, 1}},
      {IDC_FIT_ACTIVE, K::kCheckBox, "  This constraint is ACTIVE\n  (will be used in the minimization process)",
       {IDC_FIT_SETTINGS_GROUP, 0, 0, 1, 2}},
      {-1, K::kStatic, "Constraint :", {IDC_FIT_SETTINGS_GROUP, 1, 0}},
      {IDC_FIT_KIND, K::kComboBox, "", {IDC_FIT_SETTINGS_GROUP, 1, 1}, nullptr, kTextCharacters},
      {-1, K::kStatic, "Desired Value =", {IDC_FIT_SETTINGS_GROUP, 2, 0}},
      {IDC_FIT_VALUE, K::kEdit, "", {IDC_FIT_SETTINGS_GROUP, 2, 1}, "0-9. -", kTextCharacters},
      {-1, K::kStatic, "Desired Accuracy =", {IDC_FIT_SETTINGS_GROUP, 3, 0}},
      {IDC_FIT_ACCURACY, K::kEdit, "", {IDC_FIT_SETTINGS_GROUP, 3, 1}, "0-9. ", kTextCharacters},
      {-1, K::kStatic, "Constraint name =", {IDC_FIT_SETTINGS_GROUP, 4, 0}},
      {IDC_FIT_NAME, K::kEdit, "", {IDC_FIT_SETTINGS_GROUP, 4, 1}},
      {-1, K::kStatic, "TRANSPORT notation", {IDC_FIT_SETTINGS_GROUP, 5, 0, 1, 2}},
      {IDC_FIT_LINE, K::kStatic, "", {IDC_FIT_SETTINGS_GROUP, 6, 0, 1, 2}},
      {IDC_FIT_ELEMENT_GROUP, K::kGroupBox, "Constrained quantity", {0, 0, 2}},
      {-1, K::kStatic, "Global Block matrix  : 1st order", {IDC_FIT_ELEMENT_GROUP, kFirstOrderTitleRow, 0, 1, 7}},
      {-1, K::kStatic, "\"Opt.Beam\" at this point", {IDC_FIT_ELEMENT_GROUP, kBeamTitleRow, 0, 1, 7}},
      {-1, K::kStatic, "Global Block matrix  : 2nd order", {IDC_FIT_ELEMENT_GROUP, kSecondOrderTitleRow, 0, 1, 7}},
  };
  CreateControls(this, settings);
  // One exclusive set of radio buttons: the index in it is the constrained element.
  for (int i = 0; i < kSize; ++i) {
    // The + 4 skips the number in front of the letter: "1.  X" gives "X".
    CreateControl(this, {-1, K::kStatic, kBeamSizes[i] + 4, {IDC_FIT_ELEMENT_GROUP, kFirstOrderTitleRow + 1, i + 1}});
    CreateControl(this, {-1, K::kStatic, kBeamSizes[i] + 4, {IDC_FIT_ELEMENT_GROUP, kFirstOrderTitleRow + 2 + i, 0}});
    for (int j = 0; j < kSize; ++j) {
      // The id offset 6 * i + j is also the value stored in block_.Constraint: row X, column D
      // gives 5, and row T, column X gives 6. Changing the layout must not change this numbering.
      CreateControl(this, {IDC_FIT_ELEMENT + kSize * i + j, K::kRadioButton, "",
                           {IDC_FIT_ELEMENT_GROUP, kFirstOrderTitleRow + 2 + i, j + 1}});
    }
  }
  for (int s = 0; s < 7; ++s) {
    // These continue the numbering after the 36 matrix elements: X is 36 and R is 42, which leaves
    // 43 for the second-order button.
    CreateControl(this, {IDC_FIT_ELEMENT + kFirstBeamSize + s, K::kRadioButton, kBeamSizes[s],
                         {IDC_FIT_ELEMENT_GROUP, kBeamTitleRow + 1, s}});
  }
  const int t = kSecondOrderTitleRow + 1;
  // The R row goes into the base class's beam group, below the six rows 0 to 5 it has already made
  // there.
  const TControlRow secondOrder[] = {
      {IDC_FIT_ELEMENT + kSecondOrderElement, K::kRadioButton, "T (i; j, k)", {IDC_FIT_ELEMENT_GROUP, t, 0, 1, 2}},
      {IDC_FIT_T_INDEX, K::kComboBox, "", {IDC_FIT_ELEMENT_GROUP, t, 2, 1, 1}},
      {IDC_FIT_T_INDEX + 1, K::kComboBox, "", {IDC_FIT_ELEMENT_GROUP, t, 3, 1, 1}},
      {IDC_FIT_T_INDEX + 2, K::kComboBox, "", {IDC_FIT_ELEMENT_GROUP, t, 4, 1, 1}},
      {-1, K::kStatic, "Matrix  Element Value", {IDC_FIT_ELEMENT_GROUP, t + 1, 0, 1, 3}},
      {IDC_FIT_T_VALUE, K::kStatic, "", {IDC_FIT_ELEMENT_GROUP, t + 1, 3, 1, 3}},
      {-1, K::kStatic, "R.Aberration", {IDC_FIT_ELEMENT_GROUP, t + 2, 0, 1, 3}},
      {IDC_FIT_T_ABERRATION, K::kStatic, "", {IDC_FIT_ELEMENT_GROUP, t + 2, 3, 1, 3}},
      {-1, K::kStatic, "7.  R", {IDC_BEAM_GROUP, BEAM::kSize, 0}},
      {IDC_FIT_BEAM_R, K::kStatic, "", {IDC_BEAM_GROUP, BEAM::kSize, 1}},
      {IDC_FIT_BEAM_R_UNIT, K::kStatic, "", {IDC_BEAM_GROUP, BEAM::kSize, 2}},
      {IDC_FIT_LISTS_GROUP, K::kGroupBox, "Show", {0, 1, 2}},
      {IDC_FIT_TYPICAL, K::kButton, "Typical TRANSPORT constraints", {IDC_FIT_LISTS_GROUP, 0, 0}},
      {IDC_FIT_SECOND_ORDER_MAPS, K::kButton, "2nd order maps", {IDC_FIT_LISTS_GROUP, 1, 0}},
      {IDC_FIT_ABERRATIONS, K::kButton, "Aberrations list", {IDC_FIT_LISTS_GROUP, 2, 0}},
      {IDC_FIT_OPTIMISATION_BEAM, K::kButton, "Initial Beam\n(\"Opt.Beam\" for Optical Optimization)",
       {IDC_FIT_LISTS_GROUP, 3, 0}},
      {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
      {IDC_FIT_HELP, K::kButton, "Help", {}},
  };
  CreateControls(this, secondOrder);

  // The texts, the element buttons and the Active box share one handler, which stores all of them
  // together. The kind and the three indices have their own handlers.
  for (int id : {IDC_FIT_VALUE, IDC_FIT_ACCURACY, IDC_FIT_NAME}) SetChangeHandler(id, [this] { ConstraintChanged(); });
  SetCommandRangeHandler(IDC_FIT_ELEMENT, IDC_FIT_ELEMENT + kFitElementCount - 1, [this](int) { ConstraintChanged(); });
  SetCommandHandler(IDC_FIT_ACTIVE, [this] { ConstraintChanged(); });
  SetCommandHandler(IDC_FIT_KIND, [this] { KindChanged(); });
  SetCommandRangeHandler(IDC_FIT_T_INDEX, IDC_FIT_T_INDEX + 2, [this](int) { IndicesChanged(); });
  SetCommandHandler(IDC_FIT_TYPICAL, [this] { ShowTypicalConstraints(); });
  SetCommandHandler(IDC_FIT_ABERRATIONS, [this] { ListMatrices(true); });
  SetCommandHandler(IDC_FIT_SECOND_ORDER_MAPS, [this] { ListMatrices(false); });
  SetCommandHandler(IDC_FIT_OPTIMISATION_BEAM, [this] { CmOptimisationBeam(); });
  SetCommandHandler(IDC_FIT_HELP, [this] { CmHelp(); });
}

TRadioButton* TFitDlg::ElementButton(int element) const {
  return ControlById<TRadioButton>(IDC_FIT_ELEMENT + element);
}

TComboBox* TFitDlg::IndexList(int which) const { return ControlById<TComboBox>(IDC_FIT_T_INDEX + which); }

void TFitDlg::SetupWindow() {
  TOpticMatrixAndBeamDlg::SetupWindow();
  // The base set-up leaves ready_ on. It goes off again here because a handler running while the
  // fields are being filled would store the still empty ones in the block.
  ready_ = false;
  TComboBox* kinds = ControlById<TComboBox>(IDC_FIT_KIND);
  for (const char* kind : kKinds) kinds->AddString(kind);
  kinds->SetSelIndex(block_.Operand);
  for (int which = 0; which < 3; ++which) {
    for (const char* number : kNumbers) IndexList(which)->AddString(number);
    // DecodeSecOrder counts the three indices from 1, while the lists count from 0.
    IndexList(which)->SetSelIndex(block_.DecodeSecOrder(which + 1, 0));
  }
  // A stored code outside 0 to 43 has no button, so no element is then checked.
  if (block_.Constraint >= 0 && block_.Constraint < kFitElementCount) ElementButton(block_.Constraint)->SetCheck(BF_CHECKED);
  ControlById<TCheckBox>(IDC_FIT_ACTIVE)->SetChecked(block_.Active);
  // Only the 36 first-order buttons can be disabled here; the beam sizes and the second-order
  // element stay selectable.
  for (int element = 0; element < kFirstBeamSize; ++element)
    ElementButton(element)->EnableWindow(!FirstOrderElementAbsent(Matrix(0), element));
  ControlById<TEdit>(IDC_FIT_VALUE)->SetText(CellNumber("%f", block_.Value));
  ControlById<TEdit>(IDC_FIT_ACCURACY)->SetText(CellNumber("%f", block_.Precision));
  ControlById<TEdit>(IDC_FIT_NAME)->SetText(block_.GetName());
  ready_ = true;
  ShowConstraint();
}

void TFitDlg::CmUnitsChanged() {
  TOpticMatrixAndBeamDlg::CmUnitsChanged();
  ShowConstraint();
}

// Stores the whole set of fields whichever control changed, then refreshes the derived texts.
void TFitDlg::ConstraintChanged() {
  if (!ready_) return;
  for (int element = 0; element < kFitElementCount; ++element) {
    // The buttons exclude each other, so the search stops at the first checked one. With none
    // checked the block keeps its former constraint.
    if (ElementButton(element)->IsChecked()) {
      block_.Constraint = element;
      break;
    }
  }
  block_.Value = CellDouble(ControlById<TEdit>(IDC_FIT_VALUE)->GetText(), kTextCharacters);
  block_.Precision = CellDouble(ControlById<TEdit>(IDC_FIT_ACCURACY)->GetText(), kTextCharacters);
  block_.SetName(ControlById<TEdit>(IDC_FIT_NAME)->GetText().c_str(), true);
  block_.Active = ControlById<TCheckBox>(IDC_FIT_ACTIVE)->IsChecked() ? 1 : 0;
  ShowConstraint();
}

void TFitDlg::KindChanged() {
  if (!ready_) return;
  const int kind = ControlById<TComboBox>(IDC_FIT_KIND)->GetSelIndex();
  // A negative index means that no entry is selected; the block then keeps its former kind.
  if (kind >= 0) block_.Operand = kind;
  ShowConstraint();
}

void TFitDlg::IndicesChanged() {
  if (!ready_) return;
  // The list positions are passed as they are, counted from 0: the choice 1; 3, 4 is passed as 0,
  // 2, 3.
  block_.EncodeSecOrder(IndexList(0)->GetSelIndex(), IndexList(1)->GetSelIndex(), IndexList(2)->GetSelIndex());
  ShowConstraint();
}

// Converts a copy, so that showing a value or opening a listing leaves the document's beam in its
// own unit.
BEAM TFitDlg::ShownOptimisationBeam() const {
  BEAM beam;
  beam.Assign(*givenBeam_);
  beam.SetUnits(unit_, FirstOrder, 0);
  return beam;
}

// Works from the block and not from the controls, so a handler must store its change before
// calling this.
void TFitDlg::ShowConstraint() {
  if (!ready_) return;
  ControlById<TStatic>(IDC_FIT_LINE)->SetText(ConstraintLine(block_));
  ControlById<TStatic>(IDC_FIT_T_VALUE)->SetText(FormatText("%+.3e", ConstraintSecondOrderValue(block_, unit_)));
  ControlById<TStatic>(IDC_FIT_T_ABERRATION)
      ->SetText(FormatText("%+.2e", ConstraintAberration(block_, unit_, ShownOptimisationBeam())));
  // R is a length made from X and Y, so it borrows the unit text of the X row.
  ControlById<TStatic>(IDC_FIT_BEAM_R_UNIT)->SetText(ControlById<TStatic>(IDC_ROW_UNIT)->GetText());
  // R is the root of the sum of the squares of the X and Y sizes: 3 and 4 give 5.000. From 10000
  // up the exponent form keeps the text short, as in 1.23e+04 for 12345.
  const double r = std::hypot(beamBehind_[0][0], beamBehind_[2][0]);
  ControlById<TStatic>(IDC_FIT_BEAM_R)->SetText(CellNumber(r < 10000.0 ? "%.3f" : "%.2e", r));
}

void TFitDlg::ListMatrices(bool aberrations) {
  const ListingLines lines = FitMatrixListing(block_, Matrix(0), ShownOptimisationBeam(), unit_, aberrations);
  // The second line of the listing serves as the window title; a shorter listing falls back on the
  // block's name.
  OpenTextLinesWindow(this, lines.size() > 1 ? lines[1] : block_.GetName(), lines);
}

void TFitDlg::CmOptimisationBeam() {
  if (TBeamOptimumDlg(this, givenBeam_).Execute() != win::IDOK) return;
  // This converts the document's beam itself to the unit on show; the base class destructor turns
  // it back to millimetres when the dialog goes.
  givenBeam_->SetUnits(unit_, FirstOrder, 0);
  // The order matters: ShowBeam prints beamBehind_ and ShowConstraint derives R from it, so it has
  // to be recomputed from the new beam first.
  ComputeBeamBehind();
  ShowBeam();
  ShowConstraint();
}

void TFitDlg::ShowTypicalConstraints() {
  OpenPictureWindow(this, "Typical TRANSPORT constraints", kPictureKindFitConstraints);
}

void TFitDlg::CmHelp() { OpenHelpPage(kHelpPage); }

// Calls TDialog directly, since the handlers have already stored every edit in the block.
void TFitDlg::CmOk() { TDialog::CmOk(); }

void TFitDlg::CmCancel() {
  // The edits went straight into the block, so the saved line has to be put back before the dialog
  // closes.
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}
