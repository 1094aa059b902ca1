#pragma once
// TAccDlg (resource 6096 "Acceptances & Slits", captioned with the block's name): the cuts of
// one block. The angular acceptance (half-angles, rectangular or elliptical) with its solid
// angle, the apertures (the outer limits of the slits, used by the Monte Carlo mode), and the
// slits after the block (before it, for a block of matter), moved with sliders or typed in;
// beside them the dispersions of the line at the block and the momentum windows they give.
//
// The slit edges, limits and joint states change the block at once (the sliders are polled
// every 300 ms); the rest is written on OK. Cancel and the close box put the line back as it
// was at the opening. A block of matter shows only its slits and loses its angular acceptance at once;
// the stripper, wedges and rotations close the dialog at once, as Cancel.

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Slider.h"
#include "separator/SlitOne.h"
#include "separator/SlitPair.h"
#include "separator/editing/CutEditing.h"

class BLOCK;
class BLOCK_Optic;

inline constexpr int kAccResource = 6096;
inline constexpr int kSliderPollTimer = 6095;
inline constexpr int kSliderPollPeriod = 300;  // [ms]

enum AccDlgIds {
  // Angular acceptance
  IDC_ACC_ANGULAR_GROUP = 6080,
  IDC_ACC_SHAPE_GROUP = 6175,
  IDC_ACC_SHAPE_RECTANGLE = 6176,
  IDC_ACC_SHAPE_ELLIPSE = 6177,
  IDC_ACC_CONVERTER = 6040,
  IDC_ACC_HORIZONTAL = 6041,
  IDC_ACC_VERTICAL = 6042,
  IDC_ACC_SOLID_ANGLE = 6043,
  IDC_ACC_USE_HORIZONTAL = 6050,
  IDC_ACC_USE_VERTICAL = 6060,
  IDC_ACC_R26 = 6051,
  IDC_ACC_R46 = 6061,
  IDC_ACC_XP_MOMENTUM = 6052,
  IDC_ACC_YP_MOMENTUM = 6062,
  IDC_ACC_SLIT_ANALYSIS = 6182,
  // Apertures
  IDC_ACC_APERTURE_GROUP = 6181,
  IDC_ACC_APERTURE_SHAPE_GROUP = 6169,
  IDC_ACC_APERTURE_RECTANGLE = 6170,
  IDC_ACC_APERTURE_ELLIPSE = 6171,
  IDC_ACC_APERTURE_USE_GROUP = 6180,
  IDC_ACC_APERTURE_USE_X = 6172,
  IDC_ACC_APERTURE_USE_Y = 6173,
  // Slits
  IDC_ACC_SLITS_GROUP = 6072,
  IDC_ACC_X_LOW_LIMIT = 6030,
  IDC_ACC_X_HIGH_LIMIT = 6031,
  IDC_ACC_X_LOW = 6020,
  IDC_ACC_X_HIGH = 6021,
  IDC_ACC_X_HIGH_SLIDER = 6026,
  IDC_ACC_X_LOW_SLIDER = 6025,
  IDC_ACC_Y_LOW_LIMIT = 6032,
  IDC_ACC_Y_HIGH_LIMIT = 6033,
  IDC_ACC_Y_LOW = 6022,
  IDC_ACC_Y_HIGH = 6023,
  IDC_ACC_Y_HIGH_SLIDER = 6028,
  IDC_ACC_Y_LOW_SLIDER = 6027,
  IDC_ACC_SLITS_SHAPE_GROUP = 6001,
  IDC_ACC_SLITS_RECTANGLE = 6002,
  IDC_ACC_SLITS_ELLIPSE = 6003,
  IDC_ACC_X_SLIT_GROUP = 6010,
  IDC_ACC_X_CONJOINT = 6011,
  IDC_ACC_X_SEPARATE = 6012,
  IDC_ACC_X_USE = 6014,
  IDC_ACC_X_SHOW = 6013,
  IDC_ACC_Y_SLIT_GROUP = 6015,
  IDC_ACC_Y_CONJOINT = 6016,
  IDC_ACC_Y_SEPARATE = 6017,
  IDC_ACC_Y_USE = 6019,
  IDC_ACC_Y_SHOW = 6018,
  IDC_ACC_R16 = 6035,
  IDC_ACC_R36 = 6038,
  IDC_ACC_X_MOMENTUM = 6036,
  IDC_ACC_Y_MOMENTUM = 6039,
};

class TAccDlg : public TDialog {
 public:
  TAccDlg(TWindow* parent, BLOCK& block, int resourceId = kAccResource);
  ~TAccDlg() override;

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  void EvTimer(unsigned timerId) override;

  const BlockDispersions& Dispersions() const { return dispersions_; }
  double HorizontalAcceptance() const { return acceptance_[0]; }
  double VerticalAcceptance() const { return acceptance_[1]; }

 private:
  enum Axis { kX = 0, kY = 1 };
  s_slit_one& Slit(int axis) { return axis == kX ? *slits_.xSlit : *slits_.ySlit; }
  template <class Control>
  Control* Cell(int id) const { return ControlById<Control>(id); }
  bool Checked(int id) const;
  void Enable(int id, bool enable);

  void HideAnglesAndApertures();
  void ShowAxis(int axis);
  void ShowMomentumWindow(int axis);
  void JointChanged(int axis);
  void SlitUseChanged(int axis);
  void AngularUseChanged(int plane);
  void AngularShapeChanged();
  void AcceptanceEdited(int plane);
  void ShowSolidAngle();
  void OpenConverter();
  void EditSlitValue(int button);
  void PollSliders();
  void StopPolling();
  bool PollAxis(int axis);

  LineAtOpening lineAtOpening_;
  BLOCK& block_;
  BLOCK_Optic* optic_;  // the block again when it carries optics
  SlitPair slits_;      // the block's own slits, changed live
  double acceptance_[2];
  int angularShape_ = 0;
  bool slitUse_[2] = {false, false};
  bool angularUse_[2] = {false, false};
  BlockDispersions dispersions_;
  bool ready_ = false;
};
