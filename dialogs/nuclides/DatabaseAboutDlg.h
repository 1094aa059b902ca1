#pragma once
// TDatabaseAboutDlg ("About Half-life Calculations"): where the half-life estimates of the
// database dialog and the isotope dialogs come from.

#include "platform/owl/Dialog.h"

inline constexpr int kDatabaseAboutResource = 1544;

class TDatabaseAboutDlg : public TDialog {
 public:
  explicit TDatabaseAboutDlg(TWindow* parent, int resource = kDatabaseAboutResource);
};
