#pragma once
// TGateDlg ("Gate for Monte Carlo calculation transmission", resource 1057): one of the four
// Monte Carlo gates: absent, AND (the value must lie inside the range) or NOT (outside it), the
// quantity and its block (or its start and stop blocks), and the two limits. It edits a copy;
// OK hands the copy to the caller's gate.

#include <array>
#include <vector>

#include "dialogs/montecarlo/McKindChoice.h"
#include "montecarlo/MonteCarloRecords.h"
#include "platform/owl/Dialog.h"

inline constexpr int kGateDialogResource = 1057;

enum GateDlgIds {
  IDC_GATE_MODE_GROUP = 8340,
  IDC_GATE_MODE0 = 8341,  // .. 8343
  IDC_GATE_LIMITS_GROUP = 8349,
  IDC_GATE_V1 = 8350,
  IDC_GATE_V2 = 8351,
  IDC_GATE_KIND_GROUP = 8101,
  IDC_GATE_BLOCK_LABEL = 8102,
  IDC_GATE_BLOCK = 8103,
  IDC_GATE_KIND0 = 8106,  // .. 8125
  IDC_GATE_VELOCITY = 8126,
  IDC_GATE_ION = 8127,
  IDC_GATE_START = 8131,
  IDC_GATE_STOP = 8132,
  IDC_GATE_RF = 8245,
};

class TGateDlg : public TDialog {
 public:
  TGateDlg(TWindow* parent, o_gate& gate, int resourceId = kGateDialogResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmKindRadio(int index);
  void CmModeRadio(int mode);
  void CmRf();
  void UpdateView();

  const o_gate& Copy() const { return copy_; }

  std::array<TRadioButton*, 3> modeRadios{};
  TEdit* v1;
  TEdit* v2;
  std::array<TRadioButton*, kMcKindRadios> kindRadios{};
  TStatic* blockLabel;
  TComboBox* blockList;
  TComboBox* velocityList;
  TComboBox* ionList;
  TComboBox* startList;
  TComboBox* stopList;
  TStatic* startText;
  TStatic* stopText;
  TCheckBox* rfBox;

 private:
  o_gate& gate_;
  o_gate copy_;
  McKindChoice choice_;
  std::vector<BLOCK*> blocks_;
  std::vector<BLOCK*> matterBlocks_;
  bool ready_ = false;
};
