// Commands that leave the user's set-up as they found it, or say first what they change: in the
// started application with the example document (its line has a Wien filter behind the second
// dipole).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "commands/core/BatchRun.h"
#include "commands/core/BrhoScan.h"
#include "documents/commands/DocumentState.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/FileNameTable.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/Gauge.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "settings/DistributionSizes.h"
#include "settings/OptimisationSettings.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/app/PlotWindowChecks.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/ParamCases.h"
#include "tests/support/SavedPaneTable.h"
#include "tests/support/WindowClicks.h"
#include "transport/RunState.h"
#include "transport/records/CalcList.h"

namespace {

constexpr int kCmOptimumTarget = 29705;
constexpr int kCmOptimumTargetWedge = 29706;
constexpr int kCmBrhoScanning = 29707;
constexpr int kCmBatchRateCalculation = 7017;

class SetupKeptByCommands : public ExampleDocumentApp {
 protected:
  void TearDown() override {
    SavePicturesOfOpenWindows();
    CloseOpenPlotWindows();
    ExampleDocumentApp::TearDown();
  }

  static int Records() { return CalcList.Last() + 1; }
  // The end of the question about the results of the list.
  static std::string ResultsLost() {
    const int n = Records();
    return std::to_string(n) + (n == 1 ? " calculated result" : " calculated results") + " will be lost.\n\nGo on?";
  }
  // Runs the command with every modal dialog it opens accepted as by OK.
  static void RunAcceptingDialogs(int command) {
    QTimer accept;
    accept.setInterval(20);
    QObject::connect(&accept, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    accept.start();
    SendMainWindowCommand(command);
    accept.stop();
    QApplication::processEvents();
  }
};

// Cancel in the name dialog of either reversal leaves the line, the beam and the document: the
// next Save writes the user's own line under the document's own name.
TEST_F(SetupKeptByCommands, CancelledReverseConfigurationLeavesTheDocument) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  DocumentModified = false;
  const std::string document = DocumentState.documentPath;
  const std::string before = SetupText(kSetupModeDocument);
  win::ScriptedFileChoice files;
  for (const int command : {kCmReverseTurnAround, kCmReverseBackwards}) {
    files.Cancel();
    SendMainWindowCommand(command);
    QApplication::processEvents();
    EXPECT_EQ(ChangedLines(before, SetupText(kSetupModeDocument)), std::vector<std::string>{}) << command;
    EXPECT_EQ(DocumentState.documentPath, document);
    EXPECT_FALSE(DocumentModified);
  }
  ASSERT_EQ(files.Requests().size(), 2u);
  EXPECT_NE(files.Requests()[0].data.fileName.find("_Oreverse"), std::string::npos);

  SendMainWindowCommand(kCmFileSave);
  EXPECT_EQ(DocumentState.documentPath, document);
  for (const auto& entry : fs::directory_iterator(fs::path(document).parent_path()))
    EXPECT_EQ(entry.path().string().find("reverse"), std::string::npos) << entry.path();
}

struct ScanCommand {
  const char* name;
  int command;
  const char* question;  // the command's name in the question about the results
};
PRINT_CASE_AS_NAME(ScanCommand)

class ScanKeepsTheLine : public SetupKeptByCommands, public testing::WithParamInterface<ScanCommand> {
 protected:
  void SetUp() override {
    SetupKeptByCommands::SetUp();
    if (HasFatalFailure()) return;
    // Small grids: the point is what the scans leave, not their curves.
    DistributionSizes.optimalTargetPlot = 4;
    TwoWedgeSettings.target = {1700.0, 1900.0, 2};
    TwoWedgeSettings.wedge1 = {50.0, 60.0, 2};
    TwoWedgeSettings.dP = TwoWedgeSettings.dN = 0;
    TwoWedgeSettings.primaryBeam = 0;
  }
};

// The scans retune the line at every point (the Wien filter's field with it) and end with the
// line as they found it, and the document unchanged but for the previous calculated area that
// the target and wedge optimization takes (its rectangle), which is then a change of the
// document; they ask first, since they clear the calculated rates.
TEST_P(ScanKeepsTheLine, LineAsBeforeAndTheClearedResultsAnnounced) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  const int records = Records();
  const std::string question = std::string(GetParam().question) + " clears the rate calculations:\n" + ResultsLost();
  const std::string line = SetupText(kSetupModeConfiguration);
  const Celement highest = SetupDocument.highestCorner, lowest = SetupDocument.lowestCorner;

  box_->Clear();
  box_->Answer(win::IDCANCEL);
  RunAcceptingDialogs(GetParam().command);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], question);
  EXPECT_EQ(box_->Messages()[0].caption, "Attention!");
  EXPECT_EQ(Records(), records) << "Cancel keeps the results";

  box_->Clear();
  DocumentModified = false;
  RunAcceptingDialogs(GetParam().command);
  EXPECT_EQ(Records(), 0);
  EXPECT_EQ(ChangedLines(line, SetupText(kSetupModeConfiguration)), std::vector<std::string>{});
  const bool areaMoved =
      !SetupDocument.highestCorner.IsSameNuclide(highest) || !SetupDocument.lowestCorner.IsSameNuclide(lowest);
  EXPECT_EQ(DocumentModified, areaMoved)
      << "File > Exit asks to save exactly what the scan changed: the previous calculated area it took";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ScanKeepsTheLine,
    testing::Values(ScanCommand{"OptimumTarget", kCmOptimumTarget, "The optimum target search"},
                    ScanCommand{"OptimumTargetWedge", kCmOptimumTargetWedge, "The target and wedge optimization"}),
    CaseName());

// The batch mode ends on an empty result list, so it asks first, as the scans do: Cancel keeps
// the results and runs nothing (no table is written); OK runs the rectangle (here 42S alone) and
// writes its table.
TEST_F(SetupKeptByCommands, BatchModeAsksBeforeItClearsTheResults) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  const int records = Records();
  BatchSettings = {};
  BatchSettings.corner1Z = BatchSettings.corner2Z = 16;
  BatchSettings.corner1N = BatchSettings.corner2N = 26;
  const std::string question = "The batch calculation clears the rate calculations:\n" + ResultsLost();
  const auto table = [] {
    std::string path = FileNameText(kSlotBatchResultFile);
    AppendPath(path, FileNameText(kSlotBatchFolder));
    return fs::path(path);
  };

  box_->Clear();
  box_->Answer(win::IDCANCEL);
  RunAcceptingDialogs(kCmBatchRateCalculation);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], question);
  EXPECT_EQ(box_->Messages()[0].caption, "Attention!");
  EXPECT_EQ(Records(), records) << "Cancel keeps the results";
  EXPECT_FALSE(fs::exists(table())) << "Cancel runs nothing";

  box_->Clear();
  RunAcceptingDialogs(kCmBatchRateCalculation);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], question);
  EXPECT_EQ(Records(), 0);
  std::ifstream written(table());
  std::stringstream rows;
  rows << written.rdbuf();
  // 42S with the example's tuning: 4.875e3 pps, as a calculation of the nucleus alone gives it.
  EXPECT_EQ(rows.str(), BatchHeadLines("48Ca (140 MeV/u)", "Be") +
                            "1.800e+03,42,16,42S 16+ 16+ 16+,4.875e+03, 4.875e+03, 4.875e+03, 5.100e-02, 12.716, "
                            "100.00, 100.00,  100.00,  15.42,  100.00,  82.46,  100.0,  1.000, 62.82, 10.36\n");
  BatchSettings = {};
}

// The Brho scan retunes the line at every point and gives it back as it found it: the document
// stays unchanged, so that File > Exit has nothing to ask; a document changed before stays
// changed.
TEST_F(SetupKeptByCommands, BrhoScanLeavesTheDocumentAsItWas) {
  DistributionSizes.optimalTargetPlot = 4;
  const std::string document = SetupText(kSetupModeDocument);
  for (const bool changedBefore : {true, false}) {
    DocumentModified = changedBefore;
    box_->Clear();
    RunAcceptingDialogs(kCmBrhoScanning);
    EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
    EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
    EXPECT_EQ(DocumentModified, changedBefore);
    EXPECT_FALSE(CalcList.HasUnsavedResults());
  }
  // File > Exit after the scan alone.
  box_->Clear();
  EXPECT_TRUE(app_->CanClose());
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
}

// The Brho scan gives the line back as it found it, and the user's results with it: it asks
// nothing about them, and they stand as before. Its window is on the screen with its gauge
// before the first point, and the gauge follows the points to the end; then the curves come.
TEST_F(SetupKeptByCommands, BrhoScanKeepsTheResultsAndShowsItsPointsOnItsWindowsGauge) {
  DistributionSizes.optimalTargetPlot = 4;
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  const int records = Records();
  const double rates = CalcList.RateSum();
  const std::string line = SetupText(kSetupModeConfiguration);
  // The window's gauge at every stop poll; -1 without the window or its gauge on the screen.
  std::vector<int> gauge;
  const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&gauge] {
    TGraph* window = FindPlotWindow("Brho Scanning Plot");
    const bool shown = window && window->IsWindowVisible() && window->gauge && window->gauge->IsWindowVisible();
    gauge.push_back(shown ? window->gauge->GetValue() : -1);
    if (shown && gauge.back() == 50) SaveWindowPicture(*window->GetWidget(), "BrhoScanHalfWay");
    return false;
  });
  box_->Clear();
  RunAcceptingDialogs(kCmBrhoScanning);
  win::SetEscapeKeyPoller(previous);

  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_EQ(Records(), records);
  EXPECT_EQ(CalcList.RateSum(), rates);
  EXPECT_EQ(ChangedLines(line, SetupText(kSetupModeConfiguration)), std::vector<std::string>{});
  ASSERT_FALSE(gauge.empty());
  EXPECT_EQ(gauge.front(), 0) << "the window and its gauge before the first point";
  EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
  EXPECT_EQ(gauge.back(), 100);
  const TGraph* window = FindPlotWindow("Brho Scanning Plot");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->gauge && window->gauge->IsWindowVisible()) << "the gauge goes with the curves";
  ASSERT_EQ(window->panes.size(), 1u);
  EXPECT_EQ(window->panes[0]->xTitle, "Brho (Tm)");
}

// A Brho scan with a background of a small rectangle around the setting fragment (42S).
void SetBrhoScanWithBackground() {
  BrhoScanParameters = {};
  BrhoScanParameters.brhoMin = 2.5;
  BrhoScanParameters.brhoMax = 3.5;
  BrhoScanParameters.corner1Z = 17;
  BrhoScanParameters.corner1N = 27;
  BrhoScanParameters.corner2Z = 15;
  BrhoScanParameters.corner2N = 25;
  BrhoScanParameters.background = 1;
}

// Closing the Brho scan's window during a scan with a background asks (in the area calculation)
// whether to stop; No lets the scan go on to its end, and its window comes back to show it.
TEST_F(SetupKeptByCommands, BrhoScanWindowClosedThenLetGoOnOpensAgainWithTheScan) {
  DistributionSizes.optimalTargetPlot = 4;
  SetBrhoScanWithBackground();
  int polls = 0;
  const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&polls] {
    if (++polls == 2) FindPlotWindow("Brho Scanning Plot")->GetWidget()->windowHandle()->close();
    return false;
  });
  box_->Clear();
  box_->Answer(win::IDNO);
  RunAcceptingDialogs(kCmBrhoScanning);
  win::SetEscapeKeyPoller(previous);
  BrhoScanParameters = {};

  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Do you really want to cancel calculations?");
  const TGraph* window = FindPlotWindow("Brho Scanning Plot");
  ASSERT_NE(window, nullptr) << "the scan is shown";
  EXPECT_TRUE(window->IsWindowVisible());
  ASSERT_EQ(window->panes.size(), 1u);
  EXPECT_FALSE(window->panes[0]->curves.empty());
  ASSERT_NE(window->GetHeaderText(2), nullptr);
  EXPECT_EQ(window->GetHeaderText(2)->rfind("Optimum brho: ", 0), 0u) << *window->GetHeaderText(2);
}

// A stopped Brho scan's window shows the rigidities calculated and says where the scan was stopped;
// the rigidities after the stop are no values of its table.
TEST_F(SetupKeptByCommands, BrhoScanStoppedShowsWhereAndLeavesTheRestOut) {
  DistributionSizes.optimalTargetPlot = 16;
  BrhoScanParameters = {};
  BrhoScanParameters.brhoMin = 3.1;  // around the first dipole's 3.2064 Tm
  BrhoScanParameters.brhoMax = 3.3;
  int polls = 0;
  const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&polls] { return ++polls == 3; });
  box_->Clear();
  RunAcceptingDialogs(kCmBrhoScanning);
  win::SetEscapeKeyPoller(previous);
  BrhoScanParameters = {};

  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].caption, "Stopped");
  const TGraph* window = FindPlotWindow("Brho Scanning Plot");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetHeaderText(2), nullptr);
  EXPECT_EQ(window->GetHeaderText(2)->rfind("Scan stopped at ", 0), 0u) << *window->GetHeaderText(2);
  EXPECT_NE(window->GetHeaderText(2)->find("% done): the points after the stop were not calculated; no optimum was "
                                           "sought"),
            std::string::npos)
      << *window->GetHeaderText(2);
  ASSERT_EQ(window->panes.size(), 1u);
  EXPECT_EQ(window->panes[0]->xWindowHalfWidth, 0.0) << "no optimum marked";
  // The points calculated, then gaps to the end of the range.
  ASSERT_FALSE(window->panes[0]->curves.empty()) << "the fragment arrives at the rigidities calculated";
  const PaneCurve& fragment = window->panes[0]->curves.front();
  ASSERT_NE(fragment.curve, nullptr);
  ASSERT_EQ(fragment.curve->GetLastIndex(), 16);
  int calculated = 0;
  while (calculated <= 16 && fragment.curve->GetValue(calculated) != -777.0) ++calculated;
  EXPECT_GE(calculated, 1);
  EXPECT_LE(calculated, 2);
  for (int i = calculated; i <= 16; ++i) EXPECT_EQ(fragment.curve->GetValue(i), -777.0) << i;
}

// An even grid from 0.1 to 10 Tm steps over the peak of 42S (3.2 Tm): the scan samples the peak
// more finely after the grid. Stopped there, it does not tell the whole scan done.
TEST_F(SetupKeptByCommands, BrhoScanStoppedWhileSamplingThePeakIsNotAllDone) {
  DistributionSizes.optimalTargetPlot = 16;
  BrhoScanParameters = {};
  BrhoScanParameters.brhoMin = 0.1;
  BrhoScanParameters.brhoMax = 10.0;
  int polls = 0;
  win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&polls] { return ++polls < 0; });
  RunAcceptingDialogs(kCmBrhoScanning);
  win::SetEscapeKeyPoller(previous);
  const TGraph* window = FindPlotWindow("Brho Scanning Plot");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->panes.size(), 1u);
  ASSERT_FALSE(window->panes[0]->curves.empty());
  ASSERT_GT(window->panes[0]->curves.front().curve->GetLastIndex(), 16) << "the peak was sampled more finely";
  const int pollsOfTheWholeScan = polls;

  // The last polls come from the finer rigidities (or the tuning at the optimum, which stops nothing).
  bool stoppedOffTheGrid = false;
  for (int stopAt = pollsOfTheWholeScan; stopAt > pollsOfTheWholeScan - 8 && !stoppedOffTheGrid; --stopAt) {
    polls = 0;
    previous = win::SetEscapeKeyPoller([&polls, stopAt] { return ++polls == stopAt; });
    box_->Clear();
    RunAcceptingDialogs(kCmBrhoScanning);
    win::SetEscapeKeyPoller(previous);
    window = FindPlotWindow("Brho Scanning Plot");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetHeaderText(2), nullptr);
    double stoppedAt = 0.0;
    int percent = -1;
    if (std::sscanf(window->GetHeaderText(2)->c_str(), "Scan stopped at %lf Tm (%d%% done)", &stoppedAt, &percent) != 2)
      continue;
    const double gridStep = (10.0 - 0.1) / 16;
    const double onGrid = std::fabs(std::remainder(stoppedAt - 0.1, gridStep));
    if (onGrid < 1e-3) continue;
    stoppedOffTheGrid = true;
    EXPECT_GE(percent, 50) << *window->GetHeaderText(2) << ": the whole grid was done";
    EXPECT_LT(percent, 100) << *window->GetHeaderText(2);
  }
  BrhoScanParameters = {};
  EXPECT_TRUE(stoppedOffTheGrid) << "a stop among the finer rigidities";
}

// A Brho scan far below the rigidity of 42S (3.2 Tm) finds no rate, whether it runs to its end or
// is stopped: its pane says so of the rigidities calculated, and its table saves every rigidity
// scanned with "-" for the rate.
TEST_F(SetupKeptByCommands, BrhoScanWithoutARateSaysSoAndSavesItsRigidities) {
  DistributionSizes.optimalTargetPlot = 4;
  struct Row {
    const char* how;
    int escAtPoll;  // -1: none
    const char* header;
    const char* subtitle;
  };
  const Row rows[] = {{"to the end", -1, "No rate at any rigidity from 0.5000 to 0.7000 Tm", "No rate at any rigidity"},
                      {"stopped", 3, "Scan stopped at ", "No rate at the rigidities calculated (stopped at "}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    BrhoScanParameters = {};
    BrhoScanParameters.brhoMin = 0.5;
    BrhoScanParameters.brhoMax = 0.7;
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    box_->Clear();
    RunAcceptingDialogs(kCmBrhoScanning);
    win::SetEscapeKeyPoller(previous);
    TGraph* window = FindPlotWindow("Brho Scanning Plot");
    ASSERT_NE(window, nullptr);
    SaveWindowPicture(*window->GetWidget(), std::string("BrhoScanWithoutARate_") + row.how);
    ASSERT_NE(window->GetHeaderText(2), nullptr);
    EXPECT_EQ(window->GetHeaderText(2)->rfind(row.header, 0), 0u) << *window->GetHeaderText(2);
    ASSERT_EQ(window->panes.size(), 1u);
    const TMyPlot& pane = *window->panes[0];
    EXPECT_EQ(pane.subtitle.rfind(row.subtitle, 0), 0u) << pane.subtitle;
    EXPECT_EQ(PlotWindowFaults(*window), std::vector<std::string>{}) << "no legend names a curve without a point";
    const std::vector<std::vector<std::string>> table = SavedPaneTable(pane);
    ASSERT_EQ(table.size(), 6u) << "a line of titles, five rigidities";
    for (std::size_t i = 1; i < table.size(); ++i) {
      ASSERT_GE(table[i].size(), 2u) << i;
      EXPECT_NEAR(std::stod(table[i][0]), 0.5 + 0.05 * static_cast<double>(i - 1), 1e-6) << i;
      EXPECT_EQ(table[i][1], "-") << i;
    }
    CloseOpenPlotWindows();
  }
  BrhoScanParameters = {};
}

// Esc pressed twice quickly in the window of a Brho scan with a background: the first press, while
// the area calculation polls at the rectangle's first nucleus (44Cl), asks it to stop, and it asks
// whether to cancel; the second, a person's short pause (150 ms) after the first, is the second
// half of the double press and no answer: the question stays until the user answers it (Yes,
// clicked), and the scan stops. The keys come through the windows stamped with the window
// system's times, to the program's own boxes.
TEST_F(SetupKeptByCommands, BrhoScanQuestionIsNotAnsweredByTheSecondEscOfADoublePress) {
  DistributionSizes.optimalTargetPlot = 4;
  SetBrhoScanWithBackground();
  box_.reset();
  constexpr quint64 kFirstEsc = 100000;  // [ms] of the window system
  bool pressed = false;
  win::EscapeKeyPoller poll = win::SetEscapeKeyPoller({});
  win::SetEscapeKeyPoller([&] {
    if (!pressed && CurrentNucleus.GetZ() == 17) {
      pressed = true;
      TGraph* window = FindPlotWindow("Brho Scanning Plot");
      QMetaObject::invokeMethod(
          qApp, [window] { KeyThroughWindowAt(*window->GetWidget(), Qt::Key_Escape, kFirstEsc); },
          Qt::QueuedConnection);
    }
    return poll();
  });
  bool asked = false, stayed = false;
  QTimer answers;
  answers.setInterval(10);
  QObject::connect(&answers, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* question = qobject_cast<QMessageBox*>(modal);
    if (!question) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();  // the scan's nucleus
      return;
    }
    if (asked) return;
    asked = true;  // before the wait, in which the timer comes again
    EXPECT_TRUE(QTest::qWaitForWindowExposed(question->windowHandle()));
    KeyThroughWindowAt(*question, Qt::Key_Escape, kFirstEsc + 150);
    QApplication::processEvents();
    stayed = question->isVisible();
    box_ = std::make_unique<win::ScriptedMessageBox>();  // the messages after the answer
    if (stayed) ClickThroughWindow(*question->button(QMessageBox::Yes));
  });
  answers.start();
  SendMainWindowCommand(kCmBrhoScanning);
  answers.stop();
  win::SetEscapeKeyPoller(poll);
  BrhoScanParameters = {};

  EXPECT_TRUE(asked);
  EXPECT_TRUE(stayed) << "the second Esc answered the question";
  const TGraph* window = FindPlotWindow("Brho Scanning Plot");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->GetHeaderText(2), nullptr);
  EXPECT_EQ(window->GetHeaderText(2)->rfind("Scan stopped at ", 0), 0u) << *window->GetHeaderText(2);
  ASSERT_NE(box_, nullptr);
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(box_->Messages()[0].caption, "Stopped");
}

// The previous calculated area ("Lowerst", "Highest") stays the user's after a Brho scan without a
// background. A Brho scan with a background and the target and wedge optimization take their
// rectangle for it (the area they calculate at every point), and keep it, stopped or not: a
// rectangle changed so is a change of the document (Save and the end's question keep it), one
// that was the user's already changes nothing.
TEST_F(SetupKeptByCommands, PreviousCalculatedAreaAfterTheScans) {
  struct Row {
    const char* name;
    int command;
    bool background;
    int escAtPoll;  // -1: none
    Celement highest, lowest;
    bool userHadIt = false;  // the user's area was the command's rectangle already
  };
  const Celement user[] = {Celement(20, 22), Celement(10, 10)};
  const Row rows[] = {
      {"Brho scan", kCmBrhoScanning, false, -1, user[0], user[1]},
      {"Brho scan stopped", kCmBrhoScanning, false, 3, user[0], user[1]},
      {"Brho scan with a background", kCmBrhoScanning, true, -1, Celement(17, 27), Celement(15, 25)},
      {"Brho scan with a background stopped", kCmBrhoScanning, true, 3, Celement(17, 27), Celement(15, 25)},
      {"Brho scan with the user's background", kCmBrhoScanning, true, -1, Celement(17, 27), Celement(15, 25), true},
      {"target and wedge", kCmOptimumTargetWedge, false, -1, Celement(16, 26), Celement(16, 26)},
      {"target and wedge stopped", kCmOptimumTargetWedge, false, 2, Celement(16, 26), Celement(16, 26)},
      {"target and wedge on the user's area", kCmOptimumTargetWedge, false, -1, Celement(16, 26), Celement(16, 26),
       true},
  };
  DistributionSizes.optimalTargetPlot = 4;
  TwoWedgeSettings.target = {1700.0, 1900.0, 2};
  TwoWedgeSettings.wedge1 = {50.0, 60.0, 2};
  TwoWedgeSettings.dP = TwoWedgeSettings.dN = 0;
  TwoWedgeSettings.primaryBeam = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetBrhoScanWithBackground();
    BrhoScanParameters.background = row.background ? 1 : 0;
    SetupDocument.highestCorner = row.userHadIt ? row.highest : user[0];
    SetupDocument.lowestCorner = row.userHadIt ? row.lowest : user[1];
    const bool moves = !row.userHadIt && !row.highest.IsSameNuclide(user[0]);
    DocumentModified = false;
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    box_->Clear();
    RunAcceptingDialogs(row.command);
    win::SetEscapeKeyPoller(previous);
    EXPECT_TRUE(SetupDocument.highestCorner.IsSameNuclide(row.highest)) << SetupDocument.highestCorner.GetName(0);
    EXPECT_TRUE(SetupDocument.lowestCorner.IsSameNuclide(row.lowest)) << SetupDocument.lowestCorner.GetName(0);
    EXPECT_EQ(DocumentModified, moves);
    CloseOpenPlotWindows();
  }
  BrhoScanParameters = {};
}

// Tuning for the primary beam makes the beam the setting fragment: with results on the chart it
// says so and asks; Cancel leaves both.
TEST_F(SetupKeptByCommands, TuningForThePrimaryBeamAsksBeforeItClearsTheResults) {
  ASSERT_NE(CalculateSettingFragment(), nullptr);
  const int records = Records();
  const std::string resultsLost = ResultsLost();
  const Creglage fragment = SettingFragment;
  box_->Clear();
  box_->Answer(win::IDCANCEL);
  SendMainWindowCommand(kCmTunePrimaryBeam);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "The setting fragment becomes the primary beam 48Ca (now 42S).\n"
                        "Tuning for the primary beam clears the rate calculations:\n" + resultsLost);
  EXPECT_TRUE(SettingFragment.IsSameState(fragment));
  EXPECT_EQ(Records(), records);

  // A setting fragment that is the beam's nuclide already: only the results are in question.
  SettingFragment.AssignFullyStripped(GlobalProjectile);
  box_->Clear();
  box_->Answer(win::IDCANCEL);
  SendMainWindowCommand(kCmTunePrimaryBeam);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Tuning for the primary beam clears the rate calculations:\n" + resultsLost);
  SettingFragment = fragment;

  box_->Clear();
  SendMainWindowCommand(kCmTunePrimaryBeam);
  EXPECT_TRUE(SettingFragment.IsSameNuclide(GlobalProjectile));
  EXPECT_EQ(Records(), 0);
}

}  // namespace
