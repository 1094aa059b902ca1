// The dialog of the list of implanted isotopes: opening, clearing, writing the detector rates,
// and what OK and Cancel leave in the file-name table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/tools/calculators/ScriptedRadiationChart.h"
#include "tools/calculators/ImplantedList.h"
#include "tools/calculators/Radiation.h"
#include "tools/calculators/dialogs/RadCalcFileDlg.h"

namespace {

// Each test scripts its answers first, then opens the dialog on a model of two stable nuclides and
// calls the command handlers directly. The file choice and message box objects stand in for the
// real windows for the whole life of a test. Two things are watched: ImplantedListRows, which
// changes as soon as a list is chosen, and the stored entry, which the tests expect to follow a
// choice only after OK.
class RadCalcFileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFileNameTable();
    // Stored list names are relative to this folder, so it must point at the temporary one before
    // a dialog resolves any of them.
    SetFileNameText(kSlotDocumentsFolder, folder_.Path().string());
    chart_.Add(10, 10, kStable);
    chart_.Add(26, 30, kStable);
    model_ = std::make_unique<Radiation>(chart_);
    ImplantedListRows = 0;
  }
  void TearDown() override {
    // The dialog goes first, while the scripted file choice and message box still exist; as later
    // members they would otherwise be destroyed before it.
    dialog_.reset();
    ResetFileNameTable();
  }
  // A null rates pointer means that there are no detector rates to save. A second call in one test
  // builds the new dialog before the old one is deleted. A failed assertion here leaves only this
  // helper, not the calling test.
  void Open(const std::vector<double>* rates = nullptr) {
    dialog_ = std::make_unique<TRadCalcFileDlg>(nullptr, *model_, rates);
    ASSERT_TRUE(dialog_->CreateModeless());
  }
  bool Enabled(int id) { return dialog_->GetControl(id)->GetWidget()->isEnabled(); }
  std::string Text(int id) { return dialog_->ControlById<TStatic>(id)->GetText(); }

  TemporaryFolder folder_;
  ScriptedChart chart_;
  std::unique_ptr<Radiation> model_;
  std::unique_ptr<TRadCalcFileDlg> dialog_;
  win::ScriptedFileChoice files_;
  win::ScriptedMessageBox messages_;
};

TEST_F(RadCalcFileDialogTest, WithoutListShowsAbsentAndSaveNeedsDetectorRates) {
  Open();
  EXPECT_EQ(Text(IDC_RADLIST_FILE_NAME), "--- absent ---");
  EXPECT_FALSE(Enabled(IDC_RADLIST_VIEW));
  EXPECT_FALSE(Enabled(IDC_RADLIST_CLEAR));
  EXPECT_FALSE(Enabled(IDC_RADLIST_SAVE_DETECTOR));
}

TEST_F(RadCalcFileDialogTest, CommentsOnlyLeaveNoListAfterOk) {
  // Both comment marks are used, so the file opens properly but yields no row, and a list without
  // rows counts as no list.
  files_.Answer(folder_.WriteFile("empty.radlist", "! nothing\n; at all\n").string());
  Open();
  dialog_->CmOpenFile();
  ASSERT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(files_.Requests()[0].data.filter,
            "List of implanted isotopes (*.radlist)|*.radlist|All files (*.*)|*.*");
  EXPECT_EQ(Text(IDC_RADLIST_FILE_NAME), "--- absent ---");
  EXPECT_FALSE(Enabled(IDC_RADLIST_VIEW));
  EXPECT_FALSE(Enabled(IDC_RADLIST_CLEAR));
  dialog_->CmOk();
  EXPECT_EQ(ImplantedListEntry(), "");
}

TEST_F(RadCalcFileDialogTest, OpenedListIsStoredAndClearDropsIt) {
  files_.Answer(folder_.WriteFile("two.radlist", "10 10 5\n26 30 7\n").string());
  Open();
  dialog_->CmOpenFile();
  EXPECT_EQ(Text(IDC_RADLIST_FILE_NAME), "two.radlist");
  EXPECT_EQ(Text(IDC_RADLIST_ROWS), "2");
  EXPECT_TRUE(Enabled(IDC_RADLIST_VIEW));
  dialog_->CmOk();
  EXPECT_EQ(ImplantedListEntry(), "two.radlist");  // relative to the file folder
  Open();
  EXPECT_EQ(Text(IDC_RADLIST_FILE_NAME), "two.radlist");
  // Clearing empties the dialog's choice; the test looks for the dropped entry after OK.
  dialog_->CmClear();
  EXPECT_FALSE(Enabled(IDC_RADLIST_VIEW));
  dialog_->CmOk();
  EXPECT_EQ(ImplantedListEntry(), "");
}

TEST_F(RadCalcFileDialogTest, CancelRestoresTheRowsOfTheStoredList) {
  folder_.WriteFile("stored.radlist", "10 10 5\n");
  SetImplantedListEntry("stored.radlist");
  ImplantedListRows = 1;
  files_.Answer(folder_.WriteFile("other.radlist", "10 10 5\n26 30 7\n26 30 1\n").string());
  Open();
  dialog_->CmOpenFile();
  // Rows are counted, not nuclides: 26 30 stands twice and the count is still 3. The global has
  // already changed here, so Cancel has to bring back the 1 of the stored list.
  EXPECT_EQ(ImplantedListRows, 3);
  dialog_->CmCancel();
  EXPECT_EQ(ImplantedListRows, 1);
  EXPECT_EQ(ImplantedListEntry(), "stored.radlist");
}

// The refused rows of a chosen list are told once, when it is chosen; Cancel restores the
// calculator's own list without a word.
TEST_F(RadCalcFileDialogTest, RefusedRowsAreToldWhenTheListIsChosenOnly) {
  // The stored list has a refused row of its own, the negative rate, so reading it again on Cancel
  // would produce a second message if it were not kept quiet.
  folder_.WriteFile("stored.radlist", "10 10 5\n26 30 -1\n");
  SetImplantedListEntry("stored.radlist");
  // The decimal comma makes the second row unreadable, while the rows around it are kept, which
  // gives the 2 expected below.
  const std::string other = folder_.WriteFile("other.radlist", "10 10 5\n26 30 1,5\n26 30 7\n").string();
  files_.Answer(other);
  Open();
  dialog_->CmOpenFile();
  EXPECT_EQ(Text(IDC_RADLIST_ROWS), "2");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, other);
  EXPECT_NE(messages_.Messages()[0].text.find("line 2: row = 26 30 1,5"), std::string::npos);
  dialog_->CmCancel();
  EXPECT_EQ(ImplantedListRows, 1);
  EXPECT_EQ(messages_.Messages().size(), 1u);
}

TEST_F(RadCalcFileDialogTest, CancelForgetsAStoredListThatHasGone) {
  SetImplantedListEntry("gone.radlist");
  // A stale count from a file that does not exist: Cancel cannot restore it, so it must end at 0
  // with the entry emptied.
  ImplantedListRows = 4;
  Open();
  dialog_->CmCancel();
  EXPECT_EQ(ImplantedListRows, 0);
  EXPECT_EQ(ImplantedListEntry(), "");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "File open error!");
}

TEST_F(RadCalcFileDialogTest, DetectorRatesAreWrittenAndBecomeTheList) {
  // One rate for each nuclide of the model, placed by its index. The one left at zero gets no row
  // in the file.
  std::vector<double> rates(2, 0.0);
  rates[static_cast<std::size_t>(model_->IndexOf(26, 30))] = 40;
  const std::string path = (folder_ / "detector.radlist").string();
  files_.Answer(path);
  Open(&rates);
  EXPECT_TRUE(Enabled(IDC_RADLIST_SAVE_DETECTOR));
  dialog_->CmSaveDetectorList();
  EXPECT_EQ(TemporaryFolder::ReadFile(path), "; Z\tN\tRate\n26\t30\t4.0000e+01\n");
  EXPECT_EQ(Text(IDC_RADLIST_ROWS), "1");
  dialog_->CmOk();
  EXPECT_EQ(ImplantedListEntry(), "detector.radlist");
  // Reading through the stored relative name proves that the entry resolves back to the file just
  // written.
  EXPECT_EQ(ReadImplantedList(nullptr, ResolveImplantedListPath(ImplantedListEntry())), 1);
}

}  // namespace
