// The package of user files the build writes beside the bin folder: a fresh user folder made
// from it starts with the default line, reads the default option file without a change and
// opens the example document.

#include <gtest/gtest.h>

#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFileText.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/ModelStartup.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/Block.h"
#include "separator/BlockWedge.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/documents/startup/StartupFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class UserPackage : public StartupFolders {
 protected:
  void SetUp() override {
    StartupFolders::SetUp();
    SetProgramBinFolder({});  // the build's own installation: its bin folder and the package
    ASSERT_GT(SetUpWorkFolder(), 0);
    CreateGlobalObjects();
  }
  static std::string Letters() {
    std::string letters;
    for (BLOCK* b = BlockLine.first; b != nullptr; b = b->GetNext()) letters += b->GetLetter();
    return letters;
  }
  static int Read(const fs::path& file, int mode) {
    std::optional<SetupFileReader> in = SetupFileReader::Open(file);
    return in ? ReadSetupFromVersionLine(*in, mode) : -1;
  }
};

TEST_F(UserPackage, NewUserFolderHoldsTheFilesOfThePackage) {
  for (const char* file : {"zidova.ini", "options/FragSepDefault.lopt", "config/VEDR/FragSepDefault.lcn",
                           "files/examples/48Ca_9Be_42S.zad", "bin/table2016.iso", "bin/ame2020.vur"})
    EXPECT_TRUE(fs::is_regular_file(UserFolder() / file)) << file;
}

TEST_F(UserPackage, DefaultFilesGiveTheDefaultStart) {
  win::ScriptedMessageBox box;
  SetStartupDefaults();  // reads the package's default option file
  EXPECT_EQ(NP, 64);
  EXPECT_EQ(InternetSettings.periodicity, 6);
  SetupDocument.title = "before";
  ASSERT_EQ(Read(UserFolder() / "config" / FileNameText(kSlotDefaultConfiguration), kSetupModeConfiguration), 1);
  EXPECT_EQ(Letters(), "TRDWDNMMMMMMM");
  EXPECT_EQ(SetupDocument.title, "") << "its empty \"Title\" is an empty comment";
  EXPECT_TRUE(box.Messages().empty());
}

// The example opens without a refused value, and what the program writes of it reads back to
// the same file.
TEST_F(UserPackage, ExampleDocumentOpensAndReadsBackAsWritten) {
  win::ScriptedMessageBox box;
  SetStartupDefaults();
  ASSERT_EQ(Read(UserFolder() / "files/examples/48Ca_9Be_42S.zad", kSetupModeDocument), 1);
  EXPECT_NE(SetupDocument.title.find("48Ca"), std::string::npos);
  EXPECT_EQ(GlobalProjectile.GetZ(), 20);
  EXPECT_EQ(SettingFragment.GetZ(), 16);
  const fs::path copy = UserFolder() / "copy.zad";
  ASSERT_EQ(WriteSetupFile(copy, kSetupModeDocument), 1);
  const std::string written = WithoutLinesHolding(TemporaryFolder::ReadFile(copy), {"  Date = ", "  Time = "});
  ASSERT_EQ(Read(copy, kSetupModeDocument), 1);
  ASSERT_EQ(WriteSetupFile(copy, kSetupModeDocument), 1);
  EXPECT_EQ(WithoutLinesHolding(TemporaryFolder::ReadFile(copy), {"  Date = ", "  Time = "}), written);
  EXPECT_TRUE(box.Messages().empty()) << box.Messages().front().text;
}

// The wedge's angle scan judges the image at the focal-plane detector behind the second dipole
// (T R D W D N M...: the first M), not at the wedge itself.
TEST_F(UserPackage, ExampleWedgeJudgesTheImageAtTheFocalPlaneDetector) {
  SetStartupDefaults();
  ASSERT_EQ(Read(UserFolder() / "files/examples/48Ca_9Be_42S.zad", kSetupModeDocument), 1);
  ASSERT_EQ(Letters(), "TRDWDNMMMMMMM");
  BLOCK* wedgeBlock = BlockLine.first;
  for (int i = 0; i < 3; ++i) wedgeBlock = wedgeBlock->GetNext();
  auto* wedge = dynamic_cast<BLOCK_Wedge*>(wedgeBlock);
  ASSERT_NE(wedge, nullptr);
  BLOCK* detector = wedge->GetNext()->GetNext()->GetNext();
  EXPECT_EQ(wedge->GetCalculateForBlock(), detector) << wedge->GetCalculateForBlock()->GetName();
}

}  // namespace
