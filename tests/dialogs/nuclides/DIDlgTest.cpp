// The isomer database dialog: the records of a nucleus after a step, the key of a saved gamma
// ray, the read-only database, the user-name warning, the refused gamma energy and the delete
// question. (Opening the database: tests/physics/IsomerDatabaseOpeningTest.cpp.)

#include "dialogs/nuclides/DIDlg.h"

#include "dialogs/nuclides/DBDlg.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/IsomerDatabaseChoice.h"
#include "tests/dialogs/nuclides/DatabaseDialogFixture.h"
#include "tests/support/DialogTesting.h"
#include "transport/IsomerList.h"

namespace {

// An isomer record: key, A, Z, gamma energy, then the other 17 fields as a new record has them.
DatabaseRow IsomerRecord(int A, int Z, const char* gammaEnergy, const char* userName) {
  // Fields not set below stay a single blank. Indexes are one less than the field numbers, so
  // row[19] is field 20.
  DatabaseRow row(21, " ");
  // The key is A * 1000000 + Z * 10000 + the whole keV of the gamma energy: 210, 82 and "100" give
  // 210820100. The energy has four digits of room.
  row[0] = std::to_string(A * 1000000L + Z * 10000L + std::atol(gammaEnergy));
  row[1] = std::to_string(A);
  row[2] = std::to_string(Z);
  row[3] = gammaEnergy;
  row[5] = "10";
  row[7] = "1";
  row[19] = "ORSO";
  row[20] = userName;
  return row;
}

// A database of text fields 30 characters wide.
void WriteIsomerFile(const std::filesystem::path& file, int fieldCount, const std::vector<DatabaseRow>& rows) {
  DBF db;
  db.filename = file.string();
  std::vector<DbfFieldSpec> fields;
  for (int field = 1; field <= fieldCount; ++field) fields.push_back({"F" + std::to_string(field), 'C', 30, 0});
  ASSERT_EQ(d_create(db, fields), kDbfOk);
  // Rows are written in the order given and are not sorted here, so callers must pass them in
  // ascending key order.
  for (const DatabaseRow& row : rows) {
    ASSERT_EQ(d_addrec(db), kDbfOk);
    // Values beyond fieldCount are dropped, which allows a file with fewer fields than the rows
    // have.
    for (std::size_t field = 0; field < row.size() && static_cast<int>(field) < fieldCount; ++field)
      ASSERT_EQ(d_putfld(db, static_cast<int>(field) + 1, row[field]), kDbfOk);
    // d_putfld only fills the record in memory; this call writes it to the record that d_addrec
    // made current.
    ASSERT_EQ(d_putrec(db, db.current_record), kDbfOk);
  }
  // The file must be closed before the tests open it again by its path as IsomerDatabase.
  d_close(db);
}

// Adds an isomer database to the nuclide database of the base class. Its five records are chosen
// for the steps: one for 209Pb (82, 127), three for 210Pb (82, 128) and one for 212Bi (83, 129),
// with no record for the nuclei next to them that the tests step to.
class DIDlgTest : public DatabaseDialogTest {
 protected:
  void SetUp() override {
    DatabaseDialogTest::SetUp();
    WriteIsomerFile(IsomerPath(), 21,
                    {IsomerRecord(209, 82, "800", "tester"), IsomerRecord(210, 82, "100", "tester"),
                     IsomerRecord(210, 82, "200", "tester"), IsomerRecord(210, 82, "300", "tester"),
                     IsomerRecord(212, 83, "500", "tester")});
    OpenDatabase(IsomerDatabase, IsomerPath());
  }
  void TearDown() override {
    ResetFileNameTable();
    DatabaseDialogTest::TearDown();
  }
  std::filesystem::path IsomerPath() const { return folder_ / "isomer.dbf"; }
  std::unique_ptr<TDIDlg> Open(int Z, int N) {
    auto d = std::make_unique<TDIDlg>(nullptr, Celement(Z, N));
    // The dialog is created but not shown, so these tests ask whether controls are enabled, never
    // whether they are visible.
    EXPECT_TRUE(d->Create());
    return d;
  }
  static std::string Text(const TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  // Reading the keys moves the current record of the shared IsomerDatabase and leaves it on the
  // last one, so a test that relies on the current record must not call this in between.
  static std::vector<std::string> IsomerKeys() {
    std::vector<std::string> keys;
    for (std::uint32_t r = 1; r <= IsomerDatabase.record_count; ++r) {
      d_getrec(IsomerDatabase, r);
      keys.push_back(ReadDbFieldText(IsomerDatabase, 1));
    }
    return keys;
  }
  std::string IsomerBytes() const { return TemporaryFolder::ReadFile(IsomerPath()); }
};

TEST_F(DIDlgTest, StepToANucleusWithThreeGammaRaysShowsTheFirst) {
  auto d = Open(82, 127);
  EXPECT_EQ(d->GetCount(), 1);
  d->EvCommand(IDC_DB_N_UP);
  // The first record is the one with the lowest key, which within one nucleus is the lowest gamma
  // energy: 100 of 100, 200 and 300.
  EXPECT_EQ(Text(*d, IDC_ISO_POSITION), "1");
  EXPECT_EQ(Text(*d, IDC_ISO_COUNT), "3");
  EXPECT_EQ(Text(*d, IsomerValueCell(kIsomerRowGammaEnergy)), "100");
  EXPECT_EQ(Text(*d, IDC_DB_KEY), "210820100");
  EXPECT_EQ(Text(*d, IsomerValueCell(9)), "ORSO");
}

TEST_F(DIDlgTest, NucleusWithoutIsomersOpensOnARecordOfTheDatabase) {
  auto d = Open(20, 20);
  ASSERT_GE(d->GetCount(), 1);
  const std::string key = Text(*d, IDC_DB_KEY);
  // Which record is shown is left open; the test asks only that key, nucleus and A cell agree.
  // Three characters are enough because every A in the fixture has three digits.
  EXPECT_EQ(key.substr(0, 3), std::to_string(d->Nucleus().GetAInt()));
  EXPECT_EQ(Text(*d, IDC_DB_A), std::to_string(d->Nucleus().GetAInt()));
}

TEST_F(DIDlgTest, NucleusWithoutIsomersAfterAStepShowsAbsent) {
  auto d = Open(82, 127);
  // Leads to Z = 81, N = 127, so A = 208. Unlike opening on a nucleus without isomers, a step
  // stays on it and shows that it has none.
  d->EvCommand(IDC_DB_Z_DOWN);
  EXPECT_EQ(d->GetCount(), 0);
  EXPECT_EQ(Text(*d, IsomerValueCell(0)), "Absent!");
  EXPECT_TRUE(d->ControlById<TEdit>(IsomerValueCell(0))->IsReadOnly());
  // A and Z are known and fill the first five places; the four places of the gamma energy are
  // starred.
  EXPECT_EQ(Text(*d, IDC_DB_KEY), "20881****");
  EXPECT_FALSE(d->GetControl(IDC_DB_SAVE)->IsWindowEnabled());
}

TEST_F(DIDlgTest, SavedGammaRayIsKeyedByItsIntegerEnergy) {
  auto d = Open(82, 127);
  d->ControlById<TEdit>(IsomerValueCell(kIsomerRowGammaEnergy))->SetText("1234.9");
  d->EvCommand(IDC_DB_SAVE);
  EXPECT_TRUE(messages_.Messages().empty());
  // The fraction is cut, not rounded: 1234.9 gives 209821234, not 209821235. The energy field
  // itself keeps the fraction.
  EXPECT_EQ(IsomerKeys(), (std::vector<std::string>{"209821234", "210820100", "210820200", "210820300", "212830500"}));
  EXPECT_EQ(Text(*d, IDC_DB_KEY), "209821234");
  EXPECT_EQ(Text(*d, IsomerValueCell(kIsomerRowGammaEnergy)), "1234.9");
}

TEST_F(DIDlgTest, GammaEnergyOf10000keVIsRefused) {
  auto d = Open(82, 127);
  const std::string before = IsomerBytes();
  // The key leaves four digits for the energy. With 10000 it would be 209820000 + 10000 =
  // 209830000, which reads as Z = 83.
  d->ControlById<TEdit>(IsomerValueCell(kIsomerRowGammaEnergy))->SetText("10000");
  d->EvCommand(IDC_DB_SAVE);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(IsomerBytes(), before);
}

TEST_F(DIDlgTest, EmptyUserNameWarnsAndStillWrites) {
  auto d = Open(82, 128);
  // A name of blanks counts as empty. It only warns: the changed value in the next cell must still
  // reach the file.
  d->ControlById<TEdit>(IsomerValueCell(kIsomerRowUserName))->SetText("  ");
  d->ControlById<TEdit>(IsomerValueCell(1))->SetText("25");
  d->EvCommand(IDC_DB_SAVE);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Field is empty!");
  // Record 2 is 210820100, the first of 210Pb, and value cell 1 is stored in its field 6.
  d_getrec(IsomerDatabase, 2);
  EXPECT_EQ(ReadDbFieldText(IsomerDatabase, 6), "25");
}

TEST_F(DIDlgTest, NewRecordTakesTheDefaultsAndKeepsTheFileSorted) {
  auto d = Open(82, 127);
  d->EvCommand(IDC_DB_N_DOWN);
  ASSERT_EQ(d->GetCount(), 0);
  d->EvCommand(IDC_DB_ADD_RECORD);
  // The step gave A = 208, and a new record starts at 50 keV, so its key 208820050 is the smallest
  // and goes to the front of the file.
  EXPECT_EQ(IsomerKeys(),
            (std::vector<std::string>{"208820050", "209820800", "210820100", "210820200", "210820300", "212830500"}));
  EXPECT_EQ(d->GetCount(), 1);
  EXPECT_EQ(Text(*d, IsomerValueCell(kIsomerRowGammaEnergy)), "50");
  EXPECT_EQ(Text(*d, IsomerErrorCell(kIsomerRowGammaEnergy)), "AP");
  EXPECT_EQ(Text(*d, IsomerValueCell(9)), "ORSO");
  EXPECT_EQ(Text(*d, IsomerErrorCell(7)), "");
}

TEST_F(DIDlgTest, ReadOnlyDatabaseSaysSoOnBothRecordButtons) {
  IsomerDatabase.access_mode = kDbfAccessReadOnly;  // as d_open leaves a file it may not write
  auto d = Open(82, 128);
  EXPECT_EQ(d->ControlById<TButton>(IDC_DB_ADD_RECORD)->GetText(), "\"Read only\" mode");
  EXPECT_EQ(d->ControlById<TButton>(IDC_DB_DELETE_RECORD)->GetText(), "\"Read only\" mode");
  EXPECT_FALSE(d->GetControl(IDC_DB_ADD_RECORD)->IsWindowEnabled());
  EXPECT_FALSE(d->GetControl(IDC_DB_DELETE_RECORD)->IsWindowEnabled());
}

// The installation's database opens for reading only: no command changes it, and the record
// buttons tell why and how to edit records in a copy.
TEST_F(DIDlgTest, TheInstallationsDatabaseIsOnlyReadAndTheButtonsSayHowToEditACopy) {
  // Must come before the database is opened, because the folder decides whether the file is opened
  // for reading only.
  SetFileNameText(kSlotInstallationFolder, folder_.Path().string() + "/");
  ASSERT_EQ(OpenIsomerDatabaseAt(IsomerPath().string(), nullptr), 0);
  const std::string before = IsomerBytes();
  auto d = Open(82, 128);
  for (const int button : {IDC_DB_ADD_RECORD, IDC_DB_DELETE_RECORD}) {
    EXPECT_EQ(d->ControlById<TButton>(button)->GetText(), "\"Read only\" mode");
    EXPECT_FALSE(d->GetControl(button)->IsWindowEnabled());
    const std::string tip = d->GetControl(button)->GetWidget()->toolTip().toStdString();
    for (const char* told : {"installation", "copy", "Production Mechanism", "Databases"})
      EXPECT_NE(tip.find(told), std::string::npos) << told << " in: " << tip;
  }
  // The commands go straight to the dialog, past the disabled buttons; Save is included although
  // it has no caption check above.
  for (const int command : {IDC_DB_SAVE, IDC_DB_ADD_RECORD, IDC_DB_DELETE_RECORD}) d->EvCommand(command);
  EXPECT_EQ(IsomerBytes(), before);
}

TEST_F(DIDlgTest, DeleteOnlyAfterYes) {
  auto d = Open(82, 128);
  messages_.Answer(win::IDNO);
  d->EvCommand(IDC_DB_DELETE_RECORD);
  // No leaves all five records; the second command asks again, and Yes then removes the record
  // shown, 210820100.
  EXPECT_EQ(IsomerDatabase.record_count, 5u);
  messages_.Answer(win::IDYES);
  d->EvCommand(IDC_DB_DELETE_RECORD);
  EXPECT_EQ(IsomerKeys(), (std::vector<std::string>{"209820800", "210820200", "210820300", "212830500"}));
  EXPECT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].caption, "\"Delete a record\" command");
}

// Between two commands of the dialog other windows search the database (the chart marks the
// nuclei with isomers as it paints) and move its current record: the record steps go from the
// record shown, and Save and Delete change that record and no other.
TEST_F(DIDlgTest, CommandsActOnTheRecordShownAfterOthersSearchedTheDatabase) {
  struct Row {
    const char* name;
    int command;
    std::string key;                 // the record shown afterwards
    std::vector<std::string> keys;  // the database afterwards
  };
  const std::vector<std::string> untouched = {"209820800", "210820100", "210820200", "210820300", "212830500"};
  const Row rows[] = {
      {"next record", IDC_DB_NEXT_RECORD, "210820200", untouched},
      {"previous record", IDC_DB_PREVIOUS_RECORD, "209820800", untouched},
      {"save", IDC_DB_SAVE, "210820150", {"209820800", "210820150", "210820200", "210820300", "212830500"}},
      {"delete", IDC_DB_DELETE_RECORD, "209820800", {"209820800", "210820200", "210820300", "212830500"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Save and Delete change the file, so each row of the table starts from a freshly written
    // database; the old one is closed before its file is replaced.
    d_close(IsomerDatabase);
    WriteIsomerFile(IsomerPath(), 21,
                    {IsomerRecord(209, 82, "800", "tester"), IsomerRecord(210, 82, "100", "tester"),
                     IsomerRecord(210, 82, "200", "tester"), IsomerRecord(210, 82, "300", "tester"),
                     IsomerRecord(212, 83, "500", "tester")});
    OpenDatabase(IsomerDatabase, IsomerPath());
    auto d = Open(82, 128);
    ASSERT_EQ(Text(*d, IDC_DB_RECORD_NUMBER), "2");
    // An edit is pending for every command, but only Save may write it, turning the key 210820100
    // into 210820150. The steps must leave the file untouched.
    d->ControlById<TEdit>(IsomerValueCell(kIsomerRowGammaEnergy))->SetText("150");
    // This search moves the current record to 212830500, the last one. A command that trusted the
    // current record would step from there, or change that record, instead of the one shown.
    ASSERT_EQ(CountIsomerStatesInDatabase(Celement(83, 129)), 1);
    // Only Delete asks a question, so only this row gets an answer ready.
    if (row.command == IDC_DB_DELETE_RECORD) messages_.Answer(win::IDYES);
    d->EvCommand(row.command);
    EXPECT_EQ(Text(*d, IDC_DB_KEY), row.key);
    EXPECT_EQ(IsomerKeys(), row.keys);
  }
}

}  // namespace
