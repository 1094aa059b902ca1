// The calibration file of a block: the header shown, an absent file and a bad header, names
// stored relative to the "calibrations" folder, Clear and Cancel.
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs/blocks/optical/BlockCalibrationDlg.h"
#include "physics/FileNameEntries.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockOptic.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/dialogs/blocks/optical/CalibrationFolderFixture.h"

namespace {

class BlockCalibrationDlgTest : public CalibrationFolderTest {
 protected:
  TextLinesRecorder texts_;
  void SetUp() override {
    CalibrationFolderTest::SetUp();
    dipole_ = AddOptic(kBlockDipole, "D1");
  }
  std::string Label(const TBlockCalibrationDlg& d, int id) { return d.ControlById<TStatic>(id)->GetText(); }

  win::ScriptedFileChoice files_;
  BLOCK_Optic* dipole_ = nullptr;
};

TEST_F(BlockCalibrationDlgTest, ChosenInsideTheFolderIsStoredRelativeToIt) {
  const auto file = folder_.WriteFile("calibrations/d1.cal", "3 2\n0 0 0\n100 1.1 1.0\n");
  TBlockCalibrationDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Label(d, IDC_CAL_NAME), "absent");
  EXPECT_FALSE(d.ControlById<TButton>(IDC_CAL_VIEW)->IsWindowEnabled());
  files_.Answer(file.string());
  d.EvCommand(IDC_CAL_OPEN);
  EXPECT_EQ(Label(d, IDC_CAL_NAME), "d1.cal");
  EXPECT_EQ(Label(d, IDC_CAL_COLUMNS), "3");
  EXPECT_EQ(Label(d, IDC_CAL_ROWS), "2");
  d.EvCommand(IDC_CAL_VIEW);
  ASSERT_NE(texts_.Last(), nullptr);
  EXPECT_EQ(texts_.Last()->lines.size(), 3u);
  d.EvCommand(win::IDOK);
  EXPECT_EQ(dipole_->GetCalibrationFile(), std::optional<std::string>("d1.cal"));
}

TEST_F(BlockCalibrationDlgTest, ChosenElsewhereKeepsItsFullPath) {
  std::filesystem::create_directories(folder_ / "other");
  const auto file = folder_.WriteFile("other/d1.cal", "2 2\n0 0\n1 1\n");
  TBlockCalibrationDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  files_.Answer(file.string());
  d.EvCommand(IDC_CAL_OPEN);
  EXPECT_TRUE(messages_.Messages().empty());
  d.EvCommand(win::IDOK);
  EXPECT_EQ(dipole_->GetCalibrationFile(), std::optional<std::string>(file.string()));
}

TEST_F(BlockCalibrationDlgTest, BadHeadersKeepTheFileChosen) {
  for (const char* header : {"1 5\n", "2 1\n"}) {
    messages_.Clear();
    folder_.WriteFile("calibrations/bad.cal", header);
    dipole_->SetCalibrationFile("bad.cal");
    TBlockCalibrationDlg d(nullptr, *dipole_);
    ASSERT_TRUE(d.Create());
    ASSERT_EQ(messages_.Messages().size(), 1u) << header;
    EXPECT_EQ(messages_.Messages()[0].text, "Bad format!");
    EXPECT_EQ(messages_.Messages()[0].caption, (folder_ / "calibrations/bad.cal").string());
    EXPECT_TRUE(d.HasFile());
  }
}

TEST_F(BlockCalibrationDlgTest, AbsentFileIsReportedAndTheChooserOffered) {
  dipole_->SetCalibrationFile("gone.cal");
  files_.Cancel();
  TBlockCalibrationDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "File is absent!");
  EXPECT_EQ(files_.Requests().size(), 1u);
  EXPECT_FALSE(d.HasFile());
  d.EvCommand(win::IDCANCEL);
  EXPECT_EQ(dipole_->GetCalibrationFile(), std::optional<std::string>("gone.cal"));
}

TEST_F(BlockCalibrationDlgTest, ClearThenOkLeavesTheBlockWithoutAFile) {
  folder_.WriteFile("calibrations/d1.cal", "2 2\n0 0\n1 1\n");
  dipole_->SetCalibrationFile("d1.cal");
  TBlockCalibrationDlg d(nullptr, *dipole_);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Label(d, IDC_CAL_NAME), "d1.cal");
  d.EvCommand(IDC_CAL_CLEAR);
  EXPECT_EQ(Label(d, IDC_CAL_NAME), "absent");
  EXPECT_EQ(Label(d, IDC_CAL_ROWS), " ");
  d.EvCommand(win::IDOK);
  EXPECT_FALSE(dipole_->GetCalibrationFile());
}

}  // namespace
