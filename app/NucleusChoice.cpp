#include "app/NucleusChoice.h"

#include <memory>

#include "app/App.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "app/MechanismKinds.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ApfExDlg.h"
#include "dialogs/nuclides/CN2Dlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "dialogs/nuclides/CNoptimalDlg.h"
#include "dialogs/nuclides/CNpresureDlg.h"
#include "dialogs/nuclides/CNscanDlg.h"
#include "models/NuclideCodeTables.h"
#include "physics/Globals.h"
#include "separator/LineBeam.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportSettings.h"

int PickOnChart() {
  TApp* app = GetApp();
  TMainWindow* main = app ? app->GetMainClient() : nullptr;
  TIsoTable* chart = main ? main->GetIsoTable() : nullptr;
  if (!chart) return kPickInterrupted;
  chart->SetFocus();
  return chart->ChooseNucleus();
}

namespace {

// The pick on the chart; whether the asking goes on after it: after a nucleus was picked or the
// pick cancelled (the dialog comes back), not when a window that closed or the end of the
// program ended the pick.
bool PickThenAskAgain() { return PickOnChart() >= kPickCancelled; }

}  // namespace

int ChosenNucleusAnswer(NucleusPurpose purpose) {
  // The dialog told that the nucleus does not exist: there is nothing to compute it from (the
  // transport and the models compute the nuclei of the chart), and no box blames the line.
  return purpose == NucleusPurpose::kToCompute && GetIsoTableCode(CurrentNucleus) == kCodeNotInChart ? 0 : 1;
}

int AskIsotope(TWindow* parent, const std::string& prompt, NucleusPurpose purpose) {
  for (;;) {
    Celement nucleus = CurrentNucleus;
    int result = kExitNone;
    TCNSDlg dialog(parent, &nucleus, prompt, kNucleusKindClosingPick, &result, false, kChooseNucleusResource);
    if (dialog.Execute() == win::IDOK) return ChosenNucleusAnswer(purpose);
    if (result != kExitPickOnChart || !PickThenAskAgain()) return 0;
  }
}

int AskProjectile(TWindow* parent) {
  Cproj projectile = GlobalProjectile;
  for (;;) {
    int result = kExitNone;
    TBeamDlg dialog(parent, &projectile, &LineInitialBeam, &LineBeamOffsets, kNucleusKindClosingPick, &result,
                    /*warnIfNotStable=*/1, kBeamDlgFull);
    dialog.HoldToTheLinesBackwardLayers();
    if (dialog.Execute() == win::IDOK) {
      const bool newNuclide = !projectile.IsSameNuclide(GlobalProjectile);
      GlobalProjectile.Assign(projectile);
      // The nuclei followed in secondary targets are those the new projectile can make.
      if (newNuclide) SetSecTargetWindowFromProjectile();
      CurrentNucleus.AssignFullyStripped(projectile);
      return 1;
    }
    if (result != kExitPickOnChart) return 0;
    const int pick = PickOnChart();
    if (pick < kPickCancelled) return 0;
    // A cancelled pick brings the dialog back on the beam as it was.
    if (pick == kPickChosen) projectile.AssignNuclide(CurrentNucleus);
  }
}

namespace {

// Runs the dialog that `open` makes on the current nucleus until it ends with OK (the answer for
// the purpose) or Cancel (0); after its chart button the user picks on the chart and it opens
// again (a pick ended by a closed window or the program's end cancels).
template <class OpenDialog>
int AskWithChartLoop(OpenDialog open, NucleusPurpose purpose = NucleusPurpose::kToCompute) {
  for (;;) {
    int result = kExitNone;
    const auto dialog = open(&result);
    if (dialog->Execute() == win::IDOK) return ChosenNucleusAnswer(purpose);
    if (result != kExitPickOnChart || !PickThenAskAgain()) return 0;
    if (MechanismOptions.chargeStateOption == 1) CurrentNucleus.SetChargesFromStrippers();
  }
}

}  // namespace

int AskIsotopeWithCharges(TWindow* parent, const std::string& prompt, NucleusPurpose purpose) {
  return AskWithChartLoop(
      [&](int* result) {
        return std::make_unique<TCN2Dlg>(parent, &CurrentNucleus, prompt, kNucleusKindClosingPick, result,
                                         kChooseNucleusWithChargesResource);
      },
      purpose);
}

int AskNucleusForOptimum(TWindow* parent, const std::string& title, int* useSecondary, int* energyDependent,
                         int* chargeCombination) {
  return AskWithChartLoop([&](int* result) {
    return std::make_unique<TCNoptimalDlg>(parent, &CurrentNucleus, title, kNucleusKindClosingPick, result,
                                           useSecondary, energyDependent, chargeCombination);
  });
}

int AskNucleusForScan(TWindow* parent, double* brhoMin, double* brhoMax, int* area) {
  CurrentNucleus.Assign(SettingFragment);
  return AskWithChartLoop([&](int* result) {
    return std::make_unique<TCNscanDlg>(parent, &CurrentNucleus, kNucleusKindClosingPick, result, brhoMin, brhoMax,
                                        area);
  });
}

int AskNucleusForPressureScan(TWindow* parent, double* pressureMin, double* pressureMax, int* dipoleIndex) {
  CurrentNucleus.Assign(SettingFragment);
  return AskWithChartLoop([&](int* result) {
    return std::make_unique<TCNpresureDlg>(parent, &CurrentNucleus, kNucleusKindClosingPick, result, pressureMin,
                                           pressureMax, dipoleIndex);
  });
}

void RunPrefragmentEvaporationFromMenu(TWindow* parent) {
  CurrentNucleus.AssignFullyStripped(SettingFragment);
  for (;;) {
    const bool brief = MechanismOptions.reaction != kProjectileFragmentation;
    TApfDlg dialog(parent, CurrentNucleus, kNucleusKindClosingPick, brief);
    if (dialog.Execute() == win::IDOK || dialog.GetExitCode() != kExitPickOnChart) return;
    if (!PickThenAskAgain()) return;
  }
}

void RunPrefragmentExcitationFromMenu(TWindow* parent) {
  CurrentNucleus.Assign(SettingFragment);
  for (;;) {
    int result = kExitNone;
    TApfExDlg dialog(parent, CurrentNucleus, kNucleusKindClosingPick, &result);
    if (dialog.Execute() == win::IDOK || result != kExitPickOnChart) return;
    if (!PickThenAskAgain()) return;
  }
}
