#pragma once
// T_AOL_DLG (resource 16222): the calculator of the angle on the production target of the one
// line whose magnets DP2 and 22 (M) steer the beam onto the target. The rigidity (taken from
// the first dipole behind the stripper) and the angle on the target are typed in; the bending
// angles, fields and currents of both magnets follow at each change. Opened modeless from the
// Set-up utilities menu (16220).

#include "platform/owl/Dialog.h"
#include "tools/utilities/targetangle/TargetAngleSteering.h"

inline constexpr int kTargetAngleResource = 16222;
// The drawing beside the fields: the beam bent by both magnets onto the target.
inline constexpr int kTargetAnglePicture = 16221;

enum TargetAngleDlgIds {
  IDC_AOL_BRHO = 16223,
  IDC_AOL_ANGLE = 16224,
  IDC_AOL_ANGLE_DP2 = 16225,
  IDC_AOL_FIELD_DP2 = 16226,
  IDC_AOL_CURRENT_DP2 = 16227,
  IDC_AOL_ANGLE_22M = 16228,
  IDC_AOL_FIELD_22M = 16229,
  IDC_AOL_CURRENT_22M = 16230,
};

class T_AOL_DLG : public TDialog {
 public:
  explicit T_AOL_DLG(TWindow* parent, int resourceId = kTargetAngleResource);

  void SetupWindow() override;
  // Enter recomputes instead of closing (no button shows it); "Quit" closes.
  void CmOk() override { Compute(); }

  void Compute();
  const TargetAngleSteering& Result() const { return result_; }

 private:
  bool ready_ = false;
  double brho_ = 0;   // [T m]
  double angle_ = 0;  // on the target [deg]
  TargetAngleSteering result_;
};
