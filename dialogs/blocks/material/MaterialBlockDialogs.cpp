#include "dialogs/blocks/material/MaterialBlockDialogs.h"

#include "dialogs/blocks/BlockDialogOpener.h"
#include "dialogs/blocks/material/MatDlg.h"
#include "dialogs/blocks/material/StripperDlg.h"
#include "dialogs/blocks/material/WedgeDlg.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kAbrasionAblationModel = 0;

}  // namespace

bool UsesFusionTargetDialog() {
  const int reaction = MechanismOptions.reaction;
  return (reaction >= 1 && reaction <= 6) ||
         (reaction == 0 && MechanismOptions.crossSectionModel == kAbrasionAblationModel);
}

int RunTargetDialog(TWindow* parent) {
  BLOCK_Cible* target = BlockLine.target;
  if (!target) return win::IDCANCEL;
  if (!UsesFusionTargetDialog()) return TTargetDlg(parent, *target, kThicknessModeFull).Execute();
  const int result = TTargetFusionDlg(parent, *target, kThicknessModeFull).Execute();
  if (result == win::IDOK) target->PutMainIngredientFirst();
  return result;
}

int RunStripperDialog(TWindow* parent) {
  BLOCK_Stripper* stripper = BlockLine.stripper;
  if (!stripper) return win::IDCANCEL;
  return TStripperDlg(parent, *stripper, kThicknessModeFull).Execute();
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
}
