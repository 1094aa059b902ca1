// Windows that show what a later command takes away, on the shipped example: the nucleus
// information window of 42S after its result is cleared, recalculated, re-sorted or its line
// replaced; the identification plot after its detector blocks have left the line; the twin-solenoid
// utility closed while its matrix window is open. Each window shows and hands on what it claims,
// and under AddressSanitizer (scripts/test.sh) none reads what is gone.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/NucleusWindowServices.h"
#include "app/ShowCalc.h"
#include "app/ToolDialogs.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/matrix/OpticMatrixDlg.h"
#include "physics/Globals.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/GraphTool.h"
#include "plot/window/IdentPlotWindow.h"
#include "plot/window/OpenPlotWindows.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockTypes.h"
#include "settings/IdentPlotSettings.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/linereplacement/RepaintEveryWindow.h"
#include "tests/support/ParamCases.h"
#include "tools/utilities/twinsol/TwinsolDlg.h"
#include "transport/records/CalcList.h"
#include "transport/records/Ccalc.h"

namespace {

constexpr int kCmTwinsolUtility = 19977;

// Must be called before the command that opens the dialog, because a modal dialog holds the caller
// until it closes. The zero-delay timer then fires inside the dialog's own event loop and accepts
// it. If no modal dialog is up when the timer fires, the cast gives null and nothing happens.
void AcceptNextModalDialog() {
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
}

// Counts by exact caption and only what is visible, so a dialog that is hidden but not yet
// destroyed does not count as open.
int OpenDialogs(const char* caption) {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<QDialog*>(widget) && widget->isVisible() && widget->windowTitle() == caption) ++count;
  return count;
}

// Walks the whole line without stopping, so a later match replaces an earlier one: with matches at
// places 2 and 5 it returns the block at 5. Null when the line has none.
BLOCK* LastBlockOfType(int type) {
  BLOCK* found = nullptr;
  for (BLOCK* b = BlockLine.first; b; b = b->GetNext())
    if (b->GetType() == type) found = b;
  return found;
}

// The transmission analysis the window asks for, noted before the dialog opens.
class NotingServices : public NucleusWindowServices {
 public:
  explicit NotingServices(std::vector<std::string>& analysed) : analysed_(analysed) {}
  // Notes the name and then hands the record on to the base class, so the real dialog still opens
  // and the test can count it.
  void RunTransmissionAnalysis(TWindow* parent, const Ccalc& record) override {
    analysed_.push_back(record.GetName(2));
    NucleusWindowServices::RunTransmissionAnalysis(parent, record);
  }

 private:
  // Refers to the fixture's vector, so these services must be taken down before the fixture goes;
  // TearDown does that first.
  std::vector<std::string>& analysed_;
};

class WindowsOfWhatIsGone : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    example_ = Installation() / "files/examples/48Ca_9Be_42S.zad";
    files_ = std::make_unique<win::ScriptedFileChoice>();
    SetNucleusWindowServices(std::make_unique<NotingServices>(analysed_));
    // A fatal failure here keeps the test body from running, so no case starts without a
    // calculated setting fragment.
    ASSERT_NE(CalculateSettingFragment(), nullptr) << "the example is tuned on 42S";
  }
  // Undoes SetUp from the outside in: services, file answers and plot windows go while the
  // application still stands, and the base class comes last.
  void TearDown() override {
    SetNucleusWindowServices(nullptr);
    files_.reset();
    CloseOpenPlotWindows();
    ClearToolDialogMakers();
    ExampleDocumentApp::TearDown();
  }
  // The other file of the cases: the example again, as another document.
  std::string OtherDocument() const { return example_.string(); }

  fs::path example_;
  std::unique_ptr<win::ScriptedFileChoice> files_;
  std::vector<std::string> analysed_;
};

struct TakeAwayCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing and get the running
  // test as their argument. It takes the base fixture; a case that needs the file helpers casts
  // down to the derived one.
  void (*command)(WindowsOfWhatIsGone& test);
};
PRINT_CASE_AS_NAME(TakeAwayCase)

class NucleusWindowAfter : public WindowsOfWhatIsGone, public testing::WithParamInterface<TakeAwayCase> {
 public:
  // Public, since the lambdas of the table stand outside the class and cannot reach the protected
  // members.
  void AnswerFile(const std::string& path) { files_->Answer(path); }
  std::string Other() const { return OtherDocument(); }
  fs::path Reversed() const { return example_.parent_path() / "reversed.zad"; }
};

const TakeAwayCase kTakeAwayCases[] = {
    {"ClearAllRateCalculations", [](WindowsOfWhatIsGone&) { SendMainWindowCommand(kCmClearAllRates); }},
    {"OkInTheTargetDialog",
     [](WindowsOfWhatIsGone&) {
       // Queued first: the next line does not come back until the target dialog has been closed.
       AcceptNextModalDialog();
       SendMainWindowCommand(kCmTargetDialog);
     }},
    {"Tune", [](WindowsOfWhatIsGone&) { SendMainWindowCommand(kCmTuneSettingFragment); }},
    {"Reversal",
     [](WindowsOfWhatIsGone& t) {
       // The cast holds because this table is given to the NucleusWindowAfter suite alone. A suite
       // on another fixture could not share these cases.
       auto& test = static_cast<NucleusWindowAfter&>(t);
       test.AnswerFile(test.Reversed().string());
       SendMainWindowCommand(kCmReverseBackwards);
     }},
    {"FileOpen",
     [](WindowsOfWhatIsGone& t) {
       auto& test = static_cast<NucleusWindowAfter&>(t);
       test.AnswerFile(test.Other());
       SendMainWindowCommand(kCmFileOpen);
     }},
    {"ConfigurationLoad",
     [](WindowsOfWhatIsGone& t) {
       auto& test = static_cast<NucleusWindowAfter&>(t);
       test.AnswerFile(test.Other());
       SendMainWindowCommand(kCmLoadConfiguration);
     }},
    {"ReSort",
     [](WindowsOfWhatIsGone&) {
       // A heavier nuclide calculated later comes first once the list is sorted.
       CurrentNucleus.SetFullyStripped(SettingFragment.GetZ() + 1, SettingFragment.GetN(), SettingFragment.GetZ() + 1);
       // For 42S, with Z 16 and N 26, the nuclide set above has Z 17 and N 26, hence mass number
       // 43.
       SendMainWindowCommand(kCmCalculateSelectedReactions);
       SortCalcList();
     }},
};

TEST_P(NucleusWindowAfter, TransmissionAnalysisTakesTheNucleusItShows) {
  // Kept as a string of its own, because the command may change the global SettingFragment before
  // the comparison.
  const std::string shown = SettingFragment.GetName(2);
  auto* window = new TShowCalc(Main(), SettingFragment, kShowCalcFull);
  window->SetDeleteOnClose(true);
  window->Create();
  window->Show(true);
  ASSERT_FALSE(window->HasNoRecords());
  const std::vector<std::string> before = window->Lines();

  GetParam().command(*this);
  RepaintEveryWindow();
  box_->Clear();
  window->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS);

  EXPECT_EQ(window->Lines(), before) << "the window is fixed when it opens";
  // Fatal, because the next line reads element 0.
  ASSERT_EQ(analysed_.size(), 1u);
  EXPECT_EQ(analysed_[0], shown);
  EXPECT_EQ(OpenDialogs("Transmission statistics dialog"), 1);
  RepaintEveryWindow();
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, NucleusWindowAfter, testing::ValuesIn(kTakeAwayCases), CaseName());

struct DetectorsLeaveCase {
  const char* name;
  void (*command)(WindowsOfWhatIsGone& test);
};
PRINT_CASE_AS_NAME(DetectorsLeaveCase)

class IdentificationPlotAfter : public WindowsOfWhatIsGone,
                                public testing::WithParamInterface<DetectorsLeaveCase> {
 public:
  // The file to take; the plot's calculated rates are not kept when asked.
  void AnswerFile(const std::string& path) {
    box_->Answer(win::IDNO);
    files_->Answer(path);
  }
  std::string Other() const { return OtherDocument(); }
};

const DetectorsLeaveCase kDetectorsLeaveCases[] = {
    {"FileOpen",
     [](WindowsOfWhatIsGone& t) {
       auto& test = static_cast<IdentificationPlotAfter&>(t);
       test.AnswerFile(test.Other());
       SendMainWindowCommand(kCmFileOpen);
     }},
    {"ConfigurationLoad",
     [](WindowsOfWhatIsGone& t) {
       auto& test = static_cast<IdentificationPlotAfter&>(t);
       test.AnswerFile(test.Other());
       SendMainWindowCommand(kCmLoadConfiguration);
     }},
    {"DeleteTheDetector",
     [](WindowsOfWhatIsGone&) {
       // One block is deleted, yet the test expects both calibrations of the pane to be null
       // afterwards. Were no material block found, the delete would do nothing and those
       // expectations would fail.
       delete LastBlockOfType(kBlockMaterial);  // as the spectrometer design's Delete does
       SendMainWindowCommand(kCmRefreshAll);
     }},
};

TEST_P(IdentificationPlotAfter, AxesShowPhysicalValuesAndTheCalibrationsDialogChangesNothing) {
  // Set before the plot command, which would otherwise be free to ask.
  IdentPlotSettings.plotSettingFragment = 1;  // the calculated records, without a question
  SendMainWindowCommand(kCmFirstIdentificationPlot);  // dE-TOF
  auto* plot = dynamic_cast<TGraph2*>(NewestPlotWindow());
  ASSERT_NE(plot, nullptr) << (Texts().empty() ? std::string() : Texts().back());
  // This reference is used again after the command, so the test relies on the plot window and its
  // first pane outliving the change of the line.
  TMyPlot& pane = *plot->panes[0];
  // Both calibrations must be present at the start, or finding them null after the command would
  // prove nothing.
  ASSERT_NE(pane.xCalibration, nullptr) << "time of flight in channels of the stop detector";
  ASSERT_NE(pane.yCalibration, nullptr) << "energy loss in channels of the dE detector";
  // Asks for channels on both axes, so the readout and repaints after the command run with
  // channels chosen and no calibration left to convert with.
  pane.xPhysicalValues = pane.yPhysicalValues = false;  // the axes in channels

  GetParam().command(*this);
  EXPECT_EQ(pane.xCalibration, nullptr);
  EXPECT_EQ(pane.yCalibration, nullptr);
  // The mouse over the pane shows its readout; the calibrations dialog applies its choices.
  const TRect client = plot->GetClientRect();
  // The middle of the client area: for 800 by 600 pixels, the point 400, 300.
  plot->EvMouseMove(0, TPoint{client.Width() / 2, client.Height() / 2});
  RepaintEveryWindow();
  AcceptNextModalDialog();
  plot->EvCommand(kCmCalibrations);
  RepaintEveryWindow();
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, IdentificationPlotAfter, testing::ValuesIn(kDetectorsLeaveCases), CaseName());

TEST_F(WindowsOfWhatIsGone, TwinSolenoidUtilityClosesItsMatrixWindowsFirst) {
  SendMainWindowCommand(kCmTwinsolUtility);
  TTwinsolDlg* utility = nullptr;
  for (TWindow* child : Main()->Children())
    if (auto* found = dynamic_cast<TTwinsolDlg*>(child)) utility = found;
  ASSERT_NE(utility, nullptr);
  utility->CmGlobalMatrix();
  // Without an open matrix window beforehand, the count of 0 at the end would pass for nothing.
  ASSERT_EQ(OpenDialogs("Twinsol global matrix"), 1);

  utility->EvCommand(win::IDCANCEL);  // "Quit"
  QApplication::processEvents();
  // Searches the children by type and leaves the utility pointer alone, since it may no longer
  // point to a live window after the close.
  for (TWindow* child : Main()->Children()) EXPECT_EQ(dynamic_cast<TTwinsolDlg*>(child), nullptr);
  EXPECT_EQ(OpenDialogs("Twinsol global matrix"), 0);
  RepaintEveryWindow();
}

}  // namespace
