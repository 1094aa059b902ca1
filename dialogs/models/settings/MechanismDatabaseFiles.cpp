/*
 * Lets a dialog change three database file names in place in the program's file-name table, then
 * apply or undo the change. The constructor keeps the absolute paths found at opening, and Browse
 * and Choose write straight to the table. StoreMasses and ReopenChangedDatabases compare the table
 * with those kept paths and load only what differs. StoreMasses has to run first, because the
 * settings write it requests through iniDue_ is carried out at the end of ReopenChangedDatabases.
 */
#include "dialogs/models/settings/MechanismDatabaseFiles.h"

#include <memory>

#include "documents/startup/FileNameTable.h"
#include "documents/startup/IsomerDatabaseChoice.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "physics/IsomerDatabaseOpening.h"
#include "physics/MassTables.h"
#include "platform/win/FileChoice.h"
#include "transport/IsomerList.h"
#include "transport/ReactionSelection.h"

namespace {

// Row() subscripts the table of these by file index, so the order of its rows must match the
// kMechanism... file constants.
struct DatabaseFileRow {
  int slot;
  bool inInstallation;  // relative to the installation's "bin", else to the work folder's
  const char* filter;
  const char* extension;
};

// The user's mass-excess files of this program are "*.vur" tables (the converters and the
// mass object write them).
constexpr std::array<DatabaseFileRow, kMechanismDatabaseFileCount> kFiles = {{
    {kSlotMassExcessFile, false, "User's MassExcess File (*.vur)|*.vur|", "vur"},
    {kSlotIsomerDatabaseFile, true, "Isomer database file (*.dbf)|*.dbf|", "dbf"},
    {kSlotUserDatabaseFile, false, "User database file (*.dbf)|*.dbf|", "dbf"},
}};

const DatabaseFileRow& Row(int file) { return kFiles[static_cast<std::size_t>(file)]; }

std::string FolderOf(int file) {
  return Row(file).inInstallation ? InstallationFolderPath("bin") : WorkFolderPath("bin");
}

std::string RelativeTo(std::string path, const std::string& folder) {
  RemovePathPrefix(path, folder);
  return path;
}

std::string AbsoluteTo(std::string name, const std::string& folder) {
  // An empty name means no file and stays empty; joined with the folder it would look like a
  // chosen path.
  if (!name.empty()) AppendPath(name, folder);
  return name;
}

}  // namespace

std::function<bool()> MechanismDatabaseFiles::DefaultProgramIniWriter() { return WriteProgramSettings; }

// Names are kept in absolute form but the table entries are rewritten relative to each file's own
// folder, the form in which they are shown and edited.
MechanismDatabaseFiles::MechanismDatabaseFiles(win::HWND owner, std::function<bool()> writeProgramIni)
    : owner_(owner), writeProgramIni_(std::move(writeProgramIni)) {
  for (int file = 0; file < kMechanismDatabaseFileCount; ++file) {
    atOpening_[static_cast<std::size_t>(file)] = Absolute(file);
    SetFileNameText(Row(file).slot, RelativeTo(FileNameText(Row(file).slot), FolderOf(file)));
  }
}

std::string MechanismDatabaseFiles::Absolute(int file) const {
  return AbsoluteTo(FileNameText(Row(file).slot), FolderOf(file));
}

std::string MechanismDatabaseFiles::ShownName(int file) const {
  const std::string name = FileNameText(Row(file).slot);
  // Only the user database has a placeholder for an empty name; the other two show the empty text
  // itself.
  return name.empty() && file == kMechanismUserDatabase ? kNoUserDatabaseText : name;
}

FileDialogPaths MechanismDatabaseFiles::BrowseStart(int file) const {
  const std::string name = FileNameText(Row(file).slot);
  if (name.empty()) return {"", WorkFolderPath("bin")};
  return FillFileDialogPaths(FolderOf(file), name);
}

bool MechanismDatabaseFiles::Browse(int file) {
  const FileDialogPaths start = BrowseStart(file);
  win::FileDialogData data;
  // The flags require an existing folder but not an existing file, so a chosen name may still be
  // unreadable; the mass and isomer files are checked when they are applied.
  data.flags = win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  data.filter = Row(file).filter;
  data.defaultExtension = Row(file).extension;
  data.initialFolder = start.initialFolder;
  data.fileName = start.fileName;
  if (!win::ChooseFileToOpen(owner_, data)) return false;
  Choose(file, data.fileName);
  return true;
}

void MechanismDatabaseFiles::Choose(int file, const std::string& path) {
  SetFileNameText(Row(file).slot, RelativeTo(path, FolderOf(file)));
}

// Both sides are stripped of the folder, so the relative and absolute forms of one path count as
// equal. Choosing another file and then the first one again is no change.
bool MechanismDatabaseFiles::Changed(int file) const {
  return RelativeTo(atOpening_[static_cast<std::size_t>(file)], FolderOf(file)) !=
         RelativeTo(FileNameText(Row(file).slot), FolderOf(file));
}

void MechanismDatabaseFiles::StoreMasses(int method, int dataBase, int formula) {
  if (Changed(kMechanismMassExcessFile)) {
    const std::string path = Absolute(kMechanismMassExcessFile);
    if (IsReadableMassExcessFile(path)) {
      // A new path needs a new mass object, which replaces the one in GlobalMass; references to
      // the old object must not be kept across this call.
      GlobalMass = std::make_unique<s_mass>(method, dataBase, formula, path);
      GlobalMass->ReadDatabaseMasses();
      GlobalMass->RebuildActiveTable();
      iniDue_ = true;
      return;
    }
    win::MessageBox(owner_, path + "\nholds no mass excesses that can be read; the mass excesses in use are kept.",
                    "User's MassExcess File", win::MB_OK | win::MB_ICONSTOP);
    // After a rejected file the old name returns to the table and control falls through, so the
    // new method, database and formula are still applied to the masses in use.
    Choose(kMechanismMassExcessFile, atOpening_[kMechanismMassExcessFile]);
  }
  if (!GlobalMass) return;
  GlobalMass->SetModelCode(method, dataBase, formula);
  GlobalMass->ApplyModelCode();
}

void MechanismDatabaseFiles::ReopenChangedDatabases() {
  if (Changed(kMechanismIsomerDatabase)) {
    const std::string path = Absolute(kMechanismIsomerDatabase);
    // The file is checked before anything is opened, so a non-zero code leaves the current isomer
    // database in use and only the name is put back.
    if (const int code = CheckIsomerDatabaseFile(path); code != 0) {
      ReportIsomerDatabaseFailure(path, code, owner_, "\nThe isomer database in use is kept.");
      Choose(kMechanismIsomerDatabase, atOpening_[kMechanismIsomerDatabase]);
    } else {
      OpenIsomerDatabaseAt(path, owner_);
      // The list is rebuilt after the opening, so that it does not keep entries from the previous
      // database.
      RebuildIsomerList();
      iniDue_ = true;
    }
  }
  if (Changed(kMechanismUserDatabase)) {
    UserDatabaseChanged(1);
    iniDue_ = true;
  }
  // One write covers all changed files, including a mass file accepted earlier by StoreMasses. The
  // writer may be an empty function, which skips the write; the request is cleared either way.
  if (iniDue_ && writeProgramIni_) writeProgramIni_();
  iniDue_ = false;
}

// Puts back the names only and reloads nothing, so it fits a dialog left before StoreMasses or
// ReopenChangedDatabases has run.
void MechanismDatabaseFiles::RestoreOnCancel() {
  for (int file = 0; file < kMechanismDatabaseFileCount; ++file) Choose(file, atOpening_[static_cast<std::size_t>(file)]);
}
