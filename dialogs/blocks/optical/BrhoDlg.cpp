#include "dialogs/blocks/optical/BrhoDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/optical/DipoleTransportDlg.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/ControlTable.h"
#include "separator/BlockDipole.h"
#include "separator/BlockTypes.h"
#include "separator/DipoleRows.h"

namespace {

using K = TControlKind;
constexpr int kCellCharacters = 30;
constexpr unsigned kHelpContextCommand = 1;  // HELP_CONTEXT of the help call

const char* const kRowUnits[kDobRowCount] = {"Tm", "T", "T", "A"};
const char* const kRowRadios[kDobRowCount] = {"Brho", "B", "B set (aff)", " I"};

const char* RowFormat(int row) { return row == kDipoleRowCurrent ? "%.3f" : "%.5f"; }

}  // namespace

TBrhoDlg::TBrhoDlg(TWindow* parent, BLOCK_D& block, int resourceId)
    : TDOB(parent, block, kDobMagneticDipole, resourceId),
      dipole_(block),
      hasMatrixButton_(block.GetType() == kBlockDipole || block.GetType() == kBlockCompDipole) {
  SetRowsCaption("Dispersive block (M-dipole)");
  for (int row = 0; row < kDobRowCount; ++row) {
    AddRowRadio(row, kRowRadios[row]);
    SetRowUnit(row, kRowUnits[row]);
  }
  // The compensating dipole takes any text in its geometry cells (its own checks follow).
  const bool filtered = block.GetType() != kBlockCompDipole;
  const TControlRow sector[] = {
      {IDC_BRHO_SECTOR_GROUP, K::kGroupBox, "Bend Sector", kDobOwnGroupCell},
      {-1, K::kStatic, "Radius =", {IDC_BRHO_SECTOR_GROUP, 0, 0}},
      {IDC_BRHO_RADIUS, K::kEdit, "", {IDC_BRHO_SECTOR_GROUP, 0, 1}, filtered ? "0-9. " : nullptr, kCellCharacters},
      {-1, K::kStatic, "m", {IDC_BRHO_SECTOR_GROUP, 0, 2}},
      {-1, K::kStatic, "Angle =", {IDC_BRHO_SECTOR_GROUP, 1, 0}},
      {IDC_BRHO_ANGLE, K::kEdit, "", {IDC_BRHO_SECTOR_GROUP, 1, 1}, filtered ? "0-9.+ -" : nullptr, kCellCharacters},
      {-1, K::kStatic, "deg", {IDC_BRHO_SECTOR_GROUP, 1, 2}},
      {-1, K::kStatic, "Length =", {IDC_BRHO_SECTOR_GROUP, 2, 0}},
      {IDC_BRHO_LENGTH, K::kStatic, "", {IDC_BRHO_SECTOR_GROUP, 2, 1}},
      {-1, K::kStatic, "m", {IDC_BRHO_SECTOR_GROUP, 2, 2}},
  };
  CreateControls(this, sector);
  if (hasMatrixButton_) {
    CreateControl(this, {IDC_BRHO_MATRIX_CALCULATIONS, K::kGlyphButton, "Matrix calculations",
                         {IDC_DOB_TOOLS_GROUP, 0, kDobFirstFreeToolColumn}, nullptr, 0, kPictureOpticalMatrix,
                         kPictureOpticalMatrixDisabled});
    SetCommandHandler(IDC_BRHO_MATRIX_CALCULATIONS, [this] { CmMatrixCalculations(); });
  }
  SetChangeHandler(IDC_BRHO_RADIUS, [this] { RadiusChanged(); });
  SetChangeHandler(IDC_BRHO_ANGLE, [this] { AngleChanged(); });
  // The dialog opens on Brho or B.
  if (selectedRow_ > kDipoleRowField) selectedRow_ = kDipoleRowBrho;
}

void TBrhoDlg::SetupWindow() {
  TDOB::SetupWindow();
  ready_ = false;
  ShowBlockValues();
  ControlById<TEdit>(IDC_BRHO_RADIUS)->SetText(CellNumber("%.5f", dipole_.GetRadius()));
  ControlById<TEdit>(IDC_BRHO_ANGLE)->SetText(CellNumber("%.5f", dipole_.GetAngle()));
  ShowLength();
  ready_ = true;
  SelectRow();
  RowValueChanged(selectedRow_);
}

int TBrhoDlg::ReadCalibration() {
  const int result = TDOB::ReadCalibration();
  if (result < 0) return result;
  rows_[kDipoleRowField].radio->SetText(calibrationState_ == 3 ? "B read(lu)" : "B");
  return 1;
}

void TBrhoDlg::ShowBlockValues() {
  if (selectedRow_ == kDipoleRowBrho) WriteRowCell(kDipoleRowBrho, "%.5f", dipole_.GetBrho());
  if (selectedRow_ == kDipoleRowField) WriteRowCell(kDipoleRowField, "%.5f", dipole_.GetField());
}

void TBrhoDlg::RowValueChanged(int row) {
  if (!ready_ || cellError_ || row != selectedRow_) return;
  TDOB::RowValueChanged(row);
  ready_ = false;
  const double radius = dipole_.GetRadius();
  const double field = DipoleFieldFromRow(row, rows_[row].value, radius, calibration_);
  for (int other = 0; other < kDobRowCount; ++other) {
    if (other == row || !rows_[other].shown) continue;
    rows_[other].value = DipoleRowFromField(other, field, radius, calibration_);
    WriteRowCell(other, RowFormat(other), rows_[other].value);
  }
  dipole_.SetBrho(rows_[kDipoleRowBrho].value);
  ready_ = true;
}

void TBrhoDlg::RadiusChanged() {
  if (!ready_) return;
  const double radius = CellDouble(ControlById<TEdit>(IDC_BRHO_RADIUS)->GetText(), kCellCharacters);
  cellError_ = radius < kMinDipoleRadius;
  if (cellError_) {
    ControlById<TStatic>(IDC_BRHO_LENGTH)->SetText(" ");
  } else {
    dipole_.SetRadius(radius);
    ShowLength();
  }
  ShowErrorPicture();
  RowValueChanged(selectedRow_);
}

void TBrhoDlg::AngleChanged() {
  if (!ready_) return;
  dipole_.SetAngle(CellDouble(ControlById<TEdit>(IDC_BRHO_ANGLE)->GetText(), kCellCharacters));
  ShowLength();
}

void TBrhoDlg::ShowLength() { ControlById<TStatic>(IDC_BRHO_LENGTH)->SetText(CellNumber("%.4f", dipole_.ArcLength())); }

void TBrhoDlg::CheckLength() {
  if (DipoleArcExceedsBlock(dipole_.ArcLength(), dipole_.GetLength(false)))
    MessageBox("Length of the dipole exceeds\n\r the the block length!", "\"ORSO++\" -  Attention!",
               win::MB_ICONINFORMATION);
}

void TBrhoDlg::CmOk() {
  CheckLength();
  TDOB::CmOk();
}

void TBrhoDlg::CmHelp() { WinHelp(FileNameText(kSlotHelpFile), kHelpContextCommand, kDipoleHelpContext); }

void TBrhoDlg::SEModeChanged() {
  if (!ready_) return;
  TDOB::SEModeChanged();
  if (auto* button = ControlById<TButton>(IDC_BRHO_MATRIX_CALCULATIONS)) button->EnableWindow(dipole_.GetSEMethod() == 1);
}

void TBrhoDlg::CmMatrixCalculations() { TDipoleTransportDlg(this, dipole_).Execute(); }
