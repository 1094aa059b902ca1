/*
 * Keeps one or two square matrices in step with grids of edit cells: ShowMatrix writes a matrix
 * into its cells, ReadGrid parses the cells back, and both end by refreshing the stored
 * determinant. Commands on a grid come with a button id, which GridOf turns into the grid index.
 * The constructor makes the matrices and controls, and SetupWindow must run before ReadGrid or
 * Resize does anything, because both return at once while ready_ is off. All 36 cells of a grid
 * exist from the start; a smaller dimension only hides some.
 */
#include "dialogs/blocks/matrix/MatrixBaseDlg.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLineEdit>

#include "physics/FileNameEntries.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/FileDialogs.h"
#include "platform/owl/Pictures.h"
#include "separator/MatrixFile.h"

namespace {

using K = TControlKind;
constexpr int kGridSize = 6;
// Layout rows of a grid: column labels, column units (optical dialogs), six rows of cells,
// the determinant, the buttons. Row labels in column 0, row units (optical) in column 7.
constexpr int kFirstCellRow = 2;
// The cells fill rows 2 to 7, so the determinant stands in row 8 and the buttons in row 9.
constexpr int kDeterminantRow = kFirstCellRow + kGridSize;
constexpr int kButtonRow = kDeterminantRow + 1;

int FirstCell(int grid) { return grid == 0 ? IDC_MATRIX_CELLS : IDC_MATRIX_CELLS_GRID1; }

void CreateGrid(TWindow* dialog, int grid) {
  const int group = IDC_MATRIX_GROUP + grid;
  CreateControl(dialog, {group, K::kGroupBox, grid == 0 ? "Matrix" : "Global matrix", {0, 0, grid}});
  for (int j = 0; j < kGridSize; ++j) {
    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6"};
    // The step of 10 per grid leaves room for six labels: the columns of grid 0 have ids 1620 to
    // 1625 and those of grid 1 have 1630 to 1635.
    CreateControl(dialog, {IDC_COLUMN_LABEL + 10 * grid + j, K::kStatic, kNumbers[j], {group, 0, j + 1}});
    CreateControl(dialog, {IDC_ROW_LABEL + 10 * grid + j, K::kStatic, kNumbers[j], {group, kFirstCellRow + j, 0}});
  }
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      // Ids run row by row; Cell() relies on the same formula, so row 2, column 3 of grid 1 is
      // 1400 + 6 * 2 + 3 = 1415.
      CreateControl(dialog, {FirstCell(grid) + kGridSize * i + j, K::kEdit, "", {group, kFirstCellRow + i, j + 1},
                             "0-9.+eE -", kMatrixCellCharacters});
    }
  }
  CreateControl(dialog, {-1, K::kStatic, "Determinant =", {group, kDeterminantRow, 0, 1, 2}});
  CreateControl(dialog, {IDC_DETERMINANT + grid, K::kStatic, "", {group, kDeterminantRow, 2, 1, 2}});
  CreateControl(dialog, {grid == 0 ? IDC_INVERSE : IDC_INVERSE_GRID1, K::kButton, "Inverse",
                         {group, kButtonRow, 0, 1, 2}});
  CreateControl(dialog, {grid == 0 ? IDC_LOAD_MATRIX : IDC_LOAD_MATRIX_GRID1, K::kButton, "Load from file",
                         {group, kButtonRow, 2, 1, 2}});
  CreateControl(dialog, {grid == 0 ? IDC_SAVE_MATRIX : IDC_SAVE_MATRIX_GRID1, K::kButton, "Save to file",
                         {group, kButtonRow, 4, 1, 2}});
}

win::FileDialogData NewMatrixFileData(const std::string& folder) {
  win::FileDialogData data;
  data.filter = "Matrices (*.mat)|*.mat|";
  data.defaultExtension = "mat";
  data.flags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY | win::OFN_PATHMUSTEXIST |
               win::OFN_FILEMUSTEXIST;
  data.initialFolder = folder;
  return data;
}

}  // namespace

win::FileDialogData& MatrixFileDialogData() {
  // Built at the first call and then shared by all matrix dialogs, so loading and saving start
  // from the same data.
  static win::FileDialogData data = NewMatrixFileData(UserWorkFolder());
  return data;
}

void ResetMatrixFileDialogData(const std::string& initialFolder) {
  // Assigns to the shared object instead of replacing it, so references already handed out stay
  // valid.
  MatrixFileDialogData() = NewMatrixFileData(initialFolder.empty() ? UserWorkFolder() : initialFolder);
}

// Accepts dimension 1, whereas Resize goes no lower than 2.
TMatrixBaseDlg::TMatrixBaseDlg(TWindow* parent, int dimension, const MATRIX* matrix,
                               const std::string& caption, int gridCount)
    : TDialog(parent, caption), dimension_(std::clamp(dimension, 1, kGridSize)), gridCount_(gridCount) {
  for (int grid = 0; grid < gridCount_; ++grid) {
    matrices_[grid] = std::make_unique<MATRIX>(dimension_, dimension_);
    // Each grid starts as the unit matrix, which grid 0 keeps when no matrix is given and grid 1
    // keeps until a subclass fills it.
    matrices_[grid]->SetIdentity();
    CreateGrid(this, grid);
    // The handlers go through the virtual Cm... methods, so a subclass override also receives the
    // clicks on these buttons.
    SetCommandHandler(grid == 0 ? IDC_INVERSE : IDC_INVERSE_GRID1,
                      [this, grid] { CmInverse(grid == 0 ? IDC_INVERSE : IDC_INVERSE_GRID1); });
    SetCommandHandler(grid == 0 ? IDC_LOAD_MATRIX : IDC_LOAD_MATRIX_GRID1,
                      [this, grid] { CmLoadMatrix(grid == 0 ? IDC_LOAD_MATRIX : IDC_LOAD_MATRIX_GRID1); });
    SetCommandHandler(grid == 0 ? IDC_SAVE_MATRIX : IDC_SAVE_MATRIX_GRID1,
                      [this, grid] { CmSaveMatrix(grid == 0 ? IDC_SAVE_MATRIX : IDC_SAVE_MATRIX_GRID1); });
  }
  if (matrix != nullptr) matrices_[0]->Assign(*matrix);
  CreateControl(this, {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk});
}

void TMatrixBaseDlg::SetupWindow() {
  TDialog::SetupWindow();
  // Wide enough for the longest cell text, "-1.235e+03".
  for (int grid = 0; grid < gridCount_; ++grid) {
    // Cells beyond the dimension are measured too, as Resize may show them later.
    for (int i = 0; i < kGridSize; ++i) {
      for (int j = 0; j < kGridSize; ++j) {
        QLineEdit* line = Cell(grid, i, j)->LineEdit();
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance("-1.235e+03 ") + 8);
      }
    }
  }
  for (int grid = 0; grid < gridCount_; ++grid) ShowCells(grid);
  // Only grid 0 is written here; a subclass with a second grid shows that one itself.
  ShowMatrix(0);
  // Set last: an earlier ReadGrid would overwrite the matrix with whatever the unfilled cells
  // hold.
  ready_ = true;
}

TEdit* TMatrixBaseDlg::Cell(int grid, int row, int column) const {
  return ControlById<TEdit>(FirstCell(grid) + kGridSize * row + column);
}

TStatic* TMatrixBaseDlg::DeterminantStatic(int grid) const {
  return ControlById<TStatic>(IDC_DETERMINANT + grid);
}

TButton* TMatrixBaseDlg::LoadButton(int grid) const {
  return ControlById<TButton>(grid == 0 ? IDC_LOAD_MATRIX : IDC_LOAD_MATRIX_GRID1);
}

void TMatrixBaseDlg::ShowCells(int grid) {
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) Cell(grid, i, j)->Show(i < dimension_ && j < dimension_);
    ControlById<TStatic>(IDC_ROW_LABEL + 10 * grid + i)->Show(i < dimension_);
    ControlById<TStatic>(IDC_COLUMN_LABEL + 10 * grid + i)->Show(i < dimension_);
  }
}

void TMatrixBaseDlg::ShowMatrix(int grid) {
  const MATRIX& m = Matrix(grid);
  for (int i = 0; i < dimension_; ++i)
    for (int j = 0; j < dimension_; ++j) Cell(grid, i, j)->SetText(MatrixCellText(m[i][j], precise_));
  ShowDeterminant(grid);
}

// Afterwards the matrix holds what the cell texts say, so digits that a cell does not show are not
// kept.
void TMatrixBaseDlg::ReadGrid(int grid) {
  if (!ready_) return;
  MATRIX& m = Matrix(grid);
  for (int i = 0; i < dimension_; ++i) {
    for (int j = 0; j < dimension_; ++j)
      m[i][j] = ReadLeadingNumber(Cell(grid, i, j)->GetText(), kMatrixCellCharacters);
  }
  ShowDeterminant(grid);
}

void TMatrixBaseDlg::ShowDeterminant(int grid) {
  // The value is stored as well as shown, since ReadInvertibleGrid decides by it.
  determinants_[grid] = MATRIX::Determinant(Matrix(grid));
  DeterminantStatic(grid)->SetText(DeterminantText(determinants_[grid]));
}

bool TMatrixBaseDlg::ReadInvertibleGrid(int grid) {
  ReadGrid(grid);
  // The comparison is exact: a matrix with rows 1 2 and 2 4 has determinant 0 and is refused, but
  // a tiny nonzero determinant passes.
  if (determinants_[grid] != 0.0) return true;
  MessageBox("It is impossible to create the inverse matrix!", "Determinant is equal to 0!", win::MB_ICONSTOP);
  return false;
}

void TMatrixBaseDlg::CmInverse(int commandId) {
  const int grid = GridOf(commandId, IDC_INVERSE);
  if (!ReadInvertibleGrid(grid)) return;
  // If no inverse comes back, the matrix stays as it was read and is simply shown again.
  if (const auto inverse = MATRIX::Inverse(Matrix(grid))) Matrix(grid).Assign(*inverse);
  ShowMatrix(grid);
}

// Discards the contents of every grid, unless the clamped dimension equals the present one; then
// nothing changes.
void TMatrixBaseDlg::Resize(int n) {
  if (!ready_) return;
  n = std::clamp(n, 2, kGridSize);
  if (n == dimension_) return;
  // Between the new dimension_ and Allocate the matrices still have their old size. A ReadGrid in
  // that gap, say on going from 3 to 5, would index past their rows.
  ready_ = false;
  dimension_ = n;
  for (int grid = 0; grid < gridCount_; ++grid) {
    // The unit code is handed on to Allocate, so the new unit matrix keeps the unit of the old
    // one.
    const int unit = Matrix(grid).GetUnits();
    Matrix(grid).Allocate(n, n, unit);
    Matrix(grid).SetIdentity();
    ShowCells(grid);
  }
  ShowMatrix(0);
  ready_ = true;
  // The state before had another dimension, so it can no longer be restored.
  undoAvailable_ = false;
}

bool TMatrixBaseDlg::LoadMatrixFile(int grid) {
  win::FileDialogData& data = MatrixFileDialogData();
  if (TFileOpenDialog(this, data).Execute() != win::IDOK) return false;
  // The file is read into a separate matrix, so a failed read leaves the grid untouched.
  MATRIX read(kGridSize, kGridSize);
  win::RefusedValues refused;
  const MatrixFileStatus status = ReadMatrixFile(data.fileName, opticalOnly_, read, &refused);
  // Refused lines are tested before the status because their message already includes the status
  // text; otherwise the user would get a message without the lines.
  if (!refused.Empty()) {
    refused.Show(data.fileName, MatrixFileMessage(status) + "\nThese lines hold no row of numbers; the matrix was not loaded:");
    return false;
  }
  if (status != MatrixFileStatus::kRead) {
    // The message of an unreadable file carries the file's path as its caption.
    MessageBox(MatrixFileMessage(status),
               status == MatrixFileStatus::kCannotOpen ? data.fileName : MatrixFileCaption(status),
               win::MB_ICONSTOP);
    return false;
  }
  // Resize has to come before Assign, since it resets the grids to unit matrices. With two grids,
  // a file of another dimension therefore resets the other grid too.
  if (read.GetRows() != dimension_) Resize(read.GetRows());
  Matrix(grid).Assign(read);
  // Needed here as well, because Resize is skipped when the dimension already fits.
  undoAvailable_ = false;
  ShowMatrix(grid);
  return true;
}

void TMatrixBaseDlg::CmLoadMatrix(int commandId) {
  // Stays set while the file dialog and any message are open, so that code run by other events
  // meanwhile can tell that a load is in progress.
  busy_ = true;
  LoadMatrixFile(GridOf(commandId, IDC_LOAD_MATRIX));
  busy_ = false;
}

// Writes the stored matrix and does not parse the cells first.
void TMatrixBaseDlg::CmSaveMatrix(int commandId) {
  win::FileDialogData& data = MatrixFileDialogData();
  if (TFileSaveDialog(this, data).Execute() != win::IDOK) return;
  if (!WriteMatrixFile(data.fileName, Matrix(GridOf(commandId, IDC_SAVE_MATRIX))))
    MessageBox("Can't open the matrix file to write!", data.fileName, win::MB_ICONSTOP);
}
