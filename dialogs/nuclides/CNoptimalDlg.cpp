#include "dialogs/nuclides/CNoptimalDlg.h"

#include "dialogs/nuclides/ParameterCells.h"
#include "dialogs/options/OptTargetDlg.h"
#include "physics/Globals.h"
#include "separator/TransportServices.h"
#include "settings/MechanismOptions.h"

namespace {

// Frame ids apart from those of OK (1) and Cancel (2), which the dialog adds under them.
constexpr int kCrossSectionGroup = 9672;
constexpr int kCoulombFission = 3;
// Above this beam energy secondary reactions always count [MeV/u].
constexpr double kSecondaryReactionsEnergy = 200.0;

}  // namespace

TCNoptimalDlg::TCNoptimalDlg(TWindow* parent, Creglage* nucleus, const std::string& caption, int kind, int* result,
                             int* useSecondary, int* energyDependent, int* chargeCombination, int resource)
    : TCN2Dlg(parent, nucleus, caption, kind, result, resource),
      useSecondary(useSecondary),
      energyDependent(energyDependent),
      chargeCombination(chargeCombination) {
  secondaryCheck = new TCheckBox(this, IDC_OPTIMAL_SECONDARY, "use the contribution of secondary reactions");
  secondaryCheck->SetLayoutCell({0, 2, 0, 1, 2});
  (new TGroupBox(this, kCrossSectionGroup, "Cross sections"))->SetLayoutCell({0, 0, 1});
  fixedRadio = new TRadioButton(this, IDC_OPTIMAL_FIXED, "Fixed");
  fixedRadio->SetLayoutCell({kCrossSectionGroup, 0, 0});
  energyDependentRadio = new TRadioButton(this, IDC_OPTIMAL_ENERGY_DEPENDENT, "Energy dependent");
  energyDependentRadio->SetLayoutCell({kCrossSectionGroup, 1, 0});
  combinationCheck =
      new TCheckBox(this, IDC_OPTIMAL_CHARGE_COMBINATION, "calculate a charge state combination for the maximum rate");
  combinationCheck->SetLayoutCell({0, 3, 0, 1, 2});
  (new TButton(this, IDC_OPTIMAL_OPTIONS, "Target optimization options"))->SetLayoutCell({0, 1, 1});
  SetCommandHandler(IDC_OPTIMAL_CHARGE_COMBINATION, [this] { UpdateSetButton(); });
  SetCommandHandler(IDC_OPTIMAL_OPTIONS, [this] { RunTargetOptimizationOptions(this); });
}

void TCNoptimalDlg::SetupWindow() {
  TCN2Dlg::SetupWindow();
  cellsActive = false;
  const bool secondary = TransportServices.secondaryReactionsOption == 1 ||
                         GlobalProjectile.GetEnergy() > kSecondaryReactionsEnergy;
  secondaryCheck->SetChecked(secondary);
  if (*chargeCombination == kChargeCombinationNotApplicable)
    combinationCheck->EnableWindow(false);
  else
    combinationCheck->SetChecked(*chargeCombination == 1);
  fixedRadio->SetChecked(true);
  energyDependentRadio->SetChecked(false);
  energyDependentRadio->EnableWindow(MechanismOptions.reaction == kCoulombFission);
  cellsActive = true;
  UpdateSetButton();
}

void TCNoptimalDlg::UpdateSetButton() {
  if (!cellsActive || *chargeCombination == kChargeCombinationNotApplicable) return;
  GetControl(IDC_CHARGE_STATES_SET)
      ->EnableWindow(!combinationCheck->IsChecked() && MechanismOptions.chargeStateOption != 0);
}

void TCNoptimalDlg::CmOk() {
  if (!AcceptNucleus()) return;
  *useSecondary = secondaryCheck->IsChecked() ? 1 : 0;
  *energyDependent = energyDependentRadio->IsChecked() ? 1 : 0;
  *chargeCombination = combinationCheck->IsChecked() ? 1 : 0;
  Destroy(win::IDOK);
}
