#pragma once
// TDipoleTransportDlg (resource 18518, "Dipole by means of TRANSPORT"): the TRANSPORT
// parameters of a magnetic dipole that the dipole dialog does not show (vertical half-gap and
// fringe-field integrals, curvature and rotation of both pole faces, field indices n and beta
// of the bending-magnet card, second order). "Calculate Optical matrix" computes the block's
// matrices with them and lists them; OK, possible only after a calculation, keeps them in the
// block; Cancel puts back every value, the matrices and their order flags of the opening.

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"

class BLOCK_D;

inline constexpr int kDipoleTransportResource = 18518;

enum DipoleTransportDlgIds {
  IDC_DT_HELP = 9,
  IDC_DT_CARD = 3450,
  IDC_DT_GAP = 3451,
  IDC_DT_K1 = 3452,
  IDC_DT_K2 = 3453,
  IDC_DT_ENTRANCE_CURVATURE = 3454,
  IDC_DT_ENTRANCE_ANGLE = 3455,
  IDC_DT_N = 3456,
  IDC_DT_BETA = 3457,
  IDC_DT_EXIT_CURVATURE = 3458,
  IDC_DT_EXIT_ANGLE = 3459,
  IDC_DT_SECOND_ORDER = 3460,
  IDC_DT_CALCULATE = 3461,
  IDC_DT_USE_ENTRANCE = 3462,
  IDC_DT_USE_EXIT = 3463,
  IDC_DT_FRINGE_GROUP = 3464,
  IDC_DT_ENTRANCE_GROUP = 3465,
  IDC_DT_EXIT_GROUP = 3466,
  IDC_DT_BEND_GROUP = 3467,
};

class TDipoleTransportDlg : public TDialog {
 public:
  TDipoleTransportDlg(TWindow* parent, BLOCK_D& block, int resourceId = kDipoleTransportResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;

  void FacesChanged();
  void CellsToBlock();
  void CmCalculate();

 private:
  LineAtOpening lineAtOpening_;
  BLOCK_D& block_;
};
