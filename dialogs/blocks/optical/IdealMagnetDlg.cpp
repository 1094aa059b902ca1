/*
 * A calculator for a single ideal magnet that works on its own element_ and not on a beam-line
 * block. Update is the centre: a change of kind or of an input cell makes it read the cells into
 * element_, set the kind, and show either the strengths or the first error. The button reads the
 * cells again, computes the first- and second-order matrices and lists them in a window. ready_
 * keeps Update from running while the code itself writes cells.
 */
#include "dialogs/blocks/optical/IdealMagnetDlg.h"

#include "dialogs/blocks/CellText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/TransportListing.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 200;
constexpr const char* kHelpPage = "doc/trans/trans2.pdf#page=15";
constexpr int kInput = IDC_IM_INPUT_GROUP;
constexpr int kResult = IDC_IM_RESULT_GROUP;

// The three formula texts share one place in the layout, and Update shows the one for the chosen
// kind. Mind the units when checking results by hand: the field is in kG and the aperture in cm,
// so 10 kG at 10 cm and 2 Tm gives k² = 1 / (0.1 · 2) = 5 m^(-2).
const TControlRow kRows[] = {
    {IDC_IM_MODE_GROUP, K::kGroupBox, "mode", {0, 0, 0}},
    {IDC_IM_BENDING, K::kRadioButton, "Bending magnet", {IDC_IM_MODE_GROUP, 0, 0}},
    {IDC_IM_BENDING + 1, K::kRadioButton, "Quadrupole", {IDC_IM_MODE_GROUP, 1, 0}},
    {IDC_IM_BENDING + 2, K::kRadioButton, "Sextupole", {IDC_IM_MODE_GROUP, 2, 0}},
    {IDC_IM_BEND_FORMULA, K::kStatic, "h = angle / L\nk²x = (1 - n) h²\nk²y = n h²", {0, 0, 1}},
    {IDC_IM_QUAD_FORMULA, K::kStatic, "k²q = B / (a · Bρ)\nk²y = -k²q", {0, 0, 1}},
    {IDC_IM_SEXT_FORMULA, K::kStatic, "k²s = B / (a² · Bρ)", {0, 0, 1}},
    {kInput, K::kGroupBox, "Element", {0, 1, 0, 1, 2}},
    {-1, K::kStatic, "Central trajectory length =", {kInput, 0, 0}},
    {IDC_IM_LENGTH, K::kEdit, "", {kInput, 0, 1}, "0-9.+ ", kCellCharacters},
    {-1, K::kStatic, "m", {kInput, 0, 2}},
    {-1, K::kStatic, "n =", {kInput, 1, 0}},
    {IDC_IM_N, K::kEdit, "", {kInput, 1, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "beta =", {kInput, 2, 0}},
    {IDC_IM_BETA, K::kEdit, "", {kInput, 2, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "Angle of the bend = ", {kInput, 3, 0}},
    {IDC_IM_ANGLE, K::kEdit, "", {kInput, 3, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "deg", {kInput, 3, 2}},
    {-1, K::kStatic, "Radius of the curvature =", {kInput, 4, 0}},
    {IDC_IM_RADIUS, K::kStatic, "", {kInput, 4, 1}},
    {-1, K::kStatic, "m", {kInput, 4, 2}},
    {-1, K::kStatic, "Radius (half-aperture) =", {kInput, 5, 0}},
    {IDC_IM_APERTURE, K::kEdit, "", {kInput, 5, 1}, "0-9.+ ", kCellCharacters},
    {-1, K::kStatic, "cm", {kInput, 5, 2}},
    {-1, K::kStatic, "B (field at pole tip) =", {kInput, 6, 0}},
    {IDC_IM_FIELD, K::kEdit, "", {kInput, 6, 1}, "0-9.+ -", kCellCharacters},
    {-1, K::kStatic, "kG", {kInput, 6, 2}},
    {-1, K::kStatic, "Corresponding Bhro-value =", {kInput, 7, 0}},
    {IDC_IM_BRHO, K::kEdit, "", {kInput, 7, 1}, "0-9.+ ", kCellCharacters},
    {-1, K::kStatic, "Tm", {kInput, 7, 2}},
    {kResult, K::kGroupBox, "Result", {0, 2, 0, 1, 2}},
    {-1, K::kStatic, "k²", {kResult, 0, 0}},
    {IDC_IM_K2_SUBSCRIPT, K::kStatic, "x", {kResult, 0, 1}},
    {IDC_IM_K2, K::kStatic, "", {kResult, 0, 2}},
    {-1, K::kStatic, "m^(-2)", {kResult, 0, 3}},
    {IDC_IM_K2Y_LABEL, K::kStatic, "k²", {kResult, 1, 0}},
    {IDC_IM_K2Y_SUBSCRIPT, K::kStatic, "y", {kResult, 1, 1}},
    {IDC_IM_K2Y, K::kStatic, "", {kResult, 1, 2}},
    {IDC_IM_K2Y_UNIT, K::kStatic, "m^(-2)", {kResult, 1, 3}},
    {IDC_IM_H_LABEL, K::kStatic, "h", {kResult, 2, 0}},
    {IDC_IM_H, K::kStatic, "", {kResult, 2, 2}},
    {IDC_IM_H_UNIT, K::kStatic, "1/m", {kResult, 2, 3}},
    {IDC_IM_SECOND_ORDER, K::kCheckBox, "Calculate 2nd order matrix elements", {0, 3, 0}},
    {IDC_IM_CALCULATE, K::kGlyphButton, "Calculate Optical matrix", {0, 3, 1}, nullptr, 0, kPictureRetune,
     kPictureRetuneDisabled},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
    {IDC_IM_HELP, K::kButton, " Help", {}},
};

std::string Trimmed(const char* format, double value) { return CellNumber(format, value); }

// The first error of the multipole inputs, or null.
const char* MultipoleError(const IdealElement& e) {
  // Aperture and Brho are tested before the field because both are divisors in the strength
  // formulas. If several are wrong, the message names the first in this order.
  if (e.HasError(kIdealBadAperture)) return "bad Aperture";
  if (e.HasError(kIdealWrongBrho)) return "wrong Brho";
  if (e.HasError(kIdealBadField)) return "bad Bfield";
  return nullptr;
}

}  // namespace

// The resource id is ignored, as the controls come from kRows. The second-order box has no
// handler; its state is picked up whenever the cells are read.
TIdealMagnetDlg::TIdealMagnetDlg(TWindow* parent, int /*resourceId*/)
    : TDialog(parent, "Ideal magnet - TRANSPORT formalism") {
  CreateControls(this, kRows);
  // The radio ids are IDC_IM_BENDING plus the kind, so their order must match the kIdeal kinds
  // that Update compares with.
  for (int kind = 0; kind < 3; ++kind) SetCommandHandler(IDC_IM_BENDING + kind, [this] { Update(); });
  for (int id : {IDC_IM_N, IDC_IM_BETA, IDC_IM_LENGTH, IDC_IM_ANGLE, IDC_IM_APERTURE, IDC_IM_FIELD, IDC_IM_BRHO})
    SetChangeHandler(id, [this] { Update(); });
  SetCommandHandler(IDC_IM_CALCULATE, [this] { CmCalculate(); });
  SetCommandHandler(IDC_IM_HELP, [] { OpenHelpPage(kHelpPage); });
}

// The radio and the cells are filled while ready_ is still false; the one Update at the end then
// brings formulas, enabled cells and results in line.
void TIdealMagnetDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Enter calculates; the dialog's own OK button would only repeat "Calculate Optical matrix".
  ControlById<TButton>(win::IDOK)->Show(false);
  // Goes together with the hidden OK button: Enter is still routed to it although it can't be
  // seen.
  SetEnterRoutedToOk(true);
  ControlById<TCheckBox>(IDC_IM_SECOND_ORDER)->SetChecked(element_.secondOrder);
  ControlById<TRadioButton>(IDC_IM_BENDING + element_.GetKind())->SetCheck(BF_CHECKED);
  ElementToCells();
  ready_ = true;
  Update();
}

// The angle keeps six digits: with four the default 19.0854 degrees would become 19.09 and
// change the magnet the user starts from.
void TIdealMagnetDlg::ElementToCells() {
  const bool wasReady = ready_;
  ready_ = false;
  // The rounding matters beyond the display, since Update reads these texts back: a length of
  // 1.2345 is written as 1.23 and is 1.23 m from then on.
  const std::pair<int, std::string> cells[] = {
      {IDC_IM_LENGTH, Trimmed("%.3g", element_.L)},       {IDC_IM_N, Trimmed("%.3g", element_.n)},
      {IDC_IM_BETA, Trimmed("%.3g", element_.beta)},      {IDC_IM_ANGLE, Trimmed("%.6g", element_.angle)},
      {IDC_IM_APERTURE, Trimmed("%.3g", element_.aperture)}, {IDC_IM_FIELD, Trimmed("%.4g", element_.field)},
      {IDC_IM_BRHO, Trimmed("%.4g", element_.brho)},
  };
  for (const auto& [id, text] : cells) ControlById<TEdit>(id)->SetText(text);
  ready_ = wasReady;
}

// Reads the seven input cells, disabled ones included, and the second-order box. The kind is not
// read here, so callers follow this with SetKind.
void TIdealMagnetDlg::CellsToElement() {
  auto cell = [this](int id) { return CellDouble(ControlById<TEdit>(id)->GetText(), kCellCharacters); };
  element_.secondOrder = ControlById<TCheckBox>(IDC_IM_SECOND_ORDER)->IsChecked() ? 1 : 0;
  element_.L = cell(IDC_IM_LENGTH);
  element_.n = cell(IDC_IM_N);
  element_.beta = cell(IDC_IM_BETA);
  element_.angle = cell(IDC_IM_ANGLE);
  element_.aperture = cell(IDC_IM_APERTURE);
  element_.field = cell(IDC_IM_FIELD);
  element_.brho = cell(IDC_IM_BRHO);
}

// Derives everything shown from the controls. The order counts: the kind is found first, cells it
// doesn't use are zeroed, then the cells are read and SetKind is called before errors and
// strengths are used.
void TIdealMagnetDlg::Update() {
  if (!ready_) return;
  // The bending magnet is the fallback if no radio is checked.
  int kind = kIdealBendingMagnet;
  for (int k = 0; k < 3; ++k)
    if (ControlById<TRadioButton>(IDC_IM_BENDING + k)->IsChecked()) kind = k;
  const bool bending = kind == kIdealBendingMagnet;
  if (!bending) {
    // A multipole reaches the matrix builder through its strengths alone: no field indices.
    ready_ = false;
    ControlById<TEdit>(IDC_IM_N)->SetText("0");
    ControlById<TEdit>(IDC_IM_BETA)->SetText("0");
    ready_ = true;
  }
  CellsToElement();
  element_.SetKind(kind);
  ControlById<TStatic>(IDC_IM_BEND_FORMULA)->Show(bending);
  ControlById<TStatic>(IDC_IM_QUAD_FORMULA)->Show(kind == kIdealQuadrupole);
  ControlById<TStatic>(IDC_IM_SEXT_FORMULA)->Show(kind == kIdealSextupole);
  for (int id : {IDC_IM_K2Y_LABEL, IDC_IM_K2Y_SUBSCRIPT, IDC_IM_K2Y_UNIT, IDC_IM_K2Y, IDC_IM_H_LABEL, IDC_IM_H_UNIT, IDC_IM_H})
    ControlById<TStatic>(id)->Show(bending);
  ControlById<TStatic>(IDC_IM_K2_SUBSCRIPT)->SetText(kind == kIdealBendingMagnet ? "x" : kind == kIdealQuadrupole ? "q" : "s");
  // The matrix can't be requested while one of the blocking errors is present.
  ControlById<TButton>(IDC_IM_CALCULATE)->EnableWindow(!element_.HasError(kIdealBlockingErrors));
  // Bending takes n, beta and angle; the multipoles take aperture, field and Brho. The length
  // stays open because each kind needs it.
  for (int id : {IDC_IM_N, IDC_IM_BETA, IDC_IM_ANGLE}) ControlById<TEdit>(id)->EnableWindow(bending);
  for (int id : {IDC_IM_APERTURE, IDC_IM_FIELD, IDC_IM_BRHO}) ControlById<TEdit>(id)->EnableWindow(!bending);

  auto show = [this](int id, const std::string& text) { ControlById<TStatic>(id)->SetText(text); };
  if (bending) {
    // The angle error goes first here and the length error first in the results below, so with
    // both wrong the radius cell reads "wrong Angle" and the three results read "bad Length".
    show(IDC_IM_RADIUS, element_.HasError(kIdealWrongAngle) ? "wrong Angle"
                        : element_.HasError(kIdealBadLength) ? "bad Length"
                                                              : Trimmed("%.4g", element_.rho));
    const char* error = element_.HasError(kIdealBadLength)    ? "bad Length"
                        : element_.HasError(kIdealWrongAngle) ? "wrong Angle"
                                                               : nullptr;
    show(IDC_IM_K2, error ? error : Trimmed("%.4g", element_.kx2));
    show(IDC_IM_K2Y, error ? error : Trimmed("%.4g", element_.ky2));
    show(IDC_IM_H, error ? error : Trimmed("%.4g", element_.h));
    return;
  }
  // A multipole doesn't bend the central trajectory, so the radius of an earlier bending magnet is
  // blanked.
  show(IDC_IM_RADIUS, " ");
  // An error replaces the results, so no strength from earlier input stays on view.
  if (const char* error = MultipoleError(element_)) {
    for (int id : {IDC_IM_K2, IDC_IM_K2Y, IDC_IM_H}) show(id, error);
    return;
  }
  const bool quadrupole = kind == kIdealQuadrupole;
  // The same cell serves both multipoles: it holds kx2 for the quadrupole and ks for the
  // sextupole, with the subscript text q or s set above.
  show(IDC_IM_K2, Trimmed("%.4g", quadrupole ? element_.kx2 : element_.ks));
  const bool badIndex = element_.HasError(quadrupole ? kIdealWrongN : kIdealWrongBeta);
  show(IDC_IM_H, badIndex ? (quadrupole ? "wrong N" : "wrong beta") : Trimmed("%.3g", element_.h));
}

// Reads the cells again because a click on the second-order box does not start Update, so element_
// may still hold the former choice.
void TIdealMagnetDlg::CmCalculate() {
  CellsToElement();
  // Sets the same kind once more on purpose: Update takes this step too between reading the cells
  // and using the element.
  element_.SetKind(element_.GetKind());
  ComputeIdealMagnetMatrix(element_, matrix_, secondOrder_);
  OpenTextLinesWindow(this, " Utility: The First- and Second-Order Matrix Elements for an Ideal Magnet",
                 IdealMagnetListing(element_, matrix_, secondOrder_));
}

// Keeps the last inputs in element_ on leaving. The cells must be read before the base closes the
// dialog, as their texts live in the controls.
void TIdealMagnetDlg::CmCancel() {
  CellsToElement();
  TDialog::CmCancel();
}
