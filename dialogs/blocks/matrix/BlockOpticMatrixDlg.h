#pragma once
// TBlockOpticMatrixDlg ("Block optical matrix", resource 1028): the first-order matrix L of one
// optical block beside the global matrix G of the line at that block, G = L x G(prev), where
// G(prev) is the global matrix at the optical block before it. The user edits one grid; every
// 500 ms the other grid and the beam behind the block follow. It also views, edits and erases
// the block's second order, imports a COSY map (and keeps the link to it) and shows the matrix
// of the whole spectrometer.
//
// The dialog works on the live block: second-order edits, imports and erasures reach it at
// once; Cancel puts the line back as it was when the dialog opened. OK stores L in millimetre
// units and posts the set-up change to the main window (when it changed the line and no block
// editor opened it, which tells it at its own OK).

#include <array>
#include <string>

#include "dialogs/blocks/LineAtOpening.h"
#include "dialogs/blocks/matrix/OpticMatrixAndBeamDlg.h"
#include "separator/HighOrderElement.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

class BLOCK_Optic;

inline constexpr int kBlockMatrixTimer = 12002;
inline constexpr int kBlockMatrixTimerPeriod = 500;  // ms

enum BlockOpticMatrixDlgIds {
  IDC_BLOCK_MATRIX_LOCAL = 1271,
  IDC_BLOCK_MATRIX_GLOBAL = 1272,
  IDC_BLOCK_MATRIX_TYPE = 1276,
  IDC_SPECTROMETER_MATRIX = 1279,
  IDC_BLINK_INDICATOR = 1283,
  IDC_IMPORT_COSY = 1393,
  IDC_IMPORT_COSY_GRID1 = 1394,
  IDC_SECOND_ORDER_COMPOSE = 1395,
  IDC_COSY_LINK = 1396,
  IDC_COSY_LINK_LABEL = 1397,
  IDC_SECOND_ORDER_NONE = 1521,
  IDC_SECOND_ORDER_EXIST = 1522,
  IDC_SECOND_ORDER_LOCAL = 1530,   // + final coordinate 0..5; + 6 the listing
  IDC_SECOND_ORDER_GLOBAL = 1540,  // the same for the global grid
  IDC_BLOCK_MATRIX_HELP = 9,
  IDC_BLOCK_MATRIX_CHOICE_GROUP = 1270,
  IDC_SECOND_ORDER_GROUP = 1520,
  IDC_COSY_GROUP = 1398,
};

inline constexpr int kSecondOrderListing = 6;  // the listing button after the six matrices

class TBlockOpticMatrixDlg : public TOpticMatrixAndBeamDlg {
 public:
  // emittance: the beam half-widths at the start of the line (millimetres again afterwards).
  TBlockOpticMatrixDlg(TWindow* parent, BLOCK_Optic& block, BEAM* emittance);
  ~TBlockOpticMatrixDlg() override;

  void SetupWindow() override;
  void ShowCells(int grid) override;
  void CmLoadMatrix(int commandId) override;
  void EvTimer(unsigned timerId) override;
  void CmOk() override;
  void CmCancel() override;

  // The grid not edited and the beam, from the edited grid.
  void RecomputeOtherMatrix();
  void MatrixChoiceChanged();
  void SecondOrderChanged();
  void LinkChanged();
  void CmImportCosyMap(int commandId);
  void CmSecondOrderView(int commandId);
  void CmSpectrometerMatrix();

  int EditedGrid() const { return editedGrid_; }
  bool HasSecondOrder() const { return secondOrder_; }
  const OPTICAL_MATRIX& PreviousGlobal() const { return previousGlobal_; }
  TCheckBox* LinkBox() const;
  TStatic* Indicator() const;

  // The open dialog data of COSY map files (kept for the program's life) and its reset (tests).
  static win::FileDialogData& CosyFileDialogData();
  static void ResetCosyFileDialogData(const std::string& initialFolder = {});
  // The blinking toggle that every instance shares, off again (tests).
  static void ResetBlinkToggle();

 private:
  void CheckRadio(int checkedId, int uncheckedId);
  void ShowSecondOrderButtons();

  LineAtOpening lineAtOpening_;
  BLOCK_Optic& block_;
  OPTICAL_MATRIX previousGlobal_;  // millimetre units
  bool secondOrder_;
  bool highOrderLines_;
};
