// The cross-section list file that a document names is only written inside the work
// folder's "CrossSections" folder.

#include <gtest/gtest.h>

#include "documents/setup/CrossSectionListSave.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "models/CSfile.h"
#include "models/CrossSectionsFolder.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Checks which list file names count as inside the "CrossSections" folder, first by asking the
// name check directly, then by saving a document and looking at the outcome. The save tests work
// on one global list: they set its AttachedInside flag to 0, save, and read the flag back to see
// whether the list kept its own file (0) or went into the document (1). A scripted message box,
// created before each save, shows whether the user was warned.
struct NameCase {
  const char* name;
  const char* fileName;
  bool inside;
};

// Two dots inside a name are harmless, but a ".." step can leave the folder, and a backslash
// separates steps as a slash does: "sub\..\..\evil.cs" goes one folder down and two up, ending one
// above the start.
constexpr NameCase kNameCases[] = {
    {"PlainName", "run7.cs", true},
    {"SubFolder", "beam/run7.cs", true},
    {"DotsInAName", "run..7.cs", true},
    {"Empty", "", false},
    {"Absolute", "/etc/passwd", false},
    {"ParentStep", "../../evil.cs", false},
    {"ParentStepBackslash", "sub\\..\\..\\evil.cs", false},
    {"NetworkPath", "\\\\server\\share\\evil.cs", false},
    {"Drive", "C:\\evil.cs", false},
};

TEST(CrossSectionListNameTest, OnlyNamesInsideTheFolderAreAccepted) {
  for (const NameCase& c : kNameCases)
    EXPECT_EQ(IsNameInsideCrossSectionsFolder(c.fileName), c.inside) << c.name;
}

class CrossSectionListSaveTest : public FreshLine {
 protected:
  // The work folder is set first, so that the folder created next lies in the temporary one.
  void SetUp() override {
    FreshLine::SetUp();
    SetUserWorkFolder(work_.Path().string());
    std::filesystem::create_directories(CrossSectionsFolder());
    UserCrossSectionList.Clear();
    UserCrossSectionList.FreeNames();
  }
  // The list outlives the test, so its entries, names and flag are put back here for the next one.
  void TearDown() override {
    UserCrossSectionList.Clear();
    UserCrossSectionList.FreeNames();
    UserCrossSectionList.AttachedInside = 1;
    ResetSetupIo();
    FreshLine::TearDown();
  }
  TemporaryFolder work_;
  TemporaryFolder documents_;
};

TEST_F(CrossSectionListSaveTest, ANameOutsideTheFolderIsNotWrittenButStoredInsideWithAWarning) {
  win::ScriptedMessageBox messages;
  UserCrossSectionList.SetFileName(std::string("../../evil.cs"));
  UserCrossSectionList.AttachedInside = 0;
  ASSERT_EQ(WriteSetupFile(documents_ / "run.zad", kSetupModeDocument), 1);
  EXPECT_EQ(UserCrossSectionList.AttachedInside, 1);
  // From "CrossSections" the two steps up pass the work folder and reach its parent, so a file
  // written there would show here.
  EXPECT_FALSE(std::filesystem::exists(work_.Path().parent_path() / "evil.cs"));
  // Asserted, not expected: the next line indexes the first message.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Warning!");
}

// The example comes with a list kept in its own file that has no name yet: saving says nothing
// about a folder and keeps the list in the document.
TEST_F(CrossSectionListSaveTest, AListWithoutAFileNameIsStoredInsideWithoutAWarning) {
  win::ScriptedMessageBox messages;
  // SetUp freed the names, so the list has none here.
  UserCrossSectionList.AttachedInside = 0;
  ASSERT_EQ(WriteSetupFile(documents_ / "run.zad", kSetupModeDocument), 1);
  EXPECT_EQ(UserCrossSectionList.AttachedInside, 1);
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(CrossSectionListSaveTest, ANameInsideTheFolderIsWrittenThere) {
  win::ScriptedMessageBox messages;
  UserCrossSectionList.SetFileName(std::string("run7.cs"));
  UserCrossSectionList.AttachedInside = 0;
  ASSERT_EQ(WriteSetupFile(documents_ / "run.zad", kSetupModeDocument), 1);
  EXPECT_EQ(UserCrossSectionList.AttachedInside, 0);
  EXPECT_TRUE(std::filesystem::exists(CrossSectionsFilePath("run7.cs", true)));
  EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
