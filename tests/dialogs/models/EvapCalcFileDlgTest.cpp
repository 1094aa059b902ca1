// The initial-set file dialog of the evaporation calculator driven headless: the state of a
// readable and of a missing file, Browse, and the automatic renaming.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/models/EvapCalcFileDlg.h"
#include "models/CrossSectionsFolder.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives the dialog that chooses the initial set of the evaporation calculator, with set files in
// a temporary work folder. The dialog reads the named file, fills the fixture's statistics and
// enables its buttons by whether the reading worked. The file name and the renaming flag are
// globals that outlive the dialog, so they are reset on both sides of each test.
class EvapCalcFileDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFileNameEntries();
    SetUserWorkFolder(folder.Path().string());
    std::filesystem::create_directories(CrossSectionsFolder());
    AutoRenameOutputFiles = 0;
  }
  void TearDown() override {
    dialog_.reset();
    SetUserWorkFolder("");
    ResetFileNameEntries();
    AutoRenameOutputFiles = 0;
  }
  TEvapCalcFileDlg& Open() {
    dialog_ = std::make_unique<TEvapCalcFileDlg>(nullptr, statistics);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::string WriteSet(const std::string& name, const std::string& text) {
    const std::string path = CrossSectionsFolder() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }

  TemporaryFolder folder;
  // The dialog reports into this object, so it stands before dialog_ and outlives it.
  CsevStatistics statistics;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TEvapCalcFileDlg> dialog_;
};

TEST_F(EvapCalcFileDlgTest, NoFileLeavesOnlyBrowseQuitAndTheBox) {
  TEvapCalcFileDlg& d = Open();
  EXPECT_FALSE(d.IsFileRead());
  EXPECT_EQ(d.countText->GetText(), "0");
  EXPECT_EQ(d.sumText->GetText(), "0");
  // With no file the name shows as one space, while count and sum show 0.
  EXPECT_EQ(d.fileName->GetText(), " ");
  for (TButton* button : {d.calculateButton, d.viewButton, d.plotButton}) EXPECT_FALSE(button->IsWindowEnabled());
  EXPECT_TRUE(d.autoRenameBox->IsWindowEnabled());
}

TEST_F(EvapCalcFileDlgTest, BrowseKeepsTheNameRelativeAndCountsTheRows) {
  // Columns may be split by blanks or commas, and the comment line is not counted. The third
  // column is the weight: 10 + 30 = 40. The last two bound the excitation energy, with middles 10
  // and 15, so the mean is (10 * 10 + 30 * 15) / 40 = 13.75.
  const std::string path = WriteSet("set.csev", "! two nuclei\n20 28 10 0 0 5 15\n20,30,30,0,1,10,20\n");
  TEvapCalcFileDlg& d = Open();
  win::ScriptedFileChoice files;
  files.Answer(path);
  d.EvCommand(IDC_CSEV_BROWSE);
  EXPECT_EQ(EvaporationInitialSetFile(), "set.csev");
  EXPECT_TRUE(d.IsFileRead());
  EXPECT_EQ(d.countText->GetText(), "2");
  EXPECT_EQ(d.sumText->GetText(), "40");
  EXPECT_EQ(d.fileName->GetText(), "set.csev");
  EXPECT_DOUBLE_EQ(statistics.meanExcitation, 13.75);
  EXPECT_TRUE(d.calculateButton->IsWindowEnabled());
  // Ticking the box is not followed by a command; the flag is checked after OK.
  d.autoRenameBox->Check();
  d.EvCommand(win::IDOK);
  EXPECT_EQ(AutoRenameOutputFiles, 1);
}

TEST_F(EvapCalcFileDlgTest, CancelledBrowseChangesNothing) {
  WriteSet("kept.csev", "20 28 10 0 0 5 15\n");
  // Set before opening, so the dialog reads this file on creation; the count of 1 after the
  // cancelled choice shows that it is still the one in use.
  SetEvaporationInitialSetFile("kept.csev");
  TEvapCalcFileDlg& d = Open();
  win::ScriptedFileChoice files;
  files.Cancel();
  d.EvCommand(IDC_CSEV_BROWSE);
  EXPECT_EQ(EvaporationInitialSetFile(), "kept.csev");
  EXPECT_EQ(d.countText->GetText(), "1");
}

}  // namespace
