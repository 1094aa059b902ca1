#pragma once
// TOptimalPlotDlg ("Optimal target calculation mode"): the first question of the interactive
// optimum-target search: does the scan vary the target thickness or its inclination angle, and
// does one section start keep its tuning ("Keep value") while the rest of the line is retuned.
// Only OK writes the two results.

#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kOptimalPlotDialogResource = 18752;

enum OptimalPlotDlgIds {
  IDC_OPTIMAL_KEEP_VALUE = 18753,
  IDC_OPTIMAL_THICKNESS_SCAN = 18754,
  IDC_OPTIMAL_ANGLE_SCAN = 18755,
};

enum OptimalScanKind { kScanThickness = 0, kScanAngle = 1 };

class TOptimalPlotDlg : public TDialog {
 public:
  TOptimalPlotDlg(TWindow* parent, BLOCK** keepValueBlock, int* scanKind,
                  int resourceId = kOptimalPlotDialogResource);
  void SetupWindow() override;
  void CmOk() override;

  // The combo selection kept between uses (0 "no keep value").
  static int rememberedSelection;

  TComboBox* keepValue;
  TRadioButton* thicknessScan;
  TRadioButton* angleScan;

 private:
  BLOCK** keepValueBlock_;
  int* scanKind_;
};
