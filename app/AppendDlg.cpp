/*
 * Fills a combo box with the blocks AppendPointCandidates returns and, on an OK with a valid
 * selection, writes the chosen one through the caller's pointer reference, which must therefore
 * outlive the dialog.
 */
#include "app/AppendDlg.h"

#include "documents/commands/AppendBlocks.h"
#include "platform/owl/Pictures.h"
#include "separator/Block.h"

TAppendDlg::TAppendDlg(TWindow* parent, BLOCK*& after, int resourceId)
    : TDialog(parent, "Append blocks from a file"), after_(after) {
  (void)resourceId;  // one layout serves the resource
  new TStatic(this, -1, "Append blocks AFTER THIS block\ninto the current configuration");
  list = new TComboBox(this, kAppendListId);
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);
}

void TAppendDlg::SetupWindow() {
  TDialog::SetupWindow();
  blocks_ = AppendPointCandidates();
  list->ClearList();
  // CmOk uses the list position as an index into blocks_, so both must keep the same order.
  for (const BLOCK* block : blocks_) list->AddString(block->GetName());
  list->SetSelIndex(blocks_.empty() ? -1 : static_cast<int>(blocks_.size()) - 1);
}

void TAppendDlg::CmOk() {
  const int selected = list->GetSelIndex();
  // With no candidates the selection is -1: OK then does nothing.
  if (selected < 0 || selected >= static_cast<int>(blocks_.size())) return;
  after_ = blocks_[selected];
  TDialog::CmOk();
}
