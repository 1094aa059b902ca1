#pragma once
// TCalibrThickDlg ("Calibration", resource 11035): a material block as a detector: the channel
// calibrations of its four signals (energy loss, time of flight, X and Y), their resolutions,
// and the thickness defect of its material. The calibrations are edited in place by the
// channel-calibration dialog (opened through the block-dialog opener); the resolutions are
// taken on OK, the defect changes live and Cancel puts it back.

#include <array>

#include "dialogs/blocks/material/ThicknessDefectGroup.h"

class BLOCK_M;
class Compound;

inline constexpr int kCalibrationDialogResource = 11035;

enum CalibrThickDlgIds {
  IDC_CALIBRATE_ENERGY_LOSS = 9500,  // .. 9503: energy loss, time of flight, X, Y
  IDC_RESOLUTION_TIME = 9511,
  IDC_RESOLUTION_X = 9512,
  IDC_RESOLUTION_Y = 9513,
  IDC_RESOLUTION_PERCENT_RADIO = 9550,
  IDC_RESOLUTION_MEV_RADIO = 9551,
  IDC_RESOLUTION_PERCENT = 9552,
  IDC_RESOLUTION_MEV = 9553,
  IDC_RESOLUTION_GROUP = 9554,
  IDC_CALIBRATION_GROUP = 9555,
};

class TCalibrThickDlg : public TDialog {
 public:
  TCalibrThickDlg(TWindow* parent, BLOCK_M& block, Compound& material,
                  int resourceId = kCalibrationDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  // Opens the channel calibration of the signal of a calibration button.
  void Calibrate(int buttonId);

  ThicknessDefectGroup defect;
  TRadioButton* percentRadio;
  TRadioButton* mevRadio;
  TEdit* percentEdit;
  TEdit* mevEdit;
  std::array<TEdit*, 3> resolutionEdit{};  // time of flight [ns], X [mm], Y [mm]

 private:
  void ShowResolutionEdit();

  BLOCK_M& block_;
  Compound& material_;
  bool ready_ = false;
};
