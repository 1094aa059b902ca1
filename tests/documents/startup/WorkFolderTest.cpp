// Where the user's files live: the installation folder when its INI says so and it can be
// written, else "ORSO" in the documents folder, topped up with the package files that are
// missing there, and never over a file the user has.

#include "documents/startup/WorkFolder.h"

#include <unistd.h>

#include "documents/startup/ProgramSettingsFile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/startup/StartupFixture.h"

namespace {

// Tests lay a package into the installation folder, run SetUpWorkFolder and then look at its
// result, the file name slots, StartFlags and the files in the user folder. The result is the
// number of files copied, or -1 when no work folder could be set up.
class WorkFolder : public StartupFolders {
 protected:
  // A package of three files: the INI of the root, one in "options", one in "config/VEDR".
  void WritePackage() const {
    // WorkInROOT=0 sends the start to the documents folder. A test that wants the installation as
    // work folder writes its own INI over this one afterwards.
    Write(Installation(), "zidova.ini", "[Version]\nORSO=10.0.10\nWorkInROOT=0\n");
    Write(Installation(), "options/FragSepDefault.lopt", "[Display]\nthreshold=1e-30\n");
    Write(Installation(), "config/VEDR/FragSepDefault.lcn", "Version 10.0.10\npackage\n");
  }
  // Reads from the user folder and not from the installation, so a test sees what was really
  // copied or kept there.
  std::string UserFile(const std::string& relative) const {
    return TemporaryFolder::ReadFile(UserFolder() / relative);
  }
};

TEST_F(WorkFolder, WritableInstallationWithWorkInRootIsTheWorkFolderAndNothingIsCopied) {
  WritePackage();
  // Must come after WritePackage, whose INI says WorkInROOT=0 and would otherwise replace this
  // one.
  Write(Installation(), "zidova.ini", "[Version]\nWorkInROOT=1\n");
  EXPECT_EQ(SetUpWorkFolder(), 0);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), InstallationText());
  EXPECT_EQ(FileNameText(kSlotInstallationFolder), InstallationText());
  EXPECT_TRUE(StartFlags.workInInstallation);
  EXPECT_TRUE(StartFlags.installationIniWritable);
  EXPECT_FALSE(StartFlags.programIniMissing);
  EXPECT_EQ(WorkInROOT, 1);
  // The user folder is not merely left empty: it is not made at all.
  EXPECT_FALSE(fs::exists(UserFolder()));
  EXPECT_EQ(UserIniPath(), InstallationIniPath()) << "the user's INI (and recent files) is the installation's";
  EXPECT_EQ(FileNameText(kSlotOptionsFolder), InstallationText() + "options")
      << "the folders of the table are those of the installation";
}

TEST_F(WorkFolder, ReadOnlyInstallationUsesTheDocumentsFolderWhateverItsIniSays) {
  // Permission bits do not stop the super-user, so the folder would still be writable and the
  // expectations below would fail.
  if (geteuid() == 0) GTEST_SKIP() << "the super-user writes into read-only folders";
  WritePackage();
  Write(Installation(), "zidova.ini", "[Version]\nWorkInROOT=1\n");
  // The folder keeps owner_exec, without which the INI inside it could not be reached at all; only
  // writing is taken away.
  fs::permissions(Installation() / "zidova.ini", fs::perms::owner_read);
  fs::permissions(Installation(), fs::perms::owner_read | fs::perms::owner_exec);
  // An EXPECT and not an ASSERT: a failure must still run the two lines that restore the
  // permissions, since the contents of a read-only folder cannot be deleted.
  EXPECT_GE(SetUpWorkFolder(), 0);
  fs::permissions(Installation(), fs::perms::owner_all);
  fs::permissions(Installation() / "zidova.ini", fs::perms::owner_all);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), UserFolderText());
  EXPECT_FALSE(StartFlags.installationIniWritable);
  // The INI says 1, but the setting ends as 0 because the installation cannot be written.
  EXPECT_EQ(WorkInROOT, 0);
}

TEST_F(WorkFolder, InstallationIniThatCannotBeOpenedForWritingKeepsTheDocumentsFolder) {
  WritePackage();
  fs::remove(Installation() / "zidova.ini");
  // The file has to go first, since create_directories cannot make a folder where a plain file of
  // that name stands.
  fs::create_directories(Installation() / "zidova.ini");  // opens neither way, even for root
  EXPECT_GE(SetUpWorkFolder(), 0);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), UserFolderText());
  EXPECT_FALSE(StartFlags.installationIniWritable);
  EXPECT_FALSE(StartFlags.workInInstallation);
}

TEST_F(WorkFolder, MissingInstallationIniIsCreatedEmptyAndTheDocumentsFolderUsed) {
  // No WritePackage here: the start makes the empty INI itself and then copies it as the one
  // package file, hence 1.
  EXPECT_EQ(SetUpWorkFolder(), 1) << "the package is the new empty INI alone";
  EXPECT_TRUE(fs::exists(Installation() / "zidova.ini"));
  EXPECT_EQ(fs::file_size(Installation() / "zidova.ini"), 0u);
  EXPECT_EQ(WorkInROOT, 0);
  EXPECT_TRUE(StartFlags.installationIniWritable);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), UserFolderText());
  EXPECT_TRUE(fs::is_directory(UserFolder() / "config"));
  // Nothing was laid into files/MOTER, so the folders do not depend on there being files for them.
  EXPECT_TRUE(fs::is_directory(UserFolder() / "files/MOTER")) << "every package folder is made";
}

TEST_F(WorkFolder, FirstRunCopiesThePackageAndMarksTheMissingIni) {
  WritePackage();
  // The three files are the INI, the option file and the configuration.
  EXPECT_EQ(SetUpWorkFolder(), 3);
  // The flag tells how the user folder was found, not how it is left: it stays set although the
  // package INI has just been copied there.
  EXPECT_TRUE(StartFlags.programIniMissing);
  EXPECT_FALSE(StartFlags.userFolderFromOlderVersion);
  EXPECT_EQ(UserFile("config/VEDR/FragSepDefault.lcn"), "Version 10.0.10\npackage\n");
  EXPECT_EQ(FileNameText(kSlotConfigurationFolder), UserFolderText() + "config");
  // The database slot keeps pointing into the installation, while the configuration slot above
  // moves to the user folder.
  EXPECT_EQ(FileNameText(kSlotDatabaseFolder), InstallationText() + "bin");
}

// A lost or unreadable INI once made the start overwrite everything the user had edited.
TEST_F(WorkFolder, RunWithoutUserIniAddsOnlyMissingFilesAndKeepsTheUsersEdits) {
  WritePackage();
  Write(UserFolder(), "config/VEDR/FragSepDefault.lcn", "edited by the user\n");
  // The INI and the option file are copied. The configuration already exists, so it is neither
  // counted nor touched.
  EXPECT_EQ(SetUpWorkFolder(), 2);
  EXPECT_TRUE(StartFlags.programIniMissing);
  EXPECT_EQ(UserFile("config/VEDR/FragSepDefault.lcn"), "edited by the user\n");
  EXPECT_EQ(UserFile("options/FragSepDefault.lopt"), "[Display]\nthreshold=1e-30\n");
}

// A version in the user's INI, set against the 10.0.10 of the package, and what the start must
// make of it.
struct VersionCase {
  const char* name;
  const char* userVersion;
  bool olderVersion;
  int copied;  // of the two files the user folder lacks
};

// WithParamInterface adds the parameter to a fixture that already has a base class, so the helpers
// of WorkFolder stay available in TEST_P.
class UserIniVersion : public WorkFolder, public testing::WithParamInterface<VersionCase> {};

// The user's INI exists in each case, so it is kept word for word. That leaves the option file and
// the configuration as the files that can be missing.
TEST_P(UserIniVersion, OlderUserFolderCopiesNothingTheSameVersionAddsMissingFiles) {
  const VersionCase& c = GetParam();
  WritePackage();
  Write(UserFolder(), "zidova.ini", std::string("[Version]\nORSO=") + c.userVersion + "\n");
  EXPECT_EQ(SetUpWorkFolder(), c.copied);
  EXPECT_EQ(StartFlags.userFolderFromOlderVersion, c.olderVersion);
  EXPECT_FALSE(StartFlags.programIniMissing);
  EXPECT_EQ(UserFile("zidova.ini"), std::string("[Version]\nORSO=") + c.userVersion + "\n");
  EXPECT_EQ(fs::exists(UserFolder() / "options/FragSepDefault.lopt"), c.copied > 0);
}

const VersionCase kVersionCases[] = {
    {"OlderMajor", "9.10.7", true, 0},
    {"OnlyTheBuildDiffers", "10.0.3", false, 2},
    {"Newer", "11.0.0", false, 2},
};
INSTANTIATE_TEST_SUITE_P(WorkFolder, UserIniVersion, testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkFolder, WithoutADocumentsFolderTheInstallationIsTheWorkFolderAndNothingElseIsSet) {
  WritePackage();
  // With HOME unset there is no place to look for a documents folder, which leads to the -1 below.
  ScopedEnvironment noHome("HOME", std::nullopt);
  EXPECT_EQ(SetUpWorkFolder(), -1);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), InstallationText());
  EXPECT_EQ(FileNameText(kSlotConfigurationFolder), "") << "no other slot is filled";
}

// A home whose documents folder is a file: no work folder can be made, the work folder slot names
// the installation, and the settings file of the installation stays as it is (the process ends
// at once; nothing of a teardown may write there).
TEST_F(WorkFolder, WithoutAWorkFolderNothingIsWrittenIntoTheInstallation) {
  WritePackage();
  const std::string installationIni = TemporaryFolder::ReadFile(Installation() / "zidova.ini");
  Write(Home(), "Documents", "a file where the documents folder should be");
  // In place before the start runs, so that any message it raised would be recorded for the last
  // check.
  win::ScriptedMessageBox box;
  ASSERT_EQ(SetUpWorkFolder(), -1);
  EXPECT_EQ(FileNameText(kSlotWorkFolder), InstallationText());
  EXPECT_FALSE(WriteProgramSettings());
  EXPECT_EQ(TemporaryFolder::ReadFile(Installation() / "zidova.ini"), installationIni);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
}

// One answer to the overwrite question, with the number of files it must copy and the caption it
// is asked under. olderVersion changes the caption.
struct UpdateCase {
  const char* name;
  int answer;
  bool olderVersion;
  int copied;
  const char* caption;
};

class PackageUpdate : public WorkFolder, public testing::WithParamInterface<UpdateCase> {};

TEST_P(PackageUpdate, TheAnswerChoosesBetweenOverwritingFillingAndNothing) {
  const UpdateCase& c = GetParam();
  WritePackage();
  Write(UserFolder(), "zidova.ini", "[Version]\nORSO=10.0.10\n");
  Write(UserFolder(), "config/VEDR/FragSepDefault.lcn", "edited\n");
  // The INI carries the package version and the configuration exists, so only the option file is
  // copied. Deleting it again below leaves one missing file and one edited file, which lets the
  // answers be told apart.
  ASSERT_EQ(SetUpWorkFolder(), 1);  // the option file
  fs::remove(UserFolder() / "options/FragSepDefault.lopt");
  // Set by hand: with a really older INI the start would have copied nothing, and the setup above
  // would not hold.
  StartFlags.userFolderFromOlderVersion = c.olderVersion;

  win::ScriptedMessageBox box;
  box.Answer(c.answer);
  // Yes writes all three package files, No adds the one that is missing, and Cancel gives -1.
  EXPECT_EQ(UpdateUserFilesFromPackage(), c.copied);
  ASSERT_GE(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, c.caption);
  // The question names the work folder itself.
  EXPECT_NE(box.Messages()[0].text.find("in the work folder\n" + UserFolderText() + "?"), std::string::npos)
      << box.Messages()[0].text;
  // The closing message follows only when something was copied; its wording stays plural even for
  // one file.
  if (c.copied > 0) {
    ASSERT_EQ(box.Messages().size(), 2u);
    EXPECT_EQ(box.Messages()[1].caption, "Request has been completed");
    EXPECT_EQ(box.Messages()[1].text, std::to_string(c.copied) +
                                          " files have been copied to the directory\n" +
                                          UserFolderText());
  }
  const bool overwritten = c.answer == win::IDYES;
  EXPECT_EQ(UserFile("config/VEDR/FragSepDefault.lcn"),
            overwritten ? "Version 10.0.10\npackage\n" : "edited\n");
}

TEST_F(WorkFolder, APackageFolderLinkedOutOfTheUserFolderReceivesNothing) {
  WritePackage();
  Write(UserFolder(), "zidova.ini", "[Version]\nORSO=10.0.10\n");
  ASSERT_GE(SetUpWorkFolder(), 0);
  const fs::path outside = UserFolder().parent_path() / "elsewhere";
  fs::create_directories(outside);
  // The real folder must be removed before a link can take its name.
  fs::remove_all(UserFolder() / "options");
  fs::create_directory_symlink(outside, UserFolder() / "options");
  // With true, files that exist are written again and counted. The option file would be the third,
  // but its folder is now a link leading outside, so it is left out.
  EXPECT_EQ(InstallUserFolder(true), 2);  // the INI and the configuration
  EXPECT_TRUE(fs::is_empty(outside));
}

// The second and the last row give the same answer and copy the same file; they differ in the
// caption alone.
const UpdateCase kUpdateCases[] = {
    {"YesOverwrites", win::IDYES, false, 3, "Overwrite ORSO++ package files?"},
    {"NoFillsTheGaps", win::IDNO, false, 1, "Overwrite ORSO++ package files?"},
    {"CancelCopiesNothing", win::IDCANCEL, false, -1, "Overwrite ORSO++ package files?"},
    {"AfterANewVersion", win::IDNO, true, 1, "New version. Overwrite ORSO++ package files?"},
};
INSTANTIATE_TEST_SUITE_P(WorkFolder, PackageUpdate, testing::ValuesIn(kUpdateCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
