// The file-name table: the command line, the first texts of the slots on the work and
// installation folders, one value per slot where the core keeps an entry of its own.

#include "documents/startup/FileNameTable.h"

#include "documents/setup/SetupFolders.h"
#include "physics/FileNameEntries.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/support/ParamCases.h"

namespace {

// One command line and the kind of start it must give; the name becomes the test's name suffix, so
// it has to be unique and made of letters, digits or underscores.
struct CommandLineCase {
  const char* name;
  std::vector<const char*> arguments;  // after the program path
  StartKind kind;
};
PRINT_CASE_AS_NAME(CommandLineCase)

class CommandLine : public StartupFolders, public testing::WithParamInterface<CommandLineCase> {};

// The program path and the first argument go through the same call but land in different slots, so
// both are checked beside the start kind.
TEST_P(CommandLine, StartKindFromTheExtensionAndTheFileKeptAsGiven) {
  const CommandLineCase& c = GetParam();
  // The path has capitals on purpose: a recorder that lowered the case while matching extensions
  // would fail the last check.
  std::vector<const char*> argv = {"/Opt/ORSO/Bin/orso"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  RecordCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(GetStartKind(), c.kind);
  EXPECT_EQ(FileNameText(kSlotStartFile), c.arguments.empty() ? "" : c.arguments[0]);
  EXPECT_EQ(FileNameText(kSlotInstallationFolder), "/Opt/ORSO/Bin/orso") << "the case is kept";
}

// The extension is matched without regard to case, as Setup.ZAD and run.MoTrace show. A dot counts
// only in the file name, not in a folder. For /tmp/.zad the whole name is taken as the extension,
// unlike std::filesystem, which finds none there.
const CommandLineCase kCommandLineCases[] = {
    {"NoArgument", {}, StartKind::Default},
    {"SetupDocumentInCapitals", {"Setup.ZAD"}, StartKind::SetupDocument},
    {"Configuration", {"/home/u/beam line.lcn"}, StartKind::Configuration},
    {"RayIntersections", {"run.motsec"}, StartKind::RaySections},
    {"RayTrace", {"run.MoTrace"}, StartKind::RayTrace},
    {"OtherExtension", {"notes.txt"}, StartKind::OtherFile},
    {"NoDot", {"README"}, StartKind::OtherFile},
    {"DotOnlyInTheFolderName", {"a.b/file"}, StartKind::OtherFile},
    {"HiddenDocument", {"/tmp/.zad"}, StartKind::SetupDocument},
};
INSTANTIATE_TEST_SUITE_P(FileNameTable, CommandLine, testing::ValuesIn(kCommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FileNameSlots : public StartupFolders {
 protected:
  // The two folders are set before the table is filled, because the first texts of other slots are
  // built on them: /w/ORSO/ gives /w/ORSO/config. Both end in a slash.
  void SetUp() override {
    StartupFolders::SetUp();
    SetFileNameText(kSlotWorkFolder, "/w/ORSO/");
    SetFileNameText(kSlotInstallationFolder, "/opt/orso/");
    FillFileNameTable();
  }
};

// Not every file slot starts as a full path: the ionization file carries the installation's bin
// folder, while the mass table is a bare name. A changed default has to be changed here too.
TEST_F(FileNameSlots, FirstTextsOnTheWorkAndInstallationFolders) {
  const std::pair<int, const char*> kExpected[] = {
      {kSlotCurvedDegraderFile, "no attached file!"},
      {kSlotHelpFile, "/opt/orso/doc/index.md"},
      {kSlotTwinsolPicture, ":/pictures/two-solenoids.svg"},
      {kSlotCalibrationFolder, "/w/ORSO/calibrations"},
      {kSlotExcitationFolder, "/w/ORSO/CrossSections"},
      {kSlotDegraderFolder, "/w/ORSO/degrader"},
      {kSlotConfigurationFolder, "/w/ORSO/config"},
      {kSlotDatabaseFolder, "/opt/orso/bin"},
      {kSlotDocumentsFolder, "/w/ORSO/files"},
      {kSlotRayTracingFolder, "/w/ORSO/files/MOTER"},
      {kSlotDefaultConfiguration, "VEDR/FragSepDefault.lcn"},
      {kSlotDefaultOptions, "FragSepDefault.lopt"},
      {kSlotMassExcessFile, "ame2020.vur"},
      {kSlotIonizationFile, "/opt/orso/bin/ionization.csv"},
      {kSlotUserFissionBarrierFile, "fis-barrier-user.dat"},
      {kSlotEtfsiFissionBarrierFile, "fis-barrier-etfsi.dat"},
      {kSlotBranchingFile, "/opt/orso/bin/branching_ratio.lbase"},
      {kSlotEvaporationFile, "no file"},
      {kSlotIntersectionFile, ".motsec"},
      {kSlotIsotopeListFile, ""},
      {kSlotUserDatabaseFile, ""},
      {kSlotSetupTitle, "***"},
      {kSlotIsoTableFile, "table2016.iso"},
      {kSlotDecayModeListFile, "decay_mode2012.isolist"},
  };
  // EXPECT rather than ASSERT lets one run report every slot that differs, by number.
  for (const auto& [slot, text] : kExpected) EXPECT_EQ(FileNameText(slot), text) << "slot " << slot;
}

// Each value is set on one side and read on the other, so a second copy that falls out of step
// would show. The options name is tried in both directions, the degrader folder from slot to core,
// and the documents folder from core to slot. The work folder still has its value from SetUp.
TEST_F(FileNameSlots, SlotsTheCoreKeepsHaveOneValue) {
  SetFileNameText(kSlotDefaultOptions, "my.lopt");
  EXPECT_EQ(DefaultOptionsFileName(), "my.lopt");
  SetDefaultOptionsFileName("other.lopt");
  EXPECT_EQ(FileNameText(kSlotDefaultOptions), "other.lopt");
  SetFileNameText(kSlotDegraderFolder, "/profiles");
  EXPECT_EQ(DegraderFolder(), "/profiles");
  SetLastFolderUsed("/w/ORSO/files/examples");
  EXPECT_EQ(FileNameText(kSlotDocumentsFolder), "/w/ORSO/files/examples");
  EXPECT_EQ(UserWorkFolder(), "/w/ORSO/");
}

// A size of 50 keeps 49 characters and a size of 260 keeps 259; longer texts are cut without an
// error. The two-solenoid file is the contrast, keeping all 300.
TEST_F(FileNameSlots, FixedSizeSlotsKeepTheirSizeLessOne) {
  SetFileNameText(kSlotConfigurationTitle, std::string(80, 'c'));
  EXPECT_EQ(FileNameText(kSlotConfigurationTitle).size(), 49u);
  SetFileNameText(kSlotOptionsFolder, std::string(300, 'o'));
  EXPECT_EQ(FileNameText(kSlotOptionsFolder).size(), 259u);
  SetFileNameText(kSlotTwinsolFile, std::string(300, 't'));
  EXPECT_EQ(FileNameText(kSlotTwinsolFile).size(), 300u) << "free texts are not cut";
}

// The start file is recorded before the table is freed, so finding it afterwards proves that
// freeing spares it.
TEST_F(FileNameSlots, FreeEmptiesTheTableButTheCommandLine) {
  // The temporary array lives until the end of this statement, long enough for the call to read
  // it.
  RecordCommandLine(2, std::array<const char*, 2>{"orso", "a.zad"}.data());
  FreeFileNameTable();
  EXPECT_EQ(FileNameText(kSlotWorkFolder), "");
  EXPECT_EQ(FileNameText(kSlotConfigurationFolder), "");
  EXPECT_EQ(FileNameText(kSlotSetupTitle), "");
  EXPECT_EQ(FileNameText(kSlotStartFile), "a.zad");
  EXPECT_EQ(DefaultOptionsFileName(), kDefaultOptionsFileName) << "the core's entry as at start";
}

}  // namespace
