// Windows of the main window's menus that other libraries build: the fast optics editing, the
// matrix calculator and the stripper-foil lifetime utility, each run modally on the main window;
// and the Preferences.

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/OptDlg.h"
#include "dialogs/blocks/line/LineDialogs.h"
#include "dialogs/blocks/matrix/CalculatorMatrixDlg.h"
#include "tools/utilities/foil/FoilLifeTimeDlg.h"

void TMainWindow::InstallWindowCommands() {
  SetCommandHandler(kCmOpticsFastEditing, [this] { RunFastOpticsEditing(this); });
  SetCommandHandler(kCmMatrixCalculator, [this] {
    TCalculatorMatrixDlg dialog(this);
    dialog.Execute();
  });
  SetCommandHandler(kCmFoilLifeTime, [this] { RunFoilLifeTimeDialog(this); });
  SetCommandHandler(kCmPreferences, [this] { TOptDlg(this).Execute(); });
}
