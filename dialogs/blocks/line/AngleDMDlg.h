#pragma once
// TAngleDM_Dlg (resource 6098, "mrad <--> degrees"): a horizontal and a vertical angle, each in
// mrad and in degrees; typing either unit shows the other. OK gives the caller both angles in
// mrad; Cancel leaves them.

#include "platform/owl/Dialog.h"

inline constexpr int kAngleDMResource = 6098;

enum AngleDMDlgIds {
  IDC_ANGLE_H_MRAD = 6065,
  IDC_ANGLE_H_DEG = 6066,
  IDC_ANGLE_V_MRAD = 6067,
  IDC_ANGLE_V_DEG = 6068,
};

class TAngleDM_Dlg : public TDialog {
 public:
  TAngleDM_Dlg(TWindow* parent, double* horizontal, double* vertical, int resourceId = kAngleDMResource);

  void SetupWindow() override;
  void CmOk() override;

  TEdit* mradEdit[2];    // horizontal, vertical
  TEdit* degreeEdit[2];

 private:
  void MradEdited(int plane);
  void DegreesEdited(int plane);

  double* angles_[2];
  double mrad_[2];
  bool ready_ = false;
};
