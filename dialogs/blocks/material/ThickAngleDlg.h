#pragma once
// TThickAngleDlg ("Calculation of Angle", resource 1030): the tilt angle of a layer from its
// thickness at 0 degrees and its effective thickness along the beam. The user keeps one and
// types the other; the angle follows. OK gives the layer the angle (and the thickness typed,
// in the unit of the radio chosen); with a thickness at 0 degrees above the effective one the
// angle shows "error" and OK does nothing.

#include "physics/Ctarget.h"
#include "platform/owl/Dialog.h"

inline constexpr int kThickAngleResource = 1030;

enum ThickAngleDlgIds {
  IDC_ANGLE_EFFECTIVE = 3620,
  IDC_ANGLE_AT_ZERO = 3621,
  IDC_ANGLE_VALUE = 3622,
  IDC_ANGLE_UNIT = 3623,
  IDC_ANGLE_TYPE_AT_ZERO = 8215,
  IDC_ANGLE_TYPE_EFFECTIVE = 8216,
};

class TThickAngleDlg : public TDialog {
 public:
  TThickAngleDlg(TWindow* parent, Ctarget& layer, int resourceId = kThickAngleResource);

  void SetupWindow() override;
  void CmOk() override;

  TEdit* atZeroEdit;
  TEdit* effectiveEdit;
  TStatic* angleLabel;
  TStatic* unitLabel;
  TRadioButton* atZeroRadio;
  TRadioButton* effectiveRadio;

 private:
  void ApplyRadios();
  void AtZeroEdited();
  void EffectiveEdited();
  void ComputeAngle();

  bool effectiveTyped_ = false;
  bool ready_ = false;
  bool angleValid_ = true;
  double thickness0_ = 0;
  double thicknessEff_ = 0;
  double angle_ = 0;
  Ctarget work_;
  Ctarget& layer_;
};
