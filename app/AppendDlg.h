#pragma once
// TAppendDlg: picks the block after which the blocks of another file are appended: the
// stripper or any active block after it, the last one proposed.

#include <vector>

#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kAppendResource = 8750;
inline constexpr int kAppendListId = 8751;

class TAppendDlg : public TDialog {
 public:
  TAppendDlg(TWindow* parent, BLOCK*& after, int resourceId = kAppendResource);

  void SetupWindow() override;
  void CmOk() override;

  TComboBox* list;

 private:
  BLOCK*& after_;
  std::vector<BLOCK*> blocks_;
};
