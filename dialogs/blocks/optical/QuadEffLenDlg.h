#pragma once
// TQuadEffLen (resource 18524): how the effective length of a multipole or electric
// quadrupole drift follows from its other parameters ("Leff_mode") and, for the calculated
// mode, the coefficient ("Leff_coef"). OK writes both; the caller recomputes the length.

#include "platform/owl/Dialog.h"

class BLOCK_Drift;

inline constexpr int kQuadEffLenResource = 18524;

enum QuadEffLenIds {
  IDC_LEFF_HELP = 9,
  IDC_LEFF_MODE0 = 34070,  // + "Leff_mode"
  IDC_LEFF_COEFFICIENT = 34075,
};

class TQuadEffLen : public TDialog {
 public:
  TQuadEffLen(TWindow* parent, BLOCK_Drift& block, int resourceId = kQuadEffLenResource);

  void SetupWindow() override;
  void CmOk() override;
  void SelectMode();
  void CmHelp();

 private:
  BLOCK_Drift& block_;
  bool ready_ = false;
  int mode_ = 0;
};
