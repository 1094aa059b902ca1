#pragma once
// TChargeStatesSuppressionDlg ("Charge state suppression values", resource 11580): the four
// thresholds below which a charge state, or a combination of charge states along the line, is
// left out of the transmission. OK stores all four or, when one is not between 0 and 1, none.

#include <array>

#include "dialogs/models/settings/ChargeSuppressionValues.h"
#include "platform/owl/Dialog.h"

inline constexpr int kChargeStatesSuppressionResource = 11580;

enum ChargeStatesSuppressionDlgIds {
  IDC_SUPPRESSION_VALUE0 = 11590,  // .. 11593: fragment individual, fragment total, beam
                                   // individual, beam total
  IDC_SUPPRESSION_MAKE_DEFAULT = 10519,
};

class TChargeStatesSuppressionDlg : public TDialog {
 public:
  explicit TChargeStatesSuppressionDlg(TWindow* parent);

  void SetupWindow() override;
  void CmOk() override;

  // In the order of ChargeSuppressionTexts.
  std::array<TEdit*, kChargeSuppressionValues> valueEdits{};
  TCheckBox* makeDefaultBox;
};

// The dialog, modally on parent; IDOK or IDCANCEL.
int RunChargeStatesSuppression(TWindow* parent);
