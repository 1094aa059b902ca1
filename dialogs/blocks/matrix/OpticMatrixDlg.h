#pragma once
// The optical matrix dialogs: a 6 x 6 first-order transfer matrix (X T Y P L D) shown in
// millimetre or centimetre units.
//   TOpticMatrixSimpleDlg ("Simple Optic Matrix", 1499): shows a matrix, with inverse, load
//     and save; read-only on request, else only the elements a line can change are editable.
//   TOpticMatrixSimpleCancelDlg (14952): edits a caller's matrix, written back only on OK.

#include <string>

#include "dialogs/blocks/matrix/MatrixBaseDlg.h"
#include "separator/OpticMatrixMask.h"

enum OpticMatrixDlgIds {
  IDC_UNITS_GROUP = 1273,
  IDC_UNITS_CM = 1274,
  IDC_UNITS_MM = 1275,
};

class TOpticMatrixSimpleDlg : public TMatrixBaseDlg {
 public:
  TOpticMatrixSimpleDlg(TWindow* parent, const MATRIX* matrix, const std::string& caption, bool readOnly,
                        int gridCount = 1);

  void SetupWindow() override;
  void ShowCells(int grid) override;
  // Shows the inverse of a grid in a read-only dialog; the grid itself stays.
  void CmInverse(int commandId) override;
  // A loaded file keeps the units it was written in: the dialog switches to them.
  void CmLoadMatrix(int commandId) override;
  // The mm and cm buttons: every grid converted to the unit chosen.
  virtual void CmUnitsChanged();
  void ShowUnits();

  int ShownUnit() const { return unit_; }
  bool IsGridReadOnly(int grid) const { return readOnly_ || grid != editedGrid_; }

  TRadioButton* mmButton;
  TRadioButton* cmButton;

 protected:
  // Whether the user may edit a cell of an editable grid.
  virtual bool CellEditable(int row, int column) const;
  // The radio buttons follow unit_ (the handlers are held off meanwhile).
  void CheckUnitButtons();

  int editedGrid_ = 0;
  int unit_ = UnitsMillimetre;
  bool readOnly_;
};

class TOpticMatrixSimpleCancelDlg : public TOpticMatrixSimpleDlg {
 public:
  // maskMode: kMaskReadOnly, kMaskLowerTriangle or any other (every cell editable);
  // unitLock 0 keeps the caller's unit.
  TOpticMatrixSimpleCancelDlg(TWindow* parent, MATRIX* matrix, const std::string& caption, int maskMode,
                              int unitLock);

  void SetupWindow() override;
  void CmOk() override;

 protected:
  bool CellEditable(int row, int column) const override;

 private:
  MATRIX* callerMatrix_;
  int maskMode_;
  int unitLock_;
};
