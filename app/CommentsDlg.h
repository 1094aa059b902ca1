#pragma once
// TCommentsDlg: edits a free comment of up to 1000 characters in place (File > Comments edits
// the set-up document's comment; other dialogs the comments of the files they write). OK
// copies the text back; Quit leaves it.

#include <string>

#include "platform/owl/Dialog.h"
#include "platform/owl/MultiLineEdit.h"

inline constexpr int kCommentsResource = 1011;          // File > Comments
inline constexpr int kCommentsWithHintResource = 1012;  // with the new-line hint
inline constexpr int kCommentsEditId = 581;
inline constexpr std::size_t kCommentsLimit = 1000;

class TCommentsDlg : public TDialog {
 public:
  TCommentsDlg(TWindow* parent, std::string& text, int resourceId = kCommentsResource);

  void SetupWindow() override;
  void CmOk() override;

  TMultiLineEdit* edit;

 private:
  std::string& text_;
};
