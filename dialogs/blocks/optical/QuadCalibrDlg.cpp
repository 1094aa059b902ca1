/*
 * Keeps two rows in step, pole-tip field and magnet current, by way of the calibration table read
 * for the block. The user types in the selected row, RowChanged converts that number and rewrites
 * the other cell, and CmOk hands the field to the caller. The flag ready_ is shared by the
 * handlers: while it is false they return at once, so texts and radios set by the dialog itself
 * are not taken for edits.
 */
#include "dialogs/blocks/optical/QuadCalibrDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/BlockCalibrationDlg.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/BlockDrift.h"
#include "separator/editing/MultipoleEditing.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 80;
constexpr int kRowsGroup = 34060;
constexpr int kFieldRow = 0, kCurrentRow = 1;

const TControlRow kRows[] = {
    {kRowsGroup, K::kGroupBox, "Quadrupole field at the pole tip and magnet current", {0, 0, 0, 1, 3}},
    {IDC_QCAL_RADIO0, K::kRadioButton, "B", {kRowsGroup, 0, 0}},
    {IDC_QCAL_CELL0, K::kEdit, "", {kRowsGroup, 0, 1}, "0-9.eE+ -", kCellCharacters},
    {IDC_QCAL_UNIT0, K::kStatic, "kG", {kRowsGroup, 0, 2}},
    {IDC_QCAL_RADIO0 + 1, K::kRadioButton, "I", {kRowsGroup, 1, 0}},
    {IDC_QCAL_CELL0 + 1, K::kEdit, "", {kRowsGroup, 1, 1}, "0-9.eE+ -", kCellCharacters},
    {IDC_QCAL_UNIT0 + 1, K::kStatic, "A", {kRowsGroup, 1, 2}},
    {IDC_QCAL_FILE, K::kGlyphButton, "C&alibration file", {0, 1, 0}, nullptr, 0, kPictureCalibration},
    {win::IDOK, K::kGlyphButton, "Accept value && Exit", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Quit", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

TQuadCalibr::TQuadCalibr(TWindow* parent, BLOCK_Drift& block, double& field, int /*resourceId*/)
    : TDialog(parent, FormatText("%s : quadrupole filed calibration", block.GetName().c_str())),
      block_(block),
      field_(field) {
  rows_[kFieldRow].value = field;
  CreateControls(this, kRows);
  SetCommandRangeHandler(IDC_QCAL_RADIO0, IDC_QCAL_RADIO0 + 1, [this](int) { SelectRow(); });
  SetChangeHandler(IDC_QCAL_CELL0, [this] { RowChanged(kFieldRow); });
  SetChangeHandler(IDC_QCAL_CELL0 + 1, [this] { RowChanged(kCurrentRow); });
  SetCommandHandler(IDC_QCAL_FILE, [this] { CmCalibrationFile(); });
}

void TQuadCalibr::SetupWindow() {
  TDialog::SetupWindow();
  ReadCalibration();
  selectedRow_ = kFieldRow;
  CheckSelectedRadio();
  // Both calls below need ready_ already true: SelectRow would otherwise return without locking a
  // cell, and the change raised by the field text would not fill the current row.
  ready_ = true;
  // Only the selected row's cell takes typing from the start: the other follows it.
  SelectRow();
  ControlById<TEdit>(IDC_QCAL_CELL0)->SetText(CellNumber("%.4f", rows_[kFieldRow].value));
}

void TQuadCalibr::CheckSelectedRadio() {
  for (int row = 0; row < 2; ++row)
    ControlById<TRadioButton>(IDC_QCAL_RADIO0 + row)->SetChecked(row == selectedRow_);
}

// The old table and state are dropped first, so a block with no file name, or with an absent file,
// ends in state 0 instead of converting with the previous table.
void TQuadCalibr::ReadCalibration() {
  calibration_ = {};
  calibrationState_ = 0;
  if (const auto& name = block_.GetCalibrationFile()) {
    const std::string path = CalibrationFilePath(*name);
    switch (ReadMagnetCalibration(path, calibration_)) {
      // A table of 2 columns gives state 2, one of 5 columns state 3.
      case CalibrationFileStatus::kRead: calibrationState_ = calibration_.columns == 2 ? 2 : 3; break;
      case CalibrationFileStatus::kAbsent: MessageBox("Calibration file is absent!", path, win::MB_ICONSTOP); break;
      case CalibrationFileStatus::kBadFormat:
        MessageBox("Bad format!", *name, win::MB_ICONSTOP);
        calibration_ = {};
        calibrationState_ = 1;
        break;
    }
  }
  // Only states 2 and 3 have a table to convert with. In the others the current cell is hidden,
  // its radio is disabled, and RowChanged skips the row because shown is false.
  const bool usable = calibrationState_ > 1;
  rows_[kCurrentRow].shown = usable;
  ControlById<TRadioButton>(IDC_QCAL_RADIO0 + kCurrentRow)->EnableWindow(usable);
  ControlById<TStatic>(IDC_QCAL_UNIT0 + kCurrentRow)->EnableWindow(usable);
  ControlById<TEdit>(IDC_QCAL_CELL0 + kCurrentRow)->Show(usable);
}

void TQuadCalibr::SelectRow() {
  if (!ready_) return;
  // With no radio checked the row stays -1, which leaves both cells read-only and moves no focus.
  selectedRow_ = -1;
  for (int row = 0; row < 2; ++row)
    if (ControlById<TRadioButton>(IDC_QCAL_RADIO0 + row)->IsChecked()) selectedRow_ = row;
  for (int row = 0; row < 2; ++row) ControlById<TEdit>(IDC_QCAL_CELL0 + row)->SetReadOnly(row != selectedRow_);
  if (selectedRow_ >= 0 && IsCreated()) ControlById<TEdit>(IDC_QCAL_CELL0 + selectedRow_)->SetFocus();
}

void TQuadCalibr::WriteRow(int row) {
  ControlById<TEdit>(IDC_QCAL_CELL0 + row)
      ->SetText(CellNumber(row == kCurrentRow ? "%.3f" : "%.5f", rows_[static_cast<std::size_t>(row)].value));
}

void TQuadCalibr::RowChanged(int row) {
  if (!ready_) return;
  rows_[static_cast<std::size_t>(row)].value = CellDouble(ControlById<TEdit>(IDC_QCAL_CELL0 + row)->GetText(), kCellCharacters);
  // WriteRow changes a cell whose handler is this same method; the flag stops it from coming back
  // here.
  ready_ = false;
  // The field must be derived before the loop, which computes only the current and merely writes
  // the field. Typing in the current row: the table gives the field here, then the loop skips row
  // 1 and writes row 0. Typing in the field row: this step is passed over and the loop derives the
  // current.
  if (selectedRow_ == kCurrentRow)
    rows_[kFieldRow].value = FieldOfCurrent(calibration_, calibrationState_, rows_[kCurrentRow].value);
  for (int other = 0; other < 2; ++other) {
    if (other == selectedRow_ || !rows_[static_cast<std::size_t>(other)].shown) continue;
    if (other == kCurrentRow)
      rows_[kCurrentRow].value = CurrentOfField(calibration_, calibrationState_, rows_[kFieldRow].value);
    WriteRow(other);
  }
  ready_ = true;
}

void TQuadCalibr::CmCalibrationFile() {
  if (TBlockCalibrationDlg(this, block_).Execute() != win::IDOK) return;
  ReadCalibration();
  ready_ = false;
  // The new file may leave the current row hidden, so the field row, which needs no table, is
  // selected again. RowChanged then takes the field from its cell and works out the current with
  // the new table.
  selectedRow_ = kFieldRow;
  CheckSelectedRadio();
  ready_ = true;
  SelectRow();
  RowChanged(selectedRow_);
}

void TQuadCalibr::CmOk() {
  field_ = rows_[kFieldRow].value;
  TDialog::CmOk();
}
