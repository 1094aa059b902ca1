#include "dialogs/blocks/material/ThickAngleDlg.h"

#include "dialogs/blocks/CellText.h"
#include "physics/Angles.h"
#include "physics/FormatText.h"
#include "platform/owl/ControlTable.h"
#include "platform/owl/Pictures.h"

namespace {

using K = TControlKind;
constexpr int kGroup = 91030;
constexpr std::size_t kCharacters = 12;

const TControlRow kRows[] = {
    {kGroup, K::kGroupBox, "Thickness", {0, 0, 0, 1, 3}},
    {IDC_ANGLE_TYPE_AT_ZERO, K::kRadioButton, "Thickness at 0 degrees", {kGroup, 0, 0}},
    {IDC_ANGLE_AT_ZERO, K::kEdit, "", {kGroup, 0, 1}, "0-9.-eE", kCharacters},
    {IDC_ANGLE_TYPE_EFFECTIVE, K::kRadioButton, "Thickness Effective", {kGroup, 1, 0}},
    {IDC_ANGLE_EFFECTIVE, K::kEdit, "", {kGroup, 1, 1}, "0-9.-eE", kCharacters},
    {IDC_ANGLE_UNIT, K::kStatic, "", {kGroup, 0, 2, 2, 1}},
    {-1, K::kStatic, "Angle (degrees) =", {0, 1, 0}},
    {IDC_ANGLE_VALUE, K::kStatic, "", {0, 1, 1}},
    {win::IDOK, K::kGlyphButton, "OK", {}, nullptr, 0, kPictureOk},
    {win::IDCANCEL, K::kGlyphButton, "Cancel", {}, nullptr, 0, kPictureCancel},
};

}  // namespace

TThickAngleDlg::TThickAngleDlg(TWindow* parent, Ctarget& layer, int resourceId)
    : TDialog(parent, "Calculation of Angle"), work_(layer), layer_(layer) {
  CreateControls(this, kRows);
  atZeroEdit = ControlById<TEdit>(IDC_ANGLE_AT_ZERO);
  effectiveEdit = ControlById<TEdit>(IDC_ANGLE_EFFECTIVE);
  angleLabel = ControlById<TStatic>(IDC_ANGLE_VALUE);
  unitLabel = ControlById<TStatic>(IDC_ANGLE_UNIT);
  atZeroRadio = ControlById<TRadioButton>(IDC_ANGLE_TYPE_AT_ZERO);
  effectiveRadio = ControlById<TRadioButton>(IDC_ANGLE_TYPE_EFFECTIVE);
  SetCommandHandler(IDC_ANGLE_TYPE_AT_ZERO, [this] { ApplyRadios(); });
  SetCommandHandler(IDC_ANGLE_TYPE_EFFECTIVE, [this] { ApplyRadios(); });
  SetChangeHandler(IDC_ANGLE_AT_ZERO, [this] { AtZeroEdited(); });
  SetChangeHandler(IDC_ANGLE_EFFECTIVE, [this] { EffectiveEdited(); });
}

void TThickAngleDlg::SetupWindow() {
  TDialog::SetupWindow();
  const int unit = work_.GetUnit();
  effectiveTyped_ = unit & kUnitAlongBeamBit;
  atZeroRadio->SetChecked(!effectiveTyped_);
  effectiveRadio->SetChecked(effectiveTyped_);
  thickness0_ = work_.GetThicknessInUnit(unit & ~kUnitAlongBeamBit);
  thicknessEff_ = work_.GetThicknessInUnit(unit | kUnitAlongBeamBit);
  atZeroEdit->SetText(CellNumber("%.2f", thickness0_));
  effectiveEdit->SetText(CellNumber("%.2f", thicknessEff_));
  unitLabel->SetText(work_.GetUnitName(0));
  ready_ = true;
  ApplyRadios();
  ComputeAngle();
}

void TThickAngleDlg::ApplyRadios() {
  if (!ready_) return;
  effectiveTyped_ = effectiveRadio->IsChecked();
  const int unit = work_.GetUnit();
  work_.SetUnit(effectiveTyped_ ? unit | kUnitAlongBeamBit : unit & ~kUnitAlongBeamBit);
  atZeroEdit->SetReadOnly(effectiveTyped_);
  effectiveEdit->SetReadOnly(!effectiveTyped_);
}

void TThickAngleDlg::AtZeroEdited() {
  if (!ready_ || effectiveTyped_) return;
  thickness0_ = CellDouble(atZeroEdit->GetText(), kCharacters);
  work_.SetThickness(thickness0_);
  ComputeAngle();
}

void TThickAngleDlg::EffectiveEdited() {
  if (!ready_ || !effectiveTyped_) return;
  thicknessEff_ = CellDouble(effectiveEdit->GetText(), kCharacters);
  work_.SetThickness(thicknessEff_);
  ComputeAngle();
}

void TThickAngleDlg::ComputeAngle() {
  const double angle = AngleFromCosineRatio(thickness0_, thicknessEff_);
  angleValid_ = angle >= 0;
  angle_ = angleValid_ ? angle : 0.0;
  angleLabel->SetText(angleValid_ ? FormatText("%.2f", angle_) : "error");
}

void TThickAngleDlg::CmOk() {
  if (!angleValid_) return;
  // The thickness typed stays in its unit; the others follow the angle.
  work_.SetAngle(angle_);
  layer_.Ctarget::Assign(work_);
  Destroy(win::IDOK);
}
