#pragma once
// The colour (z) scale of a pane: TZscaleLinDlg ("Edit  Z-scale (lin)") edits the minimum and
// the step of a linear scale, TZscaleDlg ("Edit  Z-scale (log)") the floor of a logarithmic
// scale and its step, a power of ten per colour level chosen from a list.

#include <array>

#include "platform/owl/Dialog.h"

inline constexpr int kZscaleLinDialogResource = 12765;
inline constexpr int kZscaleLogDialogResource = 12062;

enum ZscaleDlgIds {
  IDC_ZSCALE_LIN_MIN = 12076,
  IDC_ZSCALE_LIN_STEP = 12077,
  IDC_ZSCALE_LOG_FLOOR = 12063,
  IDC_ZSCALE_LOG_STEP = 12064,
};

// The steps offered, in decades per colour level.
inline constexpr std::array<double, 12> kLogScaleSteps = {0.1, 0.2, 0.25, 1.0 / 3, 0.5, 1,
                                                          1.5, 2,   3,    4,       5,   10};
// The floor a typed floor of 0 or less (or no number) becomes.
inline constexpr double kLogScaleFloorMin = 1e-10;

// The entry of the step list shown for a step: the last one not above it (the first for a
// step below the smallest).
int LogScaleStepIndex(double step);

class TZscaleLinDlg : public TDialog {
 public:
  TZscaleLinDlg(TWindow* parent, double* minimum, double* step, int resourceId = kZscaleLinDialogResource);
  void SetupWindow() override;
  // Takes both numbers as typed.
  void CmOk() override;

  TEdit* minimumEdit;
  TEdit* stepEdit;

 private:
  double* minimum_;
  double* step_;
};

class TZscaleDlg : public TDialog {
 public:
  TZscaleDlg(TWindow* parent, double* floor, double* step, int resourceId = kZscaleLogDialogResource);
  void SetupWindow() override;
  void CmOk() override;

  TEdit* floorEdit;
  TComboBox* stepList;

 private:
  double* floor_;
  double* step_;
};
