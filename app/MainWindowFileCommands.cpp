// The File menu's commands of the main window: each id of TFileCommands and the recent-file
// items route to the main window's one TFileCommands.

#include "app/FileCommands.h"
#include "app/MainWindow.h"
#include "documents/commands/RecentFileList.h"

void TMainWindow::InstallFileCommands() {
  for (const int id : FileCommandIds())
    SetCommandHandler(id, [this, id] { fileCommands_->Command(id); });
  SetCommandRangeHandler(kRecentFileFirstCommand, kRecentFileFirstCommand + kRecentFilesMostEntries - 1,
                         [this](int id) { fileCommands_->OpenRecentFile(id); });
}
