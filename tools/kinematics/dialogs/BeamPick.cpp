#include "tools/kinematics/dialogs/BeamPick.h"

#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/nuclides/CNSDlg.h"
#include "physics/Globals.h"
#include "platform/owl/Dialog.h"
#include "platform/win/MainWindowCommands.h"

bool ChooseBeamWithChartPick(TDialog& owner, Cproj& beam) {
  for (;;) {
    int result = 0;
    TBeamDlg dialog(&owner, &beam, nullptr, nullptr, kNucleusKindClosingPick, &result, 0, kBeamDlgFull);
    if (dialog.Execute() == win::IDOK) break;
    if (result != kExitPickOnChart) return false;
    // The pick on the chart of nuclides runs in the main window with the owner hidden.
    owner.Show(false);
    SendMainWindowCommand(kCmChooseOnChart);
    beam.AssignNuclide(CurrentNucleus);
    owner.Show(true);
  }
  CurrentNucleus.AssignFullyStripped(beam);
  return true;
}
