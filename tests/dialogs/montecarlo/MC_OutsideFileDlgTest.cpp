// The outside rays file dialog driven headless: a file with rays accepted with its counts, a
// file without a ray refused, Clear, OK and Cancel writing the file-name table.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

#include "dialogs/montecarlo/MC_OutsideFileDlg.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/OutsideRays.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/TextFileViewer.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/RefusedLines.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class OutsideFileDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFileNameTable();
    OutsideRayCount = 0;
    OutsideRayFileCounts = {};
  }
  void TearDown() override {
    dialog_.reset();
    ResetFileNameTable();
    OutsideRayCount = 0;
    OutsideRayFileCounts = {};
  }
  TMC_OutsideFileDlg& Open() {
    dialog_ = std::make_unique<TMC_OutsideFileDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }

  TemporaryFolder folder_;
  win::ScriptedFileChoice files_;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TMC_OutsideFileDlg> dialog_;
};

TEST_F(OutsideFileDlgTest, AFileWithRaysIsAcceptedWithItsCounts) {
  const std::string path =
      folder_.WriteFile("beam.inrays", "! rays\n16 16 16 0 0 0 0 0 0 0 0 10 0\n18 20 18 0 0 0 0 0 0 0 0 10 0\n")
          .string();
  TMC_OutsideFileDlg& d = Open();
  EXPECT_EQ(d.GetCaption(), "Input ions rays from file emitted from target");
  EXPECT_EQ(d.titleText->GetText(), "--- absent ---");
  EXPECT_FALSE(d.viewButton->IsWindowEnabled());
  files_.Answer(path);
  Click(d.openButton);
  EXPECT_EQ(d.titleText->GetText(), "beam.inrays");
  EXPECT_EQ(d.dataText->GetText(), "2");
  EXPECT_EQ(d.commentsText->GetText(), "1");
  EXPECT_EQ(d.totalText->GetText(), "3");
  EXPECT_TRUE(d.viewButton->IsWindowEnabled());
  std::string viewed;
  const TextFileWindowOpener previous = SetTextFileWindowOpener(
      [&viewed](TWindow*, const std::string& file, const TRect&) { viewed = file; });
  Click(d.viewButton);
  SetTextFileWindowOpener(previous);
  EXPECT_EQ(viewed, path);
  d.CmOk();
  EXPECT_EQ(FileNameText(kSlotOutsideRaysFile), path);
  EXPECT_EQ(OutsideRayCount, 2);
}

// The file buttons, OK, Cancel and Help are glyph buttons; the greyed ones have greyed glyphs.
TEST_F(OutsideFileDlgTest, ButtonsCarryTheirGlyphs) {
  TMC_OutsideFileDlg& d = Open();
  const int buttons[] = {IDC_OUTSIDE_OPEN, IDC_OUTSIDE_VIEW, IDC_OUTSIDE_CLEAR, win::IDOK, win::IDCANCEL, IDC_OUTSIDE_HELP};
  for (int id : buttons) {
    const auto* button = d.ControlById<TGlyphButton>(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_FALSE(PictureById(button->GetPicture()).isNull()) << id;
  }
  for (int id : {IDC_OUTSIDE_VIEW, IDC_OUTSIDE_CLEAR})
    EXPECT_FALSE(PictureById(d.ControlById<TGlyphButton>(id)->GetDisabledPicture()).isNull()) << id;
}

// Dark purple texts on grey, as the isotope list's dialog and the CATCHER utility show them.
TEST_F(OutsideFileDlgTest, ColoursOfTheMonteCarloFileDialogs) {
  TMC_OutsideFileDlg& d = Open();
  const auto dialog = d.EvCtlColor(nullptr, CTLCOLOR_DLG);
  ASSERT_TRUE(dialog && dialog->background);
  EXPECT_EQ(*dialog->background, TColor(195, 198, 198));
  const auto text = d.EvCtlColor(d.titleText, CTLCOLOR_STATIC);
  ASSERT_TRUE(text && text->text);
  EXPECT_EQ(*text->text, TColor(50, 0, 50));
  EXPECT_FALSE(d.EvCtlColor(d.openButton, CTLCOLOR_BTN));
}

// A line that is no ray is named with the file once the file is chosen; the rays of the other
// lines are taken.
TEST_F(OutsideFileDlgTest, LinesThatAreNoRayAreToldAndTheRaysTaken) {
  const std::string path =
      folder_.WriteFile("beam.inrays", "16 16 16 0 0 0 0 0 0 0 0 10 0\n16 16 16 1,5 0 0 0 0 0 0 0 10 0\n").string();
  TMC_OutsideFileDlg& d = Open();
  files_.Answer(path);
  Click(d.openButton);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, path);
  const std::string& text = messages_.Messages()[0].text;
  ExpectTextHolds(text, {"line 2: ray = 16 16 16 1,5", "decimal comma", "1 line was used"});
  EXPECT_EQ(d.titleText->GetText(), "beam.inrays");
  EXPECT_EQ(d.dataText->GetText(), "1");
}

TEST_F(OutsideFileDlgTest, AFileOfTwelveColumnsIsRefusedAndClearForgetsTheFile) {
  const std::string good = folder_.WriteFile("good.inrays", "16 16 16 0 0 0 0 0 0 0 0 10 0\n").string();
  const std::string bad = folder_.WriteFile("bad.inrays", "16 16 16 0 0 0 0 0 0 0 0 10\n").string();
  SetFileNameText(kSlotOutsideRaysFile, good);
  OutsideRayCount = 1;
  TMC_OutsideFileDlg& d = Open();
  EXPECT_EQ(d.titleText->GetText(), "good.inrays");
  EXPECT_EQ(d.commentsText->GetText(), " ");  // no scan since the dialog opened
  files_.Answer(bad);
  Click(d.openButton);
  EXPECT_EQ(d.titleText->GetText(), "--- absent ---");
  ASSERT_EQ(messages_.Messages().size(), 1u);
  d.CmOk();
  EXPECT_EQ(FileNameText(kSlotOutsideRaysFile), "");
  EXPECT_EQ(OutsideRayCount, 0);
}

// A pipe picked in the file dialog (whose reader would wait for a writer for ever) is refused at
// once with the reason, and the file chosen before stays; neither the count nor a Monte Carlo run
// opens one named otherwise.
TEST_F(OutsideFileDlgTest, APipePickedIsRefusedAtOnceAndTheFormerFileStays) {
  const std::string good = folder_.WriteFile("good.inrays", "16 16 16 0 0 0 0 0 0 0 0 10 0\n").string();
  const std::string pipe = (folder_.Path() / "rays.inrays").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  SetFileNameText(kSlotOutsideRaysFile, good);
  OutsideRayCount = 1;
  TMC_OutsideFileDlg& d = Open();
  files_.Answer(pipe);
  Click(d.openButton);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text,
            "Can't open file!\nIt is a pipe, a device or a folder, not a file: it is not read.");
  EXPECT_EQ(d.titleText->GetText(), "good.inrays");
  d.CmOk();
  EXPECT_EQ(FileNameText(kSlotOutsideRaysFile), good);
  EXPECT_EQ(CountOutsideRays(pipe), -1);
  EXPECT_EQ(OpenOutsideRayFile(pipe), nullptr);
}

TEST_F(OutsideFileDlgTest, CancelKeepsTheTableButDropsAFileThatIsGone) {
  SetFileNameText(kSlotOutsideRaysFile, (folder_.Path() / "gone.inrays").string());
  TMC_OutsideFileDlg& d = Open();
  Click(d.clearButton);
  d.CmCancel();
  EXPECT_EQ(FileNameText(kSlotOutsideRaysFile), "");
}

}  // namespace
