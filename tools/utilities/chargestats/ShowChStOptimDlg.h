#pragma once
// TShowChStOptimDlg (resource 8754, "Charge state optimization statistics"): how the walk over
// the charge-state combinations of one nucleus went, shown once after a calculation when the
// charge-state debugging preference is on. Every value is taken when the window is made: the
// walk's record may go right after.

#include <string>

#include "platform/owl/Dialog.h"

struct ChargeStateOptimization;

inline constexpr int kShowChStOptimResource = 8754;

enum ShowChStOptimIds {
  IDC_CHST_LAST = 11487,
  IDC_CHST_LAST_PERCENT = 11488,
  IDC_CHST_ALL = 11491,
  IDC_CHST_GOOD = 11492,
  IDC_CHST_ZERO = 11493,
  IDC_CHST_REMOVED = 11494,
  IDC_CHST_GOOD_PERCENT = 11496,
  IDC_CHST_ZERO_PERCENT = 11497,
  IDC_CHST_REMOVED_PERCENT = 11498,
  IDC_CHST_FRAGMENT = 11499,
};

class TShowChStOptimDlg : public TDialog {
 public:
  TShowChStOptimDlg(TWindow* parent, const ChargeStateOptimization& walk, const std::string& nucleusName,
                    int resourceId = kShowChStOptimResource);
  // "Quit" (id 1) closes.
  void CmOk() override { CmCancel(); }
};
