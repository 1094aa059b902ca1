#pragma once
// TStripperDlg (resource 11038) edits the stripper that follows the production target: the
// material and thickness editor on the block's material, with the stripper's thickness defect.
// The caption is the block's name.

#include "dialogs/blocks/material/ThicknessDlg.h"

inline constexpr int kStripperDialogResource = 11038;

class TStripperDlg : public TThicknessDlg {
 public:
  TStripperDlg(TWindow* parent, BLOCK_Compound_CS& block, int mode, int resourceId = kStripperDialogResource);
};
