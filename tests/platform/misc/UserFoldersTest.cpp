// The documents folder from the desktop's user-dirs file, and the copy that never overwrites
// unless asked.

#include "platform/misc/UserFolders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"

namespace {

struct DocumentsCase {
  const char* name;
  const char* userDirsLine;      // nullptr: no user-dirs.dirs file
  bool makeNamedFolder;          // the folder the line names exists
  const char* expectedBelowHome;
};

class DocumentsFolder : public testing::TestWithParam<DocumentsCase> {};

TEST_P(DocumentsFolder, FollowsTheUserDirsFileElseDocumentsInHome) {
  const DocumentsCase& c = GetParam();
  TemporaryFolder home;
  ScopedEnvironment homeVariable("HOME", home.Path().string());
  ScopedEnvironment configVariable("XDG_CONFIG_HOME", std::nullopt);
  if (c.userDirsLine) {
    std::filesystem::create_directories(home / ".config");
    home.WriteFile(".config/user-dirs.dirs", std::string("# written by xdg-user-dirs-update\n") +
                                                  c.userDirsLine + "\n");
  }
  if (c.makeNamedFolder) std::filesystem::create_directories(home / "Dokumente");
  EXPECT_EQ(GetMyDocumentsDir(), (home / c.expectedBelowHome).string());
}

const DocumentsCase kDocumentsCases[] = {
    {"NoUserDirsFile", nullptr, false, "Documents"},
    {"NamedFolderBelowHome", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", true, "Dokumente"},
    {"NamedFolderMissing", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", false, "Documents"},
    {"HomeItselfDoesNotCount", "XDG_DOCUMENTS_DIR=\"$HOME/\"", false, "Documents"},
};
INSTANTIATE_TEST_SUITE_P(UserFolders, DocumentsFolder, testing::ValuesIn(kDocumentsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserFolders, NoHomeFolderMeansNoDocumentsFolder) {
  ScopedEnvironment unset("HOME", std::nullopt);
  EXPECT_EQ(GetMyDocumentsDir(), "");
  ScopedEnvironment missing("HOME", "/nonexistent/orso-home");
  EXPECT_EQ(GetMyDocumentsDir(), "");
}

TEST(UserFolders, FolderCreationProblemNamesTheFileInTheWay) {
  TemporaryFolder folder;
  EXPECT_EQ(FolderCreationProblem(folder / "made" / "ORSO/"), "");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "made" / "ORSO"));
  const auto file = folder.WriteFile("Documents", "a file, not a folder");
  EXPECT_EQ(FolderCreationProblem(file / "ORSO/"), file.string() + " is not a folder");
  EXPECT_EQ(FolderCreationProblem(file), file.string() + " is not a folder");
}

TEST(UserFolders, CopyKeepsAnExistingFileUnlessOverwriteIsAsked) {
  TemporaryFolder folder;
  const auto source = folder.WriteFile("package.lopt", "package");
  const auto target = folder.WriteFile("user.lopt", "edited by the user");
  EXPECT_FALSE(MyCopyFile(source, target, false));
  EXPECT_EQ(TemporaryFolder::ReadFile(target), "edited by the user");
  EXPECT_TRUE(MyCopyFile(source, target, true));
  EXPECT_EQ(TemporaryFolder::ReadFile(target), "package");

  EXPECT_TRUE(MyCopyFile(source, folder / "new.lopt", false));
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / "new.lopt"), "package");
  EXPECT_FALSE(MyCopyFile(folder / "missing.lopt", folder / "other.lopt", true));
  EXPECT_FALSE(std::filesystem::exists(folder / "other.lopt"));
}

TEST(UserFolders, CreateDirectoryMakesMissingParents) {
  TemporaryFolder folder;
  EXPECT_TRUE(MyCreateDirectory(folder / "ORSO/files/examples"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "ORSO/files/examples"));
  EXPECT_TRUE(MyCreateDirectory(folder / "ORSO")) << "an existing folder is fine";
  folder.WriteFile("plain", "x");
  EXPECT_FALSE(MyCreateDirectory(folder / "plain/below"));
}

}  // namespace
