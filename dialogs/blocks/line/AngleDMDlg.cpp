#include "dialogs/blocks/line/AngleDMDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/line/LineList.h"
#include "physics/Angles.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"

namespace {

using K = TControlKind;
constexpr std::size_t kCharacters = 12;

const TControlRow kRows[] = {
    {-1, K::kStatic, "horizontal", {0, 0, 1}},
    {-1, K::kStatic, "vertical", {0, 0, 2}},
    {-1, K::kStatic, "MRAD", {0, 1, 0}},
    {IDC_ANGLE_H_MRAD, K::kEdit, "", {0, 1, 1}, "0-9.", kCharacters},
    {IDC_ANGLE_V_MRAD, K::kEdit, "", {0, 1, 2}, "0-9.", kCharacters},
    {-1, K::kStatic, "DEGREES", {0, 2, 0}},
    {IDC_ANGLE_H_DEG, K::kEdit, "", {0, 2, 1}, "0-9.", kCharacters},
    {IDC_ANGLE_V_DEG, K::kEdit, "", {0, 2, 2}, "0-9.", kCharacters},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

constexpr int kMradIds[2] = {IDC_ANGLE_H_MRAD, IDC_ANGLE_V_MRAD};
constexpr int kDegreeIds[2] = {IDC_ANGLE_H_DEG, IDC_ANGLE_V_DEG};

}  // namespace

TAngleDM_Dlg::TAngleDM_Dlg(TWindow* parent, double* horizontal, double* vertical, int /*resourceId*/)
    : TDialog(parent, "mrad <--> degrees"), angles_{horizontal, vertical}, mrad_{*horizontal, *vertical} {
  CreateControls(this, kRows);
  for (int plane = 0; plane < 2; ++plane) {
    mradEdit[plane] = ControlById<TEdit>(kMradIds[plane]);
    degreeEdit[plane] = ControlById<TEdit>(kDegreeIds[plane]);
    SetChangeHandler(kMradIds[plane], [this, plane] { MradEdited(plane); });
    SetChangeHandler(kDegreeIds[plane], [this, plane] { DegreesEdited(plane); });
  }
}

void TAngleDM_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  ready_ = true;
  // Each write fills the degree edit beside it.
  for (int plane = 0; plane < 2; ++plane) mradEdit[plane]->SetText(CellNumber("%.2f", mrad_[plane]));
}

void TAngleDM_Dlg::MradEdited(int plane) {
  if (!ready_) return;
  CellsBeingFilled filling(ready_);
  mrad_[plane] = CellDouble(mradEdit[plane]->GetText(), kCharacters);
  degreeEdit[plane]->SetText(CellNumber("%.3f", MradToDeg(mrad_[plane])));
}

void TAngleDM_Dlg::DegreesEdited(int plane) {
  if (!ready_) return;
  CellsBeingFilled filling(ready_);
  mrad_[plane] = DegToMrad(CellDouble(degreeEdit[plane]->GetText(), kCharacters));
  mradEdit[plane]->SetText(CellNumber("%.2f", mrad_[plane]));
}

void TAngleDM_Dlg::CmOk() {
  if (!CanClose()) return;
  for (int plane = 0; plane < 2; ++plane) *angles_[plane] = mrad_[plane];
  Destroy(win::IDOK);
}
