// Windows of the main window's menus that other libraries build: the fast optics editing and the
// Preferences, run modally on the main window (the tools open modeless: MainWindowTools.cpp).

#include "app/CommandIds.h"
#include "app/MainWindow.h"
#include "app/OptDlg.h"
#include "dialogs/blocks/line/LineDialogs.h"

void TMainWindow::InstallWindowCommands() {
  SetCommandHandler(kCmOpticsFastEditing, [this] { RunFastOpticsEditing(this); });
  SetCommandHandler(kCmPreferences, [this] { TOptDlg(this).Execute(); });
}
