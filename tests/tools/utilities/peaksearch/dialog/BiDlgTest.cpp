/*
 * Drives the peak search dialog without a user: a test writes a synthetic spectrum, hands its path
 * to a scripted file chooser, edits cells, calls the dialog's command methods and reads back
 * control texts, message boxes, files and plot windows. The work folder, the current spectrum, the
 * search settings and the open plot windows are shared by the whole process, so the fixture resets
 * them around each test. Scripted answers have to be queued before the command that asks for them.
 * A spectrum has to be chosen before a search, and a search has to succeed before its results are
 * shown or plotted.
 */
#include "tests/support/DialogPictures.h"
#include "tools/utilities/peaksearch/BiDlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "documents/spectra/SpectrumFiles.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FileNameEntries.h"
#include "platform/owl/Pictures.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Profile.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/dialogs/TextLinesRecorder.h"
#include "tests/documents/spectra/SyntheticSpectra.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/peaksearch/BiSettingsFile.h"

namespace {

using namespace spectrum_form;

// Both peaks lie inside the default 64 by 48 matrix, at x 20 and 45, with a sigma of 2.5 in both
// directions. The search test relies on the peak at x 45, whose last number is the larger, coming
// first in the peak table.
const std::vector<GaussianPeak> kPeaks = {{20, 15, 2.5, 2.5, 500}, {45, 30, 2.5, 2.5, 800}};

class BiDlgTest : public ::testing::Test {
 protected:
  // The old work folder is remembered before it is replaced, so that TearDown can put it back.
  // Pointing the work folder at the temporary one makes the dialog read and write its bi.ini
  // there, not in the user's own folder.
  void SetUp() override {
    previousWorkFolder_ = UserWorkFolder();
    SetUserWorkFolder(folder_.Path().string() + "/");
    SetLastFolderUsed(folder_.Path().string());
    ResetCurrentSpectrum();
    CurrentBiSettings() = BiSettings{};
  }
  // Runs before the fixture's members are destroyed, so the temporary folder still exists while
  // the plot windows close. Settings left changed here would show up as the starting values of a
  // later test.
  void TearDown() override {
    CloseOpenPlotWindows();
    SetUserWorkFolder(previousWorkFolder_);
    ResetCurrentSpectrum();
    CurrentBiSettings() = BiSettings{};
  }

  // Edits are looked up first and statics second, so a test can read either kind by its id. The id
  // must belong to one of the two, as the second lookup is used without a check.
  std::string Text(TBiDlg& d, int id) {
    if (auto* edit = d.ControlById<TEdit>(id)) return edit->GetText();
    return d.ControlById<TStatic>(id)->GetText();
  }
  void SetEdit(TBiDlg& d, int id, const std::string& text) { d.ControlById<TEdit>(id)->SetText(text); }

  // Chooses a spectrum written by the test through the file list of its dimension.
  std::string Choose(TBiDlg& d, int listDimension, int dimension, int form, const std::string& name,
                     int nx = 64, int ny = 48) {
    // The dimension of the list and the dimension of the file are separate arguments, which lets a
    // test pick a one-dimensional file through the two-dimensional list.
    const std::string path = (folder_ / name).string();
    EXPECT_TRUE(WriteSyntheticSpectrum(path, dimension, form, nx, ny, GaussianMatrix(nx, ny, kPeaks)));
    // The filter index is one above the form code, as Windows file dialogs count their filters
    // from 1. It must be set before the browse command, which takes the chosen file at once.
    d.InputData(listDimension).filterIndex = form + 1;
    files_.Answer(path);
    d.CmBrowseInput();
    return path;
  }

  // The spectrum of the two peaks (run_R5.2d) with the peaks' widths and a level that finds both.
  void ChooseTwoPeakSpectrum(TBiDlg& d) {
    // The number in this name matters: the tests expect the model spectrum under the next number,
    // run_R6.2D, while the peak table keeps the input's number as run_R5.bir.
    Choose(d, 2, 2, k2dTorva, "run_R5.2d");
    SetEdit(d, IDC_BI_XSIGMA, "2.5");
    SetEdit(d, IDC_BI_YSIGMA, "2.5");
    SetEdit(d, IDC_BI_LEVEL, "100");
  }

  TemporaryFolder folder_;
  std::string previousWorkFolder_;
  // Takes the place of the file dialog: the path given to Answer is what the next browse command
  // receives.
  win::ScriptedFileChoice files_;
  // Records the message boxes with their text and caption, and returns a scripted button where a
  // question is asked. Tests that count messages clear the earlier ones first.
  win::ScriptedMessageBox messages_;
};

// With only the level in the settings file, the search window starts at -10000 to 10000, far wider
// than a spectrum here. Choosing a 64 by 48 input must then cut it to the channels that exist.
TEST_F(BiDlgTest, SettingsFileWithoutSizesOpensTheWindowWideThenClampsIt) {
  folder_.WriteFile("bi.ini", "[Search]\nlevel=20\n");
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(Text(dialog, IDC_BI_XMIN), "-10000");
  EXPECT_EQ(Text(dialog, IDC_BI_XMAX), "10000");
  EXPECT_EQ(Text(dialog, IDC_BI_XSIGMA), "10");
  EXPECT_EQ(Text(dialog, IDC_BI_YSIGMA), "10");
  EXPECT_EQ(Text(dialog, IDC_BI_LEVEL), "20");
  // Without an input the search button stays disabled; choosing a spectrum below enables it.
  EXPECT_FALSE(dialog.GetControl(IDC_BI_SEARCH)->IsWindowEnabled());

  Choose(dialog, 2, 2, k2dSurpher, "run1.grd");
  ASSERT_TRUE(dialog.InputValid());
  EXPECT_EQ(Text(dialog, IDC_BI_XMIN), "0");
  // Channels count from 0, so 64 of them end at 63 and 48 of them end at 47.
  EXPECT_EQ(Text(dialog, IDC_BI_XMAX), "63");
  EXPECT_EQ(Text(dialog, IDC_BI_YMAX), "47");
  EXPECT_EQ(Text(dialog, IDC_BI_X_SIZE), "64");
  EXPECT_EQ(Text(dialog, IDC_BI_Y_SIZE), "48");
  EXPECT_EQ(Text(dialog, IDC_BI_FORMAT), "F*4");
  EXPECT_EQ(Text(dialog, IDC_BI_INPUT_NAME), "run1.grd");
  // For a name without a run number the output gets a "b" before its extension, and the result
  // table swaps the extension for .bir.
  EXPECT_EQ(Text(dialog, IDC_BI_OUTPUT_NAME), "run1b.grd");
  EXPECT_EQ(Text(dialog, IDC_BI_RESULT_NAME), "run1.bir");
  EXPECT_TRUE(dialog.GetControl(IDC_BI_SEARCH)->IsWindowEnabled());
  EXPECT_TRUE(dialog.GetControl(IDC_BI_MINBIPEAK)->IsWindowEnabled());
  EXPECT_TRUE(dialog.GetControl(IDC_BI_PICTURE_2D)->IsWindowVisible());
  EXPECT_FALSE(dialog.GetControl(IDC_BI_PICTURE_1D)->IsWindowVisible());
}

// The file decides the dimension, not the list it was chosen from: the radio button, the level
// label and the cells that exist only in two dimensions must all follow it.
TEST_F(BiDlgTest, AOneDimensionalVedrFileChosenInTheTwoDimensionalListSwitchesTo1D) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Choose(dialog, 2, 1, k1dVedrAscii, "line.spa");
  ASSERT_TRUE(dialog.InputValid());
  EXPECT_TRUE(dialog.Input().Is1D());
  EXPECT_EQ(dialog.ControlById<TRadioButton>(IDC_BI_ONE_DIMENSIONAL)->GetCheck(), BF_CHECKED);
  EXPECT_FALSE(dialog.GetControl(IDC_BI_MINBIPEAK)->IsWindowEnabled());
  EXPECT_EQ(Text(dialog, IDC_BI_LEVEL_LABEL), "min area of peak  =");
  // The size along y is shown as a single blank in one dimension, not as 0 or 1.
  EXPECT_EQ(Text(dialog, IDC_BI_Y_SIZE), " ");
}

TEST_F(BiDlgTest, TheVedrBinaryFormIsRefused) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // Written directly and not through Choose, because the refusal has to come from 400 equal bytes
  // that hold no spectrum. The input stays invalid and the user gets a single message.
  const auto path = folder_.WriteFile("old.spc", std::string(400, 'x'));
  files_.Answer(path.string());
  dialog.CmBrowseInput();
  EXPECT_FALSE(dialog.InputValid());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "This spectr format doesn't support yet. Sorry.");
}

TEST_F(BiDlgTest, ASpectrumWhoseHeaderIsRefusedIsNamedWithTheReason) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // A ROOT macro of one bin along x.
  const auto path = folder_.WriteFile("one.root", "{\nTH2F *h = new TH2F(\"h\",\"y:x\",1,0,5,4,0,4);\n}\n");
  files_.Answer(path.string());
  dialog.CmBrowseInput();
  EXPECT_FALSE(dialog.InputValid());
  ASSERT_EQ(messages_.Messages().size(), 1u);
  // The expected reason is taken from SpectrumHeaderProblem and not spelled out, so the test
  // checks that the dialog passes on the right reason, whatever its wording.
  EXPECT_EQ(messages_.Messages()[0].text,
            "The spectrum " + path.string() + " cannot be read: " + SpectrumHeaderProblem(-1));
}

TEST_F(BiDlgTest, ValidationNamesTheCellAndEnterDoesNothing) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Choose(dialog, 2, 2, k2dSurpher, "run1.grd");
  // Enter reaches a Windows dialog as its OK command, which would normally close it. Here the
  // dialog has to survive it, since a user presses Enter while filling in cells.
  dialog.CmOk();
  EXPECT_TRUE(dialog.IsWindowVisible() || dialog.IsCreated());
  // Each row holds a value its cell refuses and the name the message must give. For Xmax, 70 lies
  // beyond 63, the last channel of the 64 wide input.
  const struct {
    int id;
    const char* text;
    const char* cell;
  } rows[] = {{IDC_BI_SIGLEVEL, "1.2", "siglevel"}, {IDC_BI_STEPAVE, "0", "stepave"}, {IDC_BI_XMAX, "70", "Xmax"}};
  // The message list is emptied before each search, so the count of one belongs to the row at
  // hand.
  for (const auto& row : rows) {
    const std::string before = Text(dialog, row.id);
    SetEdit(dialog, row.id, row.text);
    messages_.Clear();
    dialog.CmSearch();
    ASSERT_EQ(messages_.Messages().size(), 1u) << row.cell;
    EXPECT_EQ(messages_.Messages()[0].text, std::string("Error in the cell \"") + row.cell + "\"");
    EXPECT_EQ(messages_.Messages()[0].caption, "Be accurately!");
    EXPECT_FALSE(dialog.SearchDone());
    // Puts the good value back. Otherwise the next round would have two bad cells, and the message
    // could name the earlier one.
    SetEdit(dialog, row.id, before);
  }
}

// A failing cell names itself; the cells before it are stored already, as they would be by a
// search that passes (the search itself runs only after every cell passed).
TEST_F(BiDlgTest, AFailingCellKeepsTheValuesStoredBeforeIt) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Choose(dialog, 2, 2, k2dSurpher, "run1.grd");
  SetEdit(dialog, IDC_BI_XSIGMA, "2.5");
  SetEdit(dialog, IDC_BI_LEVEL, "77");
  // The single bad value, placed between cells checked before it and one checked after it, so that
  // the test can see where storing stopped.
  SetEdit(dialog, IDC_BI_SIGLEVEL, "1.2");
  SetEdit(dialog, IDC_BI_COEFSI, "3.5");
  dialog.CmSearch();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "Error in the cell \"siglevel\"");
  // Refers to the shared settings themselves, read after the refused search. SetUp reset them to
  // the defaults, so a cell that was not stored still equals a fresh BiSettings.
  const BiSettings& s = CurrentBiSettings();
  EXPECT_EQ(s.xsigma, 2.5);
  EXPECT_EQ(s.level, 77);
  EXPECT_EQ(s.siglevel, BiSettings{}.siglevel) << "the failing cell is not stored";
  EXPECT_EQ(s.coefsi, BiSettings{}.coefsi) << "nor those after it";
  EXPECT_FALSE(dialog.SearchDone());
}

// The search's progress window "BI" stands 280 pixels below the usual place of progress windows.
TEST_F(BiDlgTest, TheSearchProgressOpensLower) {
  // Records where progress windows are opened and ignores the rest. Start passes on to StartMoved
  // with no offset, so a window opened in the usual place would be recorded with dy 0 and fail the
  // check for 280.
  struct Placed : win::ProgressSink {
    void Start(const std::string& title) override { StartMoved(title, 0, 0); }
    void StartMoved(const std::string& title, int dx, int dy) override { starts.push_back({title, dx, dy}); }
    void SetPercent(int) override {}
    void SetStatusText(const std::string&) override {}
    void Close() override {}
    struct Place {
      std::string title;
      int dx, dy;
    };
    std::vector<Place> starts;
  };
  const auto sink = std::make_shared<Placed>();
  // The previous sink is kept, as the sink is shared by the process and has to be restored after
  // the search.
  const auto previous = win::SetProgressSink(sink);
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  Choose(dialog, 2, 2, k2dSurpher, "run1.grd");
  dialog.CmSearch();
  // Restored ahead of the ASSERT below, which leaves the test at once when it fails and would
  // otherwise leave this sink installed for later tests.
  win::SetProgressSink(previous);
  ASSERT_FALSE(sink->starts.empty());
  EXPECT_EQ(sink->starts[0].title, "BI");
  EXPECT_EQ(sink->starts[0].dx, 0);
  EXPECT_EQ(sink->starts[0].dy, 280);
  DialogPicture(dialog, "PeakSearch");
}

TEST_F(BiDlgTest, SearchFillsTheCountersTheTableAndThePlots) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ChooseTwoPeakSpectrum(dialog);
  SetEdit(dialog, IDC_BI_COEFSI, "2");
  dialog.ControlById<TCheckBox>(IDC_BI_CREATE_OUTPUT)->SetCheck(BF_CHECKED);
  // The handler is called explicitly after the check mark is set, in the order a click would do
  // it. It derives the output name checked next.
  dialog.CmCreateOutput();
  // The run number goes up by one, from R5 to R6, and the extension becomes upper case, so the
  // model does not overwrite its input.
  EXPECT_EQ(dialog.Output().GetFileNameString(), (folder_ / "run_R6.2D").string());
  dialog.CmSearch();
  // A result of 1 means the search finished. On failure the first message box, if there was one,
  // is printed, as it usually tells which cell was refused.
  ASSERT_EQ(dialog.LastSearchResult(), 1) << (messages_.Messages().empty() ? "" : messages_.Messages()[0].text);
  EXPECT_TRUE(dialog.SearchDone());
  EXPECT_EQ(Text(dialog, IDC_BI_FINAL), "2");
  EXPECT_EQ(Text(dialog, IDC_BI_PER_LINE_LABEL), "1d-peaks new =");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "run_R5.bir"));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "run_R6.2D"));
  EXPECT_TRUE(dialog.GetControl(IDC_BI_PLOT_RESULTS)->IsWindowEnabled());

  // The argument true asks for the results and not just the input spectrum, so the pane is built
  // from the peak table that the search has written.
  TGraph* results = dialog.PlotSpectrum(true);
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->panes.size(), 1u);
  // The peak table, drawn at three sigmas over the input's range, with the pane's own scale.
  const TMyPlot& pane = *results->panes[0];
  EXPECT_EQ(pane.kind, kPanePeakFile);
  ASSERT_EQ(pane.peaks.size(), 2u);
  EXPECT_NEAR(pane.peaks[0].xMean, 45, 0.3);
  EXPECT_TRUE(pane.peaks[0].good);
  EXPECT_EQ(pane.sigmaCount, 3);
  // The pane has to span the input's range. A range taken tightly from the peaks could leave x 45,
  // the higher of the two positions, on its edge.
  EXPECT_LT(pane.xMin, 45);
  EXPECT_GT(pane.xMax, 45);
  EXPECT_EQ(pane.yScaleMode, 2);
  EXPECT_DOUBLE_EQ(pane.logStep, 0.33);
  // The 19 characters compared end right after "Ysize=", so the height itself is not checked here.
  EXPECT_EQ(results->GetHeaderText(1)->substr(0, 19), "Xsize=64     Ysize=");
  // The sigmas and coefsi keep their decimal, the thresholds lose their trailing zeros.
  EXPECT_EQ(*results->GetHeaderText(2), "Input: Sx=2.5  Sy=2.5    { 4   100   0.8   0.01 }   { 2   0.3   3  2.0 }");

  // "Show results": the result table in the program's text window, under the table's name.
  const TextLinesRecorder texts;
  // The recorder has to exist before this command, since it catches the text window as it is
  // opened.
  dialog.CmShowResults();
  ASSERT_EQ(texts.Count(), 1);
  EXPECT_EQ(texts.Last()->caption, (folder_ / "run_R5.bir").string());
  ASSERT_FALSE(texts.Last()->lines.empty());
  // A backward search limited to position 0 finds the text only at the very start, so this checks
  // that the first line begins with the column heading.
  EXPECT_EQ(texts.Last()->lines[0].rfind(" N ,", 0), 0u) << texts.Last()->lines[0];

  // Another search would derive the same names: the existing result asks first.
  SetEdit(dialog, IDC_BI_LEVEL, "120");
  // Queued before the search, because the question about the existing file comes up while CmSearch
  // is running. The level was changed above, but the file names depend on the input's name alone.
  messages_.Answer(win::IDNO);
  dialog.CmSearch();
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_NE(messages_.Messages().back().text.find("exists already"), std::string::npos);
}

// Esc stops the search after the row or step it hears it at: no table and no model is written,
// the results cannot be shown or plotted, the counters the search did not reach read "-", and
// the user is told how far it came.
TEST_F(BiDlgTest, EscStopsTheSearchAndWritesNothing) {
  struct Row {
    int escAtPoll;  // one poll after each of the 48 rows, then after each later step
    const char* rowsSearched;
    const char* told;
  };
  // Poll 1 and poll 24 stop within the rows. Poll 49 is the first one after the 48 rows, so all of
  // them are searched, yet the progress stands at 70% because later steps are still to come.
  const Row rows[] = {
      {1, "1", "The search was stopped at 0% (1 of 48 rows searched)"},
      {24, "24", "The search was stopped at 31% (24 of 48 rows searched)"},
      {49, "48", "The search was stopped at 70% (48 of 48 rows searched)"},
  };
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ChooseTwoPeakSpectrum(dialog);
  dialog.ControlById<TCheckBox>(IDC_BI_CREATE_OUTPUT)->SetCheck(BF_CHECKED);
  dialog.CmCreateOutput();
  // The same dialog runs all three rows. As a stopped search leaves no file behind, the next one
  // has no existing result to ask about, and the single message expected is the stop notice.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.escAtPoll);
    messages_.Clear();
    int polls = 0;
    // Answers true on the chosen poll and false on the others. The counter also shows whether the
    // search went on polling after it was told to stop.
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    dialog.CmSearch();
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(polls, row.escAtPoll) << "nothing searched after the stop";
    EXPECT_EQ(dialog.LastSearchResult(), kSearchStopped);
    EXPECT_FALSE(dialog.SearchDone());
    EXPECT_FALSE(dialog.GetControl(IDC_BI_SHOW_RESULTS)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetControl(IDC_BI_PLOT_RESULTS)->IsWindowEnabled());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "run_R5.bir"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "run_R6.2D"));
    EXPECT_EQ(Text(dialog, IDC_BI_LINE), row.rowsSearched);
    EXPECT_EQ(Text(dialog, IDC_BI_FINAL), "-");
    ASSERT_EQ(messages_.Messages().size(), 1u);
    // Only the beginning is compared, so the message may go on after the row count.
    EXPECT_EQ(messages_.Messages()[0].text.rfind(row.told, 0), 0u) << messages_.Messages()[0].text;
    // The stop flag is shared state and must be down again, or the next search could end before
    // its first row.
    EXPECT_FALSE(StopRequested);
  }
}

// A result file that cannot be read any more (removed after the search): the results window
// stands with its pane empty of peaks, and the user is told why.
TEST_F(BiDlgTest, AResultFileThatCannotBeReadLeavesTheWindowWithAnEmptyPane) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  ChooseTwoPeakSpectrum(dialog);
  dialog.CmSearch();
  ASSERT_EQ(dialog.LastSearchResult(), 1);
  // The removal returns false for a file that does not exist, so this also proves that the search
  // had written its table.
  ASSERT_TRUE(std::filesystem::remove(folder_ / "run_R5.bir"));
  messages_.Clear();
  // Counted just before plotting, so the check below is for one more window and does not depend on
  // how many were open.
  const int windows = OpenPlotWindowCount();
  TGraph* results = dialog.PlotSpectrum(true);
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(OpenPlotWindowCount(), windows + 1);
  ASSERT_EQ(results->panes.size(), 1u);
  const TMyPlot& pane = *results->panes[0];
  EXPECT_EQ(pane.kind, kPanePeakFile);
  EXPECT_TRUE(pane.peaks.empty());
  // With no peaks to take a range from, the pane still spans x 45, because its range comes from
  // the input.
  EXPECT_LT(pane.xMin, 45);
  EXPECT_GT(pane.xMax, 45);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text,
            "The result file\n" + (folder_ / "run_R5.bir").string() + "\ncannot be read: the plot shows no peaks.");
  results->Show();
  // Grabbing the widget makes Qt paint it, which would expose drawing code that expects at least
  // one peak.
  EXPECT_FALSE(results->GetWidget()->grab().isNull()) << "the empty pane is drawn";
}

TEST_F(BiDlgTest, OneDimensionalSearchPlotsTheModelCurve) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  // Both radio buttons are set by hand before the handler runs, so that exactly one is checked
  // when CmDimension reads them. The dimension must be switched before choosing, as Choose then
  // uses the one-dimensional list.
  dialog.ControlById<TRadioButton>(IDC_BI_ONE_DIMENSIONAL)->SetCheck(BF_CHECKED);
  dialog.ControlById<TRadioButton>(IDC_BI_TWO_DIMENSIONAL)->SetCheck(BF_UNCHECKED);
  dialog.CmDimension();
  ASSERT_TRUE(dialog.Input().Is1D());
  Choose(dialog, 1, 1, k1dAsciiTxt, "line.txt", 200, 1);
  SetEdit(dialog, IDC_BI_XSIGMA, "3");
  SetEdit(dialog, IDC_BI_LEVEL, "100");
  dialog.CmSearch();
  ASSERT_EQ(dialog.LastSearchResult(), 1);
  TGraph* plot = dialog.PlotSpectrum(true);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->titleCopy, (folder_ / "line.txt").string());
  EXPECT_EQ(plot->kind, 7);
  // In one dimension the header has a single sigma and no second group of values. The typed "3" is
  // printed as 3.0, since sigmas keep one decimal.
  EXPECT_EQ(*plot->GetHeaderText(2), "Input: Sx=3.0   100   0.8   0.01");
  EXPECT_FALSE(dialog.GetControl(IDC_BI_ORIGIN)->IsWindowVisible());
}

// Every button of the last row, Help among them, is a glyph button with its picture.
TEST_F(BiDlgTest, TheButtonsOfTheLastRowCarryTheirGlyphs) {
  TBiDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  const int buttons[] = {IDC_BI_SEARCH, IDC_BI_PLOT_RESULTS, IDC_BI_SHOW_RESULTS, IDC_BI_HELP, win::IDCANCEL};
  for (int id : buttons) {
    // The lookup by type gives null for a button of another class, so a plain button in this row
    // fails here.
    const auto* button = dialog.ControlById<TGlyphButton>(id);
    ASSERT_NE(button, nullptr) << id;
    // The picture number is resolved to the picture itself, so a number without a picture behind
    // it fails as well.
    EXPECT_FALSE(PictureById(button->GetPicture()).isNull()) << id;
  }
  EXPECT_EQ(dialog.ControlById<TGlyphButton>(IDC_BI_HELP)->GetText(), "Help");
}

TEST_F(BiDlgTest, QuitSavesTheSettings) {
  {
    // The inner block destroys the dialog before the settings file is opened for reading.
    TBiDlg dialog(nullptr);
    ASSERT_TRUE(dialog.Create());
    Choose(dialog, 2, 2, k2dSurpher, "run1.grd");
    SetEdit(dialog, IDC_BI_COEFSI, "2.7");
    // The search is what moves the typed cells into the settings; quitting then writes them to
    // bi.ini.
    dialog.CmSearch();
    dialog.CmCancel();
  }
  win::Profile profile(folder_ / "bi.ini");
  // Values are saved with three decimals, so the typed 2.7 comes back as 2.700. The xmax below is
  // the clamped 63 of the 64 wide input, not the wide starting value.
  EXPECT_EQ(profile.GetString("Search", "coefsi", "", 32), "2.700");
  EXPECT_EQ(profile.GetString("Sizes", "xmax", "", 32), "63.000");
}

}  // namespace
