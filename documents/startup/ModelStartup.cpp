#include "documents/startup/ModelStartup.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "documents/startup/FileNameTable.h"
#include "documents/startup/IsomerDatabaseChoice.h"
#include "documents/startup/IsomerListFile.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "models/IsoTableFiles.h"
#include "numerics/RandomNumbers.h"
#include "physics/DecayTables.h"
#include "physics/IonizationTable.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "platform/dbf/Dbf.h"
#include "platform/win/MessageBox.h"
#include "platform/win/UserFileReading.h"

namespace {

void ShowError(const std::string& text, const std::string& caption) {
  win::MessageBox(nullptr, text, caption, win::MB_OK | win::MB_ICONERROR);
}

// The isomer database the program settings name opens when it is there; a missing one only
// leaves the isomer commands without data. A file of another structure is told and stays closed.
void OpenIsomerDatabaseWhenPresent() {
  const std::string path = ChosenIsomerDatabasePath();
  IsomerDatabase.filename = path;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) OpenIsomerDatabaseAt(path, nullptr);
}

}  // namespace

void NameNuclearDatabases() {
  NuclideDatabase.filename = InstallationFolderPath("bin/orso2013.dbf");
  IsomerDatabase.filename = ChosenIsomerDatabasePath();
}

int NuclideDatabaseAccess(const std::string& path) {
  return IsWritableDatabaseLocation(path) ? kDbfAccessReadWrite : kDbfAccessReadOnly;
}

std::string ReadOnlyNuclideDatabaseText(const std::string& path) {
  if (IsWritableDatabaseLocation(path)) return "The nuclide database " + path + " may not be written.";
  return "The nuclide database " + path +
         " belongs to the program's installation, which is never changed. To edit records, install the "
         "program into a folder of your own and make that installation folder the work directory under "
         "Options > Preferences (WorkInROOT=1 in the [Version] section of its zidova.ini): its database is "
         "then yours to edit.";
}

void CheckWorkFolderIsotopeFiles() {
  if (StartFlags.workInInstallation) return;
  if (win::IsReadablePlainFile(IsoTableFilePath(kIsoTableFileName))) return;
  ShowError("Error! No access to iso-files!\nCorrect MyDocuments path, or\nSet \"WorkInROOT=1\" in "
            "Version section of \"zidova.ini\" file",
            FileNameText(kSlotWorkFolder));
  // Every folder of the work folder follows it, not only the folder itself: a slot left in the
  // unreadable folder would send the file dialogs and the writers there.
  SetFileNameText(kSlotWorkFolder, FileNameText(kSlotInstallationFolder));
  StartFlags.workInInstallation = true;
  FillFileNameTable();
}

int StartModel() {
  if (LoadIsotopeTables() < 0) {
    ShowError("Isotope's file is absent!", "Error!");
    return kExitIsotopeFilesMissing;
  }
  if (const int code = d_open(NuclideDatabase, NuclideDatabaseAccess(NuclideDatabase.filename)); code != 0) {
    char caption[64];
    std::snprintf(caption, sizeof caption, "Error! [code=%d]", code);
    ShowError("\"ORSO2013.DBF\" file is wrong or absent!", caption);
    return kExitNuclideDatabase;
  }
  ReadProgramSettings();
  GlobalMass->ReadDatabaseMasses();
  GlobalMass->RebuildActiveTable();
  ReadDecayTables(FileNameText(kSlotBetaHalfLifeFile), FileNameText(kSlotAlphaHalfLifeFile),
                  FileNameText(kSlotBranchingFile));
  GlobalIonization = std::make_unique<s_ionization>(FileNameText(kSlotIonizationFile));
  SetStartupDefaults();
  OpenIsomerDatabaseWhenPresent();
  CreateDistributionObjects();
  CreateSecondaryReactionObjects(true);
  CreateChoiceTables();
  ReadIsomerList();
  SeedRandom();
  return 0;
}
