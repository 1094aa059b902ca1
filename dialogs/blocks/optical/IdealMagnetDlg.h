#pragma once
// TIdealMagnetDlg (resource 18519, "Ideal magnet - TRANSPORT formalism"): a utility that
// computes and lists the first- and second-order matrices of an ideal bending magnet,
// quadrupole or sextupole described by a few numbers. It touches no block; each opening starts
// from the defaults of IdealElement.

#include "platform/owl/Dialog.h"
#include "separator/IdealElement.h"
#include "separator/OpticalMatrix.h"
#include "separator/TransferMap.h"

inline constexpr int kIdealMagnetResource = 18519;

enum IdealMagnetDlgIds {
  IDC_IM_HELP = 9,
  IDC_IM_BEND_FORMULA = 3477,
  IDC_IM_QUAD_FORMULA = 3478,
  IDC_IM_SEXT_FORMULA = 3479,
  IDC_IM_MODE_GROUP = 3481,
  IDC_IM_LENGTH = 3482,
  IDC_IM_BENDING = 3483,  // + kind: the radios
  IDC_IM_N = 3486,
  IDC_IM_BETA = 3487,
  IDC_IM_ANGLE = 3488,
  IDC_IM_RADIUS = 3489,
  IDC_IM_APERTURE = 3490,
  IDC_IM_FIELD = 3491,
  IDC_IM_BRHO = 3492,
  IDC_IM_K2 = 3493,
  IDC_IM_K2Y = 3494,
  IDC_IM_H = 3495,
  IDC_IM_CALCULATE = 3496,
  IDC_IM_SECOND_ORDER = 3497,
  IDC_IM_K2_SUBSCRIPT = 3510,
  IDC_IM_K2Y_LABEL = 3511,
  IDC_IM_K2Y_SUBSCRIPT = 3512,
  IDC_IM_K2Y_UNIT = 3513,
  IDC_IM_H_LABEL = 3514,
  IDC_IM_H_UNIT = 3515,
  IDC_IM_INPUT_GROUP = 3516,
  IDC_IM_RESULT_GROUP = 3517,
};

class TIdealMagnetDlg : public TDialog {
 public:
  explicit TIdealMagnetDlg(TWindow* parent, int resourceId = kIdealMagnetResource);

  void SetupWindow() override;
  // Enter calculates; the dialog stays open.
  void CmOk() override { CmCalculate(); }
  void CmCancel() override;

  void ElementToCells();
  void CellsToElement();
  void Update();
  void CmCalculate();

  const IdealElement& Element() const { return element_; }

 private:
  IdealElement element_;
  OPTICAL_MATRIX matrix_;
  SecondOrderMap secondOrder_;
  bool ready_ = false;
};
