// The database files of the production-mechanism dialog: names kept relative to their folders,
// Browse, Cancel, and what OK reloads (masses, isomer database, user database) with the
// program INI file written once; a new file that cannot be read keeps the data in use.

#include "dialogs/models/settings/MechanismDatabaseFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "documents/startup/FileNameTable.h"
#include "numerics/ScopedValue.h"
#include "physics/Globals.h"
#include "physics/IsomerDatabaseOpening.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "platform/dbf/Dbf.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/TemporaryFolder.h"

namespace fs = std::filesystem;

namespace {

// Runs MechanismDatabaseFiles on real files in a temporary work and installation folder. The
// fixture fills the globals the class works on: the file name table, GlobalMass and
// IsomerDatabase. A test then follows the dialog: Files() takes the names at opening, Choose or
// Browse changes them, and either RestoreOnCancel puts them back or StoreMasses and
// ReopenChangedDatabases do the work of OK. Message boxes and file choices are scripted, and
// writing the INI file only raises a counter.
void WriteDatabase(const fs::path& file, int fieldCount) {
  DBF db;
  db.filename = file.string();
  std::vector<DbfFieldSpec> fields;
  for (int field = 1; field <= fieldCount; ++field) fields.push_back({"F" + std::to_string(field), 'C', 10, 0});
  ASSERT_EQ(d_create(db, fields), kDbfOk);
  d_close(db);
}

// A user's mass-excess table of one nuclide.
void WriteMassExcessFile(const fs::path& file, double value) {
  s_me_table table(nullptr, kUserMassTable, false);
  // Mass number 48, then proton number 20: the nuclide that ActiveMassExcess reads back, so its
  // value tells which file is in use.
  table.Set(48, 20, value, 0.1);
  ASSERT_TRUE(table.Write(file));
}

class MechanismDatabaseFilesTest : public testing::Test {
 protected:
  // The order matters: the folders exist before files are written into them, and the mass file is
  // complete before s_mass is made from it. The active table is rebuilt last, after the database
  // masses are read.
  void SetUp() override {
    ResetFileNameTable();
    fs::create_directories(WorkBin());
    fs::create_directories(InstallationBin());
    // The folder entries end with a slash, while the files are entered by bare name, as they are
    // kept when they lie in their own bin folder.
    SetFileNameText(kSlotWorkFolder, (folder_ / "work").string() + "/");
    SetFileNameText(kSlotInstallationFolder, (folder_ / "install").string() + "/");
    WriteMassExcessFile(WorkBin() / "ame2020.vur", -44.2);
    SetFileNameText(kSlotMassExcessFile, "ame2020.vur");
    WriteDatabase(InstallationBin() / "isomer.dbf", kIsomerDatabaseFieldCount);
    SetFileNameText(kSlotIsomerDatabaseFile, "isomer.dbf");
    ASSERT_EQ(OpenIsomerDatabaseFile((InstallationBin() / "isomer.dbf").string(), nullptr), 0);
    GlobalMass = std::make_unique<s_mass>(0, 1, 2, WorkBin() / "ame2020.vur");
    GlobalMass->ReadDatabaseMasses();
    GlobalMass->RebuildActiveTable();
  }
  // These globals outlive the fixture, so they are released here. The isomer database is closed
  // while its file still exists, since folder_ is destroyed only after TearDown.
  void TearDown() override {
    GlobalMass.reset();
    d_close(IsomerDatabase);
    ResetFileNameTable();
  }
  fs::path WorkBin() const { return folder_ / "work" / "bin"; }
  fs::path InstallationBin() const { return folder_ / "install" / "bin"; }
  // The object takes the current names as those of the opening, so a test has to set up the name
  // table before calling this. The callback reports success and counts the writes in this fixture,
  // which therefore has to outlive the object.
  MechanismDatabaseFiles Files() {
    return MechanismDatabaseFiles(nullptr, [this] {
      ++iniWrites_;
      return true;
    });
  }
  static double ActiveMassExcess() {
    // Raised for this one read only; the earlier stage comes back on return.
    const ScopedValue<int> started(StartupStage, 9);  // masses from the tables
    double error = 0;
    return GlobalMass->GetFromTable(48, 20, error, kActiveMassTable);
  }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  int iniWrites_ = 0;
};

TEST_F(MechanismDatabaseFilesTest, NamesInsideTheirFolderAreKeptRelative) {
  // A full path inside the work folder's bin, set before the object is made, to show that opening
  // alone shortens it.
  SetFileNameText(kSlotMassExcessFile, (WorkBin() / "ame2020.vur").string());
  MechanismDatabaseFiles files = Files();
  EXPECT_EQ(FileNameText(kSlotMassExcessFile), "ame2020.vur") << "made relative at opening";
  EXPECT_EQ(files.ShownName(kMechanismUserDatabase), kNoUserDatabaseText);

  // Mass and user files are relative to the work folder's bin, the isomer database to the
  // installation's. The same other.dbf is therefore shortened in one folder and kept as a full
  // path in the other. None of these files exists, as choosing only stores the name and opens
  // nothing.
  const struct {
    int file;
    fs::path chosen;
    std::string stored;
  } cases[] = {
      {kMechanismMassExcessFile, WorkBin() / "mine.vur", "mine.vur"},
      {kMechanismMassExcessFile, folder_ / "elsewhere" / "mine.vur", (folder_ / "elsewhere" / "mine.vur").string()},
      {kMechanismIsomerDatabase, InstallationBin() / "other.dbf", "other.dbf"},
      {kMechanismIsomerDatabase, WorkBin() / "other.dbf", (WorkBin() / "other.dbf").string()},
      {kMechanismUserDatabase, WorkBin() / "user.dbf", "user.dbf"},
  };
  for (const auto& c : cases) {
    files.Choose(c.file, c.chosen.string());
    EXPECT_EQ(files.ShownName(c.file), c.stored) << c.chosen;
    EXPECT_TRUE(files.Changed(c.file));
  }
}

TEST_F(MechanismDatabaseFilesTest, BrowseStartsInTheFolderOfTheFileAndCancelChangesNothing) {
  MechanismDatabaseFiles files = Files();
  win::ScriptedFileChoice choice;
  // The scripted answers are used in order: Cancel for the isomer database, then a file for the
  // user database.
  choice.Cancel();
  EXPECT_FALSE(files.Browse(kMechanismIsomerDatabase));
  choice.Answer((WorkBin() / "user.dbf").string());
  EXPECT_TRUE(files.Browse(kMechanismUserDatabase));
  // Also the cancelled dialog counts as a request. The check has to stop the test, because both
  // entries are accessed below.
  ASSERT_EQ(choice.Requests().size(), 2u);
  const win::FileDialogData& isomer = choice.Requests()[0].data;
  EXPECT_EQ(isomer.initialFolder, InstallationBin().string());
  EXPECT_EQ(isomer.fileName, "isomer.dbf");
  EXPECT_EQ(isomer.defaultExtension, "dbf");
  EXPECT_TRUE(isomer.flags & win::OFN_PATHMUSTEXIST);
  EXPECT_TRUE(isomer.flags & win::OFN_HIDEREADONLY);
  const win::FileDialogData& user = choice.Requests()[1].data;
  EXPECT_EQ(user.initialFolder, WorkFolderPath("bin")) << "no user database yet: the work folder's bin";
  EXPECT_EQ(user.fileName, "");
  EXPECT_EQ(FileNameText(kSlotIsomerDatabaseFile), "isomer.dbf");
  // The name is in the table right after Browse, without OK; that is why Cancel has something to
  // undo.
  EXPECT_EQ(FileNameText(kSlotUserDatabaseFile), "user.dbf");
}

TEST_F(MechanismDatabaseFilesTest, CancelPutsTheNamesOfTheOpeningBack) {
  MechanismDatabaseFiles files = Files();
  files.Choose(kMechanismMassExcessFile, (folder_ / "mine.vur").string());
  files.Choose(kMechanismIsomerDatabase, (InstallationBin() / "other.dbf").string());
  files.Choose(kMechanismUserDatabase, (WorkBin() / "user.dbf").string());
  // Choose has already written all three names to the table, so each has to be put back, including
  // the user database that had none.
  files.RestoreOnCancel();
  EXPECT_EQ(FileNameText(kSlotMassExcessFile), "ame2020.vur");
  EXPECT_EQ(FileNameText(kSlotIsomerDatabaseFile), "isomer.dbf");
  EXPECT_EQ(FileNameText(kSlotUserDatabaseFile), "") << "no user database at opening";
}

TEST_F(MechanismDatabaseFilesTest, OnlyTheMassFormulaChangedKeepsTheMassObjectAndTheIniFile) {
  const s_mass* before = GlobalMass.get();
  MechanismDatabaseFiles files = Files();
  // The third argument is the mass formula: the fixture built the object with 2, so only that
  // value differs.
  files.StoreMasses(0, 1, 1);
  files.ReopenChangedDatabases();
  // Comparing addresses shows that the object was kept and changed in place, and not replaced by
  // an equal one.
  EXPECT_EQ(GlobalMass.get(), before);
  EXPECT_EQ(GlobalMass->GetMassFormula(), 1);
  EXPECT_EQ(iniWrites_, 0);
}

TEST_F(MechanismDatabaseFilesTest, AnotherMassExcessFileMakesANewMassObject) {
  // A value other than the fixture's -44.2, so reading -40.0 back proves that the new file is the
  // one in use.
  WriteMassExcessFile(WorkBin() / "mine.vur", -40.0);
  MechanismDatabaseFiles files = Files();
  files.Choose(kMechanismMassExcessFile, (WorkBin() / "mine.vur").string());
  files.StoreMasses(0, 1, 2);
  files.ReopenChangedDatabases();
  EXPECT_EQ(GlobalMass->GetUserFilePath(), WorkBin() / "mine.vur");
  EXPECT_NEAR(ActiveMassExcess(), -40.0, 1e-5);
  EXPECT_EQ(iniWrites_, 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(MechanismDatabaseFilesTest, UnreadableMassExcessFileKeepsTheMassesInUse) {
  std::ofstream(WorkBin() / "broken.vur") << "not a table\n";
  // Read before the attempt, so that the comparison below can show that the rejected file was left
  // as it was.
  const std::string brokenBytes = TemporaryFolder::ReadFile(WorkBin() / "broken.vur");
  const s_mass* before = GlobalMass.get();
  MechanismDatabaseFiles files = Files();
  files.Choose(kMechanismMassExcessFile, (WorkBin() / "broken.vur").string());
  files.StoreMasses(0, 1, 2);
  files.ReopenChangedDatabases();
  // The failed load must not reach GlobalMass: the old object stays, the name goes back to its
  // file and, with nothing changed in the end, the INI file is not written.
  EXPECT_EQ(GlobalMass.get(), before);
  EXPECT_NEAR(ActiveMassExcess(), -44.2, 1e-5) << "values are stored in single precision";
  EXPECT_EQ(FileNameText(kSlotMassExcessFile), "ame2020.vur");
  EXPECT_EQ(TemporaryFolder::ReadFile(WorkBin() / "broken.vur"), brokenBytes) << "nothing written over it";
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "User's MassExcess File");
  EXPECT_EQ(iniWrites_, 0);
}

TEST_F(MechanismDatabaseFilesTest, IsomerDatabaseOfAnotherStructureKeepsTheOneInUse) {
  // A readable database, but with 20 fields instead of kIsomerDatabaseFieldCount, so it is turned
  // down for its structure and not for a failure to open.
  WriteDatabase(InstallationBin() / "wrong.dbf", 20);
  MechanismDatabaseFiles files = Files();
  files.Choose(kMechanismIsomerDatabase, (InstallationBin() / "wrong.dbf").string());
  files.ReopenChangedDatabases();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Wrong database structure!");
  // The name alone would not do: the handle shows that the former database is really open again or
  // still open.
  EXPECT_TRUE(IsomerDatabase.handle);
  EXPECT_EQ(IsomerDatabase.filename, (InstallationBin() / "isomer.dbf").string());
  EXPECT_EQ(FileNameText(kSlotIsomerDatabaseFile), "isomer.dbf");
  EXPECT_EQ(iniWrites_, 0);
}

TEST_F(MechanismDatabaseFilesTest, ChangedDatabasesAreReopenedAndTheIniFileWrittenOnce) {
  WriteDatabase(InstallationBin() / "other.dbf", kIsomerDatabaseFieldCount);
  MechanismDatabaseFiles files = Files();
  files.Choose(kMechanismIsomerDatabase, (InstallationBin() / "other.dbf").string());
  // The user database is only named and never created here, and still no message is expected.
  files.Choose(kMechanismUserDatabase, (WorkBin() / "user.dbf").string());
  files.StoreMasses(0, 1, 2);
  files.ReopenChangedDatabases();
  EXPECT_EQ(IsomerDatabase.filename, (InstallationBin() / "other.dbf").string());
  EXPECT_TRUE(IsomerDatabase.handle);
  // Two databases changed, but one write covers both.
  EXPECT_EQ(iniWrites_, 1);
  EXPECT_TRUE(messages_.Messages().empty());
}

// A chosen isomer database opens for writing where it is the user's own, for reading only in the
// installation, whose files serve every user.
TEST_F(MechanismDatabaseFilesTest, AChosenIsomerDatabaseIsWrittenOnlyOutsideTheInstallation) {
  WriteDatabase(WorkBin() / "mine.dbf", kIsomerDatabaseFieldCount);
  WriteDatabase(InstallationBin() / "other.dbf", kIsomerDatabaseFieldCount);
  const struct {
    fs::path chosen;
    int access;
  } cases[] = {{WorkBin() / "mine.dbf", kDbfAccessReadWrite}, {InstallationBin() / "other.dbf", kDbfAccessReadOnly}};
  for (const auto& c : cases) {
    // A new object for each case takes the name left by the case before as its opening name, so
    // the second choice counts as a change and is reopened too.
    MechanismDatabaseFiles files = Files();
    files.Choose(kMechanismIsomerDatabase, c.chosen.string());
    files.ReopenChangedDatabases();
    EXPECT_EQ(IsomerDatabase.filename, c.chosen.string());
    // The access follows from the folder of the chosen file: the work folder's copy is opened for
    // reading and writing, the installation's for reading only.
    EXPECT_EQ(IsomerDatabase.access_mode, c.access) << c.chosen;
  }
  EXPECT_TRUE(messages_.Messages().empty());
}

}  // namespace
