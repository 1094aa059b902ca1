#include "app/NucleusChoice.h"

#include "app/App.h"
#include "app/IsoTable.h"
#include "app/MainWindow.h"
#include "app/MechanismKinds.h"
#include "dialogs/models/ApfDlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "physics/Globals.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kChooseNucleusResource = 1020;

}  // namespace

int PickOnChart() {
  TApp* app = GetApp();
  TMainWindow* main = app ? app->GetMainClient() : nullptr;
  TIsoTable* chart = main ? main->GetIsoTable() : nullptr;
  if (!chart) return kPickInterrupted;
  chart->SetFocus();
  return chart->ChooseNucleus();
}

int AskIsotope(TWindow* parent, const std::string& prompt) {
  for (;;) {
    Celement nucleus = CurrentNucleus;
    TCNSDlg dialog(parent, nucleus, prompt, kChooseNucleusResource, kNucleusKindClosingPick);
    if (dialog.Execute() == win::IDOK) {
      CurrentNucleus.AssignFullyStripped(nucleus);
      return 1;
    }
    if (dialog.GetExitCode() != kExitPickOnChart || PickOnChart() != kPickChosen) return 0;
  }
}

void RunPrefragmentEvaporationFromMenu(TWindow* parent) {
  CurrentNucleus.AssignFullyStripped(SettingFragment);
  for (;;) {
    const bool brief = MechanismOptions.reaction != kProjectileFragmentation;
    TApfDlg dialog(parent, CurrentNucleus, kNucleusKindClosingPick, brief);
    if (dialog.Execute() == win::IDOK || dialog.GetExitCode() != kExitPickOnChart) return;
    if (PickOnChart() == kPickInterrupted) return;
  }
}
