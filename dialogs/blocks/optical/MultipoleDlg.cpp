/*
 * Edits a multipole, or with electric_ set an electric quadrupole, in one dialog that changes the
 * block while the user types. Cells are written through WriteCell, and CellsToBlock passes back
 * the ones whose text was changed since. While the dialog writes cells itself, ready_ is false and
 * the change handlers return at once. The flags edited_, fresh_ and linked_ say whether the matrix
 * is out of date and whether it may be calculated here; UpdateView turns them into what is shown
 * and enabled. CalculateMatrix clears the first two, CmOk asks when edited_ is still set, and
 * CmCancel puts the line back as it was.
 */
#include "dialogs/blocks/optical/MultipoleDlg.h"

#include <QSizePolicy>
#include <QWidget>
#include <algorithm>
#include <functional>

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/QuadCalibrDlg.h"
#include "dialogs/blocks/optical/QuadEffLenDlg.h"
#include "physics/Celement.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockDrift.h"
#include "separator/editing/MultipoleEditing.h"

namespace {

using K = TControlKind;
// Far above the 30 characters that the edit cells accept, so reading a cell does not cut its text.
constexpr std::size_t kCellCharacters = 200;
constexpr double kMegaJoulePerCoulomb = 1e6;  // the electric rigidity cells show MJ/C

// One table serves both kinds of block; CreateAllControls changes the texts for the electric one
// and SetupWindow hides what it lacks. Signs are accepted in the fields and the fit bounds but not
// in lengths, radii and the fixed rigidity. The three IDC_MP_AUTO0 radios follow the values 0 to 2
// of the block's automatic setting.
const TControlRow kRows[] = {
    {IDC_MP_BLOCK_GROUP, K::kGroupBox, "Block settings, Information", {0, 0, 0}},
    {-1, K::kStatic, "Block length", {IDC_MP_BLOCK_GROUP, 0, 0}},
    {IDC_MP_LENGTH, K::kEdit, "", {IDC_MP_BLOCK_GROUP, 0, 1}, "0-9.", 30},
    {-1, K::kStatic, "m", {IDC_MP_BLOCK_GROUP, 0, 2}},
    {IDC_MP_CURRENT_RIGIDITY_LABEL, K::kStatic, "Current (Real) Brho-value\nfor the setting fragment", {IDC_MP_BLOCK_GROUP, 1, 0}},
    {IDC_MP_CURRENT_RIGIDITY, K::kStatic, "", {IDC_MP_BLOCK_GROUP, 1, 1}},
    {IDC_MP_RIGIDITY_UNIT, K::kStatic, "Tm", {IDC_MP_BLOCK_GROUP, 1, 2}},
    {-1, K::kStatic, "Setting fragment", {IDC_MP_BLOCK_GROUP, 2, 0}},
    {IDC_MP_FRAGMENT, K::kStatic, "", {IDC_MP_BLOCK_GROUP, 2, 1}},
    {IDC_MP_FIXED_RIGIDITY_LABEL, K::kStatic,
     "Multipole fixed Brho-value corresponding\nto the setting fragment (it will be used\nfor scaling)",
     {IDC_MP_BLOCK_GROUP, 3, 0}},
    {IDC_MP_FIXED_RIGIDITY, K::kEdit, "", {IDC_MP_BLOCK_GROUP, 3, 1}, "0-9.", 30},
    {IDC_MP_FIXED_UNIT, K::kStatic, "Tm", {IDC_MP_BLOCK_GROUP, 3, 2}},
    {IDC_MP_FIX, K::kButton, "Fix current value", {IDC_MP_BLOCK_GROUP, 4, 1}},
    {-1, K::kStatic, "Effective length", {IDC_MP_BLOCK_GROUP, 5, 0}},
    {IDC_MP_EFFECTIVE_LENGTH, K::kEdit, "", {IDC_MP_BLOCK_GROUP, 5, 1}, " 0-9.", 30},
    {-1, K::kStatic, "m", {IDC_MP_BLOCK_GROUP, 5, 2}},
    {IDC_MP_LEFF_MODE, K::kButton, "", {IDC_MP_BLOCK_GROUP, 6, 0, 1, 3}},

    {IDC_MP_FIELDS_GROUP, K::kGroupBox, "Fields", {0, 0, 1}},
    {-1, K::kStatic, "QUADrupole", {IDC_MP_FIELDS_GROUP, 0, 1}},
    {IDC_MP_SEXT_TITLE, K::kStatic, "SEXTupole", {IDC_MP_FIELDS_GROUP, 0, 3}},
    {IDC_MP_FIELD_LABEL, K::kStatic, "B (field at pole tip) ", {IDC_MP_FIELDS_GROUP, 1, 0}},
    {IDC_MP_FIELD, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 1, 1}, "0-9.+-", 30},
    {IDC_MP_FIELD_UNIT, K::kStatic, "kG", {IDC_MP_FIELDS_GROUP, 1, 2}},
    {IDC_MP_SEXT_FIELD, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 1, 3}, "0-9.+-", 30},
    {IDC_MP_SEXT_FIELD_UNIT, K::kStatic, "kG", {IDC_MP_FIELDS_GROUP, 1, 4}},
    {-1, K::kStatic, "Radius (half-aperture) ", {IDC_MP_FIELDS_GROUP, 2, 0}},
    {IDC_MP_RADIUS, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 2, 1}, "0-9.", 30},
    {-1, K::kStatic, "cm", {IDC_MP_FIELDS_GROUP, 2, 2}},
    {IDC_MP_SEXT_RADIUS, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 2, 3}, "0-9.", 30},
    {IDC_MP_SEXT_RADIUS_UNIT, K::kStatic, "cm", {IDC_MP_FIELDS_GROUP, 2, 4}},
    {IDC_MP_CALIBRATION, K::kButton, "B(I)  calibration", {IDC_MP_FIELDS_GROUP, 3, 0}},
    {IDC_MP_CURRENT, K::kStatic, "", {IDC_MP_FIELDS_GROUP, 3, 1, 1, 2}},
    {IDC_MP_FIT_GROUP_LABEL, K::kStatic, "Fitting", {IDC_MP_FIELDS_GROUP, 4, 0}},
    {IDC_MP_FIT_B_USE, K::kCheckBox, "Use in Fitting process", {IDC_MP_FIELDS_GROUP, 4, 1, 1, 2}},
    {IDC_MP_FIT_S_USE, K::kCheckBox, "Use in Fitting process", {IDC_MP_FIELDS_GROUP, 4, 3, 1, 2}},
    {IDC_MP_FIT_B_BOUNDS, K::kCheckBox, "Use Bounds constraints", {IDC_MP_FIELDS_GROUP, 5, 1, 1, 2}},
    {IDC_MP_FIT_S_BOUNDS, K::kCheckBox, "Use Bounds constraints", {IDC_MP_FIELDS_GROUP, 5, 3, 1, 2}},
    {IDC_MP_BOUNDS_UNIT, K::kStatic, "Bounds (kG)", {IDC_MP_FIELDS_GROUP, 5, 0}},
    {-1, K::kStatic, "Lower bound", {IDC_MP_FIELDS_GROUP, 6, 0}},
    {IDC_MP_FIT_B_LOWER, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 6, 1}, "0-9.+-", 30},
    {IDC_MP_FIT_S_LOWER, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 6, 3}, "0-9.+-", 30},
    {-1, K::kStatic, "Upper bound", {IDC_MP_FIELDS_GROUP, 7, 0}},
    {IDC_MP_FIT_B_UPPER, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 7, 1}, "0-9.+-", 30},
    {IDC_MP_FIT_S_UPPER, K::kEdit, "", {IDC_MP_FIELDS_GROUP, 7, 3}, "0-9.+-", 30},

    {IDC_MP_AUTO_GROUP, K::kGroupBox, "if Brho-value has been changed then", {0, 1, 0}},
    {IDC_MP_AUTO0, K::kRadioButton, "no actions", {IDC_MP_AUTO_GROUP, 0, 0}},
    {IDC_MP_AUTO0 + 1, K::kRadioButton, "recalculate automatically B (fields),\nkeep the matrix  [Recommended]",
     {IDC_MP_AUTO_GROUP, 1, 0}},
    {IDC_MP_AUTO0 + 2, K::kRadioButton, "recalculate automatically the matrix, keep  B (fields)", {IDC_MP_AUTO_GROUP, 2, 0}},
    {IDC_MP_OPTIONS_GROUP, K::kGroupBox, "Matrix", {0, 1, 1}},
    {IDC_MP_SECOND_ORDER, K::kCheckBox, "Calculate 2nd order matrix elements", {IDC_MP_OPTIONS_GROUP, 0, 0}},
    {IDC_MP_REMOTE, K::kCheckBox, "Allow remote matrices recalculation", {IDC_MP_OPTIONS_GROUP, 1, 0}},
    {IDC_MP_RECALCULATE_NOTE, K::kStatic,
     "Do not forget to recalculate the Optical matrix\nif you changed cell contents in the Manual mode!",
     {IDC_MP_OPTIONS_GROUP, 2, 0}},
    {IDC_MP_LINKED_NOTE, K::kStatic,
     "Matrix of this block is linked to a COSY file.\nIn order to calculate the matrix  here you should\nbreak the "
     "link in the \"Edit optical matrix\" dialog",
     {IDC_MP_OPTIONS_GROUP, 3, 0}},
    {IDC_MP_RESCALE, K::kGlyphButton, "Recalculate B(field) for the fragment current Brho", {0, 2, 0}, nullptr, 0,
     kPictureRetune, kPictureRetuneDisabled},
    {IDC_MP_CALCULATE, K::kGlyphButton, "Calculate Optical matrix", {0, 2, 1}, nullptr, 0, kPictureQuadrupole},
    {IDC_MP_EDIT_MATRIX, K::kGlyphButton, "Edit optical matrix", {0, 3, 1}, nullptr, 0, kPictureBlockSettings},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

// What the electric quadrupole shows in place of the multipole's texts.
const struct {
  // A label, frame, radio or button from kRows; "no actions" is not listed because its text fits
  // both kinds.
  int id;
  const char* text;
} kElectricTexts[] = {
    {IDC_MP_CURRENT_RIGIDITY_LABEL, "Current (Real) Ehro-value\nfor the setting fragment"},
    {IDC_MP_FIXED_RIGIDITY_LABEL, "Quad fixed Erho-value\ncorresponding to\nthe setting fragment"},
    {IDC_MP_RIGIDITY_UNIT, "MJ/C"},
    {IDC_MP_FIXED_UNIT, "MJ/C"},
    {IDC_MP_FIELD_LABEL, "U (voltage) ="},
    {IDC_MP_FIELD_UNIT, "kV"},
    {IDC_MP_FIT_GROUP_LABEL, "U (voltage) parameter in fitting"},
    {IDC_MP_BOUNDS_UNIT, "Bounds (kV)"},
    {IDC_MP_AUTO_GROUP, "if Erho-value has been changed then"},
    {IDC_MP_AUTO0 + 1, "recalculate automatically U (voltage),\nkeep the matrix   [Recommended]"},
    {IDC_MP_AUTO0 + 2, "recalculate automatically the matrix,\nkeep  U (voltage)"},
    {IDC_MP_RESCALE, "Recalculate Voltage for the fragment current Erho"},
};

// Controls the electric quadrupole does not have.
constexpr int kMagneticOnly[] = {IDC_MP_SEXT_TITLE,    IDC_MP_SEXT_FIELD,  IDC_MP_SEXT_FIELD_UNIT, IDC_MP_SEXT_RADIUS,
                                 IDC_MP_SEXT_RADIUS_UNIT, IDC_MP_FIT_S_USE, IDC_MP_FIT_S_BOUNDS,    IDC_MP_FIT_S_LOWER,
                                 IDC_MP_FIT_S_UPPER,   IDC_MP_CALIBRATION, IDC_MP_CURRENT};

// The cells whose change puts the matrix out of date: they go through CellChanged. The fit bounds
// are left out because they do not enter the matrix.
constexpr int kCells[] = {IDC_MP_LENGTH, IDC_MP_EFFECTIVE_LENGTH, IDC_MP_FIELD, IDC_MP_RADIUS,
                          IDC_MP_SEXT_FIELD, IDC_MP_SEXT_RADIUS, IDC_MP_FIXED_RIGIDITY};

}  // namespace

// The resource id is accepted but not used, as the layout comes from kRows.
TMultipoleDlg::TMultipoleDlg(TWindow* parent, BLOCK_Drift& block, int /*resourceId*/)
    : TMultipoleDlg(parent, block, false) {}

TEQuadDlg::TEQuadDlg(TWindow* parent, BLOCK_Drift& block, int /*resourceId*/) : TMultipoleDlg(parent, block, true) {}

TMultipoleDlg::TMultipoleDlg(TWindow* parent, BLOCK_Drift& block, bool electric)
    : TDialog(parent, FormatText(electric ? "E-quadrupole: %s" : "Multipole: %s", block.GetName().c_str())),
      block_(block),
      electric_(electric) {
  CreateAllControls();
}

// Builds the controls from the common table, gives the electric quadrupole its own texts, then
// connects the handlers. Which handler a control gets decides whether touching it marks the matrix
// as out of date.
void TMultipoleDlg::CreateAllControls() {
  CreateControls(this, kRows);
  if (electric_) {
    for (const auto& t : kElectricTexts) {
      TControl* control = GetControl(t.id);
      // The controls in the list are of different classes, so each cast is tried and the fitting
      // one sets the text. Radio buttons are reached as TCheckBox and the picture button as
      // TButton.
      if (auto* label = dynamic_cast<TStatic*>(control)) label->SetText(t.text);
      if (auto* box = dynamic_cast<TGroupBox*>(control)) box->SetText(t.text);
      if (auto* radio = dynamic_cast<TCheckBox*>(control)) radio->SetText(t.text);
      if (auto* button = dynamic_cast<TButton*>(control)) button->SetText(t.text);
    }
  }
  for (int id : kCells) SetChangeHandler(id, [this] { CellChanged(); });
  // Bounds are stored in the block without setting edited_, so changing them does not ask for a
  // new matrix.
  for (int id : {IDC_MP_FIT_B_LOWER, IDC_MP_FIT_B_UPPER, IDC_MP_FIT_S_LOWER, IDC_MP_FIT_S_UPPER})
    SetChangeHandler(id, [this] { CellsToBlock(); });
  for (int id : {IDC_MP_FIT_B_USE, IDC_MP_FIT_B_BOUNDS, IDC_MP_FIT_S_USE, IDC_MP_FIT_S_BOUNDS})
    SetCommandHandler(id, [this] { FitChanged(); });
  // UpdateView has to follow the store, because it takes back the choice "recalculate the matrix"
  // when the matrix is linked to a file.
  SetCommandRangeHandler(IDC_MP_AUTO0, IDC_MP_AUTO0 + 2, [this](int) { CellsToBlock(); UpdateView(); });
  SetCommandHandler(IDC_MP_SECOND_ORDER, [this] { CellsToBlock(); });
  SetCommandHandler(IDC_MP_CALCULATE, [this] { CalculateMatrix(); });
  SetCommandHandler(IDC_MP_EDIT_MATRIX, [this] { EditMatrix(); });
  SetCommandHandler(IDC_MP_RESCALE, [this] { RescaleFields(); });
  SetCommandHandler(IDC_MP_FIX, [this] { FixRigidity(); });
  SetCommandHandler(IDC_MP_LEFF_MODE, [this] { CmEffectiveLength(); });
  SetCommandHandler(IDC_MP_CALIBRATION, [this] { CmCalibration(); });
}

// A zero field scaled by a negative rigidity is -0: CellNumber shows it as 0.
void TMultipoleDlg::WriteCell(int id, double value) {
  // The full value is remembered beside its five-decimal text: 1.234567 is shown as 1.23457, and
  // an untouched cell can later be told from one the user changed.
  ControlById<TEdit>(id)->SetText(writtenCells_.Write(id, CellNumber("%.5f", value), value));
}

double TMultipoleDlg::ReadCell(int id) {
  return writtenCells_.Read(id, ControlById<TEdit>(id)->GetText(), kCellCharacters);
}

bool TMultipoleDlg::Checked(int id) const { return ControlById<TCheckBox>(id)->IsChecked(); }

// Turns a rigidity from block units into what the cell shows: 2500000 J/C becomes 2.5 MJ/C for the
// electric quadrupole, and a magnetic rigidity passes unchanged. CellsToBlock does the reverse.
double TMultipoleDlg::ShownRigidity(double blockValue) const {
  return electric_ ? blockValue / kMegaJoulePerCoulomb : blockValue;
}

// The rigidity the fields belong to, in block units; it has to pass through ShownRigidity before
// it is displayed.
double TMultipoleDlg::FixedRigidity() const {
  return electric_ ? block_.GetCorrespondErho() : block_.GetCorrespondBrho();
}

void TMultipoleDlg::WriteFixedRigidity() { WriteCell(IDC_MP_FIXED_RIGIDITY, ShownRigidity(FixedRigidity())); }

// Fills all controls from the block with the handlers held back, then takes the current rigidity
// and the fragment's name, and lets UpdateView set what is enabled.
void TMultipoleDlg::SetupWindow() {
  TDialog::SetupWindow();
  // The note that an edit shows takes its room from the start: the dialog keeps its size and
  // its buttons stay where the user's mouse is.
  QWidget* note = GetControl(IDC_MP_RECALCULATE_NOTE)->GetWidget();
  QSizePolicy policy = note->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  note->setSizePolicy(policy);
  // Without this the first written cell would run CellChanged, which would mark the matrix as
  // edited and store check boxes and radios that are not set yet.
  ready_ = false;
  ReadCalibration();
  // Brings a stored value outside 0..2 into range, so that exactly one radio is checked: 5 is
  // treated as 2 and -1 as 0.
  const int automatic = std::clamp(block_.GetCalculateAuto(), 0, 2);
  if (electric_) {
    // Switched off in the block before the check box is filled from it, so CellsToBlock later
    // finds box and block equal and does not count an edit.
    block_.SetIncludeSecondOrder(false);
    for (int id : kMagneticOnly) GetControl(id)->Show(false);
  }

  // The stored length: a block that is not available keeps its length through the dialog.
  WriteCell(IDC_MP_LENGTH, block_.GetLength(true));
  WriteCell(IDC_MP_EFFECTIVE_LENGTH, block_.GetEffectiveLength());
  WriteCell(IDC_MP_FIELD, electric_ ? block_.GetVoltage() : block_.GetMagneticField());
  WriteCell(IDC_MP_RADIUS, block_.GetRadius());
  // The sextupole cells are filled for the electric quadrupole too, although hidden; CellsToBlock
  // does not read them there.
  WriteCell(IDC_MP_SEXT_FIELD, block_.GetSextupoleField());
  WriteCell(IDC_MP_SEXT_RADIUS, block_.GetSextupoleRadius());
  WriteCell(IDC_MP_FIT_B_LOWER, block_.BFitting().lower);
  WriteCell(IDC_MP_FIT_B_UPPER, block_.BFitting().upper);
  WriteCell(IDC_MP_FIT_S_LOWER, block_.SFitting().lower);
  WriteCell(IDC_MP_FIT_S_UPPER, block_.SFitting().upper);
  auto check = [this](int id, bool on) { ControlById<TCheckBox>(id)->SetChecked(on); };
  check(IDC_MP_SECOND_ORDER, block_.GetIncludeSecondOrder());
  // Only the value 1 counts as permission, and CmOk writes back 1 or 0.
  check(IDC_MP_REMOTE, block_.GetRemotePermission() == 1);
  check(IDC_MP_FIT_B_USE, block_.BFitting().use != 0);
  check(IDC_MP_FIT_B_BOUNDS, block_.BFitting().gate != 0);
  check(IDC_MP_FIT_S_USE, block_.SFitting().use != 0);
  check(IDC_MP_FIT_S_BOUNDS, block_.SFitting().gate != 0);
  for (int i = 0; i < 3; ++i) check(IDC_MP_AUTO0 + i, i == automatic);
  if (electric_) ControlById<TCheckBox>(IDC_MP_SECOND_ORDER)->EnableWindow(false);

  WriteFixedRigidity();
  // Taken once at opening and kept in block units; RescaleFields and FixRigidity both work from
  // this number, not from the shown text.
  currentRigidity_ = electric_ ? block_.ElectricRigidity() : block_.GetBrho();
  ControlById<TStatic>(IDC_MP_CURRENT_RIGIDITY)->SetText(CellNumber("%.5f", ShownRigidity(currentRigidity_)));
  // The block's rigidity has just taken the Z - Q of its section.
  const int Z = SettingFragment.GetZ();
  // The third argument is the charge, got from Z and Z - Q: Z = 20 with Z - Q = 1 gives 19.
  ControlById<TStatic>(IDC_MP_FRAGMENT)->SetText(Celement(Z, SettingFragment.GetN(), Z - block_.GetZmQ()).GetName(1));
  ready_ = true;
  UpdateView();
}

// Sets calibrationState_ for the text of the current: 0 for no calibration (electric block, no
// file name or no such file), 1 for a file that cannot be understood, 2 for one with two columns
// and 3 for other column counts. Both members are cleared first, since the method runs again after
// the calibration dialog and old data must not remain.
void TMultipoleDlg::ReadCalibration() {
  calibration_ = {};
  calibrationState_ = 0;
  const auto& name = block_.GetCalibrationFile();
  if (electric_ || !name) return;
  switch (ReadMagnetCalibration(CalibrationFilePath(*name), calibration_)) {
    case CalibrationFileStatus::kRead: calibrationState_ = calibration_.columns == 2 ? 2 : 3; break;
    case CalibrationFileStatus::kAbsent: break;
    case CalibrationFileStatus::kBadFormat:
      // Drops whatever the failed read may have left in the table.
      calibration_ = {};
      calibrationState_ = 1;
      break;
  }
}

// Sets visibility and enabling from the block, the flags and the radios. It does not look at
// ready_, so it can be called at any point once the controls exist, and it is called after each
// change of edited_, fresh_ or the file link.
void TMultipoleDlg::UpdateView() {
  linked_ = block_.GetCosyFile().has_value();
  GetControl(IDC_MP_RECALCULATE_NOTE)->Show(!linked_ && edited_);
  GetControl(IDC_MP_LINKED_NOTE)->Show(linked_);
  // After a calculation both flags are false and the button is greyed until the next edit. A
  // linked matrix keeps it greyed whatever was edited.
  GetControl(IDC_MP_CALCULATE)->EnableWindow(!linked_ && (edited_ || fresh_));
  for (int id : {IDC_MP_SECOND_ORDER, IDC_MP_REMOTE, IDC_MP_FIT_B_USE, IDC_MP_FIT_S_USE}) GetControl(id)->EnableWindow(!linked_);
  // Has to come after the loop above, which would otherwise enable second order for an electric
  // quadrupole without a link.
  if (electric_) GetControl(IDC_MP_SECOND_ORDER)->EnableWindow(false);
  // The entries refer to the block's own ranges, so the loop sees the values as stored now.
  // Enabling goes in two steps: with use = 1 and gate = 0 the bounds check box can be clicked, but
  // the two bound cells stay greyed.
  const struct {
    const FitRange& range;
    int bounds, lower, upper;
  } fits[] = {{block_.BFitting(), IDC_MP_FIT_B_BOUNDS, IDC_MP_FIT_B_LOWER, IDC_MP_FIT_B_UPPER},
              {block_.SFitting(), IDC_MP_FIT_S_BOUNDS, IDC_MP_FIT_S_LOWER, IDC_MP_FIT_S_UPPER}};
  for (const auto& f : fits) {
    const bool use = !linked_ && f.range.use != 0;
    GetControl(f.bounds)->EnableWindow(use);
    GetControl(f.lower)->EnableWindow(use && f.range.gate != 0);
    GetControl(f.upper)->EnableWindow(use && f.range.gate != 0);
  }
  // Counting down lets the lowest checked radio win, and with none checked the result is 0.
  int automatic = 0;
  for (int i = 2; i >= 0; --i)
    if (ControlById<TRadioButton>(IDC_MP_AUTO0 + i)->IsChecked()) automatic = i;
  // A linked matrix is not recalculated here, so the choice 2 falls back to "no actions" and its
  // radio is greyed below. This also happens at opening, when the block comes with both a link and
  // the stored value 2.
  if (automatic == 2 && linked_) {
    ControlById<TRadioButton>(IDC_MP_AUTO0 + 2)->SetCheck(BF_UNCHECKED);
    ControlById<TRadioButton>(IDC_MP_AUTO0)->SetCheck(BF_CHECKED);
    automatic = 0;
  }
  block_.SetCalculateAuto(automatic);
  GetControl(IDC_MP_AUTO0 + 2)->EnableWindow(!linked_);
  ControlById<TButton>(IDC_MP_LEFF_MODE)->SetText(EffectiveLengthButtonText(block_, electric_));
  // In the other modes the length is derived by the block and shown by RefreshEffectiveLength, so
  // typing is allowed in the manual mode alone.
  ControlById<TEdit>(IDC_MP_EFFECTIVE_LENGTH)->SetReadOnly(block_.GetEffectiveLengthMode() != kEffectiveLengthManual);
  if (!electric_) ControlById<TStatic>(IDC_MP_CURRENT)->SetText(QuadrupoleCurrentText(block_, calibration_, calibrationState_));
}

// Stores the cells in the block, each through its setter and only if its text was changed. The
// electric quadrupole takes the voltage and leaves the sextupole alone. A changed second-order box
// is noticed here as well.
void TMultipoleDlg::CellsToBlock() {
  if (!ready_) return;
  // A cell that shows what the dialog wrote leaves the block's value to the last digit.
  const auto take = [this](int id, const std::function<void(double)>& set) {
    if (writtenCells_.Typed(id, ControlById<TEdit>(id)->GetText())) set(ReadCell(id));
  };
  take(IDC_MP_LENGTH, [this](double metres) { block_.SetLength(metres, false); });
  if (electric_) {
    // The cell holds MJ/C and the block J/C, so 2.5 is stored as 2500000.
    take(IDC_MP_FIXED_RIGIDITY, [this](double erho) { block_.SetCorrespondErho(erho * kMegaJoulePerCoulomb); });
    take(IDC_MP_FIELD, [this](double kV) { block_.SetVoltage(kV); });
  } else {
    take(IDC_MP_FIXED_RIGIDITY, [this](double brho) { block_.SetCorrespondBrho(brho); });
    take(IDC_MP_FIELD, [this](double kG) { block_.SetMagneticField(kG); });
    take(IDC_MP_SEXT_FIELD, [this](double kG) { block_.SetSextupoleField(kG); });
    take(IDC_MP_SEXT_RADIUS, [this](double cm) { block_.SetSextupoleRadius(cm); });
  }
  take(IDC_MP_EFFECTIVE_LENGTH, [this](double metres) { block_.SetEffectiveLength(metres); });
  take(IDC_MP_RADIUS, [this](double cm) { block_.SetRadius(cm); });
  // The same downward order as in UpdateView, so both agree on the radio; with none checked the
  // block keeps its value.
  for (int i = 2; i >= 0; --i)
    if (ControlById<TRadioButton>(IDC_MP_AUTO0 + i)->IsChecked()) block_.SetCalculateAuto(i);
  // Lower and upper bound are handed over as a pair, even when just one was typed.
  StoreFitBounds(block_.BFitting(), ReadCell(IDC_MP_FIT_B_LOWER), ReadCell(IDC_MP_FIT_B_UPPER));
  if (!electric_) StoreFitBounds(block_.SFitting(), ReadCell(IDC_MP_FIT_S_LOWER), ReadCell(IDC_MP_FIT_S_UPPER));
  const bool secondOrder = Checked(IDC_MP_SECOND_ORDER);
  // The second-order box has no edit handler of its own, so the comparison with the block is what
  // marks the matrix as out of date. An unchanged box leaves edited_ alone.
  if (secondOrder != block_.GetIncludeSecondOrder()) {
    block_.SetIncludeSecondOrder(secondOrder);
    edited_ = true;
    UpdateView();
  }
}

// The order counts: the cells are stored first, because the effective length may be derived from
// them, and the view is set last, from the new flags and values.
void TMultipoleDlg::CellChanged() {
  if (!ready_) return;
  edited_ = true;
  fresh_ = false;
  CellsToBlock();
  RefreshEffectiveLength();
  UpdateView();
}

// Rewrites the cell when the block reports a new effective length. The write must not come back as
// an edit, so ready_ is held false and then restored to its former value, not simply set to true.
void TMultipoleDlg::RefreshEffectiveLength() {
  if (!block_.UpdateEffectiveLength()) return;
  const bool wasReady = ready_;
  ready_ = false;
  WriteCell(IDC_MP_EFFECTIVE_LENGTH, block_.GetEffectiveLength());
  ready_ = wasReady;
}

// Stores the fitting choices. They do not affect the matrix, so edited_ stays as it is; UpdateView
// then enables or greys the bounds. For the electric quadrupole the B range holds the limits of
// the voltage.
void TMultipoleDlg::FitChanged() {
  if (!ready_) return;
  block_.BFitting().use = Checked(IDC_MP_FIT_B_USE) ? 1 : 0;
  block_.BFitting().gate = Checked(IDC_MP_FIT_B_BOUNDS) ? 1.0 : 0.0;
  if (!electric_) {
    block_.SFitting().use = Checked(IDC_MP_FIT_S_USE) ? 1 : 0;
    block_.SFitting().gate = Checked(IDC_MP_FIT_S_BOUNDS) ? 1.0 : 0.0;
  }
  UpdateView();
}

// Takes over typed cells first, so the matrix is computed from what the user sees. The calculation
// returns the rigidity it used, and this becomes the fixed rigidity to which the fields belong.
void TMultipoleDlg::CalculateMatrix() {
  CellsToBlock();
  if (electric_)
    block_.SetCorrespondErho(block_.EQuadMatrix());
  else
    block_.SetCorrespondBrho(block_.QuadSextMatrix());
  // Cleared before EditMatrix, which ends in UpdateView and so hides the note and greys the
  // button.
  edited_ = fresh_ = false;
  EditMatrix();
}

// The link to a COSY file can be broken in the matrix dialog, so the view is set again afterwards
// and reads the link anew.
void TMultipoleDlg::EditMatrix() {
  OpenSharedBlockDialog(SharedBlockDialog::kBlockOpticalMatrix, BlockRequest(this, &block_));
  UpdateView();
}

// Scales the fields or the voltage from the fixed rigidity to the current one. Typed values are
// stored first, so they are the ones scaled. With a fixed rigidity of 0 there is no ratio to scale
// by, and the user is told so.
void TMultipoleDlg::RescaleFields() {
  CellsToBlock();
  const bool scaled = electric_ ? RescaleQuadrupoleVoltage(block_, currentRigidity_)
                                : RescaleMultipoleFields(block_, currentRigidity_);
  if (!scaled) {
    MessageBox(electric_ ? "The fixed Erho-value is 0: the voltage cannot be scaled from it.\nFix the current value first."
                         : "The fixed Brho-value is 0: the fields cannot be scaled from it.\nFix the current value first.",
               "Nothing recalculated", win::MB_ICONINFORMATION);
    return;
  }
  // The block already holds the new values and the cells merely follow. Held back like this, the
  // writes do not each run CellChanged; for the multipole it is called once at the end.
  ready_ = false;
  WriteCell(IDC_MP_FIELD, electric_ ? block_.GetVoltage() : block_.GetMagneticField());
  if (!electric_) WriteCell(IDC_MP_SEXT_FIELD, block_.GetSextupoleField());
  WriteFixedRigidity();
  ready_ = true;
  // The electric quadrupole's voltage follows without marking the cells edited.
  if (!electric_) CellChanged();
}

// Declares the present fields valid for the current rigidity: the fixed value is replaced, the
// fields are not scaled. For the multipole this counts as an edit, so the matrix is to be
// calculated again.
void TMultipoleDlg::FixRigidity() {
  ready_ = false;
  if (electric_)
    block_.SetCorrespondErho(currentRigidity_);
  else
    block_.SetCorrespondBrho(currentRigidity_);
  WriteFixedRigidity();
  ready_ = true;
  if (!electric_) CellChanged();
}

// Cancel in the inner dialog leaves flags and cells alone. After OK the cell is rewritten, and
// UpdateView renews the button text and decides whether the length can be typed.
void TMultipoleDlg::CmEffectiveLength() {
  if (TQuadEffLen(this, block_).Execute() != win::IDOK) return;
  edited_ = true;
  fresh_ = false;
  RefreshEffectiveLength();
  UpdateView();
}

// The calibration dialog works on a local copy of the field, which reaches the block only after
// OK. The calibration is read again in either case, so the shown current fits the file the block
// names now.
void TMultipoleDlg::CmCalibration() {
  double field = block_.GetMagneticField();
  const int result = TQuadCalibr(this, block_, field).Execute();
  ReadCalibration();
  if (result != win::IDOK) {
    UpdateView();
    return;
  }
  // Set directly, because the cell written below counts as the dialog's own text and CellsToBlock
  // would not take the field from it.
  block_.SetMagneticField(field);
  ready_ = false;
  WriteCell(IDC_MP_FIELD, field);
  ready_ = true;
  CellChanged();
}

// Closes at once if nothing was edited or the matrix is linked, since a linked one cannot be
// calculated here. Otherwise the user is asked: any answer but Yes keeps the dialog open, and Yes
// calculates the matrix and shows it before closing.
void TMultipoleDlg::CmOk() {
  if (!edited_ || linked_) {
    CellsToBlock();
  } else {
    if (MessageBox("Some dialog cells has been edited, but the Matrix was not recalculated.\nDou you want to recalculate?",
                   "Recalculate?", win::MB_YESNO | win::MB_ICONQUESTION) != win::IDYES)
      return;
    CalculateMatrix();
  }
  // CellsToBlock does not store this box, so the permission reaches the block on OK alone.
  block_.SetRemotePermission(Checked(IDC_MP_REMOTE) ? 1 : 0);
  block_.SetMatrixUnits(0);
  TDialog::CmOk();
}

// The block was changed during typing, so closing is not enough to cancel: the line kept from the
// opening is put back first.
void TMultipoleDlg::CmCancel() {
  lineAtOpening_.PutBack();
  TDialog::CmCancel();
}
