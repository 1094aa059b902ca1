// The files of the package as a text editor leaves them: every ordinary edit of the example
// document, the default configuration, the default option file (and one of other values), the
// installation INI and the program INI the program writes reads with the values of the file as
// written, and without a message. A person's edits of the example and the configuration by hand
// read as written, or are told in one message that names the line and what was taken.

#include <gtest/gtest.h>

#include "documents/options/OptionsFile.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "platform/win/Profile.h"
#include "settings/DistributionSizes.h"
#include "tests/documents/setup/HandEdits.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/support/OrdinaryEdits.h"
#include "tests/support/ParamCases.h"

namespace {

std::string UserFile(const std::string& relative) {
  return TemporaryFolder::ReadFile(fs::path(FileNameText(kSlotWorkFolder)) / relative);
}

// A set-up file read in the mode, its values as the program writes them again (without the lines
// of the moment and the place of writing).
FileReading ReadSetup(const fs::path& file, int mode) {
  std::optional<SetupFileReader> in = SetupFileReader::Open(file);
  if (!in) return {"", {"not opened"}};
  const int read = ReadSetupFromVersionLine(*in, mode);
  if (read != 1) return {"", {"read " + std::to_string(read)}};
  const fs::path written = file.parent_path() / ("written" + file.extension().string());
  if (WriteSetupFile(written, mode) != 1) return {"", {"not written"}};
  return {WithoutLinesHolding(TemporaryFolder::ReadFile(written), {"  Date = ", "  Time = ", "  File = "}), {}};
}

// The option file's values as the program writes every key of them.
FileReading ReadOptions(const fs::path& file) {
  ReadOptionsFile(file.string());
  const fs::path written = file.parent_path() / "written.lopt";
  if (!WriteOptionsFile(written, /*writeAll=*/true)) return {"", {"not written"}};
  return {TemporaryFolder::ReadFile(written), {}};
}

// The option file as the program writes it after its first section changed: a first section
// that an edit hid would read as the defaults.
std::string OptionFileOfOtherPoints() {
  DistributionSizes.simple = 128;
  const fs::path written = fs::path(FileNameText(kSlotWorkFolder)) / "options" / "points.lopt";
  WriteOptionsFile(written, /*writeAll=*/true);
  return TemporaryFolder::ReadFile(written);
}

// The installation INI that makes the installation folder the work folder, as the manual shows
// it: its one key stands in the file's first section.
FileReading ReadInstallationIni(const fs::path& file) {
  return {"WorkInROOT=" + std::to_string(win::GetPrivateProfileInt("Version", "WorkInROOT", 0, file)), {}};
}

// The program INI's values as the program writes them into a new user INI.
FileReading ReadProgramIni(const fs::path& file) {
  ReadProgramSettingsFile(file);
  fs::remove(UserIniPath());
  if (!WriteProgramSettings()) return {"", {"not written"}};
  return {TemporaryFolder::ReadFile(UserIniPath()), {}};
}

const std::vector<EditableFile>& PackageFiles() {
  static const std::vector<EditableFile> files = {
      {"ExampleDocument", "example.zad", [] { return UserFile("files/examples/48Ca_9Be_42S.zad"); },
       [](const fs::path& file) { return ReadSetup(file, kSetupModeDocument); }, true, ';'},
      {"DefaultConfiguration", "line.lcn", [] { return UserFile("config/VEDR/FragSepDefault.lcn"); },
       [](const fs::path& file) { return ReadSetup(file, kSetupModeConfiguration); }, true, ';'},
      {"DefaultOptionFile", "options.lopt", [] { return UserFile("options/FragSepDefault.lopt"); }, ReadOptions, true,
       ';'},
      {"OptionFileOfOtherPoints", "points.lopt", OptionFileOfOtherPoints, ReadOptions, true, ';'},
      {"InstallationIni", "zidova.ini", [] { return std::string("[Version]\nORSO=10.0.10\nWorkInROOT=1\n"); },
       ReadInstallationIni, true, ';'},
      {"ProgramIni", "zidova.ini",
       [] {
         WriteProgramSettings();
         return TemporaryFolder::ReadFile(UserIniPath());
       },
       ReadProgramIni, true, ';'},
  };
  return files;
}

// The model started on the build's own installation: its bin folder and the package.
class StartedOnThePackage : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    SetProgramBinFolder({});
    ASSERT_GT(SetUpWorkFolder(), 0);
    CreateGlobalObjects();
    SetStartupDefaults();
  }
};

class EditedPackageFile : public StartedOnThePackage, public testing::WithParamInterface<EditedFileCase> {};

TEST_P(EditedPackageFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedPackageFile, testing::ValuesIn(EditedFileCases(PackageFiles())),
                         EditedFileCaseName);

// A person's edits of the example document and the default configuration: sections moved to the
// end (which ended the reading of their part once), line ends of carriage returns (which read as
// one line), keys written with tabs or two blanks (passed over: the target became silicon), keys
// misspelt, given twice or deleted (passed over without a word). A key given twice holds the value
// of its later line.
struct HandEditCase {
  const char* name;
  std::size_t file;  // of PackageFiles(): 0 the example document, 1 the default configuration
  std::string (*edit)(const std::string& text);
  std::vector<std::string> told = {};  // parts of the one message; none: read as written, no message
  bool readsAsWritten = true;          // the values are those of the original, or of `reference`
  // The text of the values the edited file holds, when they are not the original's.
  std::string (*reference)(const std::string& text) = nullptr;
};
PRINT_CASE_AS_NAME(HandEditCase)

// The example's beam of another intensity, which no new document holds.
std::string OtherIntensity(const std::string& text) { return hand_edits::Replaced(text, "Intensity = 1  ", "Intensity = 7  "); }

using namespace hand_edits;

const HandEditCase kHandEditCases[] = {
    {"SettingsMovedToTheEnd", 0, [](const std::string& t) { return MovedToTheEnd(t, "settings"); }},
    {"OpticsMovedToTheEndOfItsBlock", 0, [](const std::string& t) { return MovedToTheEndOfItsBlock(t, "D1_optics"); }},
    {"CarriageReturnsOnly", 0, ordinary_edits::CarriageReturnLineEnds},
    {"LoneCarriageReturnBeforeTheIntensity", 0,
     [](const std::string& t) { return LoneCarriageReturnAfter(OtherIntensity(t), "  Energy = "); }, {}, true,
     OtherIntensity},
    {"TabInTheTargetKey", 0, [](const std::string& t) { return Replaced(t, "Target contents", "Target\tcontents"); }},
    {"TwoBlanksInTheTargetKey", 0, [](const std::string& t) { return Replaced(t, "Target contents", "Target  contents"); }},
    {"EveryKeyOfTabs", 0, EveryKeyOfTabs},
    {"EnergyGivenAgain", 0, [](const std::string& t) { return LineAddedAfter(t, "  Energy = ", "ENERGY = 120"); },
     {"line 16: \"ENERGY\" is given again (first on line 15); the value of line 16 holds."}, true,
     [](const std::string& t) { return LineReplaced(t, "  Energy = ", "ENERGY = 120"); }},
    {"SettingsPastedAgainAtTheEnd", 0,
     [](const std::string& t) { return PastedAgainAtTheEnd(t, "settings", "Energy = 140", "Energy = 100"); },
     {"\"[settings]\" is given again (first on line 13); the value of line 13 is kept."}},
    {"TargetKeyMisspelt", 0, [](const std::string& t) { return Replaced(t, "Target contents", "Target contentz"); },
     {"line 66: \"Target contentz\" names no setting of [target].",
      "\"Target contents\" (ingredient 0) of [target]: now 0,14,1,"},
     false},
    {"TargetLineDeleted", 0, [](const std::string& t) { return LineDeleted(t, "Target contents"); },
     {"\"Target contents\" (ingredient 0) of [target]: now 0,14,1,"}, false},
    {"ConfigurationOpticsBeamMovedToTheEnd", 1, [](const std::string& t) { return MovedToTheEnd(t, "OpticsBeam"); }},
    {"ConfigurationOpticsMovedToTheEnd", 1, [](const std::string& t) { return MovedToTheEnd(t, "D1_optics"); }},
    {"ConfigurationOfCarriageReturnsOnly", 1, ordinary_edits::CarriageReturnLineEnds},
};

class HandEditedPackage : public StartedOnThePackage, public testing::WithParamInterface<HandEditCase> {};

TEST_P(HandEditedPackage, ReadsAsWrittenOrIsTold) {
  const HandEditCase& c = GetParam();
  const EditableFile& file = PackageFiles()[c.file];
  const TemporaryFolder originalFolder, editedFolder;
  const std::string original = file.text();
  const std::string edited = c.edit(original);
  ASSERT_NE(edited, original);
  const std::string reference = c.reference ? c.reference(original) : original;
  const FileReading expected = ReadRecordingMessages(file, originalFolder.WriteFile(file.fileName, reference));
  ASSERT_TRUE(expected.messages.empty()) << expected.messages.front();
  const FileReading read = ReadRecordingMessages(file, editedFolder.WriteFile(file.fileName, edited));
  if (c.readsAsWritten) {
    EXPECT_TRUE(read.values == expected.values) << DifferentLines(expected.values, read.values);
  }
  if (c.told.empty()) {
    EXPECT_TRUE(read.messages.empty()) << read.messages.front();
    return;
  }
  ASSERT_EQ(read.messages.size(), 1u);
  for (const std::string& part : c.told)
    EXPECT_NE(read.messages[0].find(part), std::string::npos) << part << "\n" << read.messages[0];
}

INSTANTIATE_TEST_SUITE_P(Edits, HandEditedPackage, testing::ValuesIn(kHandEditCases), CaseName());

}  // namespace
