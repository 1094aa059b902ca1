// The nuclide database dialog: the display of a record in its cases, the steps at their
// limits, the checks of a save and what it writes, the new record, the refusal to write
// another nucleus's record, and the user's own mass excess with its save question.

#include "dialogs/nuclides/DBDlg.h"

#include <QString>
#include <QWidget>
#include <utility>

#include "dialogs/nuclides/DBcalculDlg.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "physics/HalfLifeFromDb.h"
#include "tests/dialogs/nuclides/DatabaseDialogFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"

namespace {

// These tests drive the dialog with EvCommand and control ids, as its buttons and combo boxes
// would, then read the outcome from the control texts, the database file, the scripted message
// boxes and the recorded commands. Each test starts from the six records that DatabaseDialogTest
// writes in key order, and literals such as record number 6 for 92146 follow from that order. The
// parameterized suites vary the nucleus, the button or the typed cells. The user-file tests
// rebuild GlobalMass before they open the dialog, because the mass tables decide the mode it
// starts in.
class DBDlgTest : public DatabaseDialogTest {
 protected:
  void TearDown() override {
    ResetFileNameTable();  // a test may name an installation folder
    DatabaseDialogTest::TearDown();
  }
  // Tries the control as an edit, then as a combo box, and falls back to a static text. The last
  // lookup is not tested for null, so the id must belong to one of these three kinds.
  static std::string Text(const TDialog& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    if (auto* combo = d.ControlById<TComboBox>(id)) return combo->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  static bool Enabled(const TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }
  static bool Visible(const TDialog& d, int id) { return d.GetControl(id)->IsWindowVisible(); }
  // Selecting a row in code is followed by the combo box's own command, which is what makes the
  // dialog take up the new unit. The row is also the index into HalfLifeUnitTable.
  static void SelectUnit(TDBDlg& d, int row) {
    d.ControlById<TComboBox>(IDC_DB_UNIT)->SetSelIndex(row);
    d.EvCommand(IDC_DB_UNIT);
  }
  // The dialog on (Z, N), shown.
  std::unique_ptr<TDBDlg> Open(int Z, int N) {
    auto d = std::make_unique<TDBDlg>(nullptr, Celement(Z, N));
    EXPECT_TRUE(d->Create());
    // Visible() depends on this: a child control counts as visible only while its window is shown.
    d->Show();
    return d;
  }
};

struct DisplayCase {
  const char* name;
  int Z, N;
  const char* unit;
  const char* valueLabel;
  const char* halfLife;
  bool halfLifeEnabled;
  bool errorRowShown;
  // Compared only when errorRowShown is true, so cases without the row leave it empty.
  const char* halfLifeError;
};

class RecordDisplay : public DBDlgTest, public testing::WithParamInterface<DisplayCase> {};

// The half-life row changes its meaning with the unit, so the label, the value, the enabled state
// and the error row are checked together for one record.
TEST_P(RecordDisplay, ShowsTheHalfLifeRowOfTheUnit) {
  const DisplayCase& c = GetParam();
  auto d = Open(c.Z, c.N);
  EXPECT_EQ(Text(*d, IDC_DB_UNIT), c.unit);
  EXPECT_EQ(Text(*d, IDC_DB_HALF_LIFE_LABEL), c.valueLabel);
  EXPECT_EQ(Text(*d, IDC_DB_HALF_LIFE), c.halfLife);
  EXPECT_EQ(Enabled(*d, IDC_DB_HALF_LIFE), c.halfLifeEnabled);
  EXPECT_EQ(Visible(*d, IDC_DB_HALF_LIFE_ERROR), c.errorRowShown);
  if (c.errorRowShown) {
    EXPECT_EQ(Text(*d, IDC_DB_HALF_LIFE_ERROR), c.halfLifeError);
  }
}

// The expected texts come from the fixture's records. 8008 holds 99.757 with the unit "stable", so
// the label turns to abundance and the error row is hidden although the record has an error of
// 0.016. 20028 holds 5.6 "Ey" and is shown as "unknown" with a blank value. 50082 holds "*half a
// day" and "*my comment", which appear without the star but with their inner spaces.
INSTANTIATE_TEST_SUITE_P(
    DBDlg, RecordDisplay,
    testing::Values(DisplayCase{"Stable", 8, 8, "stable", "Abundance,%", "99.757", true, false, ""},
                    DisplayCase{"Years", 92, 146, "Gy", "T_{1/2}", "4.468", true, true, "0.003"},
                    DisplayCase{"UnitOutsideTheTable", 20, 28, "unknown", "T_{1/2}", " ", false, false, ""},
                    DisplayCase{"PrivateKeepsItsSpaces", 50, 82, "private", "Private string", "half a day", true,
                                true, "my comment"},
                    DisplayCase{"NoRecord", 20, 20, "unknown", "T_{1/2}", "Absent!", false, false, ""}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST_F(DBDlgTest, PrivateEntryNamesItsComment) {
  auto d = Open(50, 82);
  EXPECT_EQ(Text(*d, IDC_DB_HALF_LIFE_ERROR_LABEL), "comment");
}

TEST_F(DBDlgTest, NucleusWithoutRecordShowsAbsentAndCannotBeSaved) {
  auto d = Open(20, 20);
  for (int id : {IDC_DB_MASS_EXCESS, IDC_DB_BINDING, IDC_DB_S1N, IDC_DB_S2P, IDC_DB_BINDING_ERROR})
    EXPECT_EQ(Text(*d, id), "Absent!") << id;
  EXPECT_EQ(Text(*d, IDC_DB_RECORD_NUMBER), " ");
  EXPECT_FALSE(Enabled(*d, IDC_DB_SAVE));
  EXPECT_TRUE(Enabled(*d, IDC_DB_ADD_RECORD));
  // A save asked for all the same writes nothing: the current record belongs to another nucleus.
  const std::string before = FileBytes();
  // Calls the save directly, so the refusal is tested in SaveRecord itself and does not rest on
  // the disabled button.
  d->SaveRecord();
  // An ASSERT, because the next line indexes the first message and must not run on an empty list.
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Error!");
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(DBDlgTest, RecordWithAValueShowsItsCellsWithoutBlanks) {
  auto d = Open(92, 146);
  EXPECT_EQ(Text(*d, IDC_DB_MASS_EXCESS), "47.3070");
  EXPECT_EQ(Text(*d, IDC_DB_BINDING_ERROR), "0.0020");
  // The key is Z * 1000 + N, here 92 * 1000 + 146.
  EXPECT_EQ(Text(*d, IDC_DB_KEY), "92146");
  EXPECT_EQ(Text(*d, IDC_DB_RECORD_NUMBER), "6");
  EXPECT_EQ(Text(*d, IDC_DB_ELEMENT_NAME), "Uranium");
  EXPECT_TRUE(Enabled(*d, IDC_DB_SAVE));
  EXPECT_FALSE(Enabled(*d, IDC_DB_ADD_RECORD));
  // The error cell of the mass excess is hidden in record mode; UserFileMode checks that it
  // appears there.
  EXPECT_FALSE(Visible(*d, IDC_DB_MASS_EXCESS_ERROR));
}

struct StepCase {
  const char* name;
  int Z, N;
  int button;
};
PRINT_CASE_AS_NAME(StepCase)

class StepAtLimit : public DBDlgTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepAtLimit, LeavesTheNucleusButRefreshes) {
  const StepCase& c = GetParam();
  auto d = Open(c.Z, c.N);
  // Plants a wrong text in the A cell. The nucleus does not change at a limit, so without this the
  // cell would hold the right number whether or not the dialog refreshed it.
  d->ControlById<TStatic>(IDC_DB_A)->SetText("stale");
  d->EvCommand(c.button);
  EXPECT_EQ(d->Nucleus().GetZ(), c.Z);
  EXPECT_EQ(d->Nucleus().GetN(), c.N);
  EXPECT_EQ(Text(*d, IDC_DB_A), std::to_string(c.Z + c.N));
}

// Z runs from 1 to 200 and N from 0 to 500. Each case starts on a limit and presses the button
// that would cross it, so A must read 1 + 0 = 1 or 200 + 500 = 700 afterwards.
INSTANTIATE_TEST_SUITE_P(DBDlg, StepAtLimit,
                         testing::Values(StepCase{"ZDownAtOne", 1, 0, IDC_DB_Z_DOWN},
                                         StepCase{"NDownAtZero", 1, 0, IDC_DB_N_DOWN},
                                         StepCase{"ZUpAt200", 200, 500, IDC_DB_Z_UP},
                                         StepCase{"NUpAt500", 200, 500, IDC_DB_N_UP}),
                         [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(DBDlgTest, RecordStepsStopAtTheEnds) {
  auto d = Open(8, 8);
  // Record 1 has no predecessor, so the step stays on 8008; the next step then goes to the
  // following key in the file, 20028, not to the neighbouring nucleus.
  d->EvCommand(IDC_DB_PREVIOUS_RECORD);
  EXPECT_EQ(Text(*d, IDC_DB_RECORD_NUMBER), "1");
  EXPECT_EQ(d->Nucleus().GetCode(), 8008);
  d->EvCommand(IDC_DB_NEXT_RECORD);
  EXPECT_EQ(d->Nucleus().GetCode(), 20028);
  auto last = Open(92, 146);
  last->EvCommand(IDC_DB_NEXT_RECORD);
  EXPECT_EQ(Text(*last, IDC_DB_RECORD_NUMBER), "6");
  EXPECT_EQ(last->Nucleus().GetCode(), 92146);
}

TEST_F(DBDlgTest, StepsToTheNextNucleusAndItsRecord) {
  auto d = Open(20, 28);
  // The first step lands on 20029, which has no record in the fixture; the second reaches 20030,
  // the third record. The step by N must pass through the gap, not skip it.
  d->EvCommand(IDC_DB_N_UP);
  d->EvCommand(IDC_DB_N_UP);
  EXPECT_EQ(d->Nucleus().GetCode(), 20030);
  EXPECT_EQ(Text(*d, IDC_DB_RECORD_NUMBER), "3");
  EXPECT_EQ(Text(*d, IDC_DB_UNIT), "unbound");
}

struct SaveCase {
  const char* name;
  int Z, N;
  // Row of the unit combo box, and the index into HalfLifeUnitTable of the name the file must hold
  // after an accepted save.
  int unitRow;
  const char* value;
  const char* error;
  const char* message;  // null: accepted
  // The stored texts are read only for accepted cases; refused ones leave them empty and compare
  // the whole file instead.
  const char* storedValue;
  const char* storedError;
};

class SaveChecks : public DBDlgTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveChecks, RefuseWrongCellsAndStoreTheOthers) {
  const SaveCase& c = GetParam();
  auto d = Open(c.Z, c.N);
  // The unit comes first, so whatever its command does to the two cells is overwritten by the
  // texts set below.
  SelectUnit(*d, c.unitRow);
  d->ControlById<TEdit>(IDC_DB_HALF_LIFE)->SetText(c.value);
  d->ControlById<TEdit>(IDC_DB_HALF_LIFE_ERROR)->SetText(c.error);
  // Taken just before the save, so a difference in the bytes can come only from the save.
  const std::string before = FileBytes();
  d->EvCommand(IDC_DB_SAVE);
  if (c.message) {
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, c.message);
    // The caption is the same for every refusal, also when the half-life or its error is at fault;
    // only the text tells them apart.
    EXPECT_EQ(messages_.Messages()[0].caption, "Check abundance cell!");
    EXPECT_EQ(FileBytes(), before);
    return;
  }
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(StoredField(c.Z, c.N, kDbFieldHalfLife), c.storedValue);
  EXPECT_EQ(StoredField(c.Z, c.N, kDbFieldHalfLifeUnit), HalfLifeUnitTable[static_cast<std::size_t>(c.unitRow)].name);
  EXPECT_EQ(StoredField(c.Z, c.N, kDbFieldHalfLifeError), c.storedError);
  // A save writes the mass excess cell along with the half-life fields, so the file must agree
  // with what the dialog shows.
  EXPECT_EQ(StoredField(c.Z, c.N, kDbFieldMassExcess), Text(*d, IDC_DB_MASS_EXCESS));
}

constexpr const char* kWrongValue = "T_1/2 cell contains wrong symbols!";
constexpr const char* kWrongAbundance = "Abundance should be\nmore than 0, and less\nor equal 100%";

// The value 1.5e3 is refused while the same number written as 1500 is stored, and an error with a
// minus sign is refused too. An abundance must lie above 0 and at most at 100: 0 and 100.5 fail,
// 100 passes. A private text is cut to 12 characters and gets a leading star, so "a long-winded
// note" is stored as "*a long-winde", 13 characters in all.
INSTANTIATE_TEST_SUITE_P(
    DBDlg, SaveChecks,
    testing::Values(
        SaveCase{"ExponentRefused", 92, 146, 12, "1.5e3", "1", kWrongValue, "", ""},
        SaveCase{"PlainNumberStored", 92, 146, 12, "1500", "20", nullptr, "1500", "20"},
        SaveCase{"ErrorWithSignRefused", 92, 146, 12, "1500", "-2", "dT_1/2 cell contains wrong symbols!", "", ""},
        SaveCase{"FullAbundance", 8, 8, 18, "100", "", nullptr, "100", ""},
        SaveCase{"NoAbundance", 8, 8, 18, "0", "", kWrongAbundance, "", ""},
        SaveCase{"AbundanceAbove100", 8, 8, 18, "100.5", "", kWrongAbundance, "", ""},
        SaveCase{"PrivateCutTo12", 50, 82, 21, "a long-winded note", "short", nullptr, "*a long-winde", "*short"},
        // The value becomes "*"; the error is the one this record holds, not a typed one.
        SaveCase{"UnboundKeepsItsError", 20, 30, 19, "7", "9", nullptr, "*", "0.5"},
        SaveCase{"UnknownKeepsItsError", 92, 146, 20, "7", "9", nullptr, "*", "0.003"}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// An unbound save writes the error held by the record, not the one in the cell. This test makes
// sure that error belongs to the record now shown and is not left over from the record saved
// before it.
TEST_F(DBDlgTest, UnboundSaveAfterAnotherSaveKeepsItsOwnError) {
  auto d = Open(92, 146);
  d->ControlById<TEdit>(IDC_DB_HALF_LIFE_ERROR)->SetText("0.009");
  d->EvCommand(IDC_DB_SAVE);
  d->EvCommand(IDC_DB_Z_DOWN);  // 91: no record
  // With the step above, Z goes from 92 down by 73 to 19, and N from 146 down by 116 to 30, which
  // gives 19030.
  for (int i = 0; i < 72; ++i) d->EvCommand(IDC_DB_Z_DOWN);
  for (int i = 0; i < 116; ++i) d->EvCommand(IDC_DB_N_DOWN);
  ASSERT_EQ(d->Nucleus().GetCode(), 19030);
  // Enters 20030 from a nucleus without a record. Its own error is 0.5; a value kept from the
  // first save would show up as 0.009.
  d->EvCommand(IDC_DB_Z_UP);
  d->EvCommand(IDC_DB_SAVE);
  EXPECT_EQ(StoredField(20, 30, kDbFieldHalfLifeError), "0.5");
  EXPECT_EQ(StoredField(92, 146, kDbFieldHalfLifeError), "0.009");
}

TEST_F(DBDlgTest, NewRecordIsUnknownAndTheFileStaysSorted) {
  auto d = Open(20, 20);
  d->EvCommand(IDC_DB_ADD_RECORD);
  EXPECT_TRUE(messages_.Messages().empty());
  // The order is numeric: 8008 stays ahead of 20020, although as text it would come last but one.
  // The new key goes between 8008 and 20028.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"8008", "20020", "20028", "20030", "50082", "82126", "92146"}));
  EXPECT_TRUE(d->IsFound());
  // The cells a new record starts with: a half-life of 0 in "ky", and stars for the values not yet
  // known.
  EXPECT_EQ(Text(*d, IDC_DB_HALF_LIFE), "0");
  EXPECT_EQ(Text(*d, IDC_DB_UNIT), "ky");
  EXPECT_EQ(Text(*d, IDC_DB_HALF_LIFE_ERROR), "*");
  for (int id : {IDC_DB_MASS_EXCESS, IDC_DB_BINDING, IDC_DB_S1N, IDC_DB_BINDING_ERROR}) EXPECT_EQ(Text(*d, id), "*");
  // Field numbers start at 1, so field 3 is the symbol, which the fixture sets as row[2].
  EXPECT_EQ(StoredField(20, 20, 3), "Ca");
  EXPECT_TRUE(Enabled(*d, IDC_DB_SAVE));
  EXPECT_FALSE(Enabled(*d, IDC_DB_ADD_RECORD));
}

TEST_F(DBDlgTest, ReadOnlyDatabaseOffersNeitherSaveNorAdd) {
  NuclideDatabase.access_mode = kDbfAccessReadOnly;  // as d_open leaves a file it may not write
  // Each nucleus is chosen for the button it would otherwise enable: 20020 has no record and would
  // offer Add, 92146 has one and would offer Save.
  auto d = Open(20, 20);
  EXPECT_FALSE(Enabled(*d, IDC_DB_ADD_RECORD));
  auto u = Open(92, 146);
  EXPECT_FALSE(Enabled(*u, IDC_DB_SAVE));
}

// The installation's database opens for reading only: no command changes it, the record buttons
// of the record mode say so and tell why and how to edit records; the user's own mass-excess file
// keeps its buttons.
TEST_F(DBDlgTest, TheInstallationsDatabaseIsOnlyReadAndTheButtonsSayHow) {
  // Names the temporary folder as the installation folder, so the test database lies inside it.
  // This must precede the call of NuclideDatabaseAccess, which picks the access from the path.
  SetFileNameText(kSlotInstallationFolder, folder_.Path().string() + "/");
  // SetUp opened the file for writing, and the access is fixed at opening, so the file has to be
  // closed and opened again.
  d_close(NuclideDatabase);
  NuclideDatabase.filename = DatabasePath().string();
  ASSERT_EQ(d_open(NuclideDatabase, NuclideDatabaseAccess(NuclideDatabase.filename)), kDbfOk);
  const std::string before = TemporaryFolder::ReadFile(DatabasePath());
  for (const auto& [Z, N] : {std::pair{92, 146}, std::pair{20, 20}}) {  // a record, and none
    auto d = Open(Z, N);
    for (const int button : {IDC_DB_SAVE, IDC_DB_ADD_RECORD}) {
      EXPECT_EQ(d->ControlById<TButton>(button)->GetText(), "\"Read only\" mode");
      EXPECT_FALSE(Enabled(*d, button));
      const std::string tip = d->GetControl(button)->GetWidget()->toolTip().toStdString();
      for (const char* told : {"installation", "never changed", "WorkInROOT=1"})
        EXPECT_NE(tip.find(told), std::string::npos) << told << " in: " << tip;
    }
    // EvCommand is called on the dialog itself, so the commands arrive although the buttons are
    // disabled, and the file must still keep its bytes.
    for (const int command : {IDC_DB_SAVE, IDC_DB_ADD_RECORD}) d->EvCommand(command);
    EXPECT_EQ(TemporaryFolder::ReadFile(DatabasePath()), before);
    // The user's mass-excess file is the user's own.
    d->ControlById<TComboBox>(IDC_DB_MODE)->SetSelIndex(kDbUserFileMode);
    // The mode change has to give both buttons their own captions back and clear the tooltip,
    // since the read-only state concerns the nuclide database alone.
    d->EvCommand(IDC_DB_MODE);
    EXPECT_EQ(d->ControlById<TButton>(IDC_DB_SAVE)->GetText(), "Save");
    EXPECT_EQ(d->ControlById<TButton>(IDC_DB_ADD_RECORD)->GetText(), "Add Record");
    EXPECT_TRUE(d->GetControl(IDC_DB_SAVE)->GetWidget()->toolTip().isEmpty());
  }
}

TEST_F(DBDlgTest, FindShowsTheNucleusChosenInTheMainWindow) {
  auto d = Open(8, 8);
  // Stands in for the main window: the choice is made by changing CurrentNucleus, from which the
  // dialog takes its nucleus once the command has been handled.
  SetMainWindowCommandSink([](int id, CommandDelivery) {
    if (id == kCmChooseCurrentNucleus) CurrentNucleus.SetFullyStripped(92, 146, 92);
  });
  d->EvCommand(IDC_DB_FIND);
  EXPECT_EQ(d->Nucleus().GetCode(), 92146);
  EXPECT_EQ(Text(*d, IDC_DB_RECORD_NUMBER), "6");
  EXPECT_TRUE(d->IsWindowVisible());
  // Removes the test's sink so that it does not answer commands sent later.
  SetMainWindowCommandSink({});
}

TEST_F(DBDlgTest, DiscoveryAsksTheMainWindowForTheShownNucleus) {
  auto d = Open(82, 126);
  d->EvCommand(IDC_DB_DISCOVERY);
  EXPECT_EQ(commands_.Ids(), std::vector<int>{kCmDiscoveryDocument});
  // The nucleus travels through CurrentNucleus, not with the command, so it must equal the one
  // shown in the dialog.
  EXPECT_EQ(CurrentNucleus.GetCode(), 82126);
}

// --- user-file mode ----------------------------------------------------------------------------

class UserFileMode : public DBDlgTest {
 protected:
  // The base class first creates the database and evaluated mass tables; these are then replaced
  // by tables of the user-file choice, which makes the dialog open in kDbUserFileMode.
  void SetUp() override {
    DBDlgTest::SetUp();
    MakeMassTables(kMassDataBaseUserFile);
  }
  // Takes A before Z, unlike Open(Z, N): 92146 is asked for as (238, 92). The error comes back
  // through the reference.
  static double UserValue(int A, int Z, double& error) { return GlobalMass->Table(2).Get(A, Z, error); }
};

TEST_F(UserFileMode, OnlyTheMassExcessCanBeEdited) {
  auto d = Open(92, 146);
  ASSERT_EQ(d->GetMode(), kDbUserFileMode);
  EXPECT_TRUE(d->IsInUserFile());
  EXPECT_TRUE(Visible(*d, IDC_DB_MASS_EXCESS_ERROR));
  EXPECT_FALSE(Enabled(*d, IDC_DB_MASS_EXCESS_ERROR));
  EXPECT_FALSE(d->ControlById<TEdit>(IDC_DB_MASS_EXCESS)->IsReadOnly());
  for (int id : {IDC_DB_BINDING, IDC_DB_S2N, IDC_DB_S1P, IDC_DB_BETA_MINUS})
    EXPECT_TRUE(d->ControlById<TEdit>(id)->IsReadOnly()) << id;
  EXPECT_FALSE(Visible(*d, IDC_DB_HALF_LIFE));
  EXPECT_EQ(Text(*d, IDC_DB_MODE_TEXT), "Data from User's ME file");
  EXPECT_EQ(Text(*d, IDC_DB_MASS_EXCESS), "47.3070");
}

TEST_F(UserFileMode, AnEditAnsweredNoIsUndoneAndStaysInTheFile) {
  auto d = Open(92, 146);
  Type(d->ControlById<TEdit>(IDC_DB_MASS_EXCESS), "50");
  EXPECT_TRUE(d->IsModified());
  EXPECT_EQ(Text(*d, IDC_DB_MODE_TEXT), "ME value has been modified!");
  // The answer is set before the command that raises the question, since the box is answered while
  // EvCommand runs.
  messages_.Answer(win::IDNO);
  d->EvCommand(IDC_DB_N_UP);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "ME value has been changed!");
  // Answering No drops the edit but lets the step go on, from N = 146 to 147; only Cancel holds
  // the dialog where it is.
  EXPECT_EQ(d->Nucleus().GetCode(), 92147);
  double error = 0;
  EXPECT_NEAR(UserValue(238, 92, error), 47.307, 1e-5);  // stored as float
  EXPECT_EQ(error, -777.0);
  // Marker 1 means the nucleus is still in the user table; after a delete it is 0.
  EXPECT_EQ(GlobalMass->GetMarker(238, 92, 2), 1);
}

// Three ways of leaving an edited value, namely a step, a mode change and closing, each ask once,
// and Cancel must undo each of them completely.
TEST_F(UserFileMode, CancelKeepsNucleusModeAndEdit) {
  auto d = Open(92, 146);
  Type(d->ControlById<TEdit>(IDC_DB_MASS_EXCESS), "50");
  messages_.Answer(win::IDCANCEL);
  d->EvCommand(IDC_DB_Z_UP);
  messages_.Answer(win::IDCANCEL);
  // The combo box already shows the other mode when the question appears, so after Cancel the
  // dialog has to set the selection back as well as keep its own mode.
  d->ControlById<TComboBox>(IDC_DB_MODE)->SetSelIndex(kDbRecordMode);
  d->EvCommand(IDC_DB_MODE);
  messages_.Answer(win::IDCANCEL);
  // Here IDCANCEL is the dialog's close command; the line above uses the same id as the answer to
  // the question this raises.
  d->EvCommand(win::IDCANCEL);
  EXPECT_EQ(messages_.Messages().size(), 3u);
  EXPECT_EQ(d->Nucleus().GetCode(), 92146);
  EXPECT_EQ(d->GetMode(), kDbUserFileMode);
  EXPECT_EQ(d->ControlById<TComboBox>(IDC_DB_MODE)->GetSelIndex(), kDbUserFileMode);
  EXPECT_TRUE(d->IsModified());
  EXPECT_TRUE(d->IsCreated());
}

TEST_F(UserFileMode, AddAndDeleteTheUsersOwnValue) {
  auto d = Open(20, 20);
  EXPECT_FALSE(d->IsInUserFile());
  EXPECT_EQ(Text(*d, IDC_DB_MODE_TEXT), "LDM calculation.\nClick \"add record\" to put it in ME file");
  Type(d->ControlById<TEdit>(IDC_DB_MASS_EXCESS), "-34.8");
  d->EvCommand(IDC_DB_ADD_RECORD);
  EXPECT_TRUE(d->IsInUserFile());
  EXPECT_FALSE(d->IsModified());
  // The file holds it: a new mass object reads it back.
  MakeMassTables(kMassDataBaseUserFile);
  double error = 0;
  EXPECT_NEAR(UserValue(40, 20, error), -34.8, 1e-6);
  // Sent from the same dialog although GlobalMass has been replaced since it opened. The tables
  // are then read once more, so the marker shows that the value has left the file and not just the
  // memory.
  d->EvCommand(IDC_DB_DELETE_RECORD);
  EXPECT_FALSE(d->IsInUserFile());
  MakeMassTables(kMassDataBaseUserFile);
  EXPECT_EQ(GlobalMass->GetMarker(40, 20, 2), 0);
}

// An open decay whose systematics give no value shows the short half-life put in its place,
// starred: beta- decay of 120Zr (no beta-table value), alpha decay of 212Po (Q-alpha above 6 MeV,
// no table of calculated alpha half-lives).
TEST_F(DBDlgTest, OpenDecaysWithoutAValueShowTheStarredStandIns) {
  // N is A - Z: 120 - 40 = 80 here, and 212 - 84 = 128 for the alpha case.
  auto beta = Open(40, 80);
  EXPECT_EQ(Text(*beta, IDC_DB_BETA_HALF_LIFE), "* 1e-4 *");
  auto alpha = Open(84, 128);
  EXPECT_EQ(Text(*alpha, IDC_DB_ALPHA_HALF_LIFE), "* 1e-5 *");
}

// --- the mass-model calculation dialog ------------------------------------------------------------

TEST_F(DBDlgTest, CalculationsStartOnTheCurrentFormulaAndShowMissingValues) {
  // The dialog must open with row 1 selected, following the model set here.
  GlobalMass->SetModel(0, 0, 1);
  // N = 520 is beyond the mass tables: only the formulas give a value.
  TDBcalculDlg d(nullptr, Celement(20, 520));
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.ControlById<TComboBox>(IDC_MASS_MODEL)->GetSelIndex(), 1);
  EXPECT_NE(Text(d, IDC_DB_MASS_EXCESS), "---");
  EXPECT_TRUE(d.ControlById<TEdit>(IDC_DB_MASS_EXCESS)->IsReadOnly());
  // These two rows take their values from tables, which end before N = 520, so the cell shows
  // dashes.
  for (int item : {3, 4}) {
    d.ControlById<TComboBox>(IDC_MASS_MODEL)->SetSelIndex(item);
    d.EvCommand(IDC_MASS_MODEL);
    EXPECT_EQ(Text(d, IDC_DB_MASS_EXCESS), "---") << item;
  }
  // The counter-check: the same row 3 gives a value for 92146, so the dashes above are due to the
  // nucleus and not to the row.
  TDBcalculDlg u(nullptr, Celement(92, 146));
  ASSERT_TRUE(u.Create());
  u.ControlById<TComboBox>(IDC_MASS_MODEL)->SetSelIndex(3);
  u.EvCommand(IDC_MASS_MODEL);
  EXPECT_EQ(Text(u, IDC_DB_MASS_EXCESS), "47.3070");
}

}  // namespace
