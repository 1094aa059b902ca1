#include "dialogs/blocks/material/StripperDlg.h"

#include "dialogs/blocks/material/DefectDlg.h"
#include "dialogs/blocks/material/TargetDlg.h"
#include "separator/BlockCompound.h"

TStripperDlg::TStripperDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId)
    : TThicknessDlg(parent, block.GetMaterial(), block.GetName(), mode, resourceId) {
  EditBlock(block);
  AddBlockControl({IDC_THICKNESS_DEFECT, TControlKind::kButton, "Thickness defect", {0, 0, 0}});
  SetCommandHandler(IDC_THICKNESS_DEFECT, [this] { TDefectDlg(this, *material).Execute(); });
}
