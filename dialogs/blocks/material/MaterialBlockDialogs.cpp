#include "dialogs/blocks/material/MaterialBlockDialogs.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/StripperDlg.h"
#include "dialogs/blocks/material/WedgeDlg.h"
#include "platform/win/MessageBox.h"
#include "plot/dialogs/ChannelCalibrationDlg.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kAbrasionAblationModel = 0;

// With the preferences' same-angle switch on, the target and the stripper behind it keep one
// tilt: the layer just edited gives its angle to the other. Returns whether the other moved.
bool GiveAngleTo(const Ctarget& edited, Ctarget& other) {
  if (!MechanismOptions.angleTargetStripper || other.GetAngle() == edited.GetAngle()) return false;
  other.SetAngle(edited.GetAngle());
  return true;
}

void TellAngleChanged(TWindow* parent, const char* text) {
  win::MessageBox(parent ? parent->GetHandle() : nullptr, text, "See menu 'Options->Preferences'",
             win::MB_OK | win::MB_ICONINFORMATION);
}

}  // namespace

bool UsesFusionTargetDialog() {
  const int reaction = MechanismOptions.reaction;
  return (reaction >= 1 && reaction <= 6) ||
         (reaction == 0 && MechanismOptions.crossSectionModel == kAbrasionAblationModel);
}

int RunTargetDialog(TWindow* parent) {
  BLOCK_Cible* target = BlockLine.target;
  if (!target) return win::IDCANCEL;
  const bool fusion = UsesFusionTargetDialog();
  const int result = fusion ? TTargetFusionDlg(parent, *target, kThicknessModeFull).Execute()
                            : TTargetDlg(parent, *target, kThicknessModeFull).Execute();
  if (result != win::IDOK) return result;
  if (fusion) target->PutMainIngredientFirst();
  // A stripper of no thickness follows silently: its tilt changes nothing.
  BLOCK_Stripper* stripper = BlockLine.stripper;
  if (stripper && GiveAngleTo(*target, *stripper) && stripper->GetThickness() > 0)
    TellAngleChanged(parent, "Angle of stripper has been changed!");
  return result;
}

int RunStripperDialog(TWindow* parent) {
  BLOCK_Stripper* stripper = BlockLine.stripper;
  if (!stripper) return win::IDCANCEL;
  const int result = TStripperDlg(parent, *stripper, kThicknessModeFull).Execute();
  if (result == win::IDOK && BlockLine.target && GiveAngleTo(*stripper, *BlockLine.target))
    TellAngleChanged(parent, "Angle of target has been changed!");
  return result;
}

void RegisterMaterialBlockDialogs() {
  RegisterBlockDialog(kBlockTarget, [](const BlockDialogRequest& r) { return RunTargetDialog(r.parent); });
  RegisterBlockDialog(kBlockStripper, [](const BlockDialogRequest& r) { return RunStripperDialog(r.parent); });
  RegisterBlockDialog(kBlockWedge, [](const BlockDialogRequest& r) {
    return TWedgeDlg(r.parent, static_cast<BLOCK_Wedge&>(*r.block)).Execute();
  });
  RegisterBlockDialog(kBlockMaterial, [](const BlockDialogRequest& r) {
    return TMatDlg(r.parent, static_cast<BLOCK_M&>(*r.block), kThicknessModeFull).Execute();
  });
  RegisterBlockDialog(kBlockFaradayCup, [](const BlockDialogRequest& r) {
    return TMatDlg(r.parent, static_cast<BLOCK_M&>(*r.block), kThicknessModeNoThickness).Execute();
  });
  // The detector signals' calibrations of the material dialog (dE, TOF, X, Y).
  RegisterSharedBlockDialog(SharedBlockDialog::kChannelCalibration, [](const BlockDialogRequest& r) {
    return TChannelCalibrationDlg(r.parent, *r.calibration, r.title).Execute();
  });
}
