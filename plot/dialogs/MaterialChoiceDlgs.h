#pragma once
// The two choices of a block of matter on resource 1004 ("Materials": "Choose material", the
// drop-down list 509): TInputAfterMaterialDlg for the charge-state plots, TInputNumberDlg for
// the range distributions. Each lists the names of the available blocks of matter of its walk
// and, on OK, walks the same blocks again to the chosen one, the target block when the list
// holds none; "Quit" (Cancel) leaves the caller's block pointer alone.

#include "platform/owl/Dialog.h"

class BLOCK;

inline constexpr int kMaterialsDialogResource = 1004;
inline constexpr int IDC_MATERIALS_LIST = 509;

class TMaterialChoiceDlg : public TDialog {
 public:
  void SetupWindow() override;
  void CmOk() override;

  TComboBox* list;

 protected:
  // walkStart: the list holds the blocks of matter from the available block after it (the
  // target itself when null); remembered: the selection kept between uses, or null.
  TMaterialChoiceDlg(TWindow* parent, BLOCK** result, const char* caption, const BLOCK* walkStart,
                     int* remembered);

 private:
  // The n-th block of matter of the walk, or null.
  BLOCK* MatterBlockAt(int n) const;

  BLOCK** result_;
  const BLOCK* walkStart_;
  int* remembered_;
};

// "Charge Distribution plot AFTER:": the target and every available block of matter behind it;
// starts on the target.
class TInputAfterMaterialDlg : public TMaterialChoiceDlg {
 public:
  TInputAfterMaterialDlg(TWindow* parent, BLOCK** result, int resourceId = kMaterialsDialogResource);
};

// "Materials": the available blocks of matter behind the stripper-after-target block; starts on
// the entry chosen last (in this run of the program), lowered to the last entry.
class TInputNumberDlg : public TMaterialChoiceDlg {
 public:
  TInputNumberDlg(TWindow* parent, BLOCK** result, int resourceId = kMaterialsDialogResource);
  static int rememberedIndex;
};
