#include "documents/setup/SetupFolders.h"

#include "physics/FileNameEntries.h"
#include "physics/Paths.h"

namespace {

std::string& DegraderFolderSlot() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string DegraderFolder() {
  if (!DegraderFolderSlot().empty()) return DegraderFolderSlot();
  std::string folder = "degrader";
  AppendPath(folder, UserWorkFolder());
  return folder;
}

void SetDegraderFolder(const std::string& folder) { DegraderFolderSlot() = folder; }
