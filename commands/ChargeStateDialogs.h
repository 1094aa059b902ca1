#pragma once
// The two dialogs of the charge-state combination: TCN2chargeDlg ("Optimum charge state
// combination") lets the user choose a nucleus, search its best combination and apply it;
// TOptChargeShowResultsDlg ("2nd step :  optimum charge state combination") shows the optimum-
// target search's combination next to the current one and applies it by itself after 5 s.

#include <memory>
#include <string>

#include "commands/core/ChargeStateCombinationSearch.h"
#include "dialogs/nuclides/CN2Dlg.h"
#include "physics/Creglage.h"
#include "platform/owl/Dialog.h"

inline constexpr int kChargeCombinationResource = 1052;
inline constexpr int kCmOptimumChargeCombination = 29708;

enum ChargeCombinationIds {
  IDC_CURRENT_CHARGES = 7161,     // "Current"
  IDC_OPTIMUM_CHARGES = 7162,     // "Calculated for best production"
  IDC_OPTIMUM_LIST = 7164,        // the optimum charge per section start
  IDC_CALCULATE = 7160,           // "Calculate"
  IDC_RESULT_REACTION = 7700,
  IDC_RESULT_FRAGMENT = 7701,
  IDC_RESULT_THICKNESS = 7702,
  IDC_RESULT_RATE = 7703,
  IDC_ACCEPT = 7711,
  IDC_CURRENT_LIST = 5692,        // the current charge per section start
};
inline constexpr unsigned kAutoAcceptTimer = 5468;
inline constexpr unsigned kAutoAcceptMilliseconds = 5000;
inline constexpr unsigned kBatchAutoAcceptMilliseconds = 50;
inline constexpr int kBatchResultCode = -777;

// "%d+ " per stage charge of the nucleus, stopped once the text passes 190 characters.
std::string ChargeStatesText(const Creglage& nucleus);
// The combination of the nucleus written into the settings' per-section electron counts and
// the section starts (the setting fragment kept as it was).
void ApplyChargeCombination(const Creglage& nucleus);
// The charge-state option on, with the point count of the charge-state mode.
void TurnOnChargeStateOption();

class TCN2chargeDlg : public TCN2Dlg {
 public:
  TCN2chargeDlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int* result,
                int resource = kChargeCombinationResource,
                CombinationTransport transport = TransportCombination);
  ~TCN2chargeDlg() override;

  void SetupWindow() override;
  void CheckNucleus(int forceReject) override;
  void CmOk() override;
  void CmCalculate();

  bool IsResultValid() const { return resultValid_; }
  const Creglage& GetOptimum() const { return *optimum_; }

 private:
  void FillCombinations();

  std::unique_ptr<Creglage> optimum_;
  bool resultValid_ = false;
  bool ready_ = false;
  CombinationTransport transport_;
  TComboBox* optimumList_;
};

// Main-window command 29708: the dialog again after each pick on the chart, until it ends.
void RunChargeCombinationCommand(TWindow* parent);

class TOptChargeShowResultsDlg : public TDialog {
 public:
  // current: the nucleus's charges before the search; optimum: the best combination (both the
  // caller's); resultCode: 0 on entry (-777 in batch use), 1 applied, 2 applied and repeat.
  TOptChargeShowResultsDlg(TWindow* parent, Creglage* current, Creglage* optimum, int* resultCode,
                           double rate, double thickness);
  ~TOptChargeShowResultsDlg() override;

  void SetupWindow() override;
  void EvTimer(unsigned id) override;
  void CmAccept();
  void CmAcceptAndRepeat();

  bool IsApplied() const { return applied_; }

 private:
  void ShowCombinations();

  Creglage* current_;
  Creglage* optimum_;
  int* resultCode_;
  double rate_;
  double thickness_;
  bool applied_ = false;
  TComboBox* currentList_;
  TComboBox* optimumList_;
};
