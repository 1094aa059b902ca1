#pragma once
// TShiftDlg (resource 1091): the axis shift block, the offsets of the optical axis in position
// (dX, dY, in mm or cm as the user chooses) and direction (dT, dP in mrad, also shown in
// degrees). It works on a copy and writes the block only on OK, always in mm; Cancel puts back
// what its sub-dialogs changed.

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"
#include "separator/Beam.h"

class BLOCK_Shift;

inline constexpr int kShiftResource = 1091;

enum ShiftDlgIds {
  IDC_SHIFT_HELP = 9,
  IDC_SHIFT_MM = 1202,
  IDC_SHIFT_CM = 1203,
  IDC_SHIFT_X = 1220,
  IDC_SHIFT_Y = 1221,
  IDC_SHIFT_T = 1222,
  IDC_SHIFT_P = 1223,
  IDC_SHIFT_T_DEGREES = 1224,
  IDC_SHIFT_P_DEGREES = 1225,
  IDC_SHIFT_X_UNIT = 1226,
  IDC_SHIFT_Y_UNIT = 1227,
  IDC_SHIFT_UNIT_GROUP = 1270,
  IDC_SHIFT_OPTICAL_MATRIX = 18520,
  IDC_SHIFT_GENERAL = 18592,
};

class TShiftDlg : public TDialog {
 public:
  TShiftDlg(TWindow* parent, BLOCK_Shift& block, int resourceId = kShiftResource);

  void SetupWindow() override;
  void CmOk() override;
  // What the sub-dialogs changed goes back.
  void CmCancel() override;
  void WriteCells();
  void ShowUnits();
  void ReadPositions();
  void AnglesChanged();
  void UnitChanged();
  void CmGeneralSettings();

 private:
  LineAtOpening lineAtOpening_;
  BLOCK_Shift& block_;
  BEAM shift_;
  int unit_ = 0;
  bool ready_ = false;
};
