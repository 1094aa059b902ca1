// The files of the package as a text editor leaves them: every ordinary edit of the example
// document, the default configuration, the default option file (and one of other values), the
// installation INI and the program INI the program writes reads with the values of the file as
// written, and without a message.

#include <gtest/gtest.h>

#include "documents/options/OptionsFile.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/StartupStages.h"
#include "platform/win/Profile.h"
#include "settings/DistributionSizes.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/support/OrdinaryEdits.h"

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

class EditedPackageFile : public StartupFolders, public testing::WithParamInterface<EditedFileCase> {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    SetProgramBinFolder({});  // the build's own installation: its bin folder and the package
    ASSERT_GT(SetUpWorkFolder(), 0);
    CreateGlobalObjects();
    SetStartupDefaults();
  }
};

TEST_P(EditedPackageFile, ReadsAsTheOriginal) { ExpectEditedFileReadsAsTheOriginal(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Edits, EditedPackageFile, testing::ValuesIn(EditedFileCases(PackageFiles())),
                         EditedFileCaseName);

}  // namespace
