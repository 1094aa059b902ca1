#include "dialogs/blocks/matrix/OpticMatrixDlg.h"

#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"
#include "separator/OpticMatrixMask.h"

namespace {

using K = TControlKind;
constexpr int kSize = 6;
constexpr int kRowUnitColumn = 7;
constexpr int kColumnUnitRow = 1;

const char* const kRowLabels[kSize] = {"1.  X", "2.  T", "3.  Y", "4.  P", "5.  L", "6.  D"};

bool IsLength(int coordinate) { return coordinate == 0 || coordinate == 2 || coordinate == 4; }

std::string RowUnit(int coordinate, char letter) {
  if (IsLength(coordinate)) return std::string("[") + letter + "m]";
  return coordinate == 5 ? "[%]" : "[mrad]";
}

std::string ColumnUnit(int coordinate, char letter) {
  if (IsLength(coordinate)) return std::string("/[") + letter + "m]";
  return coordinate == 5 ? "/[%]" : "/[mrad]";
}

int ColumnUnitId(int grid, int column) {
  return (grid == 0 ? IDC_COLUMN_UNIT : IDC_COLUMN_UNIT_GRID1) + column;
}

}  // namespace

TOpticMatrixSimpleDlg::TOpticMatrixSimpleDlg(TWindow* parent, const MATRIX* matrix, const std::string& caption,
                                             bool readOnly, int gridCount)
    : TMatrixBaseDlg(parent, kSize, matrix, caption, gridCount), readOnly_(readOnly) {
  opticalOnly_ = true;
  for (int grid = 0; grid < gridCount; ++grid) {
    const int group = IDC_MATRIX_GROUP + grid;
    for (int k = 0; k < kSize; ++k) {
      ControlById<TStatic>(IDC_ROW_LABEL + 10 * grid + k)->SetText(kRowLabels[k]);
      ControlById<TStatic>(IDC_COLUMN_LABEL + 10 * grid + k)->SetText(kRowLabels[k] + 4);
      CreateControl(this, {ColumnUnitId(grid, k), K::kStatic, "", {group, kColumnUnitRow, k + 1}});
      if (grid == 0) CreateControl(this, {IDC_ROW_UNIT + k, K::kStatic, "", {group, 2 + k, kRowUnitColumn}});
    }
  }
  const TControlRow units[] = {
      {IDC_UNITS_GROUP, K::kGroupBox, "Dimension", {0, 1, 0}},
      {IDC_UNITS_MM, K::kRadioButton, "mm", {IDC_UNITS_GROUP, 0, 0}},
      {IDC_UNITS_CM, K::kRadioButton, "cm", {IDC_UNITS_GROUP, 0, 1}},
  };
  CreateControls(this, units);
  mmButton = ControlById<TRadioButton>(IDC_UNITS_MM);
  cmButton = ControlById<TRadioButton>(IDC_UNITS_CM);
  SetCommandHandler(IDC_UNITS_MM, [this] { CmUnitsChanged(); });
  SetCommandHandler(IDC_UNITS_CM, [this] { CmUnitsChanged(); });
}

void TOpticMatrixSimpleDlg::SetupWindow() {
  TMatrixBaseDlg::SetupWindow();
  ready_ = false;
  unit_ = Matrix(0).GetUnits();
  CheckUnitButtons();
  ShowUnits();
  for (int grid = 0; grid < gridCount_; ++grid) ShowCells(grid);
  ready_ = true;
}

void TOpticMatrixSimpleDlg::CheckUnitButtons() {
  mmButton->SetChecked(unit_ == UnitsMillimetre);
  cmButton->SetChecked(unit_ != UnitsMillimetre);
}

bool TOpticMatrixSimpleDlg::CellEditable(int row, int column) const {
  return OpticElementEditable(row, column);
}

void TOpticMatrixSimpleDlg::ShowCells(int grid) {
  TMatrixBaseDlg::ShowCells(grid);
  const bool readOnly = IsGridReadOnly(grid);
  for (int i = 0; i < kSize; ++i)
    for (int j = 0; j < kSize; ++j) Cell(grid, i, j)->SetReadOnly(readOnly || !CellEditable(i, j));
  LoadButton(grid)->Show(!readOnly);
}

void TOpticMatrixSimpleDlg::ShowUnits() {
  const char letter = unit_ == UnitsMillimetre ? 'm' : 'c';
  for (int k = 0; k < kSize; ++k) {
    ControlById<TStatic>(IDC_ROW_UNIT + k)->SetText(RowUnit(k, letter));
    for (int grid = 0; grid < gridCount_; ++grid)
      ControlById<TStatic>(ColumnUnitId(grid, k))->SetText(ColumnUnit(k, letter));
  }
}

void TOpticMatrixSimpleDlg::CmUnitsChanged() {
  if (!ready_) return;
  busy_ = true;
  const int unit = mmButton->IsChecked() ? UnitsMillimetre : UnitsCentimetre;
  ReadGrid(editedGrid_);
  if (unit != Matrix(editedGrid_).GetUnits()) {
    ready_ = false;
    for (int grid = 0; grid < gridCount_; ++grid) {
      Matrix(grid).SetUnits(unit, FirstOrder, 0);
      ShowMatrix(grid);
    }
    unit_ = unit;
    ShowUnits();
    ready_ = true;
  }
  busy_ = false;
}

void TOpticMatrixSimpleDlg::CmInverse(int commandId) {
  const int grid = GridOf(commandId, IDC_INVERSE);
  if (!ReadInvertibleGrid(grid)) return;
  const auto inverse = MATRIX::Inverse(Matrix(grid));
  if (!inverse) return;
  MATRIX shown(kSize, kSize);
  shown.Assign(*inverse);
  const std::string title = "Inverse " + GetCaption() + (grid == 1 ? " (Global)" : "");
  TOpticMatrixSimpleDlg(this, &shown, title, true).Execute();
}

void TOpticMatrixSimpleDlg::CmLoadMatrix(int commandId) {
  busy_ = true;
  const int grid = GridOf(commandId, IDC_LOAD_MATRIX);
  if (LoadMatrixFile(grid) && Matrix(editedGrid_).GetUnits() != unit_) {
    ready_ = false;
    unit_ = Matrix(editedGrid_).GetUnits();
    CheckUnitButtons();
    for (int other = 0; other < gridCount_; ++other) {
      if (other == grid) continue;
      Matrix(other).SetUnits(unit_, FirstOrder, 0);
      ShowMatrix(other);
    }
    ShowUnits();
    ready_ = true;
  }
  busy_ = false;
}

TOpticMatrixSimpleCancelDlg::TOpticMatrixSimpleCancelDlg(TWindow* parent, MATRIX* matrix, const std::string& caption,
                                                         int maskMode, int unitLock)
    : TOpticMatrixSimpleDlg(parent, matrix, caption, false),
      callerMatrix_(matrix),
      maskMode_(maskMode),
      unitLock_(unitLock) {
  readOnly_ = maskMode == kMaskReadOnly;
  CreateControl(this, {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel});
}

void TOpticMatrixSimpleCancelDlg::SetupWindow() {
  TOpticMatrixSimpleDlg::SetupWindow();
  if (unitLock_ == 0) (unit_ == UnitsMillimetre ? cmButton : mmButton)->EnableWindow(false);
}

bool TOpticMatrixSimpleCancelDlg::CellEditable(int row, int column) const {
  return MaskModeAllowsEdit(maskMode_, row, column);
}

void TOpticMatrixSimpleCancelDlg::CmOk() {
  ReadGrid(0);
  callerMatrix_->Assign(Matrix(0));
  TDialog::CmOk();
}
