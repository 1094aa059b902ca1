#include "dialogs/blocks/material/DefectDlg.h"

#include "platform/owl/Pictures.h"

TDefectDlg::TDefectDlg(TWindow* parent, Ctarget& layer, int resourceId)
    : TDialog(parent, "Thickness defect"), defect(*this, layer, 0, "%.4f") {
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
}

void TDefectDlg::SetupWindow() {
  TDialog::SetupWindow();
  defect.Setup();
}

void TDefectDlg::CmCancel() {
  defect.Restore();
  Destroy(win::IDCANCEL);
}
