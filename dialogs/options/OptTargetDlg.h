#pragma once
// TOptTargetDlg ("Target optimization options", resource 1085): the quantity that the
// optimum-target search maximises, the number of points of the optimal-target plot (4 to
// 2000, checked by the edit: a number outside keeps the dialog open) and the smoothing of that
// plot. The Preferences, the optimum-target search and the batch calculation open it modally;
// its callers read nothing back.

#include <array>

#include "platform/owl/Dialog.h"

inline constexpr int kOptTargetDialogResource = 1085;

// Control ids of the dialog.
enum OptTargetDlgIds {
  IDC_OPT_TARGET_QUANTITY0 = 12402,  // .. 12405: quantities 0 to 3
  IDC_OPT_TARGET_SMOOTHING = 5649,
  IDC_OPT_TARGET_POINTS = 5657,
  IDC_OPT_TARGET_MAKE_DEFAULT = 5663,
  IDC_OPT_TARGET_HELP = 9,
  IDC_OPT_TARGET_GROUP = 12406,
};

inline constexpr int kTargetOptimizationQuantities = 4;

class TOptTargetDlg : public TDialog {
 public:
  explicit TOptTargetDlg(TWindow* parent, int resourceId = kOptTargetDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmHelp();

  std::array<TRadioButton*, kTargetOptimizationQuantities> quantityRadios{};
  TEdit* pointsEdit;
  TCheckBox* smoothingBox;
  TCheckBox* makeDefaultBox;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunTargetOptimizationOptions(TWindow* parent);
