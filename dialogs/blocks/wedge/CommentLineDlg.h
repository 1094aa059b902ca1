#pragma once
// The comment line of a wedge profile in a small dialog of its own: one edit of at most 299
// characters; OK writes it back, Cancel leaves it as it was. It stands in for the program's
// comment dialog until that exists.

#include <string>

#include "platform/owl/Dialog.h"

class TCommentLineDlg : public TDialog {
 public:
  TCommentLineDlg(TWindow* parent, std::string& line);

  void SetupWindow() override;
  void CmOk() override;

  TEdit* edit;

 private:
  std::string& line_;
};
