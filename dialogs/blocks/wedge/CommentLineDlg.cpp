/*
 * Shows a string owned by the caller in one edit field and writes it back through the stored
 * reference on OK, so that string must outlive the dialog.
 */
#include "dialogs/blocks/wedge/CommentLineDlg.h"

#include "separator/CurvedProfile.h"

namespace {

constexpr int IDC_COMMENT = 1012;

}  // namespace

TCommentLineDlg::TCommentLineDlg(TWindow* parent, std::string& line)
    : TDialog(parent, "Comments"), line_(line) {
  new TStatic(this, -1, "Comments:");
  edit = new TEdit(this, IDC_COMMENT, CurvedProfileBase::kEditableCommentSize - 1);
}

void TCommentLineDlg::SetupWindow() {
  edit->SetText(line_);
  if (IsCreated()) GetWidget()->setMinimumWidth(480);
}

void TCommentLineDlg::CmOk() {
  line_ = edit->GetText();
  CloseWindow(win::IDOK);
}
