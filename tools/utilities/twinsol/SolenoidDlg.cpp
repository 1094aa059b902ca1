/*
 * Edits a solenoid through copy_, a private working copy that handlers change at once and that
 * reaches the caller's solenoid only in CmOk. Field and current are tied together: one is typed,
 * the other is worked out by the copy and written back into its edit. All edit and check box
 * handlers pass through the ready_ flag, which is false while the code itself fills controls. The
 * electrode dialog works in the same spirit but keeps no copy, reading its cells only on Ok.
 * Matrix and scheme windows are made from the working copy, so they show values not yet accepted.
 */
#include "tools/utilities/twinsol/SolenoidDlg.h"

#include <cmath>
#include <cstdio>

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/matrix/OpticMatrixDlg.h"
#include "physics/Cproj.h"
#include "platform/owl/ControlTable.h"
#include "platform/win/MessageBox.h"
#include "tools/utilities/twinsol/TwinsolPlotWindows.h"

namespace {

using K = TControlKind;
// Only the electrode cells accept a sign, because its offset and potentials may be negative.
// Lengths and the field per ampere accept neither a sign nor an exponent.
constexpr const char* kReal = "0-9.eE ";
constexpr const char* kLength = "0-9. ";
constexpr const char* kSignedReal = "0-9.eE+ -";
// A group's id as first number of a row's placement puts the control into that group, with rows
// and columns counted from 0 inside it.
constexpr int kField = IDC_SOLD_FIELD_GROUP, kGeometry = IDC_SOLD_GEOMETRY_GROUP;

// The field and current edits are paired with radio buttons that choose which of them is typed.
// The rows with id -1 are fixed texts that no code looks up.
const TControlRow kSolenoidRows[] = {
    {-1, K::kStatic, "Setting fragment:", {0, 0, 0}},
    {IDC_SOLD_FRAGMENT, K::kStatic, "", {0, 0, 1}},
    {kField, K::kGroupBox, "Magnetic field", {0, 1, 0, 1, 2}},
    {IDC_SOLD_FIELD_MODE, K::kRadioButton, "B(0)", {kField, 0, 0}},
    {IDC_SOLD_FIELD, K::kEdit, "", {kField, 0, 1}, kReal, 14},
    {-1, K::kStatic, "T", {kField, 0, 2}},
    {IDC_SOLD_CURRENT_MODE, K::kRadioButton, "I", {kField, 1, 0}},
    {IDC_SOLD_CURRENT, K::kEdit, "", {kField, 1, 1}, kReal, 14},
    {-1, K::kStatic, "A", {kField, 1, 2}},
    {-1, K::kStatic, "MAconstant =", {kField, 2, 0}},
    {IDC_SOLD_MACONST, K::kEdit, "", {kField, 2, 1}, kLength, 14},
    {-1, K::kStatic, "T/A", {kField, 2, 2}},
    {-1, K::kStatic, "MA =", {kField, 3, 0}},
    {IDC_SOLD_MA, K::kStatic, "", {kField, 3, 1}},
    {-1, K::kStatic, "T", {kField, 3, 2}},
    {-1, K::kStatic, "MA =  MAconstant * I", {kField, 4, 0, 1, 3}},
    {-1, K::kStatic, "B(0)  = MA * CoilLength / sqrt( EffRadius * EffRadius + CoilLength * CoilLength / 4 )",
     {kField, 5, 0, 1, 3}},
    {IDC_SOLD_MATRIX, K::kButton, "Optical matrix for\nsetting fragment", {kField, 6, 0}},
    {IDC_SOLD_USE_ELECTRODE, K::kCheckBox, "Use the\nelectrode", {kField, 7, 0}},
    {IDC_SOLD_ELECTRODE, K::kButton, "Electrode settings", {kField, 7, 1}},
    {IDC_SOLD_GAS, K::kCheckBox, "Fill by gas", {kField, 8, 0}},
    {IDC_SOLD_GAS_SETTINGS, K::kButton, "Gas settings", {kField, 8, 1}},
    {kGeometry, K::kGroupBox, "Geometry", {0, 2, 0, 1, 2}},
    {-1, K::kStatic, "1-st part =", {kGeometry, 0, 0}},
    {IDC_SOLD_FIRST_PART, K::kEdit, "", {kGeometry, 0, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kGeometry, 0, 2}},
    {-1, K::kStatic, "2-nd part =", {kGeometry, 1, 0}},
    {IDC_SOLD_SECOND_PART, K::kEdit, "", {kGeometry, 1, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kGeometry, 1, 2}},
    {-1, K::kStatic, "Coil length =", {kGeometry, 2, 0}},
    {IDC_SOLD_COIL, K::kEdit, "", {kGeometry, 2, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kGeometry, 2, 2}},
    {-1, K::kStatic, "Effective radius =", {kGeometry, 3, 0}},
    {IDC_SOLD_RADIUS, K::kEdit, "", {kGeometry, 3, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kGeometry, 3, 2}},
    {-1, K::kStatic, "Block Length =", {kGeometry, 4, 0}},
    {IDC_SOLD_BLOCK_LENGTH, K::kStatic, "", {kGeometry, 4, 1}},
    {-1, K::kStatic, "m", {kGeometry, 4, 2}},
    {-1, K::kStatic, "Solenoid length =", {kGeometry, 5, 0}},
    {IDC_SOLD_LENGTH_DRAW, K::kEdit, "", {kGeometry, 5, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kGeometry, 5, 2}},
    {-1, K::kStatic, "Bore =", {kGeometry, 6, 0}},
    {IDC_SOLD_BORE, K::kEdit, "", {kGeometry, 6, 1}, kLength, 14},
    {-1, K::kStatic, "m", {kGeometry, 6, 2}},
    {IDC_SOLD_SCHEME, K::kButton, "Solenoid Scheme", {kGeometry, 7, 0}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

// The edits of the geometry and the field per ampere.
constexpr int kGeometryEdits[] = {IDC_SOLD_FIRST_PART, IDC_SOLD_SECOND_PART, IDC_SOLD_COIL, IDC_SOLD_RADIUS,
                                  IDC_SOLD_LENGTH_DRAW, IDC_SOLD_BORE, IDC_SOLD_MACONST};

// The potentials and the offset share the signed filter with the lengths and radii, so the radii
// are checked in CmOk rather than while typing.
const TControlRow kElectrodeRows[] = {
    {-1, K::kStatic, "Length =", {0, 0, 0}},
    {IDC_ELD_LENGTH, K::kEdit, "", {0, 0, 1}, kSignedReal, 14},
    {-1, K::kStatic, "m", {0, 0, 2}},
    {-1, K::kStatic, "Inner radius =", {0, 1, 0}},
    {IDC_ELD_INNER_RADIUS, K::kEdit, "", {0, 1, 1}, kSignedReal, 14},
    {-1, K::kStatic, "m", {0, 1, 2}},
    {-1, K::kStatic, "Outer radius =", {0, 2, 0}},
    {IDC_ELD_OUTER_RADIUS, K::kEdit, "", {0, 2, 1}, kSignedReal, 14},
    {-1, K::kStatic, "m", {0, 2, 2}},
    {-1, K::kStatic, "Center to center distance from solenoid to electrode =", {0, 3, 0}},
    {IDC_ELD_CENTRE, K::kEdit, "", {0, 3, 1}, kSignedReal, 14},
    {-1, K::kStatic, "m", {0, 3, 2}},
    {-1, K::kStatic, "Inner potential =", {0, 4, 0}},
    {IDC_ELD_INNER_POTENTIAL, K::kEdit, "", {0, 4, 1}, kSignedReal, 14},
    {-1, K::kStatic, "V", {0, 4, 2}},
    {-1, K::kStatic, "Outer potential =", {0, 5, 0}},
    {IDC_ELD_OUTER_POTENTIAL, K::kEdit, "", {0, 5, 1}, kSignedReal, 14},
    {-1, K::kStatic, "V", {0, 5, 2}},
    {win::IDOK, K::kButton, "Ok", {}},
    {win::IDCANCEL, K::kButton, "Quit", {}},
};

}  // namespace

// The solenoid and the projectile are held by reference and must outlive the dialog.
TSolenoidDlg::TSolenoidDlg(TWindow* parent, o_solenoid& solenoid, const Cproj& projectile, bool softEdges, int)
    : TDialog(parent, "Solenoid"), solenoid_(solenoid), projectile_(projectile), softEdges_(softEdges) {
  // Copied before the controls exist, so that every later step can work from copy_ alone.
  copy_.Assign(solenoid);
  CreateControls(this, kSolenoidRows);
  SetCommandHandler(IDC_SOLD_USE_ELECTRODE, [this] { ElectrodeChanged(); });
  SetCommandHandler(IDC_SOLD_GAS, [this] { GasChanged(); });
  SetCommandHandler(IDC_SOLD_ELECTRODE, [this] { CmElectrode(); });
  SetCommandHandler(IDC_SOLD_GAS_SETTINGS, [] {});
  SetCommandHandler(IDC_SOLD_MATRIX, [this] { CmMatrix(); });
  // One handler serves all seven edits, because GeometryChanged reads the whole set again
  // whichever of them changed.
  for (int id : kGeometryEdits) SetChangeHandler(id, [this] { GeometryChanged(); });
  SetChangeHandler(IDC_SOLD_FIELD, [this] { UpdateFieldAndCurrent(0); });
  SetChangeHandler(IDC_SOLD_CURRENT, [this] { UpdateFieldAndCurrent(1); });
  SetCommandHandler(IDC_SOLD_FIELD_MODE, [this] { ModeChanged(); });
  SetCommandHandler(IDC_SOLD_CURRENT_MODE, [this] { ModeChanged(); });
  SetCommandHandler(IDC_SOLD_SCHEME, [this] { PlotScheme(); });
}

// One helper serves both kinds of control: the id is tried as an edit first, then as a label, and
// an id that is neither is ignored.
void TSolenoidDlg::SetText(int id, const std::string& text) {
  if (auto* edit = ControlById<TEdit>(id))
    edit->SetText(text);
  else if (auto* label = ControlById<TStatic>(id))
    label->SetText(text);
}

double TSolenoidDlg::Value(int id) const { return CellDouble(ControlById<TEdit>(id)->GetText(), 32); }

// Fills the controls from copy_ while ready_ is still false, so that handlers set off by the
// filling leave the copy as it is.
void TSolenoidDlg::SetupWindow() {
  TDialog::SetupWindow();
  char text[128];
  std::snprintf(text, sizeof text, "%s   (%.1f MeV/u)", projectile_.GetName(1).c_str(), projectile_.GetEnergy());
  SetText(IDC_SOLD_FRAGMENT, text);
  ControlById<TCheckBox>(IDC_SOLD_USE_ELECTRODE)->SetChecked(copy_.electrode.inUse);
  ControlById<TCheckBox>(IDC_SOLD_GAS)->SetChecked(copy_.gasFilled);
  // Sstate 0 means that B(0) is typed and the current follows, 1 the reverse.
  ControlById<TRadioButton>(IDC_SOLD_FIELD_MODE)->SetChecked(copy_.Sstate == 0);
  ControlById<TRadioButton>(IDC_SOLD_CURRENT_MODE)->SetChecked(copy_.Sstate == 1);
  field_ = copy_.BfieldMax;
  current_ = copy_.Current;
  SetText(IDC_SOLD_FIELD, CellNumber("%.5f", field_));
  SetText(IDC_SOLD_CURRENT, CellNumber("%.3f", current_));
  SetReadOnlyByMode();
  // The order must match kGeometryEdits entry by entry, as the loop pairs them by index.
  // GeometryChanged holds a third list in the same order, so a new edit has to be added to all
  // three at the same place.
  const double values[] = {copy_.FirstHalf, copy_.SecondHalf, copy_.CoilLength, copy_.EffRadius,
                           copy_.LengthDraw, copy_.Bore, copy_.MAconstant};
  for (std::size_t k = 0; k < std::size(kGeometryEdits); ++k) SetText(kGeometryEdits[k], CellNumber("%.5f", values[k]));
  // The gas box is shown but cannot be clicked, so gasFilled keeps the value that came with the
  // solenoid.
  ControlById<TCheckBox>(IDC_SOLD_GAS)->EnableWindow(false);
  // Must come before the next two calls, which return at once while ready_ is false. They enable
  // or disable the settings buttons and show the derived figures for the first time.
  ready_ = true;
  ElectrodeChanged();
  GasChanged();
}

// Exactly one of the two edits can be typed in while Sstate is 0 or 1; the other only displays the
// computed value.
void TSolenoidDlg::SetReadOnlyByMode() {
  ControlById<TEdit>(IDC_SOLD_FIELD)->SetReadOnly(copy_.Sstate != 0);
  ControlById<TEdit>(IDC_SOLD_CURRENT)->SetReadOnly(copy_.Sstate != 1);
}

// Switching the mode changes no number. It only moves the right to type to the other edit, and the
// next change of field, current or geometry calculates with the new Sstate.
void TSolenoidDlg::ModeChanged() {
  if (!ready_) return;
  copy_.Sstate = ControlById<TRadioButton>(IDC_SOLD_FIELD_MODE)->IsChecked() ? 0 : 1;
  SetReadOnlyByMode();
}

void TSolenoidDlg::GeometryChanged() {
  if (!ready_) return;
  // Pointers to the members in the order of kGeometryEdits, so that the text of edit k lands in
  // member k.
  double* fields[] = {&copy_.FirstHalf, &copy_.SecondHalf, &copy_.CoilLength, &copy_.EffRadius,
                      &copy_.LengthDraw, &copy_.Bore, &copy_.MAconstant};
  for (std::size_t k = 0; k < std::size(kGeometryEdits); ++k) *fields[k] = Value(kGeometryEdits[k]);
  // Passing Sstate keeps the quantity the user has chosen as typed and lets the other one follow
  // the new geometry.
  UpdateFieldAndCurrent(copy_.Sstate);
}

// Takes the typed quantity from its edit, lets the copy work out the other and writes only that
// other one. The edit being typed in is left alone, as rewriting it would turn a half-typed "1."
// into "1.00000" under the caret.
void TSolenoidDlg::UpdateFieldAndCurrent(int which) {
  if (!ready_) return;
  if (which == 0)
    field_ = Value(IDC_SOLD_FIELD);
  else
    current_ = Value(IDC_SOLD_CURRENT);
  copy_.BfieldMax = field_;
  copy_.Current = current_;
  // By the relation printed in the dialog, a coil of 0.6 m with an effective radius of 0.4 m has
  // sqrt(0.16 + 0.09) = 0.5, so B(0) = 1.2 MA. With 0.05 T/A and 100 A, MA is 5 T and B(0) 6 T.
  copy_.UpdateGeometry();
  field_ = copy_.BfieldMax;
  current_ = copy_.Current;
  // The edit written next has this same function as its handler, with the other value of which.
  // Without the flag that call would calculate back from the rounded text and overwrite the
  // quantity just typed.
  ready_ = false;
  if (which == 0)
    SetText(IDC_SOLD_CURRENT, CellNumber("%.3f", current_));
  else
    SetText(IDC_SOLD_FIELD, CellNumber("%.5f", field_));
  ready_ = true;
  ShowDerived();
}

// Both labels are read from copy_, so it must be up to date before this is called.
void TSolenoidDlg::ShowDerived() {
  SetText(IDC_SOLD_MA, CellNumber("%.5f", copy_.GetSheetField()));
  SetText(IDC_SOLD_BLOCK_LENGTH, CellNumber("%.4f", copy_.GetLength()));
}

// The settings button can be pressed only while the electrode is in use; unticking the box keeps
// the electrode's dimensions and potentials in the copy.
void TSolenoidDlg::ElectrodeChanged() {
  if (!ready_) return;
  copy_.electrode.inUse = ControlById<TCheckBox>(IDC_SOLD_USE_ELECTRODE)->IsChecked();
  ControlById<TButton>(IDC_SOLD_ELECTRODE)->EnableWindow(copy_.electrode.inUse);
  ShowDerived();
}

void TSolenoidDlg::GasChanged() {
  if (!ready_) return;
  copy_.gasFilled = ControlById<TCheckBox>(IDC_SOLD_GAS)->IsChecked();
  ControlById<TButton>(IDC_SOLD_GAS_SETTINGS)->EnableWindow(copy_.gasFilled);
  ShowDerived();
}

void TSolenoidDlg::CmElectrode() {
  // The electrode dialog writes into copy_, so its Ok is still provisional: Quit in this dialog
  // drops the electrode changes too.
  TElectrodeDlg(this, copy_.electrode).Execute();
  copy_.UpdateGeometry();
}

void TSolenoidDlg::CmMatrix() {
  // The matrix is calculated for the projectile from the working copy, including edits not yet
  // accepted, before its address goes to the window.
  copy_.TransferMatrix(projectile_, copy_.fieldSign, softEdges_, nullptr, -1.0, true);
  auto* window = new TOpticMatrixSimpleDlg(this, &copy_.GetMatrix(), "Solenoid block matrix", true);
  window->SetDeleteOnClose(true);
  // Once open, the window deletes itself on closing. If it could not be created it will never
  // close, so it is deleted here.
  if (!window->CreateModeless()) delete window;
}

void TSolenoidDlg::PlotScheme() { OpenSolenoidSchemeWindow(copy_); }

void TSolenoidDlg::CmOk() {
  // The coil is centred on the border of the two parts, so half of it must fit into each. A coil
  // of 0.6 m needs at least 0.3 m on both sides: exactly 0.3 passes, 0.25 is refused and the
  // dialog stays open with its values.
  if (copy_.CoilLength / 2 > copy_.FirstHalf || copy_.CoilLength / 2 > copy_.SecondHalf) {
    win::MessageBox(GetHandle(), "Check geometry consistency!\n\nCells: 1st and 2nd halves,\n vs. Coil lengths",
                    "Error is the Solenoid Geometry!", win::MB_ICONSTOP);
    return;
  }
  // The only place where the caller's solenoid is changed; leaving by Quit keeps it as it was.
  solenoid_.Assign(copy_);
  CloseWindow(win::IDOK);
}

// --- The electrode

TElectrodeDlg::TElectrodeDlg(TWindow* parent, SolenoidElectrode& electrode, int)
    : TDialog(parent, "Solenoid electrode"), electrode_(electrode) {
  // No change handlers are set, so typing has no effect on the electrode until CmOk.
  CreateControls(this, kElectrodeRows);
}

void TElectrodeDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Dimensions are printed to 1 mm and potentials to 0.1 V. CmOk reads these texts back, so an
  // untouched length of 0.0124 m returns as 0.012.
  const struct {
    int id;
    const char* format;
    double value;
  } cells[] = {{IDC_ELD_LENGTH, "%.3f", electrode_.length},
               {IDC_ELD_INNER_RADIUS, "%.3f", electrode_.innerRadius},
               {IDC_ELD_OUTER_RADIUS, "%.3f", electrode_.outerRadius},
               {IDC_ELD_CENTRE, "%.3f", electrode_.centreOffset},
               {IDC_ELD_INNER_POTENTIAL, "%.1f", electrode_.innerVoltage},
               {IDC_ELD_OUTER_POTENTIAL, "%.1f", electrode_.outerVoltage}};
  for (const auto& c : cells) {
    char text[64];
    std::snprintf(text, sizeof text, c.format, c.value);
    ControlById<TEdit>(c.id)->SetText(text);
  }
}

void TElectrodeDlg::CmOk() {
  const auto value = [this](int id) { return CellDouble(ControlById<TEdit>(id)->GetText(), 32); };
  // Both radii are read and tested before any member is assigned, so a refusal leaves the
  // electrode unchanged. The negated comparisons also refuse a value that is not a number.
  const double inner = value(IDC_ELD_INNER_RADIUS), outer = value(IDC_ELD_OUTER_RADIUS);
  // The field falls as 1 / (r ln(outer / inner)): both radii positive, the outer one larger.
  if (!(inner > 0) || !(outer > inner)) {
    win::MessageBox(GetHandle(), "The inner radius must be above 0 and the outer radius above the inner one.",
                    "Solenoid electrode", win::MB_ICONSTOP);
    return;
  }
  electrode_.length = value(IDC_ELD_LENGTH);
  electrode_.innerRadius = inner;
  electrode_.outerRadius = outer;
  electrode_.centreOffset = value(IDC_ELD_CENTRE);
  electrode_.innerVoltage = value(IDC_ELD_INNER_POTENTIAL);
  electrode_.outerVoltage = value(IDC_ELD_OUTER_POTENTIAL);
  CloseWindow(win::IDOK);
}
