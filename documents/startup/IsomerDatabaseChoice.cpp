#include "documents/startup/IsomerDatabaseChoice.h"

#include "documents/startup/FileNameTable.h"
#include "physics/IsomerDatabaseOpening.h"
#include "physics/Paths.h"
#include "platform/dbf/Dbf.h"

std::string ChosenIsomerDatabasePath() {
  std::string path = FileNameText(kSlotIsomerDatabaseFile);
  AppendPath(path, FileNameText(kSlotDatabaseFolder));
  return path;
}

bool IsWritableDatabaseLocation(const std::string& path) {
  if (StartFlags.workInInstallation) return true;  // the user's own folder
  const std::string installation = FileNameText(kSlotInstallationFolder);
  return installation.empty() || !LiesInFolder(path, installation);
}

int OpenIsomerDatabaseAt(const std::string& path, win::HWND owner) {
  return OpenIsomerDatabaseFile(path, owner,
                                IsWritableDatabaseLocation(path) ? kDbfAccessReadWrite : kDbfAccessReadOnly);
}

std::string ReadOnlyIsomerDatabaseText(const std::string& path) {
  const std::string where = IsWritableDatabaseLocation(path)
                                ? " may not be written."
                                : " belongs to the program's installation, which is never changed.";
  return "The isomer database " + path + where +
         " To edit records, copy it into a folder of your own and choose the copy under Physics Models > "
         "Production Mechanism, page \"Databases: Masses, Isomers\".";
}
