// Replacing files: the old file survives every failure, links, permissions and protection are
// respected, and settings files that could not be read are never written over.

#include "platform/win/FileReplacement.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/Profile.h"
#include "platform/win/WriteFailure.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ParamCases.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kOldText = "[Keep]\nthis=1\nthat=2\n";
constexpr const char* kNewText = "[Keep]\nthis=3\n";

bool IsSuperuser() { return ::geteuid() == 0; }

std::vector<std::string> FilesIn(const TemporaryFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  return names;
}

struct RefusalCase {
  const char* name;
  bool bindsTheSuperuser;                      // false: file permissions do not stop root
  void (*prepare)(const fs::path& file);  // makes the write impossible; null: a full disk
  win::FileReplacement expected;
};
PRINT_CASE_AS_NAME(RefusalCase)

const RefusalCase kRefusalCases[] = {
    {"WriteProtectedFile", false,
     [](const fs::path& file) { fs::permissions(file, fs::perms::owner_read | fs::perms::group_read); },
     win::FileReplacement::kProtected},
    {"WriteProtectedFolder", false,
     [](const fs::path& file) {
       fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
     },
     win::FileReplacement::kWriteFailed},
    {"FullDisk", true, nullptr, win::FileReplacement::kWriteFailed},
    {"TemporaryNameTaken", true,
     [](const fs::path& file) {
       fs::create_directory(file.parent_path() / (".settings.ini.tmp" + std::to_string(::getpid())));
     },
     win::FileReplacement::kWriteFailed},
};

class FileReplacementRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(FileReplacementRefused, LeavesTheOldFileAndNoTemporaryFile) {
  const RefusalCase& c = GetParam();
  if (!c.bindsTheSuperuser && IsSuperuser()) GTEST_SKIP() << "file permissions do not bind the superuser";
  TemporaryFolder folder;
  const fs::path file = folder.WriteFile("settings.ini", kOldText);
  if (c.prepare) c.prepare(file);
  const std::vector<std::string> filesBefore = FilesIn(folder);
  win::FileReplacement result;
  if (c.prepare) {
    result = win::ReplaceFileContents(file, kNewText);
  } else {
    const FileSizeLimit limit(4);  // the new text does not fit
    result = win::ReplaceFileContents(file, kNewText);
  }
  EXPECT_EQ(result, c.expected);
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kOldText);
  EXPECT_EQ(FilesIn(folder), filesBefore);
  fs::permissions(folder.Path(), fs::perms::owner_all);  // so that the folder can be removed
}

INSTANTIATE_TEST_SUITE_P(Cases, FileReplacementRefused, testing::ValuesIn(kRefusalCases), CaseName());

TEST(FileReplacement, ADirectoryInTheFilesPlaceIsNotReplaced) {
  TemporaryFolder folder;
  fs::create_directory(folder / "settings.ini");
  folder.WriteFile("settings.ini/inside", "x");
  EXPECT_EQ(win::ReplaceFileContents(folder / "settings.ini", kNewText),
            win::FileReplacement::kRenameFailed);
  EXPECT_TRUE(fs::is_directory(folder / "settings.ini"));
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"settings.ini"});
}

TEST(FileReplacement, KeepsTheFilesPermissions) {
  TemporaryFolder folder;
  const fs::path file = folder.WriteFile("settings.ini", kOldText);
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file, kept);
  ASSERT_EQ(win::ReplaceFileContents(file, kNewText), win::FileReplacement::kReplaced);
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kNewText);
  EXPECT_EQ(fs::status(file).permissions(), kept);
}

TEST(FileReplacement, WritesThroughASymbolicLinkToItsTarget) {
  TemporaryFolder folder;
  fs::create_directory(folder / "real");
  const fs::path target = folder.WriteFile("real/settings.ini", kOldText);
  const fs::path link = folder / "settings.ini";
  fs::create_symlink("real/settings.ini", link);  // relative, as users make them
  ASSERT_EQ(win::ReplaceFileContents(link, kNewText), win::FileReplacement::kReplaced);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(TemporaryFolder::ReadFile(target), kNewText);
  EXPECT_EQ(FilesIn(folder).size(), 2u);  // the link and the folder, no temporary file
}

TEST(FileReplacement, MakesAMissingFile) {
  TemporaryFolder folder;
  ASSERT_EQ(win::ReplaceFileContents(folder / "new.ini", kNewText), win::FileReplacement::kReplaced);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / "new.ini"), kNewText);
  EXPECT_TRUE(win::WriteFileAtomically(folder / "new.ini", kOldText));
  EXPECT_FALSE(win::WriteFileAtomically(folder / "no-folder" / "x.ini", kOldText));
}

// A character device is written into, never replaced by a file: /dev/null takes the text,
// /dev/full refuses it for want of space.
TEST(FileReplacement, WritesIntoACharacterDevice) {
  if (!fs::is_character_file("/dev/null") || !fs::is_character_file("/dev/full")) GTEST_SKIP() << "no devices";
  EXPECT_TRUE(win::WriteFileAtomically("/dev/null", kNewText));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(win::ReplaceFileContents("/dev/full", kNewText), win::FileReplacement::kWriteFailed);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(win::WriteFailureText("", "/dev/full"), "/dev/full\nNo space left on device");
}

// What the user is told of a failed write: the writer's text, the file, and the system's
// reason of that file's last failed write, once.
TEST(WriteFailureText, NamesTheFileAndTheSystemsReasonOnce) {
  TemporaryFolder folder;
  const fs::path file = folder.WriteFile("plain", "x") / "settings.ini";
  EXPECT_FALSE(win::WriteFileAtomically(file, kNewText));
  EXPECT_EQ(win::WriteFailureText("Writing Error!", file), "Writing Error!\n" + file.string() + "\nNot a directory");
  EXPECT_EQ(win::WriteFailureText("Writing Error!", file), "Writing Error!\n" + file.string());
  EXPECT_FALSE(win::WriteFileAtomically(file, kNewText));
  EXPECT_EQ(win::WriteFailureText("", folder / "other.ini"), (folder / "other.ini").string());
  EXPECT_FALSE(win::CanCreateFileAt(file));
  EXPECT_EQ(win::WriteFailureText("", file), file.string() + "\nNot a directory");
}

struct UnreadableCase {
  const char* name;
  bool bindsTheSuperuser;
  void (*make)(const fs::path& file);  // a settings file that exists but cannot be read
};
PRINT_CASE_AS_NAME(UnreadableCase)

const UnreadableCase kUnreadableCases[] = {
    {"NoReadPermission", false,
     [](const fs::path& file) {
       std::ofstream(file) << kOldText;
       fs::permissions(file, fs::perms::owner_write);
     }},
    {"FolderInItsPlace", true,
     [](const fs::path& file) {
       fs::create_directory(file);
       std::ofstream(file / "inside") << kOldText;
     }},
};

class UnreadableSettingsFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettingsFile, ReadsAsEmptyAndIsNeverWrittenOver) {
  const UnreadableCase& c = GetParam();
  if (!c.bindsTheSuperuser && IsSuperuser()) GTEST_SKIP() << "file permissions do not bind the superuser";
  TemporaryFolder folder;
  const fs::path file = folder / "settings.ini";
  c.make(file);
  EXPECT_EQ(win::GetPrivateProfileString("Keep", "this", "none", 64, file), "none");
  EXPECT_FALSE(win::WritePrivateProfileString("Keep", "this", "3", file));
  EXPECT_FALSE(win::WritePrivateProfileString("Keep", "that", std::nullopt, file));
  EXPECT_FALSE(win::DeletePrivateProfileSection("Keep", file));
  win::Profile profile(file);
  EXPECT_TRUE(profile.Unreadable());
  profile.SetString("Keep", "this", "3");
  EXPECT_FALSE(profile.Save());

  fs::permissions(file, fs::perms::owner_all);
  const fs::path kept = fs::is_directory(file) ? file / "inside" : file;
  EXPECT_EQ(TemporaryFolder::ReadFile(kept), kOldText);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettingsFile, testing::ValuesIn(kUnreadableCases), CaseName());

TEST(UnreadableSettingsFile, AMissingFileIsNoneOfThem) {
  TemporaryFolder folder;
  win::Profile profile(folder / "missing.ini");
  EXPECT_FALSE(profile.Unreadable());
  profile.SetString("Keep", "this", "3");
  EXPECT_TRUE(profile.Save());
}

TEST(CanCreateFileAt, TellsWithoutTouchingTheFolderOrTheFile) {
  TemporaryFolder folder;
  const fs::path file = folder.Path() / "table.txt";
  EXPECT_TRUE(win::CanCreateFileAt(file));
  EXPECT_TRUE(FilesIn(folder).empty());  // the probe is gone
  EXPECT_FALSE(win::CanCreateFileAt(folder.Path() / "missing" / "table.txt"));
  std::ofstream(file) << kOldText;
  EXPECT_TRUE(win::CanCreateFileAt(file));
  if (IsSuperuser()) return;
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_FALSE(win::CanCreateFileAt(file));
}

// An output named after a document (File > Results' "<document>.res", the plot's text export)
// whose name came with the document as a link: the output takes the name itself, and the file
// the link points to stays as it was.
struct PlantedLinkCase {
  const char* name;
  const char* link;  // where plan.res points, relative to its folder
};
PRINT_CASE_AS_NAME(PlantedLinkCase)

const PlantedLinkCase kPlantedLinkCases[] = {
    {"IntoTheFolderAbove", "../victim"},
    {"BesideIt", "victim"},
    {"ToAMissingFile", "../absent"},
};

class PlantedLink : public testing::TestWithParam<PlantedLinkCase> {};

TEST_P(PlantedLink, IsReplacedAndWhatItNamesStays) {
  TemporaryFolder folder;
  fs::create_directory(folder / "archive");
  const fs::path victim = folder.WriteFile("victim", kOldText);
  folder.WriteFile("archive/victim", kOldText);
  const fs::path output = folder / "archive" / "plan.res";
  fs::create_symlink(GetParam().link, output);
  ASSERT_TRUE(win::WriteFileAtomically(output, kNewText, win::LinkAtName::kReplaced));
  EXPECT_FALSE(fs::is_symlink(output));
  EXPECT_EQ(TemporaryFolder::ReadFile(output), kNewText);
  EXPECT_EQ(TemporaryFolder::ReadFile(victim), kOldText);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / "archive" / "victim"), kOldText);
  EXPECT_FALSE(fs::exists(folder / "absent"));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedLink, testing::ValuesIn(kPlantedLinkCases), CaseName());

// A link put where the temporary file goes is never written through, whichever way the name's
// own link is taken.
TEST(FileReplacement, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
  for (const win::LinkAtName link : {win::LinkAtName::kFollowed, win::LinkAtName::kReplaced}) {
    TemporaryFolder folder;
    const fs::path victim = folder.WriteFile("victim", kOldText);
    const fs::path file = folder.WriteFile("plan.res", kOldText);
    fs::create_symlink(victim, folder / (".plan.res.tmp" + std::to_string(::getpid())));
    ASSERT_TRUE(win::WriteFileAtomically(file, kNewText, link));
    EXPECT_EQ(TemporaryFolder::ReadFile(file), kNewText);
    EXPECT_EQ(TemporaryFolder::ReadFile(victim), kOldText);
    EXPECT_EQ(FilesIn(folder).size(), 2u);
  }
}

// The id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// What a save that a crash ended left beside the file is removed by the next save; the
// temporary files of running processes, of other files, and folders stay.
TEST(FileReplacement, TheNextSaveRemovesTheTemporaryFilesOfAnEndedSave) {
  TemporaryFolder folder;
  const fs::path file = folder.WriteFile("plan.zad", kOldText);
  const std::string ended = std::to_string(EndedProcess());
  folder.WriteFile(".plan.zad.tmp" + ended, "half a document");
  folder.WriteFile(".plan.zad.tmp1", "a save of a running process");
  folder.WriteFile(".other.zad.tmp" + ended, "another file's");
  folder.WriteFile(".plan.zad.tmpx", "no process id");
  fs::create_directory(folder / (".plan.zad.tmp" + ended + "0"));
  ASSERT_TRUE(win::WriteFileAtomically(file, kNewText));
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kNewText);
  EXPECT_FALSE(fs::exists(folder / (".plan.zad.tmp" + ended)));
  EXPECT_TRUE(fs::exists(folder / ".plan.zad.tmp1"));
  EXPECT_TRUE(fs::exists(folder / (".other.zad.tmp" + ended)));
  EXPECT_TRUE(fs::exists(folder / ".plan.zad.tmpx"));
  EXPECT_TRUE(fs::is_directory(folder / (".plan.zad.tmp" + ended + "0")));
}

// Under a file-size limit (ulimit -f) the program started as it starts lives on: the write
// fails with its reason instead of the signal ending the process (run in a child process,
// whose signal handling is the system's default).
TEST(FileReplacementDeathTest, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProgram) {
  TemporaryFolder folder;
  const fs::path file = folder.WriteFile("plan.zad", kOldText);
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        win::LetWritesFailAtTheFileSizeLimit();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool failed = win::ReplaceFileContents(file, kNewText) == win::FileReplacement::kWriteFailed;
        const bool told = win::WriteFailureText("Writing Error!", file).find("File too large") != std::string::npos;
        std::_Exit(failed && told ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(TemporaryFolder::ReadFile(file), kOldText);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"plan.zad"});
}

}  // namespace
