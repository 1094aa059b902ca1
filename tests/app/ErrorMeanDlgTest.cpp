// The error-of-the-mean window driven headless: the remembered file, reading in both formats,
// the messages of a missing or unusable file, saving through the scripted file dialog, and
// what Quit remembers.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/ErrorMeanDlg.h"
#include "documents/startup/FileNameTable.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Drives the window through its buttons and reads its controls, its table and its results back. A
// test first sets the remembered file name, the column format and the scripted answers, and then
// opens the window, because the file is read and its errors are told while it opens. The file-name
// table and the column format are shared program state, which the fixture resets before and after
// each test. Files are written to a temporary results folder, and message boxes and file choices
// are scripted, so nothing waits for a user.
constexpr const char* kCalibration = "! energy calibration\n1 10\n2 30\n3 10\n";

class ErrorMeanDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetFileNameTable();
    ErrorMeanColumnFormat = kErrorMeanXYdY;
    // Has to follow the reset of the table, which would otherwise undo it.
    SetFileNameText(kSlotFitLogFolder, results_.Path().string());
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    dialog_.reset();
    ResetFileNameTable();
    ErrorMeanColumnFormat = kErrorMeanXYdY;
  }

  // Not called by SetUp, since each test must prepare its file and answers first. The helpers
  // below use dialog_ and need this call before them.
  TErrorMeanDlg& Open() {
    dialog_ = std::make_unique<TErrorMeanDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::string Text(int id) const { return dialog_->ControlById<TStatic>(id)->GetText(); }
  bool Enabled(int id) const { return dialog_->GetControl(id)->IsWindowEnabled(); }

  // Members are destroyed in reverse order, so the folder and the scripted boxes outlive the
  // dialog that uses them.
  TemporaryFolder results_;
  win::ScriptedMessageBox messages_;
  win::ScriptedFileChoice files_;
  std::unique_ptr<TErrorMeanDlg> dialog_;
};

TEST_F(ErrorMeanDlgTest, WithoutAFileShowsDashesAndDisablesTheButtons) {
  Open();
  EXPECT_FALSE(dialog_->FilePresent());
  EXPECT_EQ(Text(IDC_EM_FILE_NAME), "absent");
  EXPECT_EQ(Text(IDC_EM_ROWS), "");
  for (int i = 0; i < 4; ++i) {
    // The four results have consecutive control ids, counted from the first one.
    EXPECT_EQ(Text(IDC_EM_MEAN + i), "--");
    EXPECT_EQ(Text(IDC_EM_WIDTH + i), "--");
  }
  for (int id : {IDC_EM_VIEW, IDC_EM_MONTE_CARLO, IDC_EM_PLOT, IDC_EM_SAVE}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ErrorMeanDlgTest, RemembersTheFileOfTheResultsFolderByItsName) {
  results_.WriteFile("cal.txt", kCalibration);
  SetFileNameText(kSlotErrorMeanFile, "cal.txt");
  Open();
  EXPECT_EQ(dialog_->DataPath(), (results_ / "cal.txt").string());
  EXPECT_EQ(Text(IDC_EM_FILE_NAME), "cal.txt");
  EXPECT_EQ(Text(IDC_EM_ROWS), "3");
  EXPECT_EQ(Text(IDC_EM_COLUMNS), "2");
  // The Y values weigh the X values: (1*10 + 2*30 + 3*10) / 50 = 2.
  EXPECT_EQ(Text(IDC_EM_MEAN), "2.000e+00");  // weights 10, 30, 10
  for (int id : {IDC_EM_VIEW, IDC_EM_MONTE_CARLO, IDC_EM_PLOT, IDC_EM_SAVE}) EXPECT_TRUE(Enabled(id)) << id;
  Click(dialog_->GetControl(win::IDOK));
  // A file in the results folder keeps its bare name, without the folder.
  EXPECT_EQ(FileNameText(kSlotErrorMeanFile), "cal.txt");
}

TEST_F(ErrorMeanDlgTest, OpenedFileElsewhereIsRememberedWithItsFolder) {
  TemporaryFolder elsewhere;
  const std::string path = elsewhere.WriteFile("scan.dat", "1 1 10 0\n2 1 30 0\n").string();
  // The answer is queued before the click, because the file dialog is asked and answered within
  // it.
  files_.Answer(path);
  Open();
  Click(dialog_->GetControl(IDC_EM_OPEN));
  ASSERT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(files_.Requests()[0].data.initialFolder, results_.Path().string());
  EXPECT_EQ(Text(IDC_EM_FILE_NAME), "scan.dat");
  EXPECT_EQ(Text(IDC_EM_COLUMNS), "4");
  dialog_->CmQuit();
  EXPECT_EQ(FileNameText(kSlotErrorMeanFile), path);
}

TEST_F(ErrorMeanDlgTest, SwitchingTheFormatReadsTheFileAgain) {
  const std::string path = results_.WriteFile("cal.txt", "1 1 10 0\n2 1 30 0\n3 1 10 0\n").string();
  SetFileNameText(kSlotErrorMeanFile, path);
  Open();
  // As X Y dY the row "1 1 10 0" has its weight in the second column, 1; as X dX Y dY it is in the
  // third, 10.
  EXPECT_DOUBLE_EQ(dialog_->Table().points[0].weight, 1);
  Click(dialog_->GetControl(IDC_EM_FORMAT_XDXYDY));
  EXPECT_EQ(ErrorMeanColumnFormat, kErrorMeanXdXYdY);
  EXPECT_DOUBLE_EQ(dialog_->Table().points[0].weight, 10);
  // Equal weights would give 2 as well, (1 + 2 + 3) / 3, so the weight of the first point is what
  // proves the new reading.
  EXPECT_EQ(Text(IDC_EM_MEAN), "2.000e+00");
  Click(dialog_->GetControl(IDC_EM_FORMAT_XYDY));
  EXPECT_EQ(ErrorMeanColumnFormat, kErrorMeanXYdY);
  EXPECT_DOUBLE_EQ(dialog_->Table().points[0].weight, 1);
}

TEST_F(ErrorMeanDlgTest, MissingFileIsReportedAndTheOpenDialogFollows) {
  SetFileNameText(kSlotErrorMeanFile, "gone.txt");
  // A missing file makes the window ask for another while it opens, so the refusal must be ready
  // by then.
  files_.Cancel();
  Open();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "File is absent!");
  EXPECT_EQ(messages_.Messages()[0].caption, (results_ / "gone.txt").string());
  EXPECT_EQ(files_.Requests().size(), 1u);
  EXPECT_FALSE(dialog_->FilePresent());
  EXPECT_EQ(Text(IDC_EM_FILE_NAME), "absent");
}

TEST_F(ErrorMeanDlgTest, FileWithoutPointsIsABadFormat) {
  SetFileNameText(kSlotErrorMeanFile, results_.WriteFile("words.txt", "! only\nwords here\n").string());
  Open();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  // One message: the format is bad, and the line that holds no point is named.
  const std::string& text = messages_.Messages()[0].text;
  EXPECT_EQ(text.rfind("Bad format!", 0), 0u) << text;
  EXPECT_NE(text.find("line 2: point = words here"), std::string::npos) << text;
  EXPECT_EQ(Text(IDC_EM_MEAN), "--");
  // The file exists and can still be viewed to find the mistake, but there are no results to save.
  EXPECT_TRUE(Enabled(IDC_EM_VIEW));
  EXPECT_FALSE(Enabled(IDC_EM_SAVE));
}

TEST_F(ErrorMeanDlgTest, SavesTheResultsBesideTheDataFile) {
  const std::string path = results_.WriteFile("cal.txt", kCalibration).string();
  SetFileNameText(kSlotErrorMeanFile, path);
  files_.Answer((results_ / "cal.txt_err").string());
  Open();
  Click(dialog_->GetControl(IDC_EM_SAVE));
  ASSERT_EQ(files_.Requests().size(), 1u);
  EXPECT_EQ(files_.Requests()[0].kind, win::FileChoiceKind::Save);
  // The suggested name adds the ending to the whole path and keeps the extension: cal.txt becomes
  // cal.txt_err.
  EXPECT_EQ(files_.Requests()[0].data.fileName, path + "_err");
  const std::string saved = TemporaryFolder::ReadFile(results_ / "cal.txt_err");
  EXPECT_EQ(saved, ErrorMeanResultsText(path, dialog_->Table(), dialog_->Results()));
  // The comment line is not counted as a row: three rows of two columns. The file gives the mean
  // with four decimals, the window with three.
  EXPECT_EQ(saved.rfind("Original file:\n" + path + "\nN_row=3  N_column=2\n\n<X>\t2.0000e+00\n", 0), 0u);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(ErrorMeanDlgTest, FailedSaveIsReported) {
  SetFileNameText(kSlotErrorMeanFile, results_.WriteFile("cal.txt", kCalibration).string());
  // The folder does not exist, so the file cannot be made.
  files_.Answer((results_ / "no-such-folder" / "cal.txt_err").string());
  Open();
  Click(dialog_->GetControl(IDC_EM_SAVE));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, kErrorMeanCaption);
}

TEST_F(ErrorMeanDlgTest, PlotShowsThePointsWithErrorBarsInBothDirections) {
  ErrorMeanColumnFormat = kErrorMeanXdXYdY;
  // The columns are X dX Y dY: the second row is the point (2, 30) with errors 0.2 across and 3 up
  // and down.
  SetFileNameText(kSlotErrorMeanFile, results_.WriteFile("cal.txt", "1 0.1 10 1\n2 0.2 30 3\n3 0.1 10 2\n").string());
  Open();
  Click(dialog_->GetControl(IDC_EM_PLOT));
  ASSERT_TRUE(dialog_->LastPlot().has_value());
  EXPECT_TRUE(messages_.Messages().empty());
  ASSERT_EQ(OpenPlotWindowCount(), 1);
  const TGraph& graph = *NewestPlotWindow();
  EXPECT_EQ(graph.titleCopy, "Error of mean : file \"cal.txt\"");
  ASSERT_NE(graph.GetHeaderText(1), nullptr);
  EXPECT_EQ(*graph.GetHeaderText(1), dialog_->LastPlot()->header[1]);
  const TMyPlot& pane = *graph.panes[0];
  ASSERT_EQ(pane.itemCount, 1);
  const PaneCurve& points = pane.curves[0];
  // Indices start at 0, so three points end at 2.
  ASSERT_EQ(points.curve->GetLastIndex(), 2);
  EXPECT_DOUBLE_EQ(points.curve->GetX(1), 2);
  EXPECT_DOUBLE_EQ(points.curve->GetValue(1), 30);
  ASSERT_NE(points.errors, nullptr);
  ASSERT_NE(points.errors2, nullptr);
  EXPECT_DOUBLE_EQ(points.errors->GetValue(2), 2) << "vertical: dY";
  EXPECT_DOUBLE_EQ(points.errors2->GetValue(1), 0.2) << "horizontal: dX";
  // The view is centred on the weighted mean and reaches one width to either side.
  EXPECT_DOUBLE_EQ(pane.xWindowCentre, dialog_->Results()[kWeightedMean]);
  EXPECT_DOUBLE_EQ(pane.xWindowHalfWidth, dialog_->Results()[kWidth]);
  EXPECT_EQ(pane.xTitle, "X");
}

TEST_F(ErrorMeanDlgTest, MonteCarloRefreshDrawsAgain) {
  SetFileNameText(kSlotErrorMeanFile, results_.WriteFile("cal.txt", "1 10 1\n2 30 2\n3 10 1\n").string());
  Open();
  // A copy, because the click replaces the dialog's results.
  const WeightedResults before = dialog_->Results();
  Click(dialog_->GetControl(IDC_EM_MONTE_CARLO));
  // The weighted mean comes from the data alone and must stay exactly the same; only the mean from
  // random draws may move.
  EXPECT_EQ(dialog_->Results()[kWeightedMean], before[kWeightedMean]);
  EXPECT_NE(dialog_->Results()[kMeanMonteCarlo], before[kMeanMonteCarlo]);
}

}  // namespace
