#pragma once
// The editors of a linear calibration between detector channels and a physical value.
// TChannelCalibrationDlg edits either relation directly (the other follows as the user types);
// TInputDataDlg derives the direct relation from two measured points. Each works on its own
// copy; the caller's calibration changes only on OK ("Calibrate" for the points dialog).

#include <string>

#include "platform/owl/Dialog.h"
#include "separator/Calibration.h"

inline constexpr int kChannelCalibrationDialogResource = 7800;
inline constexpr int kInputDataDialogResource = 6350;

enum ChannelCalibrationDlgIds {
  IDC_CALIB_DIRECT = 7801,
  IDC_CALIB_INVERSE = 7802,
  IDC_CALIB_NAME_TEXT = 7803,
  IDC_CALIB_A = 7804,
  IDC_CALIB_B = 7805,
  IDC_CALIB_INVERSE_A = 7806,
  IDC_CALIB_INVERSE_B = 7807,
  IDC_CALIB_NAME = 7808,
  IDC_CALIB_INPUT_POINTS = 7809,
};

enum InputDataDlgIds {
  IDC_POINTS_NAME_TEXT = 6351,
  IDC_POINTS_VALUE1 = 6352,
  IDC_POINTS_VALUE2 = 6353,
  IDC_POINTS_CHANNEL1 = 6354,
  IDC_POINTS_CHANNEL2 = 6355,
};

// A coefficient as the edits show it: "%.4g", trimmed.
std::string CalibrationNumberText(double value);

class TChannelCalibrationDlg : public TDialog {
 public:
  TChannelCalibrationDlg(TWindow* parent, Calibration& calibration, const std::string& axisName,
                         int resourceId = kChannelCalibrationDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  std::optional<TCtlColors> EvCtlColor(TControl* control, TCtlColorKind kind) override;
  // Opens the points dialog on the copy and shows its result.
  void CmInputPoints();

  const Calibration& Copy() const { return copy_; }

  TRadioButton* direct;
  TRadioButton* inverse;
  TStatic* nameText;
  TEdit* slope;
  TEdit* offset;
  TEdit* inverseSlope;
  TEdit* inverseOffset;
  TEdit* name;

 private:
  void CmModeChanged();
  void EnDirectChanged();
  void EnInverseChanged();
  void EnNameChanged();
  void EnableByMode();
  void ShowCoefficients();

  Calibration& caller_;
  Calibration copy_;
  bool directMode_ = true;
  bool ready_ = false;  // the change handlers act only after the set-up
};

class TInputDataDlg : public TDialog {
 public:
  TInputDataDlg(TWindow* parent, Calibration& calibration, int resourceId = kInputDataDialogResource);

  void SetupWindow() override;
  // "Calibrate": two distinct points set the direct relation, or "Error!" / "Check cells!".
  void CmOk() override;

  TStatic* nameText;
  TEdit* value1;
  TEdit* value2;
  TEdit* channel1;
  TEdit* channel2;

 private:
  Calibration& caller_;
  Calibration copy_;
};
