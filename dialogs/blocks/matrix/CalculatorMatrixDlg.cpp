/*
 * Runs a matrix calculator in which the grid cells hold the operand X and calc_ holds its own X,
 * the memory M and the undo state. An operation goes through Apply, which moves the cells into
 * calc_, runs the operation and shows the result. The grid and calc_ must keep the same dimension,
 * so resizing and loading a file update both. ready_ mutes the dimension box while code writes to
 * it, and busy_ stops the timer's reading during a load.
 */
#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"

#include <cstdlib>
#include <string>

#include "dialogs/blocks/line/AccLimitDlg.h"
#include "numerics/NoValue.h"
#include "platform/owl/ControlTable.h"

namespace {

using K = TControlKind;
constexpr int kStartDimension = 6;
// Serves both as the input limit of the box and as the length to which DimensionChanged cuts its
// text.
constexpr int kDimensionCharacters = 40;

constexpr int kOperationsGroup = 1360;

// The dimension and the operation buttons in two columns beside the grid: the forms of X, then
// X with the memory M, then X with a number, then the unit and zero matrices.
const TControlRow kRows[] = {
    {kOperationsGroup, K::kGroupBox, "Operations", {0, 0, 1}},
    {-1, K::kStatic, "Dimension =", {kOperationsGroup, 0, 0}},
    {IDC_CALC_DIMENSION, K::kEdit, "", {kOperationsGroup, 0, 1}, "0-9", kDimensionCharacters},
    {IDC_CALC_UPPER, K::kButton, "Up triangular", {kOperationsGroup, 1, 0}},
    {IDC_CALC_LOWER, K::kButton, "Down triangular", {kOperationsGroup, 1, 1}},
    {IDC_CALC_TRANSPOSE, K::kButton, "Transpose", {kOperationsGroup, 2, 0}},
    {IDC_CALC_UNDO, K::kButton, "Undo", {kOperationsGroup, 2, 1}},
    {IDC_CALC_EXCHANGE, K::kButton, "X <-> M", {kOperationsGroup, 3, 0}},
    {IDC_CALC_TIMES_MEMORY, K::kButton, "X x M", {kOperationsGroup, 3, 1}},
    {IDC_CALC_ADD, K::kButton, "X + M", {kOperationsGroup, 4, 0}},
    {IDC_CALC_SUBTRACT, K::kButton, "X - M", {kOperationsGroup, 4, 1}},
    {IDC_CALC_TIMES_COEFFICIENT, K::kButton, "X x coef", {kOperationsGroup, 5, 0}},
    {IDC_CALC_DIVIDED, K::kButton, "X / coef", {kOperationsGroup, 5, 1}},
    {IDC_CALC_UNIT, K::kButton, "1", {kOperationsGroup, 6, 0}},
    {IDC_CALC_ZERO, K::kButton, "0", {kOperationsGroup, 6, 1}},
};

}  // namespace

// The base grid and calc_ start with the same dimension, 6, because matrices pass between them by
// plain assignment.
TCalculatorMatrixDlg::TCalculatorMatrixDlg(TWindow* parent)
    : TMatrixBaseDlg(parent, kStartDimension, nullptr, "Matrix calculator"), calc_(kStartDimension) {
  CreateControls(this, kRows);
  ControlById<TButton>(win::IDOK)->SetText("Quit");
  dimensionEdit = ControlById<TEdit>(IDC_CALC_DIMENSION);
  undoButton = ControlById<TButton>(IDC_CALC_UNDO);
  SetChangeHandler(IDC_CALC_DIMENSION, [this] { DimensionChanged(); });
  SetCommandHandler(IDC_CALC_UNDO, [this] { CmUndo(); });
  SetCommandHandler(IDC_CALC_TRANSPOSE, [this] { Apply([](MatrixCalculator& c) { c.Transpose(); }); });
  SetCommandHandler(IDC_CALC_UPPER, [this] { Apply([](MatrixCalculator& c) { c.UpperTriangular(); }); });
  SetCommandHandler(IDC_CALC_LOWER, [this] { Apply([](MatrixCalculator& c) { c.LowerTriangular(); }); });
  SetCommandHandler(IDC_CALC_UNIT, [this] { Apply([](MatrixCalculator& c) { c.Unit(); }); });
  SetCommandHandler(IDC_CALC_ZERO, [this] { Apply([](MatrixCalculator& c) { c.ZeroMatrix(); }); });
  SetCommandHandler(IDC_CALC_EXCHANGE, [this] { Apply([](MatrixCalculator& c) { c.ExchangeWithMemory(); }); });
  SetCommandHandler(IDC_CALC_ADD, [this] { Apply([](MatrixCalculator& c) { c.AddMemory(); }); });
  SetCommandHandler(IDC_CALC_SUBTRACT, [this] { Apply([](MatrixCalculator& c) { c.SubtractMemory(); }); });
  SetCommandHandler(IDC_CALC_TIMES_MEMORY, [this] { Apply([](MatrixCalculator& c) { c.MultiplyByMemory(); }); });
  SetCommandHandler(IDC_CALC_TIMES_COEFFICIENT, [this] { CmCoefficient(false); });
  SetCommandHandler(IDC_CALC_DIVIDED, [this] { CmCoefficient(true); });
}

TCalculatorMatrixDlg::~TCalculatorMatrixDlg() { KillTimer(kCalculatorTimer); }

void TCalculatorMatrixDlg::SetupWindow() {
  TMatrixBaseDlg::SetupWindow();
  // Writing the dimension would otherwise trigger DimensionChanged through the change handler.
  ready_ = false;
  dimensionEdit->SetText(std::to_string(Dimension()));
  ready_ = true;
  SetTimer(kCalculatorTimer, kCalculatorTimerPeriod);
}

void TCalculatorMatrixDlg::ShowMatrix(int grid) {
  // Every redraw refreshes the Undo button, so operations need no code of their own for it.
  undoButton->EnableWindow(calc_.UndoAvailable());
  TMatrixBaseDlg::ShowMatrix(grid);
}

void TCalculatorMatrixDlg::EvTimer(unsigned timerId) {
  // Typed cells are taken into Matrix(0) between operations. A load in progress is skipped, since
  // the old cell text would overwrite the loaded matrix.
  if (timerId == kCalculatorTimer && !busy_) ReadGrid(0);
}

template <class Operation>
void TCalculatorMatrixDlg::Apply(Operation operation) {
  // The cells are read here too, because the timer may not yet have seen the last keystrokes. With
  // Transpose, a 5 just typed in row 0, column 1 is copied to X, moves to row 1, column 0 and
  // returns to the grid.
  ReadGrid(0);
  calc_.X().Assign(Matrix(0));
  operation(calc_);
  Matrix(0).Assign(calc_.X());
  ShowMatrix(0);
}

void TCalculatorMatrixDlg::CmInverse(int /*commandId*/) {
  // A grid that fails this check stops the command before calc_ is touched, so X and the undo
  // state stay as they were.
  if (!ReadInvertibleGrid(0)) return;
  Apply([](MatrixCalculator& c) { c.Inverse(); });
}

void TCalculatorMatrixDlg::CmUndo() {
  if (!calc_.UndoAvailable()) return;
  ReadGrid(0);
  // Unlike Apply, this does not copy the cells into X first: the result comes from calc_, and
  // cells typed since the last operation are replaced by it.
  calc_.Undo();
  Matrix(0).Assign(calc_.X());
  ShowMatrix(0);
}

void TCalculatorMatrixDlg::CmCoefficient(bool divide) {
  // A reference to a value shared through a static method: the dialog edits it in place, so the
  // last coefficient is offered again next time, for multiplication and division alike.
  double& coefficient = MatrixCalculator::Coefficient();
  TAccLimitDlg value(this, &coefficient, kNoValue, kNoValue, divide ? "Matrix Coefficient" : "Matrix coefficient");
  value.AcceptExponentForm();
  if (value.Execute() != win::IDOK) return;
  if (divide && coefficient == 0.0) {
    MessageBox("Division to 0!", "Error", win::MB_ICONSTOP);
    return;
  }
  const double c = coefficient;
  // The cast to void gives both branches the same type, as Scale returns nothing. For a cell of 8
  // and a coefficient of 2, division gives 4 and scaling gives 16.
  Apply([divide, c](MatrixCalculator& calc) { divide ? (void)calc.Divide(c) : calc.Scale(c); });
}

void TCalculatorMatrixDlg::DimensionChanged() {
  if (!ready_) return;
  const std::string text = dimensionEdit->GetText().substr(0, kDimensionCharacters);
  // An empty box is a normal state while a new number is being typed, so the grid is left alone.
  if (text.empty()) return;
  const int wanted = static_cast<int>(std::atol(text.c_str()));
  const int before = Dimension();
  Resize(wanted);
  // Resize may not take the wanted value, so the resulting dimension is compared with both
  // numbers. Going from 6 to 8, calc_ follows if the grid changed; if the dimension is not 8
  // afterwards, the box is blanked with ready_ off.
  if (Dimension() != before) {
    calc_.Resize(Dimension());
    ShowMatrix(0);
  }
  if (wanted != Dimension()) {
    ready_ = false;
    dimensionEdit->SetText("");
    ready_ = true;
  }
}

void TCalculatorMatrixDlg::CmLoadMatrix(int commandId) {
  // The timer is stopped and busy_ set for the whole load, and both are restored on success and
  // failure alike.
  KillTimer(kCalculatorTimer);
  busy_ = true;
  const int before = Dimension();
  if (LoadMatrixFile(0)) {
    if (Dimension() != before) {
      ready_ = false;
      dimensionEdit->SetText(std::to_string(Dimension()));
      ready_ = true;
    }
    // calc_ is resized before X takes the loaded matrix, so that their sizes agree. Loaded then
    // gets the dimension from before the load, which calc_ can no longer tell by itself.
    calc_.Resize(Dimension());
    calc_.X().Assign(Matrix(0));
    calc_.Loaded(before);
    ShowMatrix(0);
  }
  busy_ = false;
  SetTimer(kCalculatorTimer, kCalculatorTimerPeriod);
}
