#pragma once
// TMatrixBaseDlg: the base of the dialogs that show square matrices (dimension 2 to 6) as
// grids of edit cells, one or two grids each with its determinant, its inverse and its matrix
// file ("*.mat") to load and save. The cells of a grid are ids 1300 + 6 i + j (grid 1:
// 1400 + 6 i + j); cells beyond the dimension are hidden.

#include <array>
#include <memory>
#include <string>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "separator/Matrix.h"

enum MatrixDlgIds {
  IDC_MATRIX_CELLS = 1300,       // grid 0; grid 1 at 1400
  IDC_MATRIX_CELLS_GRID1 = 1400,
  IDC_DETERMINANT = 1280,        // grid 0; grid 1 at 1281
  IDC_INVERSE = 1277,            // grid 0; grid 1 at 1278
  IDC_INVERSE_GRID1 = 1278,
  IDC_LOAD_MATRIX = 1364,
  IDC_SAVE_MATRIX = 1365,
  IDC_LOAD_MATRIX_GRID1 = 1391,
  IDC_SAVE_MATRIX_GRID1 = 1392,
  IDC_MATRIX_GROUP = 1640,       // + grid
  IDC_ROW_LABEL = 1600,          // + 10 grid + row
  IDC_COLUMN_LABEL = 1620,       // + 10 grid + column
  IDC_ROW_UNIT = 1249,           // + row (X, Y and L carry a length unit)
  IDC_COLUMN_UNIT = 1237,        // + column; grid 1 at 1243 + column
  IDC_COLUMN_UNIT_GRID1 = 1243,
};

inline constexpr int kMatrixCellCharacters = 40;

// The open and save dialog data of matrix files, kept for the program's life so that the
// dialogs reopen where the user was (filter "Matrices (*.mat)").
win::FileDialogData& MatrixFileDialogData();
void ResetMatrixFileDialogData(const std::string& initialFolder = {});

class TMatrixBaseDlg : public TDialog {
 public:
  // dimension is clamped to 1..6; the grid-0 matrix is a copy of matrix (the unit matrix
  // when null). gridCount 2 adds the cells of grid 1, whose matrix the subclass fills.
  TMatrixBaseDlg(TWindow* parent, int dimension, const MATRIX* matrix, const std::string& caption,
                 int gridCount = 1);

  void SetupWindow() override;
  // Shows the cells below the dimension and hides the others.
  virtual void ShowCells(int grid);
  virtual void CmInverse(int commandId);
  virtual void CmSaveMatrix(int commandId);
  virtual void CmLoadMatrix(int commandId);
  // Writes the matrix into the grid's cells, then its determinant.
  virtual void ShowMatrix(int grid);

  // Reads the grid's cells into its matrix (text that is no number reads 0), then shows the
  // determinant; nothing before set-up has finished.
  void ReadGrid(int grid);
  void ShowDeterminant(int grid);
  // New dimension, clamped to 2..6: the grid matrices become unit matrices.
  void Resize(int n);

  TEdit* Cell(int grid, int row, int column) const;
  TStatic* DeterminantStatic(int grid) const;
  TButton* LoadButton(int grid) const;
  MATRIX& Matrix(int grid) { return *matrices_[grid]; }
  const MATRIX& Matrix(int grid) const { return *matrices_[grid]; }
  int Dimension() const { return dimension_; }
  int GridCount() const { return gridCount_; }
  double Determinant(int grid) const { return determinants_[grid]; }
  bool UndoAvailable() const { return undoAvailable_; }

 protected:
  // Grid 0 for the grid-0 command id, grid 1 for any other.
  static int GridOf(int commandId, int grid0Id) { return commandId == grid0Id ? 0 : 1; }
  // "It is impossible to create the inverse matrix!" when the grid's determinant is 0; true
  // when the grid can be inverted (the grid is read first).
  bool ReadInvertibleGrid(int grid);
  // Reads a chosen file into the grid; false when nothing was loaded.
  bool LoadMatrixFile(int grid);

  bool precise_ = true;
  bool undoAvailable_ = false;
  bool opticalOnly_ = false;
  bool busy_ = false;
  bool ready_ = false;
  int dimension_;
  int gridCount_;
  std::array<double, 2> determinants_{};
  std::array<std::unique_ptr<MATRIX>, 2> matrices_;
};
