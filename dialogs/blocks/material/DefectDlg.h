#pragma once
// TDefectDlg ("Thickness defect", resource 11039): the thickness error of a layer, relative in
// per cent or absolute in micron. The layer changes live; Cancel puts back the mode and value
// it had, OK keeps the changes.

#include "dialogs/blocks/material/ThicknessDefectGroup.h"

inline constexpr int kDefectDialogResource = 11039;

class TDefectDlg : public TDialog {
 public:
  TDefectDlg(TWindow* parent, Ctarget& layer, int resourceId = kDefectDialogResource);

  void SetupWindow() override;
  void CmOk() override { Destroy(win::IDOK); }
  void CmCancel() override;

  ThicknessDefectGroup defect;
};
