#pragma once
// TMSP_det_Dlg (resource 11400, " MSP144 focal detector"): the channel calibration of the
// VUV-144 focal-plane detector, edited in place (Cancel puts it back), and one position converted
// between metres and channels. OK hands the position in metres to the caller.

#include <optional>

#include "platform/owl/Dialog.h"

inline constexpr int kMspDetectorResource = 11400;

enum MspDetectorDlgIds {
  IDC_MSPDET_METRES_MODE = 11401,
  IDC_MSPDET_CHANNELS_MODE = 11402,
  IDC_MSPDET_METRES = 11403,
  IDC_MSPDET_CHANNELS = 11404,
  IDC_MSPDET_A = 11405,
  IDC_MSPDET_B = 11406,
  IDC_MSPDET_X1 = 11407,
  IDC_MSPDET_X2 = 11408,
  IDC_MSPDET_WARNING = 11409,
  IDC_MSPDET_POSITION_GROUP = 11410,
};

class TMSP_det_Dlg : public TDialog {
 public:
  // X [m]: the caller's landing distance, set on OK.
  TMSP_det_Dlg(TWindow* parent, double& X, int resourceId = kMspDetectorResource);

  void SetupWindow() override;
  std::optional<TCtlColors> EvCtlColor(TControl*, TCtlColorKind kind) override;
  void CmOk() override;
  void CmCancel() override;

  // The radios: 0 metres typed, 1 channels typed.
  void CmInputMode();
  // The other form of the typed position, and the warning.
  void Convert();

 private:
  void EnCalibrationChange();
  void EnPositionChange();

  double& callerX_;
  double saved_[4];      // A, B, X1, X2 as opened, for Cancel
  double metres_;        // [m]
  double channels_;
  int mode_ = 0;
  bool ready_ = false;
};
