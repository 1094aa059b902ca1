// The isotope list file dialog driven headless: a file read with its report, Cancel reading the
// last accepted file again, a list that cannot be written.

#include "dialogs/montecarlo/MC_ListFileDlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "documents/startup/FileNameTable.h"
#include "montecarlo/McIsotopeList.h"
#include "platform/owl/Pictures.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/records/CalcList.h"

namespace {

class ListFileDlgTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetFileNameTable();
    ClearCalcList();
    ClearSecondCalcList();
    previous_ = SetTextLinesWindowOpener(
        [this](TWindow*, const std::string& caption, const std::vector<std::string>& lines, bool) {
          reportCaption_ = caption;
          report_ = lines;
        });
  }
  void TearDown() override {
    dialog_.reset();
    SetTextLinesWindowOpener(previous_);
    ClearCalcList();
    ClearSecondCalcList();
    ResetFileNameTable();
    FreshLine::TearDown();
  }
  TMC_ListFileDlg& Open() {
    dialog_ = std::make_unique<TMC_ListFileDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  TemporaryFolder folder_;
  win::ScriptedFileChoice files_;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TMC_ListFileDlg> dialog_;
  TextLinesWindowOpener previous_;
  std::string reportCaption_;
  std::vector<std::string> report_;
};

TEST_F(ListFileDlgTest, OpenedFileFillsTheSecondListAndShowsItsReport) {
  const std::string path = folder_.WriteFile("group.listiso", "; Z N R\n6 6 R0 6\n7 7 R1 7\n9 0 R0\n").string();
  TMC_ListFileDlg& d = Open();
  EXPECT_EQ(d.titleText->GetText(), "--- absent ---");
  EXPECT_FALSE(d.saveButton->IsWindowEnabled());  // the result list is empty
  files_.Answer(path);
  Click(d.openButton);
  EXPECT_EQ(d.titleText->GetText(), "group.listiso");
  EXPECT_EQ(d.rowsText->GetText(), "2");
  EXPECT_EQ(reportCaption_, kMcListReportCaption);
  ASSERT_GT(report_.size(), 9u);
  EXPECT_EQ(report_[6], "Total:\t4");
  EXPECT_EQ(report_[8], "Bad:\t1");
  EXPECT_TRUE(messages_.Messages().empty());
  d.CmOk();
  EXPECT_EQ(FileNameText(kSlotIsotopeListFile), path);
}

// The file buttons and OK and Cancel are glyph buttons; the greyed ones have greyed glyphs.
TEST_F(ListFileDlgTest, ButtonsCarryTheirGlyphs) {
  TMC_ListFileDlg& d = Open();
  const int buttons[] = {IDC_LIST_OPEN, IDC_LIST_VIEW, IDC_LIST_CLEAR, IDC_LIST_SAVE, win::IDOK, win::IDCANCEL};
  for (int id : buttons) {
    const auto* button = d.ControlById<TGlyphButton>(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(PictureById(button->GetPicture()).isNull()) << id;
  }
  for (int id : {IDC_LIST_VIEW, IDC_LIST_CLEAR, IDC_LIST_SAVE})
    EXPECT_FALSE(PictureById(d.ControlById<TGlyphButton>(id)->GetDisabledPicture()).isNull()) << id;
}

// A file chosen with "Open file" is stored by its full path, also inside the "files" folder; one
// the dialog wrote there relative to it; the table's own file as the table named it.
TEST_F(ListFileDlgTest, AChosenFileIsStoredByItsFullPathAWrittenOneRelative) {
  SetFileNameText(kSlotDocumentsFolder, folder_.Path().string());
  const std::string chosen = folder_.WriteFile("group.listiso", "6 6 R0 6\n").string();
  TMC_ListFileDlg& d = Open();
  files_.Answer(chosen);
  Click(d.openButton);
  d.CmOk();
  EXPECT_EQ(FileNameText(kSlotIsotopeListFile), chosen);

  CalcList.Append(Ccalc(6, 6));
  TMC_ListFileDlg& writing = Open();
  files_.Answer((folder_.Path() / "written.listiso").string());
  Click(writing.saveButton);
  writing.CmOk();
  EXPECT_EQ(FileNameText(kSlotIsotopeListFile), "written.listiso");
  Open().CmOk();
  EXPECT_EQ(FileNameText(kSlotIsotopeListFile), "written.listiso");
}

TEST_F(ListFileDlgTest, CancelReadsTheAcceptedFileAgain) {
  const std::string kept = folder_.WriteFile("kept.listiso", "6 6 R0 6\n").string();
  const std::string other = folder_.WriteFile("other.listiso", "6 6 R0 6\n7 7 R0 7\n8 8 R0 8\n").string();
  SetFileNameText(kSlotIsotopeListFile, kept);
  TMC_ListFileDlg& d = Open();
  files_.Answer(other);
  Click(d.openButton);
  EXPECT_EQ(SecondCalcList.Last(), 2);
  d.CmCancel();
  EXPECT_EQ(SecondCalcList.Last(), 0);
  EXPECT_EQ(FileNameText(kSlotIsotopeListFile), kept);
}

TEST_F(ListFileDlgTest, AListThatCannotBeWrittenIsReported) {
  CalcList.Append(Ccalc(6, 6));
  TMC_ListFileDlg& d = Open();
  EXPECT_TRUE(d.saveButton->IsWindowEnabled());
  files_.Answer((folder_.Path() / "missing" / "x.listiso").string());
  Click(d.saveButton);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text,
            "error: open file\n" + (folder_.Path() / "missing" / "x.listiso").string() + "\nNo such file or directory");
  EXPECT_EQ(messages_.Messages()[0].caption, "x.listiso");
  EXPECT_EQ(d.titleText->GetText(), "--- absent ---");
}

TEST_F(ListFileDlgTest, MissingFileIsReportedAndForgottenOnCancel) {
  SetFileNameText(kSlotIsotopeListFile, (folder_.Path() / "gone.listiso").string());
  TMC_ListFileDlg& d = Open();
  d.CmCancel();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "File open error!");
  EXPECT_EQ(FileNameText(kSlotIsotopeListFile), "");
}

}  // namespace
