// The contour dialog driven headless with scripted file choices, comment editor, message boxes
// and text window.

#include "plot/dialogs/PlotContourDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Window.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/dialogs/PlotCalibrationChoiceDlg.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "plot/pane/PlotPane.h"
#include "separator/Calibration.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class PlotContourDlgTest : public ::testing::Test {
 protected:
  PlotContourDlgTest() {
    window_.SetCaption("Identification plot");
    pane_.SetAxisTitles("TOF [ns]", "dE [MeV]");
    SetCommentsEditor([this](TWindow*, std::string& text) {
      proposedComments_.push_back(text);
      return commentsOk_;
    });
    SetTextLinesWindowOpener([this](TWindow*, const std::string& caption,
                                    const std::vector<std::string>& lines, bool) {
      listCaption_ = caption;
      listed_ = lines;
    });
  }
  ~PlotContourDlgTest() override {
    SetCommentsEditor({});
    SetTextLinesWindowOpener({});
  }
  std::unique_ptr<TPlotContourDlg> Dialog() {
    auto dialog = std::make_unique<TPlotContourDlg>(nullptr, &window_, pane_);
    EXPECT_TRUE(dialog->Create());
    return dialog;
  }
  void DrawTriangle() {
    pane_.contour = std::make_unique<Contour>();
    pane_.contour->AddPoint(1, 2, true);
    pane_.contour->AddPoint(3, 4.5, true);
    pane_.contour->AddPoint(5, 2, true);
    pane_.contour->closed = true;
  }

  TWindow window_{nullptr, "plot"};
  TMyPlot pane_{nullptr};
  TemporaryFolder folder_;
  win::ScriptedFileChoice files_;
  win::ScriptedMessageBox messages_;
  bool commentsOk_ = true;
  std::vector<std::string> proposedComments_;
  std::string listCaption_;
  std::vector<std::string> listed_;
};

TEST_F(PlotContourDlgTest, WithoutContourOnlyCreateLoadAndQuitAreEnabled) {
  const auto dialog = Dialog();
  EXPECT_EQ(dialog->statusText->GetText(), "No contour in memory");
  EXPECT_EQ(dialog->pointCountText->GetText(), "0");
  EXPECT_FALSE(dialog->deleteButton->IsWindowEnabled());
  EXPECT_FALSE(dialog->saveButton->IsWindowEnabled());
  EXPECT_FALSE(dialog->viewButton->IsWindowEnabled());
  EXPECT_TRUE(dialog->ControlById<TButton>(IDC_CONTOUR_NEW)->IsWindowEnabled());
  EXPECT_TRUE(dialog->ControlById<TButton>(IDC_CONTOUR_LOAD)->IsWindowEnabled());
  EXPECT_FALSE(dialog->fileText->IsWindowVisible());
}

TEST_F(PlotContourDlgTest, FileDialogsOfferContourFilesInTheSpectraFolder) {
  const auto dialog = Dialog();
  for (const win::FileDialogData* data : {&dialog->OpenData(), &dialog->SaveData()}) {
    EXPECT_EQ(data->filter, "Contour files (*.contour)|*.contour|");
    EXPECT_EQ(data->defaultExtension, "contour");
    EXPECT_TRUE(data->flags & win::OFN_HIDEREADONLY);
  }
  EXPECT_TRUE(dialog->OpenData().flags & win::OFN_FILEMUSTEXIST);
}

TEST_F(PlotContourDlgTest, LoadInstallsTheContourAndNamesItsFile) {
  const auto path = folder_.WriteFile("gate.contour", "!made by hand\r\n1 1\r\n4 1\r\n4 4\r\n1 4");
  const auto dialog = Dialog();
  files_.Answer(path.string());
  dialog->CmLoad();
  ASSERT_NE(pane_.contour, nullptr);
  EXPECT_EQ(pane_.contour->GetCount(), 4);
  EXPECT_TRUE(pane_.contour->closed);
  EXPECT_EQ(dialog->statusText->GetText(), "Contour in memory");
  EXPECT_EQ(dialog->fileText->GetText(), "File:  \"gate\"");
  EXPECT_TRUE(dialog->fileText->IsWindowVisible());
  EXPECT_EQ(dialog->pointCountText->GetText(), "4");
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(PlotContourDlgTest, CommentOnlyFileIsRefusedAndTheOldContourStays) {
  DrawTriangle();
  const Contour* old = pane_.contour.get();
  const auto path = folder_.WriteFile("notes.contour", "!only\r\n!comments\r\n");
  const auto dialog = Dialog();
  files_.Answer(path.string());
  dialog->CmLoad();
  EXPECT_EQ(pane_.contour.get(), old);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "error: open file\n" + path.string());
  EXPECT_EQ(messages_.Messages()[0].caption, "notes.contour");
  EXPECT_TRUE(messages_.Messages()[0].style & win::MB_ICONERROR);
}

TEST_F(PlotContourDlgTest, FirstSaveProposesTheHeaderAndTheSecondTheWrittenComment) {
  DrawTriangle();
  const auto dialog = Dialog();
  EXPECT_EQ(dialog->statusText->GetText(), "There is a nosaved contour in memory");
  files_.Answer((folder_ / "first.contour").string());
  dialog->CmSave();
  ASSERT_EQ(proposedComments_.size(), 1u);
  const std::string header = proposedComments_[0];
  EXPECT_NE(header.find("   Version 10.0.10\r\nPlot name : Identification plot\r\n"
                        "X-axis: TOF [ns]\r\nY-axis: dE [MeV]\r\nNumber of points: 3"),
            std::string::npos);
  EXPECT_EQ(header[2], '-');
  EXPECT_TRUE(pane_.contour->saved);
  EXPECT_EQ(dialog->statusText->GetText(), "Contour in memory");
  EXPECT_EQ(dialog->fileText->GetText(), "File:  \"first\"");

  files_.Answer((folder_ / "second.contour").string());
  dialog->CmSave();
  ASSERT_EQ(proposedComments_.size(), 2u);
  EXPECT_EQ(proposedComments_[1], header);
  const std::string written = TemporaryFolder::ReadFile(folder_ / "second.contour");
  EXPECT_EQ(written.substr(written.find("!Plot")), 
            "!Plot name : Identification plot\r\r\n!X-axis: TOF [ns]\r\r\n!Y-axis: dE [MeV]\r\r\n"
            "!Number of points: 3\r\n1          2         \r\n3          4.5       \r\n"
            "5          2         ");
}

TEST_F(PlotContourDlgTest, QuitInTheCommentsWritesNothing) {
  DrawTriangle();
  const auto dialog = Dialog();
  commentsOk_ = false;
  files_.Answer((folder_ / "none.contour").string());
  dialog->CmSave();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "none.contour"));
  EXPECT_FALSE(pane_.contour->saved);
}

TEST_F(PlotContourDlgTest, FailedSaveIsReportedAndTheContourStaysUnsaved) {
  DrawTriangle();
  const auto dialog = Dialog();
  files_.Answer((folder_ / "missing" / "x.contour").string());
  dialog->CmSave();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text,
            "error: open file\n" + (folder_ / "missing" / "x.contour").string() + "\nNo such file or directory");
  EXPECT_EQ(messages_.Messages()[0].caption, "x.contour");
  EXPECT_FALSE(pane_.contour->saved);
}

TEST_F(PlotContourDlgTest, ViewListsHeaderRuleAndNumberedRows) {
  DrawTriangle();
  const auto dialog = Dialog();
  dialog->CmView();
  EXPECT_EQ(listCaption_, "Contour contents");
  ASSERT_EQ(listed_.size(), 9u);
  EXPECT_NE(listed_[0].find("Version 10.0.10"), std::string::npos);
  EXPECT_EQ(listed_[1], "Plot name : Identification plot");
  EXPECT_EQ(listed_[4], "Number of points: 3");
  EXPECT_EQ(listed_[5], std::string(48, '='));
  EXPECT_EQ(listed_[6], "1 :  1          2         ");
  EXPECT_EQ(listed_[8], "3 :  5          2         ");
}

TEST_F(PlotContourDlgTest, DeleteRemovesTheContour) {
  DrawTriangle();
  const auto dialog = Dialog();
  dialog->CmDelete();
  EXPECT_EQ(pane_.contour, nullptr);
  EXPECT_EQ(dialog->statusText->GetText(), "No contour in memory");
}

}  // namespace

namespace {

TEST(PlotDialogPictures, ContourAndCalibrationDialogsLayOut) {
  TMyPlot pane(nullptr);
  Calibration x("ns");
  pane.SetXCalibration(&x);
  TPlotContourDlg contour(nullptr, nullptr, pane);
  DialogPicture(contour, "plot_contour_dialog");
  TPlotCalibrationChoiceDlg calibration(nullptr, nullptr, pane);
  DialogPicture(calibration, "plot_calibration_dialog");
}

}  // namespace
