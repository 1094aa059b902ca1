// The global objects in their stages: the default line, the whole start-up on the program's
// data, the rebuild when the number of points changes, the teardown of what exists, and the
// isomer list.

#include "documents/startup/StartupStages.h"

#include "distributions/distribution2P.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/IsomerListFile.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "models/AbrasionFissionRegion.h"
#include "models/DecayBranching.h"
#include "models/Fireball.h"
#include "models/NuclideCodeTables.h"
#include "physics/MassTables.h"
#include "physics/NuclideDatabase.h"
#include "physics/reactions/FissionBarrierTable.h"
#include "platform/dbf/Dbf.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "platform/win/UserFileReading.h"
#include "platform/win/WriteFailure.h"
#include "separator/BlockCible.h"
#include "separator/BlockDipole.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWien.h"
#include "settings/DistributionSizes.h"
#include "settings/IdentPlotSettings.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/support/ParamCases.h"
#include "transport/IsomerList.h"
#include "transport/SecondaryReactionTables.h"

namespace {

// Follows the GetNext links from BlockLine.first, so a block's index is its place in the line,
// counted from 0. The pointers are borrowed from the line and must not be used after
// ReleaseGlobalObjects, which leaves BlockLine.first null.
std::vector<BLOCK*> LineBlocks() {
  std::vector<BLOCK*> blocks;
  for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) blocks.push_back(b);
  return blocks;
}

using GlobalObjects = StartupFolders;

// CreateGlobalObjects runs here without program data or a work folder: the bin folder is empty, so
// the default line has to come from the code alone.
TEST_F(GlobalObjects, StageOneBuildsTheDefaultLine) {
  CreateGlobalObjects();
  EXPECT_EQ(StartupStage, 1);
  EXPECT_EQ(NP, 64);
  EXPECT_EQ(ConfigurationNameBuffer, "*");
  const std::vector<BLOCK*> blocks = LineBlocks();
  std::string letters;
  for (const BLOCK* b : blocks) letters += b->GetLetter();
  // The position of a letter is the index used below: 2 and 4 are the dipoles, 3 the wedge, 5 the
  // Wien block and 6 the first of the seven M blocks.
  EXPECT_EQ(letters, "TRDWDNMMMMMMM");
  EXPECT_EQ(blocks[0]->GetName(), "Target");
  EXPECT_DOUBLE_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2), 1800);
  EXPECT_EQ(blocks[3]->GetName(), "Wedge");
  EXPECT_EQ(blocks[5]->GetName(), "Wien");

  struct DipoleRow {
    std::size_t index;
    double length, radius, r16, r44, slitX, acceptanceY;
  };
  // The two dipoles differ in geometry and acceptance but share one Brho, which is why 2.2 stands
  // in the loop and not in the rows.
  for (const DipoleRow row : {DipoleRow{2, 8, 2.6, 17.3, -0.273, 40, 17.453},
                              DipoleRow{4, 10, 2.003, 44.3, -2.4, 10, 6}}) {
    auto* dipole = dynamic_cast<BLOCK_D*>(blocks[row.index]);
    // dynamic_cast gives null when the block at this index is of another class. The fatal check
    // stops the test before the pointer is used, and the index in the message tells which dipole
    // it was.
    ASSERT_NE(dipole, nullptr) << row.index;
    EXPECT_DOUBLE_EQ(dipole->GetLength(true), row.length);
    EXPECT_DOUBLE_EQ(dipole->GetRadius(), row.radius);
    // Matrix indexes count from 0, so r16 is read from [0][5] and r44 from [3][3].
    EXPECT_DOUBLE_EQ(dipole->OwnMatrix()[0][5], row.r16);
    EXPECT_DOUBLE_EQ(dipole->OwnMatrix()[3][3], row.r44);
    EXPECT_DOUBLE_EQ(dipole->GetBrho(), 2.2);
    EXPECT_DOUBLE_EQ(dipole->GetComponentX().slit.GetRight(), row.slitX);
    EXPECT_DOUBLE_EQ(dipole->GetComponentY().angularAcceptance, row.acceptanceY);
  }
  auto* wien = dynamic_cast<BLOCK_Wien*>(blocks[5]);
  ASSERT_NE(wien, nullptr);
  EXPECT_DOUBLE_EQ(wien->OwnMatrix()[2][2], 1.0) << "the Y position element of plane 1";
  EXPECT_DOUBLE_EQ(wien->EB_LenEff, 0.9128);
  auto* detector = dynamic_cast<BLOCK_M*>(blocks[6]);
  ASSERT_NE(detector, nullptr);
  EXPECT_DOUBLE_EQ(detector->GetThicknessInUnit(kMicron), 300);
}

// Below stage 7 a new count goes into NP and the distribution defaults, but no sampler or table is
// built for it. The value 40 differs from the 64 that CreateGlobalObjects sets, so the change can
// be seen.
TEST_F(GlobalObjects, PointsBeforeStageSevenAreOnlyStored) {
  CreateGlobalObjects();
  SetDistributionPoints(40);
  EXPECT_EQ(NP, 40);
  EXPECT_EQ(GetDistributionDefaults().pointCount, 40);
  EXPECT_EQ(StartupStage, 1);
  EXPECT_EQ(MoyalSampler, nullptr);
  EXPECT_EQ(SecondaryReactionTable, nullptr);
}

// A user folder with the package's option file and the program's bin files: the start-up as
// the application runs it.
class FullStartup : public StartupFolders {
 protected:
  // The order matters. The base class makes the folders the links go into, and the data must be
  // linked before the work folder is set up from it. A failed ASSERT here makes googletest skip
  // the test body. Each test starts with the objects of CreateGlobalObjects in place and calls
  // StartModel, or single stages, itself.
  void SetUp() override {
    StartupFolders::SetUp();
    LinkProgramData();
    ASSERT_GE(SetUpWorkFolder(), 0);
    NameNuclearDatabases();
    InstallDistributionPointsService();
    CreateGlobalObjects();
  }
  fs::path DefaultOptionFile() const { return UserFolder() / "options" / kDefaultOptionsFileName; }
};

TEST_F(FullStartup, ReachesTheLastStageWithEveryTable) {
  // Written before StartModel, so that the start reads it. The value 1 comes back in
  // TransportServices.secondaryReactionsOption below.
  Write(UserFolder(), "options/FragSepDefault.lopt", "[SecReactions]\nSecondaryReactions=1\n");
  win::ScriptedMessageBox box;
  ASSERT_EQ(StartModel(), 0);
  EXPECT_EQ(StartupStage, 9);
  // The text after << is evaluated only when the expectation fails, that is when there is at least
  // one message, so index 0 exists then.
  EXPECT_TRUE(box.Messages().empty()) << box.Messages()[0].text;
  // Mind the argument orders: this lookup takes Z and N (20, 28 for 48Ca), while the branching and
  // mass lookups below take A and Z (40, 19 for 40K and 48, 20 for 48Ca).
  EXPECT_GT(GetIsoTableCodeZN(20, 28), 0) << "48Ca is on the chart";
  EXPECT_NEAR(FirstBranchShareOf(40, 19), 0.1072, 1e-4) << "the first branch of 40K (NUBASE2020: 10.72 %)";
  ASSERT_TRUE(GlobalMass);
  double error = 0;
  EXPECT_NEAR(GlobalMass->GetFromTable(48, 20, error, kActiveMassTable), -44.2, 0.1)
      << "AME2020 mass excess of 48Ca [MeV]";
  EXPECT_TRUE(GlobalIonization && !GlobalIonization->IsMissing());
  EXPECT_TRUE(MoyalSampler && BoundedSampler && AbrasionFireball() && SecondaryReactionTable);
  ASSERT_NE(GetChoiceTable(kChoiceChargeStates), nullptr);
  EXPECT_EQ(GetChoiceTable(kChoiceChargeStates)->Text(), "No ");
  EXPECT_EQ(TransportServices.secondaryReactionsOption, 1) << "the default option file holds";
  // A fresh start leaves the line flagged as changed while the document itself counts as
  // unmodified.
  EXPECT_TRUE(LineChangedFlag);
  EXPECT_FALSE(DocumentModified);
  EXPECT_DOUBLE_EQ(SetupDocument.schemeAngle, 270);
  EXPECT_EQ(IdentPlotSettings.tofStart, "T1");
  EXPECT_DOUBLE_EQ(BlockLine.target->GetComponentX().slit.GetRight(), 15);
}

TEST_F(FullStartup, NewPointCountRebuildsSamplersFireballsAndTablesButKeepsTheRegions) {
  ASSERT_EQ(StartModel(), 0);
  // These addresses are kept for comparison only. After the rebuild the old table and fireball are
  // gone, so the pointers must not be dereferenced.
  const AF_FissileRegion* regions = AbrasionFissionRegions.get();
  const Base_SR* table = SecondaryReactionTable;
  const Fireball* fireball = AbrasionFireball();
  ASSERT_NE(regions, nullptr);

  // At stage 9 the new count triggers a rebuild at once, and the stage is back at 9 when the call
  // returns.
  SetDistributionPoints(100);
  EXPECT_EQ(StartupStage, 9);
  EXPECT_EQ(NP, 100);
  EXPECT_EQ(GetDistributionDefaults().pointCount, 100);
  ASSERT_TRUE(MoyalSampler && BoundedSampler);
  // The Moyal sampler's last index is twice the point count and the bounded sampler's equals it:
  // 100 points give 200 and 100.
  EXPECT_EQ(MoyalSampler->GetLastIndex(), 200);
  EXPECT_EQ(BoundedSampler->GetLastIndex(), 100);
  EXPECT_NE(AbrasionFireball(), nullptr);
  EXPECT_NE(AbrasionFireball(), fireball) << "a fresh fireball";
  EXPECT_NE(SecondaryReactionTable, nullptr);
  EXPECT_NE(SecondaryReactionTable, table) << "a fresh secondary-reaction table";
  EXPECT_EQ(AbrasionFissionRegions.get(), regions) << "the regions a document read stay";

  // The mark is set after the rebuild, so the write at teardown shows that the rebuild left the
  // shutdown path working.
  SetMakeDefaultBit(kMakeDefaultPreferences);
  ReleaseGlobalObjects();
  EXPECT_EQ(StartupStage, 0);
  EXPECT_NE(TemporaryFolder::ReadFile(DefaultOptionFile()).find("NPsimple"), std::string::npos)
      << "the marked group is still written at shutdown";
}

TEST_F(FullStartup, MarkedSettingsThatCannotBeWrittenAreToldAtShutdown) {
  ASSERT_EQ(StartModel(), 0);
  // The path has to be free first, because create_directories fails where a plain file stands.
  // Removing a file that does not exist is no error.
  fs::remove(DefaultOptionFile());
  fs::create_directories(DefaultOptionFile());  // a folder where the file should be
  SetMakeDefaultBit(kMakeDefaultPreferences);
  // Created after StartModel, so the count below covers the teardown alone.
  win::ScriptedMessageBox box;
  ReleaseGlobalObjects();
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "The settings marked as default could not be written to\n" +
                                        DefaultOptionFile().string() + "\n" +
                                        win::UnreadableSettingsReason(win::kNotAPlainFileReason));
}

// The end of the run writes the marked groups while the windows stand; a failure is told then,
// and the teardown that follows does not tell it again.
TEST_F(FullStartup, MarkedSettingsThatCannotBeWrittenAtTheEndAreToldOnce) {
  ASSERT_EQ(StartModel(), 0);
  fs::remove(DefaultOptionFile());
  fs::create_directories(DefaultOptionFile());
  SetMakeDefaultBit(kMakeDefaultPreferences);
  win::ScriptedMessageBox box;
  WriteMarkedDefaultOptions();
  EXPECT_EQ(box.Messages().size(), 1u);
  // The marks are cleared even though the write failed. That is what keeps ReleaseGlobalObjects
  // from trying again and telling the same failure twice.
  EXPECT_TRUE(IsMakeDefaultMaskEmpty());
  ReleaseGlobalObjects();
  EXPECT_EQ(box.Messages().size(), 1u) << box.Messages().back().text;
}

TEST_F(FullStartup, SetupDocumentWithOtherPointsGoesThroughTheRebuild) {
  ASSERT_EQ(StartModel(), 0);
  // Set to 48 just for the write, so that the document carries a count other than the running one.
  // Both values then go back to 64, and the 48 expected below can only come from the file.
  DistributionSizes.simple = 48;
  const fs::path document = UserFolder() / "files" / "points.zad";
  ASSERT_EQ(WriteSetupFile(document, kSetupModeDocument), 1);
  DistributionSizes.simple = 64;
  SetDistributionPoints(64);

  std::optional<SetupFileReader> in = SetupFileReader::Open(document);
  ASSERT_TRUE(in);
  ReadSetupFromVersionLine(*in, kSetupModeDocument);
  EXPECT_EQ(NP, 48);
  EXPECT_EQ(GetDistributionDefaults().pointCount, 48) << "the distributions' default follows";
  ASSERT_TRUE(MoyalSampler);
  // Twice the document's 48 points, which shows that the sampler was rebuilt and not just the
  // number stored.
  EXPECT_EQ(MoyalSampler->GetLastIndex(), 96);
}

// Stops part of the way by calling the single steps in place of StartModel. The teardown must free
// what those stages made and cope with the later ones that never ran.
TEST_F(FullStartup, TeardownAtStageFiveFreesStagesFiveTwoAndOneAndWritesNoOptionFile) {
  ASSERT_EQ(LoadIsotopeTables(), 1);
  ReadProgramSettings();
  ASSERT_EQ(StartupStage, 5);
  SetMakeDefaultBit(kMakeDefaultPreferences);
  // With the file gone beforehand, its existence after the teardown would prove a write, although
  // a group is marked.
  fs::remove(DefaultOptionFile());

  ReleaseGlobalObjects();
  EXPECT_FALSE(fs::exists(DefaultOptionFile()));
  EXPECT_EQ(GlobalMass, nullptr);
  EXPECT_EQ(BetaHalfLifeTable, nullptr);
  EXPECT_EQ(FissionBarrierTableOf(3), nullptr);
  EXPECT_EQ(GetIsoTableCodeZN(20, 28), 0) << "the isotope grids are free";
  EXPECT_FALSE(BranchingRatioTable.HasValue(40, 19)) << "the branching table is empty";
  EXPECT_EQ(BlockLine.first, nullptr);
  EXPECT_EQ(StartupStage, 0);
}

TEST_F(FullStartup, MissingIsotopeTableEndsTheStartUpWithItsCode) {
  // Only the user's copy is removed. StartModel does not turn to the installation by itself; that
  // is the work of CheckWorkFolderIsotopeFiles, tested further down.
  fs::remove(UserFolder() / "bin" / "table2016.iso");
  win::ScriptedMessageBox box;
  EXPECT_EQ(StartModel(), kExitIsotopeFilesMissing);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "Isotope's file is absent!");
  EXPECT_EQ(box.Messages()[0].caption, "Error!");
}

TEST_F(FullStartup, MissingNuclideDatabaseEndsTheStartUpWithItsCode) {
  // The entry is a symbolic link, and fs::remove deletes the link and not its target, so the
  // build's database stays.
  fs::remove(Installation() / "bin" / "orso2013.dbf");
  win::ScriptedMessageBox box;
  EXPECT_EQ(StartModel(), kExitNuclideDatabase);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "\"ORSO2013.DBF\" file is wrong or absent!");
  EXPECT_EQ(box.Messages()[0].caption, "Error! [code=-9]");
}

TEST_F(FullStartup, IsomerDatabaseOfAnotherStructureIsToldAndStaysClosed) {
  const fs::path isomers = Installation() / "bin" / "isomer.dbf";
  // The link must go before d_create writes to this path, or the new structure would end up in the
  // build's own database.
  fs::remove(isomers);
  DBF other;
  other.filename = isomers.string();
  ASSERT_EQ(d_create(other, {{"KEY", 'C', 12, 0}, {"A", 'N', 4, 0}}), kDbfOk);
  d_close(other);
  win::ScriptedMessageBox box;
  // Unlike a missing nuclide database, a wrong isomer database does not end the start: the code is
  // still 0, with one message and no open handle.
  ASSERT_EQ(StartModel(), 0);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Wrong database structure!");
  EXPECT_FALSE(IsomerDatabase.handle);
}

// The isomer database the user chose on the production-mechanism dialog is the one the next
// start opens: for writing where it is the user's own, for reading only in the installation,
// whose files serve every user. The installation's database never changes.
struct IsomerChoiceCase {
  const char* name;
  const char* file;  // the chosen file; none: the program's default
  bool inWorkFolder;  // the copy lies in the user's "bin" (named by its full path), else in the installation's
  // The access mode expected after the start; it also decides whether adding a record succeeds.
  int access;
};
PRINT_CASE_AS_NAME(IsomerChoiceCase)

const IsomerChoiceCase kIsomerChoiceCases[] = {
    {"UsersOwnCopy", "mine.dbf", true, kDbfAccessReadWrite},
    {"NoneChosen", nullptr, false, kDbfAccessReadOnly},
    {"ACopyInTheInstallation", "other.dbf", false, kDbfAccessReadOnly},
};

class ChosenIsomerDatabase : public FullStartup, public testing::WithParamInterface<IsomerChoiceCase> {};

TEST_P(ChosenIsomerDatabase, OpensAtTheNextStartAndTheInstallationsStaysAsItWas) {
  const IsomerChoiceCase& c = GetParam();
  const fs::path installed = Installation() / "bin" / "isomer.dbf";
  // Stays the installed database when the case names no file; the ini file is then left without an
  // entry.
  fs::path chosen = installed;
  if (c.file) {
    chosen = (c.inWorkFolder ? UserFolder() : Installation()) / "bin" / c.file;
    // copy_file follows the link and copies the contents, so the chosen file is a real file and a
    // record added to it does not reach the build's data.
    fs::copy_file(installed, chosen);
    // The user's copy is stored by its full path, the one in the installation by its bare name,
    // "other.dbf", which the start has to resolve against the installation's bin folder.
    ASSERT_TRUE(win::WritePrivateProfileString("Mechanism", "IsomerDatabaseFile",
                                               c.inWorkFolder ? chosen.string() : c.file, UserIniPath()));
  }
  const std::string installedBytes = TemporaryFolder::ReadFile(installed);
  win::ScriptedMessageBox box;
  ASSERT_EQ(StartModel(), 0);
  EXPECT_TRUE(box.Messages().empty());
  EXPECT_EQ(IsomerDatabase.filename, chosen.string());
  ASSERT_TRUE(IsomerDatabase.handle);
  EXPECT_EQ(IsomerDatabase.access_mode, c.access);
  // Tries a real write, since the access mode alone would not show that a read-only database
  // refuses a record.
  EXPECT_EQ(d_addrec(IsomerDatabase), c.access == kDbfAccessReadWrite ? kDbfOk : kDbfReadOnly);
  EXPECT_EQ(TemporaryFolder::ReadFile(installed), installedBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenIsomerDatabase, testing::ValuesIn(kIsomerChoiceCases), CaseName());

// The nuclide database is the installation's, which serves every user: it opens for reading only
// and stays as it was, unless the user works in the installation folder.
class NuclideDatabaseAccessAtStart : public FullStartup, public testing::WithParamInterface<bool> {};

TEST_P(NuclideDatabaseAccessAtStart, WritableOnlyWhenTheUserWorksInTheInstallation) {
  const bool workInInstallation = GetParam();
  // A copy of its own in place of the link to the build's database, which the test may change.
  const fs::path installed = Installation() / "bin" / "orso2013.dbf";
  // The target must be read before the link is removed, as the link is what holds it.
  const fs::path built = fs::read_symlink(installed);
  fs::remove(installed);
  fs::copy_file(built, installed);
  // Set after the fixture's SetUp, so the work folder is already chosen as the user's; the flag
  // acts here on the start that follows.
  StartFlags.workInInstallation = workInInstallation;
  const std::string installedBytes = TemporaryFolder::ReadFile(installed);
  win::ScriptedMessageBox box;
  ASSERT_EQ(StartModel(), 0);
  EXPECT_TRUE(box.Messages().empty());
  ASSERT_TRUE(NuclideDatabase.handle);
  EXPECT_EQ(NuclideDatabase.access_mode, workInInstallation ? kDbfAccessReadWrite : kDbfAccessReadOnly);
  EXPECT_EQ(d_addrec(NuclideDatabase), workInInstallation ? kDbfOk : kDbfReadOnly);
  // With write access the added record may change the file, so the bytes are compared only in the
  // read-only case.
  if (!workInInstallation) {
    EXPECT_EQ(TemporaryFolder::ReadFile(installed), installedBytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NuclideDatabaseAccessAtStart, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, and each must be unique within the suite.
                           return info.param ? "WorkInTheInstallation" : "WorkInTheUsersFolder";
                         });

TEST_F(FullStartup, UserBinWithoutIsotopeTableFallsBackToTheInstallation) {
  fs::remove(UserFolder() / "bin" / "table2016.iso");
  win::ScriptedMessageBox box;
  CheckWorkFolderIsotopeFiles();
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, UserFolderText());
  EXPECT_EQ(FileNameText(kSlotWorkFolder), InstallationText());
  // rfind with position 0 can match only at the start of the text, so a result of 0 means that the
  // slot's path begins with the installation folder.
  for (const int slot : {kSlotConfigurationFolder, kSlotOptionsFolder, kSlotDocumentsFolder, kSlotCrossSectionsFolder})
    EXPECT_EQ(FileNameText(slot).rfind(InstallationText(), 0), 0u) << "slot " << slot << " follows the work folder";
}

using IsomerList = StartupFolders;

TEST_F(IsomerList, NameAndTwoValuesPerLineAtMost499Entries) {
  std::string text = "208Pb,3,7\n\n178Hf,12\n";
  // Together with the two lines above this gives 602 nuclides, well past the limit, so the reader
  // has to stop at 499.
  for (int i = 0; i < 600; ++i) text += "16O\n";
  const fs::path file = Write(Installation(), "bin/isomers.txt", text);
  EXPECT_EQ(ReadIsomerListFile(file), 499);
  // The first number is 1000 * Z + N: 208Pb has Z = 82 and N = 126, which gives 82126.
  EXPECT_EQ(StartupIsomerTable[0], (std::array<int, 3>{82126, 3, 7}));
  // 178Hf gives 72 * 1000 + 106 = 72106. It is entry 1 because the blank line takes no entry, and
  // its missing second value reads as 0.
  EXPECT_EQ(StartupIsomerTable[1], (std::array<int, 3>{72106, 12, 0}));
  EXPECT_EQ(FindIsomerTableEntry(Celement(82, 126)), 0);
}

TEST_F(IsomerList, MissingFileLeavesTheListEmpty) {
  // A leftover entry, so that the empty list at the end shows that the reader clears it even when
  // there is no file.
  StartupIsomerTable.push_back({1, 2, 3});
  SetFileNameText(kSlotInstallationFolder, InstallationText());
  EXPECT_EQ(ReadIsomerList(), 0);
  EXPECT_TRUE(StartupIsomerTable.empty());
}

}  // namespace
