#pragma once
// TCNoptimalDlg: the nucleus with its charge states for the optimum target thickness, with the
// switches of the optimisation: secondary reactions, fixed or energy-dependent cross sections,
// and whether a charge-state combination for the maximum rate is searched (then the charges
// cannot be set by hand). The caller's switches change only on an accepted OK.

#include "dialogs/nuclides/CN2Dlg.h"

inline constexpr int kOptimalTargetResource = 1042;
inline constexpr int IDC_OPTIMAL_SECONDARY = 9664;
inline constexpr int IDC_OPTIMAL_FIXED = 9668;
inline constexpr int IDC_OPTIMAL_ENERGY_DEPENDENT = 9669;
inline constexpr int IDC_OPTIMAL_CHARGE_COMBINATION = 9670;
inline constexpr int IDC_OPTIMAL_OPTIONS = 9671;
// A charge-state combination word with this value: the choice does not apply.
inline constexpr int kChargeCombinationNotApplicable = -777;

class TCNoptimalDlg : public TCN2Dlg {
 public:
  TCNoptimalDlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int kind, int* result,
                int* useSecondary, int* energyDependent, int* chargeCombination,
                int resource = kOptimalTargetResource);

  void SetupWindow() override;
  void CmOk() override;

 private:
  void UpdateSetButton();

  int* useSecondary;
  int* energyDependent;
  int* chargeCombination;
  TCheckBox* secondaryCheck;
  TCheckBox* combinationCheck;
  TRadioButton* fixedRadio;
  TRadioButton* energyDependentRadio;
};
