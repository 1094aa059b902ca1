#pragma once
// TRotateDlg (resource 18509): the beam rotation block, its angle about the beam axis chosen
// from 0, -90, 90 and 180 degrees. The block takes the angle on OK and when its optical matrix
// is opened; Cancel puts the line back as it was at the opening.

#include "dialogs/blocks/LineAtOpening.h"
#include "platform/owl/Dialog.h"

class BLOCK_Rotate;

inline constexpr int kRotateResource = 18509;

enum RotateDlgIds {
  IDC_ROTATE_HELP = 9,
  IDC_ROTATE_OPTICAL_MATRIX = 18520,
  IDC_ROTATE_GENERAL = 18592,
  IDC_ROTATE_ANGLE = 18619,
};

class TRotateDlg : public TDialog {
 public:
  TRotateDlg(TWindow* parent, BLOCK_Rotate& block, int resourceId = kRotateResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmCancel() override;
  void CmGeneralSettings();
  void CmOpticalMatrix();

 private:
  double SelectedAngle() const;

  LineAtOpening lineAtOpening_;
  BLOCK_Rotate& block_;
};
