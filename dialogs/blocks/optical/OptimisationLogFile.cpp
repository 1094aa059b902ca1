/*
 * Lets the user pick a log file in the open dialog and puts its name, shortened by the folder held
 * in another slot, into the log's own slot.
 */
#include "dialogs/blocks/optical/OptimisationLogFile.h"

#include <string>

#include "documents/startup/FileNameTable.h"
#include "physics/Paths.h"
#include "platform/owl/FileDialogs.h"

bool ChooseOptimisationLogFile(TWindow* parent, win::FileDialogData& data, int logSlot) {
  return ChooseLogFileInFolder(parent, data, logSlot, kSlotOptimizationLogFolder);
}

bool ChooseLogFileInFolder(TWindow* parent, win::FileDialogData& data, int logSlot, int folderSlot) {
  const std::string folder = FileNameText(folderSlot);
  data.initialFolder = folder;
  data.fileName = FileNameText(logSlot);
  if (TFileOpenDialog(parent, data).Execute() != win::IDOK) return false;
  std::string chosen = data.fileName;
  // An empty folder gives no prefix to strip, so the name goes in as chosen.
  if (!folder.empty()) RemovePathPrefix(chosen, folder);
  SetFileNameText(logSlot, chosen);
  return true;
}
