#include "app/CommentsDlg.h"

#include "platform/owl/Pictures.h"

TCommentsDlg::TCommentsDlg(TWindow* parent, std::string& text, int resourceId)
    : TDialog(parent, "Comments"), text_(text) {
  edit = new TMultiLineEdit(this, kCommentsEditId, kCommentsLimit);
  if (resourceId == kCommentsWithHintResource) {
    new TStatic(this, -1, "<Ctrl><Enter>");
    new TStatic(this, -1, "to begin a new line");
  }
  new TGlyphButton(this, win::IDOK, "OK", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);
}

void TCommentsDlg::SetupWindow() {
  TDialog::SetupWindow();
  edit->SetText(text_);
}

void TCommentsDlg::CmOk() {
  text_ = edit->GetText();
  TDialog::CmOk();
}
