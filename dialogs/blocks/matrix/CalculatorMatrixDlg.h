#pragma once
// TCalculatorMatrixDlg ("Matrix calculator", resource 1497): a calculator for square matrices
// of dimension 2 to 6. The grid shows X; the operations combine it with a memory matrix M or a
// number, with one step of Undo; the determinant follows the typing every 2 s.

#include "dialogs/blocks/matrix/MatrixBaseDlg.h"
#include "separator/MatrixCalculator.h"

inline constexpr int kCalculatorTimer = 12003;
inline constexpr int kCalculatorTimerPeriod = 2000;  // ms

enum CalculatorMatrixDlgIds {
  IDC_CALC_DIMENSION = 1351,
  IDC_CALC_TRANSPOSE = 1350,
  IDC_CALC_LOWER = 1352,
  IDC_CALC_UPPER = 1353,
  IDC_CALC_UNDO = 1361,
  IDC_CALC_EXCHANGE = 1380,
  IDC_CALC_ADD = 1381,
  IDC_CALC_TIMES_COEFFICIENT = 1382,
  IDC_CALC_TIMES_MEMORY = 1383,
  IDC_CALC_SUBTRACT = 1384,
  IDC_CALC_DIVIDED = 1385,
  IDC_CALC_UNIT = 1389,
  IDC_CALC_ZERO = 1390,
};

class TCalculatorMatrixDlg : public TMatrixBaseDlg {
 public:
  explicit TCalculatorMatrixDlg(TWindow* parent);
  ~TCalculatorMatrixDlg() override;

  void SetupWindow() override;
  void CmInverse(int commandId) override;
  void CmLoadMatrix(int commandId) override;
  void ShowMatrix(int grid) override;
  void EvTimer(unsigned timerId) override;

  const MatrixCalculator& Calculator() const { return calc_; }

  TEdit* dimensionEdit;
  TButton* undoButton;

 private:
  void DimensionChanged();
  // Reads X from the grid, applies the operation and shows the new X.
  template <class Operation>
  void Apply(Operation operation);
  void CmUndo();
  void CmCoefficient(bool divide);

  MatrixCalculator calc_;
};
