#pragma once
// TCalibratDlg: the beam calibration against the first magnetic section (modeless, beside the
// main window). The user types the beam's charge state behind the target in one of two cells;
// the beam energy before the target, or the target thickness, that gives the first section's
// rigidity follows at each keystroke, and at each change of the set-up.

#include "platform/owl/Dialog.h"
#include "separator/SetupChange.h"

inline constexpr int kCalibrationResource = 1024;
inline constexpr int kCalibrationEnergyCharge = 7002;
inline constexpr int kCalibrationEnergy = 7003;
inline constexpr int kCalibrationThicknessCharge = 7004;
inline constexpr int kCalibrationThicknessMg = 7005;
inline constexpr int kCalibrationThicknessMicron = 7006;

class TCalibratDlg : public TDialog {
 public:
  TCalibratDlg(TWindow* parent, int resource = kCalibrationResource);

  void SetupWindow() override;
  // Button 1 does nothing: the results follow the keystrokes.
  void CmOk() override {}
  void BeamEnergyChanged();
  void ThicknessChanged();

 private:
  bool ready_ = false;
  SetupWatch setupWatch_;
};
