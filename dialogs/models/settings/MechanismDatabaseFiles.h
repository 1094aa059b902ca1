#pragma once
// The three database files of the production-mechanism dialog's "Databases" tab: the user's
// mass-excess file and the user database (kept relative to the work folder's "bin"), and the
// isomer database (relative to the installation's "bin"). They are slots of the file-name
// table; a name outside its folder stays a full path. Browse sets a slot at once; OK reloads
// what changed (masses, isomer database, user database) and writes the program INI file once;
// Cancel puts the names of the opening back. A new file that cannot be read is refused with a
// message and the data in use is kept.

#include <array>
#include <functional>
#include <string>

#include "physics/Paths.h"
#include "platform/win/MessageBox.h"

enum MechanismDatabaseFile : int {
  kMechanismMassExcessFile = 0,
  kMechanismIsomerDatabase = 1,
  kMechanismUserDatabase = 2,
};
inline constexpr int kMechanismDatabaseFileCount = 3;
inline constexpr const char* kNoUserDatabaseText = "no file";

class MechanismDatabaseFiles {
 public:
  // Takes the names in force (made absolute) and makes the table's entries relative in place.
  // writeProgramIni: the writer of the program INI file (tests count its calls).
  explicit MechanismDatabaseFiles(win::HWND owner = nullptr,
                                  std::function<bool()> writeProgramIni = DefaultProgramIniWriter());

  // The name the tab shows: the slot's relative name; "no file" for an absent user database.
  std::string ShownName(int file) const;
  // The folder and name the file-open dialog starts from.
  FileDialogPaths BrowseStart(int file) const;
  // The file-open dialog ("path must exist", no read-only box) on the file's filter; a choice
  // becomes the slot's name, relative to its folder. false for Cancel (nothing changed).
  bool Browse(int file);
  // The path chosen: into the slot, relative to its folder.
  void Choose(int file, const std::string& path);
  // Whether the name differs from the one at opening (both relative to their folder).
  bool Changed(int file) const;

  // OK, the mass step: with another mass-excess file a new mass object with the three codes
  // (it reads its masses and builds its active table); else the combined code applied to the
  // mass object in force.
  void StoreMasses(int method, int dataBase, int formula);
  // OK, after the masses: the isomer database opened anew when its name changed (for reading
  // only when it lies in the installation, IsomerDatabaseChoice.h), the hook of a changed user
  // database, then the program INI file written once when any name changed.
  void ReopenChangedDatabases();
  // Cancel: the names of the opening, relative to their folders (an absent user database
  // leaves the slot empty).
  void RestoreOnCancel();

  static std::function<bool()> DefaultProgramIniWriter();

 private:
  std::string Absolute(int file) const;

  win::HWND owner_;
  std::function<bool()> writeProgramIni_;
  std::array<std::string, kMechanismDatabaseFileCount> atOpening_;  // absolute; empty: none
  bool iniDue_ = false;
};
