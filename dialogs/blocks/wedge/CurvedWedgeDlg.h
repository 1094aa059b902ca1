#pragma once
// TCurvedWedgeDlg ("Wedge degrader  in  dispersive focal plane", resource 16399): the slope
// angle of a plain wedge. The user fixes the wedge at the achromatic or monochromatic angle of
// the scan or of the formulae, or types an angle of their own ("Fixed in the code"). Every
// change of plane, setting block or point count scans again at once. Quit also puts the slope
// angle back.

#include "dialogs/blocks/wedge/CurvedBaseDlg.h"

inline constexpr int kCurvedWedgeDialogResource = 16399;

enum CurvedWedgeIds {
  IDC_MODE_ACHROMATIC = 16540,
  IDC_MODE_MONOCHROMATIC,
  IDC_MODE_FIXED,
  IDC_FIX_SCAN_ACHROMATIC,
  IDC_FIX_SCAN_MONOCHROMATIC,
  IDC_FIX_FORMULA_ACHROMATIC,
  IDC_FIX_FORMULA_MONOCHROMATIC,
};

class TCurvedWedgeDlg : public TCurvedBaseDlg {
 public:
  TCurvedWedgeDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId = kCurvedWedgeDialogResource);

  void SetupWindow() override;
  void CmCancel() override;
  void UserAngleChanged() override;

  // A Fix button: the wedge takes the scan's or the formula's angle of that mode.
  void FixAngle(int buttonId);

  TRadioButton* modeAchromatic;
  TRadioButton* modeMonochromatic;
  TRadioButton* modeFixed;

 private:
  // The radio button of the wedge's angle mode checked, the others not.
  void ShowAngleMode();
};
