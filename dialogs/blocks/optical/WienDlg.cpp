/*
 * Edits a Wien filter block in place: its electric and magnetic fields, lengths, constants, plane
 * and bending direction. The electric field has a row of its own, while the magnetic one can be
 * given as measured field, set field or current; RowValueChanged brings each of these to the
 * measured field, which is what the block stores. Nearly all edits end in Refresh, which shows the
 * dispersion, Brho and lengths that follow. The flag ready_ is down while the code fills cells, so
 * that the change handlers do not read rounded text back into the block.
 */
#include "dialogs/blocks/optical/WienDlg.h"

#include <cmath>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "documents/startup/FileNameTable.h"
#include "numerics/NoValue.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockWien.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr unsigned kHelpContextCommand = 1;  // HELP_CONTEXT of the help call
constexpr const char* kDocumentationPage = "8_5/8_5_040_Wien.pdf";

// The values index the units and labels below, so all three must keep one order. The electric row
// has to stay first: RowValueChanged treats every row from kRowField on as a form of the magnetic
// field.
enum Row { kRowElectric, kRowField, kRowSetField, kRowCurrent };
// Calibration columns: current [A], measured field [G], set field [G].
enum CalibrationColumn { kColumnCurrent, kColumnField, kColumnSetField };

const char* const kRowUnits[kDobRowCount] = {"KV/m", "Gauss", "Gauss", "A"};

// The fields with their usual decimals, and weak ones with four significant digits: a
// field of 0.00089 G shown as "0.001" would be a quarter off.
const char* FieldFormat(double value, const char* usual) { return std::fabs(value) >= 1 ? usual : "%.4g"; }
const char* const kRowLabels[kDobRowCount] = {"E =", "B =", "B set  =", "I ="};

const TControlRow kOwnRows[] = {
    {IDC_WIEN_SETTINGS_GROUP, K::kGroupBox, "Wien Velocity Filter settings", kDobOwnGroupCell},
    {-1, K::kStatic, "Dispersion =", {IDC_WIEN_SETTINGS_GROUP, 0, 0}},
    {IDC_WIEN_DISPERSION, K::kStatic, "", {IDC_WIEN_SETTINGS_GROUP, 0, 1}},
    {-1, K::kStatic, "mm/%", {IDC_WIEN_SETTINGS_GROUP, 0, 2}},
    {-1, K::kStatic, "Bhro-value for the setting fragment", {IDC_WIEN_SETTINGS_GROUP, 1, 0}},
    {IDC_WIEN_BRHO, K::kStatic, "", {IDC_WIEN_SETTINGS_GROUP, 1, 1}},
    {-1, K::kStatic, "Tm", {IDC_WIEN_SETTINGS_GROUP, 1, 2}},
    {IDC_WIEN_KEEP_GROUP, K::kGroupBox, "Select constant parameter if Brho changes", {0, 5, 0}},
    {IDC_WIEN_KEEP_E, K::kRadioButton, "Electric field", {IDC_WIEN_KEEP_GROUP, 0, 0}},
    {IDC_WIEN_KEEP_B, K::kRadioButton, "Magnetic field", {IDC_WIEN_KEEP_GROUP, 0, 1}},
    {IDC_WIEN_KEEP_DISPERSION, K::kRadioButton, "Dispersion", {IDC_WIEN_KEEP_GROUP, 0, 2}},
    {IDC_WIEN_PLANE_GROUP, K::kGroupBox, "Separation velocity plane", {0, 5, 1}},
    {IDC_WIEN_HORIZONTAL, K::kRadioButton, "Horizontal", {IDC_WIEN_PLANE_GROUP, 0, 0}},
    {IDC_WIEN_VERTICAL, K::kRadioButton, "Vertical", {IDC_WIEN_PLANE_GROUP, 0, 1}},
    {IDC_WIEN_DIRECTION_GROUP, K::kGroupBox, "Bending direction", {0, 6, 0}},
    {IDC_WIEN_CLOCKWISE, K::kRadioButton, "Clockwise (default)", {IDC_WIEN_DIRECTION_GROUP, 0, 0}},
    {IDC_WIEN_COUNTERCLOCKWISE, K::kRadioButton, "Counterclockwise", {IDC_WIEN_DIRECTION_GROUP, 0, 1}},
    {IDC_WIEN_LENGTHS_GROUP, K::kGroupBox, "Lengths (m)", {0, 6, 1}},
    {-1, K::kStatic, "Wien filter", {IDC_WIEN_LENGTHS_GROUP, 0, 0}},
    {IDC_WIEN_FILTER_LENGTH, K::kEdit, "", {IDC_WIEN_LENGTHS_GROUP, 0, 1}, "0-9.", kCellCharacters},
    {-1, K::kStatic, "Block (total)", {IDC_WIEN_LENGTHS_GROUP, 1, 0}},
    {IDC_WIEN_BLOCK_LENGTH, K::kStatic, "", {IDC_WIEN_LENGTHS_GROUP, 1, 1}},
    {IDC_WIEN_CONSTANTS_GROUP, K::kGroupBox, "Filter constants", {0, 7, 0}},
    {-1, K::kStatic, "Dispersion coefficient", {IDC_WIEN_CONSTANTS_GROUP, 0, 0}},
    {IDC_WIEN_COEFFICIENT_CELL, K::kEdit, "", {IDC_WIEN_CONSTANTS_GROUP, 0, 1}, " 0-9.+-eE", kCellCharacters},
    {-1, K::kStatic, "Electric & magnetic effective\nlengths relation (L_E / L_B)", {IDC_WIEN_CONSTANTS_GROUP, 1, 0}},
    {IDC_WIEN_RATIO, K::kEdit, "", {IDC_WIEN_CONSTANTS_GROUP, 1, 1}, "0-9.", kCellCharacters},
    {IDC_WIEN_UTILITIES_GROUP, K::kGroupBox, "Utilities", {0, 7, 1}},
    {IDC_WIEN_TRANSPORT, K::kGlyphButton, "Wien-filter transport matrix calculation", {IDC_WIEN_UTILITIES_GROUP, 0, 0, 1, 2},
     nullptr, 0, kPictureOpticalMatrix, kPictureOpticalMatrixDisabled},
    {IDC_WIEN_COSY_LINK, K::kButton, "COSY-link: Get the Dispersion Coefficient\nfrom the Optic Matrix  ",
     {IDC_WIEN_UTILITIES_GROUP, 1, 0, 1, 2}},
    {-1, K::kStatic, "\"Classical\" solution for \nthe Dispersion coefficient", {IDC_WIEN_UTILITIES_GROUP, 2, 0}},
    {IDC_WIEN_CLASSICAL, K::kStatic, "", {IDC_WIEN_UTILITIES_GROUP, 2, 1}},
    {IDC_WIEN_DOCUMENTATION, K::kButton, "?", {IDC_WIEN_UTILITIES_GROUP, 2, 2}},
};

}  // namespace

// The dispersion and plane are noted before any control exists; ShownDispersion later compares
// against them to tell whether anything was changed. ready_ stays down from here until SetupWindow
// has filled the cells.
TWienDlg::TWienDlg(TWindow* parent, BLOCK_Wien& block, int resourceId)
    : TDOB(parent, block, kDobWienFilter, resourceId),
      wien_(block),
      openingDispersion_(block.Dispersion()),
      openingPlane_(block.SelectionPla) {
  ready_ = false;
  SetRowsCaption("Fields");
  for (int row = 0; row < kDobRowCount; ++row) {
    // Row 0 has no radio: the electric field is always typed.
    if (row != kRowElectric) AddRowRadio(row, "");
    AddRowLabel(row, IDC_WIEN_ROW_LABEL0 + row, kRowLabels[row]);
    SetRowUnit(row, kRowUnits[row]);
  }
  CreateControls(this, kOwnRows);
  // Both constants share a handler, which reads both cells whichever one changed.
  SetChangeHandler(IDC_WIEN_COEFFICIENT_CELL, [this] { ConstantsChanged(); });
  SetChangeHandler(IDC_WIEN_RATIO, [this] { ConstantsChanged(); });
  SetChangeHandler(IDC_WIEN_FILTER_LENGTH, [this] { FilterLengthChanged(); });
  for (int id : {IDC_WIEN_KEEP_E, IDC_WIEN_KEEP_B, IDC_WIEN_KEEP_DISPERSION})
    SetCommandHandler(id, [this] { CmConstantParameter(); });
  SetCommandHandler(IDC_WIEN_HORIZONTAL, [this] { CmPlane(); });
  SetCommandHandler(IDC_WIEN_VERTICAL, [this] { CmPlane(); });
  SetCommandHandler(IDC_WIEN_CLOCKWISE, [this] { CmDirection(); });
  SetCommandHandler(IDC_WIEN_COUNTERCLOCKWISE, [this] { CmDirection(); });
  SetCommandHandler(IDC_WIEN_TRANSPORT, [this] { CmTransportMatrix(); });
  SetCommandHandler(IDC_WIEN_DOCUMENTATION, [this] { CmDocumentation(); });
  SetCommandHandler(IDC_WIEN_COSY_LINK, [this] { CmCosyLink(); });
  // The magnetic field is typed as measured or set field; the current only when chosen anew.
  if (selectedRow_ != kRowField && selectedRow_ != kRowSetField) selectedRow_ = kRowField;
}

bool TWienDlg::IsChecked(int id) { return ControlById<TRadioButton>(id)->IsChecked(); }

void TWienDlg::SetupWindow() {
  TDOB::SetupWindow();
  // Lowered again after the base call, because the writes below would otherwise run the change
  // handlers on a form only partly filled.
  ready_ = false;
  ShowBlockValues();
  ControlById<TEdit>(IDC_WIEN_COEFFICIENT_CELL)->SetText(CellNumber("%.4e", wien_.DiC));
  ControlById<TEdit>(IDC_WIEN_RATIO)->SetText(CellNumber("%.4f", wien_.EB_LenEff));
  // The place in this array is the value of KeepB, the same coding as in CmConstantParameter. A
  // value outside 0 to 2 ticks no radio instead of reading past the array.
  const int keepRadios[] = {IDC_WIEN_KEEP_E, IDC_WIEN_KEEP_B, IDC_WIEN_KEEP_DISPERSION};
  if (wien_.KeepB >= 0 && wien_.KeepB < 3) ControlById<TRadioButton>(keepRadios[wien_.KeepB])->SetCheck(BF_CHECKED);
  ControlById<TRadioButton>(wien_.SelectionPla == 0 ? IDC_WIEN_HORIZONTAL : IDC_WIEN_VERTICAL)->SetCheck(BF_CHECKED);
  ControlById<TRadioButton>(wien_.Bending == 0 ? IDC_WIEN_CLOCKWISE : IDC_WIEN_COUNTERCLOCKWISE)->SetCheck(BF_CHECKED);
  // Must be up before the next two calls, as RowValueChanged returns at once without it. That call
  // carries the selected row's value through the calibration to the other magnetic rows on show.
  ready_ = true;
  SelectRow();
  RowValueChanged(selectedRow_);
}

// A negative result of the base is passed on with the row left as it was; any other becomes 1. In
// calibration state 3 the label turns to "B read =", to tell the measured field from the set
// field. From state 2 on the row has a radio to choose it by.
int TWienDlg::ReadCalibration() {
  const int result = TDOB::ReadCalibration();
  if (result < 0) return result;
  ControlById<TStatic>(IDC_WIEN_ROW_LABEL0 + static_cast<int>(kRowField))->SetText(calibrationState_ == 3 ? "B read =" : "B =");
  rows_[kRowField].radio->Show(calibrationState_ >= 2);
  return 1;
}

// Only the electric and the measured magnetic field are stored in the block. The set field and the
// current are not written here; RowValueChanged derives them from the calibration.
void TWienDlg::ShowBlockValues() {
  rows_[kRowElectric].value = wien_.E_F;
  rows_[kRowField].value = wien_.B_F;
  WriteRowCell(kRowElectric, FieldFormat(wien_.E_F, "%.2f"), wien_.E_F);
  WriteRowCell(kRowField, FieldFormat(wien_.B_F, "%.3f"), wien_.B_F);
}

// The electric row is accepted at any time, a magnetic row only while it is the selected one.
// Nothing is taken over while a cell is in error.
void TWienDlg::RowValueChanged(int row) {
  if (!ready_ || cellError_ || (row != kRowElectric && row != selectedRow_)) return;
  rows_[row].value = RowCellValue(row);
  if (row == kRowElectric) {
    wien_.E_F = rows_[row].value;
  } else {
    ready_ = false;
    // The measured field is the hub of all conversions. A typed current is first looked up as a
    // measured field, and the set field is then found from that, not directly from the current; a
    // typed measured field needs no lookup.
    double field = rows_[row].value;
    if (row == kRowSetField) field = CalibrationLookup(kColumnSetField, kColumnField, field);
    if (row == kRowCurrent) field = CalibrationLookup(kColumnCurrent, kColumnField, field);
    // Starts behind the electric row, which does not depend on the magnetic ones. Rows not on show
    // are skipped and keep their old value.
    for (int other = kRowField; other < kDobRowCount; ++other) {
      if (other == row || !rows_[other].shown) continue;
      if (other == kRowField) rows_[other].value = field;
      if (other == kRowSetField) rows_[other].value = CalibrationLookup(kColumnField, kColumnSetField, field);
      if (other == kRowCurrent) rows_[other].value = CalibrationLookup(kColumnField, kColumnCurrent, field);
      WriteRowCell(other, FieldFormat(rows_[other].value, "%.3f"), rows_[other].value);
    }
    ready_ = true;
    // Whichever row was typed, the block gets the measured field.
    wien_.B_F = field;
  }
  Refresh();
}

void TWienDlg::Refresh() {
  TDOB::Refresh();
  ControlById<TStatic>(IDC_WIEN_DISPERSION)->SetText(FormatText("%.3f", ShownDispersion()));
  // kNoValue means that there is no Brho to show, so the cell gets asterisks instead of a number.
  const double brho = wien_.GetBrho();
  ControlById<TStatic>(IDC_WIEN_BRHO)->SetText(brho == kNoValue ? "****" : FormatText("%.4f", brho));
  ControlById<TStatic>(IDC_WIEN_CLASSICAL)->SetText(CellNumber("%.3e", wien_.EstimateDispersionCoefficient()));
  // With a COSY file the matrix comes from outside: the link button then takes the place of the
  // transport calculation and its documentation.
  const bool outsideMatrix = wien_.GetCosyFile().has_value();
  ControlById<TButton>(IDC_WIEN_COSY_LINK)->Show(outsideMatrix);
  ControlById<TControl>(IDC_WIEN_TRANSPORT)->Show(!outsideMatrix);
  ControlById<TControl>(IDC_WIEN_DOCUMENTATION)->Show(!outsideMatrix);
  // The old state is put back rather than true, since Refresh may also run while the window is
  // still being filled. With ready_ up, writing the filter length would run FilterLengthChanged,
  // which can store the two-decimal text as the length: 1.234 m would become 1.23 m.
  const bool wasReady = ready_;
  ready_ = false;
  const double length = wien_.GetLength(true);
  // The filter's share is a fraction of the block: a block of 2 m with a share of 0.8 shows 1.60
  // for the filter and 2.00 in total.
  ControlById<TEdit>(IDC_WIEN_FILTER_LENGTH)->SetText(CellNumber("%.2f", length * wien_.GetLengthJustFilter()));
  ControlById<TStatic>(IDC_WIEN_BLOCK_LENGTH)->SetText(CellNumber("%.2f", length));
  ready_ = wasReady;
}

// Not a plain getter: it may also have the block update its dispersion. That happens if a written
// dispersion exists, or if the dispersion or the plane differs from what it was on opening, so
// just looking at an untouched block updates nothing. The number returned is the one read before
// the update.
double TWienDlg::ShownDispersion() {
  const double D = wien_.Dispersion();
  const bool written = wien_.GetWrittenDispersion().dispersion != BLOCK_Wien::kNoCachedValue;
  if (written || D != openingDispersion_ || wien_.SelectionPla != openingPlane_) wien_.UpdateDispersion();
  return D;
}

void TWienDlg::ConstantsChanged() {
  if (!ready_) return;
  wien_.DiC = CellDouble(ControlById<TEdit>(IDC_WIEN_COEFFICIENT_CELL)->GetText(), kCellCharacters);
  wien_.EB_LenEff = CellDouble(ControlById<TEdit>(IDC_WIEN_RATIO)->GetText(), kCellCharacters);
  Refresh();
}

// Works only with method 1, where the filter is the whole block, so the typed text serves as the
// block length too. Refresh is not called: it would rewrite the cell under the user's hands,
// turning a typed "1" into "1.00".
void TWienDlg::FilterLengthChanged() {
  if (!ready_ || wien_.GetSEMethod() != 1) return;
  const std::string text = ControlById<TEdit>(IDC_WIEN_FILTER_LENGTH)->GetText();
  wien_.SetLength(CellDouble(text, kCellCharacters), true);
  ControlById<TStatic>(IDC_WIEN_BLOCK_LENGTH)->SetText(text);
}

void TWienDlg::CmConstantParameter() {
  if (!ready_) return;
  TDOB::SelectRow();
  if (IsChecked(IDC_WIEN_KEEP_E)) wien_.KeepB = 0;
  if (IsChecked(IDC_WIEN_KEEP_B)) wien_.KeepB = 1;
  if (IsChecked(IDC_WIEN_KEEP_DISPERSION)) wien_.KeepB = 2;
  Refresh();
}

// A plane other than the one on opening makes ShownDispersion, called through Refresh, update the
// dispersion.
void TWienDlg::CmPlane() {
  if (!ready_) return;
  wien_.SelectionPla = IsChecked(IDC_WIEN_HORIZONTAL) ? 0 : 1;
  Refresh();
}

void TWienDlg::CmDirection() {
  if (!ready_) return;
  const int before = wien_.Bending;
  wien_.Bending = IsChecked(IDC_WIEN_CLOCKWISE) ? 0 : 1;
  // Clicking the radio that is already ticked asks nothing. On "No" the new direction stays and
  // the matrix remains the old one; on "Yes" CmTransportMatrix takes over, so the Refresh below is
  // not needed.
  if (wien_.Bending != before &&
      MessageBox("The Bending direction has been changed, but the Matrix was not recalculated. Please check also the "
                 "dispersion coefficient. \nDou you want to recalculate?",
                 "Recalculate?", win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES) {
    CmTransportMatrix();
    return;
  }
  Refresh();
}

void TWienDlg::SEModeChanged() {
  if (!ready_) return;
  // Length, share and method are read before the base call, which switches the method; afterwards
  // the old state could no longer be relied on.
  const double length = wien_.GetLength(true);
  const double fraction = wien_.GetLengthJustFilter();
  const int before = wien_.GetSEMethod();
  TDOB::SEModeChanged();
  const bool element = wien_.GetSEMethod() == 1;
  ControlById<TControl>(IDC_WIEN_TRANSPORT)->EnableWindow(element);
  ControlById<TControl>(IDC_WIEN_DOCUMENTATION)->EnableWindow(element);
  ControlById<TEdit>(IDC_WIEN_FILTER_LENGTH)->SetReadOnly(!element);
  // Only the change from method 0 to 1 alters the length: a block of 3 m with a filter share of
  // 0.5 becomes 1.5 m. The way back leaves the length as it is.
  if (before == 0 && element) {
    // The block shrinks to the filter, which is now all of it.
    wien_.SetLength(length * fraction, true);
    Refresh();
  }
}

// ready_ is down during the write, or ConstantsChanged would read the rounded text back: a
// coefficient of 1.23456e-3 would become 1.235e-3 in the block.
void TWienDlg::ShowCoefficient() {
  const bool wasReady = ready_;
  ready_ = false;
  ControlById<TEdit>(IDC_WIEN_COEFFICIENT_CELL)->SetText(CellNumber("%.3e", wien_.DiC));
  ready_ = wasReady;
}

// Calculates the matrix and offers it in a dialog of its own. After OK the block takes both the
// coefficient and the matrix, after a plain Cancel neither. If no matrix could be calculated, the
// block stays untouched.
void TWienDlg::CmTransportMatrix() {
  if (!ready_) return;
  const auto transport = wien_.TransportMatrix();
  if (!transport) return;
  // A copy that the matrix dialog can write to. It serves as a signal: set to kNoValue, it has the
  // calculated coefficient taken over even without OK, though not the matrix. The number stored in
  // the block comes from the transport result, not from this copy.
  double coefficient = transport->coefficient;
  BlockDialogRequest request = BlockRequest(this, &wien_);
  request.matrix = &transport->matrix;
  request.coefficient = &coefficient;
  const int result = OpenSharedBlockDialog(SharedBlockDialog::kWienMatrix, request);
  if (result == win::IDOK || coefficient == kNoValue) {
    wien_.DiC = transport->coefficient;
    ShowCoefficient();
  }
  if (result == win::IDOK) wien_.OwnMatrix() = transport->matrix;
  Refresh();
}

void TWienDlg::CmCosyLink() {
  // The cell is rewritten only when the block reports success; otherwise the shown coefficient
  // stays.
  if (wien_.DispersionCoefficientFromMatrix()) ShowCoefficient();
}

void TWienDlg::CmDocumentation() { OpenHelpPage(kDocumentationPage); }

void TWienDlg::CmHelp() { WinHelp(FileNameText(kSlotHelpFile), kHelpContextCommand, kWienHelpContext); }

// Accepts ratios above 0 and below 100. Written as a negated comparison, the first test also
// catches a value that is not a number. It only informs: CmOk goes on and closes the dialog with
// the ratio as typed.
void TWienDlg::CheckLengthRatio() {
  if (!(wien_.EB_LenEff > 0) || wien_.EB_LenEff >= 100)
    MessageBox("Effective electric and magnetic\n\rlengths relation is wrong!", "\"ORSO++\" -  Attention!",
               win::MB_ICONINFORMATION);
}

void TWienDlg::CmOk() {
  CheckLengthRatio();
  CmOkTellingParent();
}
