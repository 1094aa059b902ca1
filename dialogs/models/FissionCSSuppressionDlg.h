#pragma once
// TFissionCS_SuppressionDlg ("Fission cross section suppression values", resource 6800): the
// two fractions of the total fission cross section below which a fission fragment is dropped,
// from the calculations and from the fragment kinetic-energy plots. OK stores both or, when one
// is not between 0 and 1, none.

#include <array>

#include "platform/owl/Dialog.h"

inline constexpr int kFissionCSSuppressionResource = 6800;

enum FissionCSSuppressionDlgIds {
  IDC_FISSUPP_GLOBAL = 6801,
  IDC_FISSUPP_TKE = 6802,
  IDC_FISSUPP_MAKE_DEFAULT = 10519,
};

class TFissionCS_SuppressionDlg : public TDialog {
 public:
  explicit TFissionCS_SuppressionDlg(TWindow* parent);

  void SetupWindow() override;
  void CmOk() override;

  std::array<TEdit*, 2> valueEdits{};  // "to keep in memory", "just for TKE plots"
  TCheckBox* makeDefaultBox;
};
