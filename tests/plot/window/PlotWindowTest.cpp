/*
 * Drives TGraph windows directly, without a main loop: a test builds one, gives it panes, sends it
 * sizes, commands or a close request, and reads its fields or what it paints. Painting goes to a
 * recording device, whose texts are joined and searched, or to an image whose pixels are looked
 * at. Much of the behaviour hangs on global options and flags, so the fixture puts these back
 * after a test. Window size reaches a graph through EvSize, which the painting tests call before
 * Paint. Two tables run the font sizes and the tool buttons case by case.
 */
#include "plot/window/PlotWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <cstdlib>
#include <memory>

#include "physics/EscapeKeyCheck.h"
#include "physics/MechanismNames.h"
#include "platform/owl/Application.h"
#include "platform/owl/Gauge.h"
#include "platform/owl/Messages.h"
#include "platform/win/MainWindowCommands.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/pane/PaneButton.h"
#include "plot/window/GraphTool.h"
#include "settings/MechanismOptions.h"
#include "tests/platform/owl/OffscreenImage.h"
#include "tests/platform/owl/RecordingDevice.h"

namespace {

class PlotWindowTest : public ::testing::Test {
 protected:
  // Options, plot flags, the stop request and the command sink outlive a window, so a value left
  // here would change the next test. The sinks capture vectors local to a test body, which are
  // gone by now; dropping the sink keeps a later closing window from writing to them.
  void TearDown() override {
    ResetMechanismOptions();
    ResetPlotFlags();
    StopRequested = false;
    SetMainWindowCommandSink({});
  }
};

// One row of the font table: window size and number of panes go in, the other numbers are the
// results expected after EvSize.
struct FontCase {
  const char* name;
  int width, height;
  int panes;
  int base, lineGap;
  int stamp, caption, header;
};

// The heights are eighths of the base font in integer division. With one pane and base 35, the
// stamp is 35 * 4 / 8 = 17, the caption 43 and the header 26; with three panes the factors fall to
// 3, 8 and 5, giving 13, 35 and 21. A base of 15 gives 7, 18 and 11. The 1200 x 200 row keeps base
// 35 but has a line gap of 1, not 2.
const FontCase kFontCases[] = {
    {"onePane800x600", 800, 600, 1, 35, 2, 35 * 4 / 8, 35 * 10 / 8, 35 * 6 / 8},
    {"onePane1200x200", 1200, 200, 1, 35, 1, 17, 43, 26},
    {"threePanesShrink", 800, 600, 3, 35, 2, 35 * 3 / 8, 35, 35 * 5 / 8},
    {"smallWindow", 300, 150, 1, 15, 1, 7, 18, 11},
};

// Built on the fixture, not on a plain parameterised test, so that its TearDown also runs after
// each row.
class WindowFontTest : public PlotWindowTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(WindowFontTest, SizeGivesBaseFontLineGapAndHeaderFonts) {
  const FontCase& c = GetParam();
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  // The panes come before the size because the stamp, caption and header heights depend on their
  // number.
  graph.CreatePanes(c.panes, false);
  graph.EvSize(0, TSize{c.width, c.height});
  EXPECT_EQ(graph.baseFontSize, c.base);
  EXPECT_EQ(graph.lineGap, c.lineGap);
  EXPECT_EQ(graph.stampFont.height, c.stamp);
  EXPECT_EQ(graph.captionFont.height, c.caption);
  EXPECT_EQ(graph.headerFont.height, c.header);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowFontTest, ::testing::ValuesIn(kFontCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotWindowTest, HiddenWindowIsInertAndClosesWithoutNotifying) {
  // Set before the window is built: the gauge, tool box and bitmap are expected to be missing
  // straight after construction.
  HiddenPlotFlag = true;
  std::vector<int> commands;
  SetMainWindowCommandSink([&](int id, CommandDelivery) { commands.push_back(id); });
  TWindow parent;
  auto* graph = new TGraph(&parent, kPlotOrdinary, 1, false);
  EXPECT_TRUE(graph->IsHidden());
  EXPECT_EQ(graph->gauge, nullptr);
  EXPECT_EQ(graph->toolBox, nullptr);
  EXPECT_FALSE(graph->thresholdUpBitmap);
  graph->EvSize(0, TSize{800, 600});
  // A hidden window ignores its size, so the drawing width stays at 0.
  EXPECT_EQ(graph->drawWidth, 0);
  bool told = false;
  // The parent listens, and still must hear nothing: the hidden window agrees to close without the
  // message or the commands that an ordinary one sends.
  parent.SetMessageHandler(kPlotClosingMessage, [&](auto, auto) { told = true; return 0; });
  EXPECT_TRUE(graph->CanClose());
  EXPECT_FALSE(told);
  EXPECT_FALSE(graph->closing);
  EXPECT_TRUE(commands.empty());
}

TEST_F(PlotWindowTest, ClosingTellsTheParentOrTheMainWindow) {
  std::vector<int> commands;
  SetMainWindowCommandSink([&](int id, CommandDelivery) { commands.push_back(id); });
  TGraph topLevel(nullptr, kPlotOrdinary, 1, false);
  EXPECT_TRUE(topLevel.CanClose());
  // Without a parent, closing sends these two commands to the main window's sink, in this order.
  // With a parent, as below, the parent gets one kPlotClosingMessage.
  EXPECT_EQ(commands, (std::vector<int>{26203, 26204}));

  TWindow parent;
  auto* child = new TGraph(&parent, kPlotOrdinary, 1, false);
  int told = 0;
  parent.SetMessageHandler(kPlotClosingMessage, [&](auto, auto) { ++told; return 0; });
  EXPECT_TRUE(child->CanClose());
  EXPECT_TRUE(child->closing);
  EXPECT_EQ(told, 1);
}

TEST_F(PlotWindowTest, CancelOnUnsavedPeaksKeepsTheWindowAndTellsNobody) {
  TWindow parent;
  auto* graph = new TGraph(&parent, kPlotSpectrumPeaks, 1, false);
  graph->CreatePanes(1, false);
  // An edited peak list in a pane is what makes CanClose ask before closing.
  graph->panes[0]->peaksEdited = true;
  int told = 0;
  parent.SetMessageHandler(kPlotClosingMessage, [&](auto, auto) { ++told; return 0; });
  win::ScriptedMessageBox boxes;
  // The answer is queued before CanClose runs, so no real box waits for a user. Cancel makes
  // CanClose return false before the parent is told or closing is set.
  boxes.Answer(win::IDCANCEL);
  EXPECT_FALSE(graph->CanClose());
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(graph->closing);
  ASSERT_EQ(boxes.Messages().size(), 1u);
  EXPECT_EQ(boxes.Messages()[0].text, "Save changes in file?");
}

TEST_F(PlotWindowTest, ManyPanesDisableTheTextStatisticsAndAxisButtons) {
  // The two counts lie on either side of the limit: with 6 panes the three buttons are enabled,
  // with 7 they are disabled. The panes keep their own buttons in both cases.
  for (int count : {6, 7}) {
    TGraph graph(nullptr, kPlotOrdinary, 1, false);
    graph.CreatePanes(count, false);
    EXPECT_EQ(graph.paneCount, count);
    for (TButtonGadget* button : {graph.toolBox->saveTextButton, graph.toolBox->axisButton,
                                  graph.toolBox->statisticsButton})
      EXPECT_EQ(button->GetEnabled(), count <= 6) << count;
    for (const auto& pane : graph.panes) EXPECT_NE(pane->paneButton, nullptr);
  }
}

// A window of several panes, shown and painted, paints no more until something changes: placing
// its pane buttons at each paint must not paint the window again (a processor kept busy).
TEST_F(PlotWindowTest, PaneButtonsDoNotKeepTheWindowPainting) {
  // Counts paint events and returns false, so that the widget still receives them. It is declared
  // before the graph and therefore outlives the widget it watches.
  class PaintCounter final : public QObject {
   public:
    int paints = 0;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(2, false);
  graph.panes[0]->SetFrameAndRanges(0, 1000, 500, 0, 0, 0, 10, 0, 10, false, true, false);
  graph.panes[1]->SetFrameAndRanges(500, 1000, 1000, 0, 0, 0, 10, 0, 10, false, true, false);
  ASSERT_TRUE(graph.Create());
  graph.GetWidget()->resize(800, 600);
  graph.GetWidget()->show();
  // These turns let the showing and the first paints finish. The counter is installed afterwards,
  // so any paint it sees is one the window caused by itself.
  for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
  // Without a visible pane button the count of 0 below would prove nothing.
  ASSERT_TRUE(graph.panes[0]->paneButton->IsWindowVisible());
  graph.GetWidget()->installEventFilter(&counter);
  for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
}

TEST_F(PlotWindowTest, OnePaneHasNoPaneButtonAndBorrowsTheThresholdPictures) {
  TGraph graph(nullptr, kPlotCellMap, 1, false);
  graph.CreatePanes(1, false);
  EXPECT_EQ(graph.panes[0]->paneButton, nullptr);
  EXPECT_NE(graph.panes[0]->scaleButtonBitmap[0], nullptr);
  EXPECT_EQ(graph.panes[0]->lineThickness, DefaultLineThickness);
}

TEST_F(PlotWindowTest, HeaderTextsOutsideZeroToTwoAreIgnored) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  // Both calls return a pointer to the stored text, or null for a number out of range; 3 is the
  // first one past the end.
  EXPECT_EQ(graph.SetHeaderText("x", 3), nullptr);
  EXPECT_EQ(graph.GetHeaderText(3), nullptr);
  EXPECT_EQ(*graph.SetHeaderText("line", 2), "line");
  EXPECT_EQ(*graph.GetHeaderText(2), "line");
  graph.SetTitle("$238$U on Be");
  // The caption loses the $ marks, while titleCopy keeps them for the marked-up title. A null
  // title leaves the earlier copy in place.
  EXPECT_EQ(graph.GetCaption(), "238U on Be");
  EXPECT_EQ(graph.titleCopy, "$238$U on Be");
  graph.SetTitle(nullptr);
  EXPECT_EQ(graph.titleCopy, "$238$U on Be");
}

TEST_F(PlotWindowTest, EscapeClosesStopsOrIsLeftToTheRun) {
  TWindow owner;
  {
    auto* graph = new TGraph(&owner, kPlotOrdinary, 1, false);
    graph->Create();
    // While a calculation runs, Escape requests a stop and leaves the window open.
    CalculationInProgress = true;
    graph->EvCommand(kEscapeCommand);
    EXPECT_TRUE(StopRequested);
    EXPECT_TRUE(graph->IsCreated());
    // Both flags are cleared by hand, since the next blocks expect Escape to find no calculation
    // running and no stop requested.
    StopRequested = false;
    CalculationInProgress = false;
  }
  {
    // For this kind the window itself does nothing on Escape: no stop is requested and it does not
    // close.
    auto* graph = new TGraph(&owner, kPlotTransmissionMonteCarlo, 1, false);
    graph->Create();
    graph->EvCommand(kEscapeCommand);
    EXPECT_FALSE(StopRequested);
    EXPECT_FALSE(graph->closing);
  }
  {
    auto* graph = new TGraph(&owner, kPlotOrdinary, 1, false);
    graph->Create();
    graph->EvCommand(kEscapeCommand);
    EXPECT_TRUE(graph->closing);  // CanClose ran: the window is closing
  }
}

TEST_F(PlotWindowTest, BusyWindowWritesThePatienceText) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.ShowProgress();
  EXPECT_TRUE(graph.busy);
  // Progress above 100 is held at 100, so 140 reads back as 100.
  graph.SetProgress(140);
  EXPECT_EQ(graph.gauge->GetValue(), 100);
  RecordingDevice device(800, 600);
  {
    // The inner scope ends the TDC before the device's texts are read.
    TDC dc(device);
    graph.EvSize(0, TSize{800, 600});
    graph.Paint(dc, true, TRect(0, 0, 800, 600));
  }
  std::string all;
  for (const std::string& text : device.Texts()) all += text;
  EXPECT_NE(all.find(" Be patient, I'm working ...."), std::string::npos);
  graph.HideProgress();
  EXPECT_FALSE(graph.busy);
}

// The kinds' buttons in order.
struct ToolCase {
  const char* name;
  int kind;
  bool isomers;
  std::vector<int> ids;
};

// The order matters, not just the set. The two identification rows differ by 12073 alone, which is
// there with isomers. In the transmission row 12036 comes last, after 12048, which closes the
// other rows.
const ToolCase kToolCases[] = {
    {"ordinary", 1, false,
     {12030, 12037, 12034, 12057, 12041, 12031, 12056, 12042, 12046, 12065, 12755, 12075, 12076,
      12048}},
    {"identificationWithIsomers", 20, true,
     {12030, 12037, 12034, 12057, 12041, 12035, 12036, 12047, 12069, 12070, 12071, 12058, 12073,
      12067, 12061, 12755, 12075, 12076, 12048}},
    {"identificationWithoutIsomers", 20, false,
     {12030, 12037, 12034, 12057, 12041, 12035, 12036, 12047, 12069, 12070, 12071, 12058, 12067,
      12061, 12755, 12075, 12076, 12048}},
    {"transmission", 28, false,
     {12030, 12037, 12034, 12057, 12041, 12047, 12069, 12070, 12071, 12074, 12755, 12075, 12076,
      12048, 12036}},
};

// Needs no fixture: the button list is computed from the kind and the isomer flag, without a
// window.
class ToolButtonsTest : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolButtonsTest, ButtonsInOrder) {
  EXPECT_EQ(GraphToolButtons(GetParam().kind, GetParam().isomers), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Tool, ToolButtonsTest, ::testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotWindowTest, ToolBoxSlotsPicturesAndForwarding) {
  TGraph graph(nullptr, 20, 1, false);
  TGraphTool& tool = *graph.toolBox;
  ASSERT_NE(tool.saveRunButton, nullptr);
  EXPECT_TRUE(tool.saveRunButton->GetEnabled());
  EXPECT_EQ(tool.saveRunButton->GetPictureId(), 12046);
  EXPECT_FALSE(tool.projectionButton->GetEnabled());  // until the run starts
  EXPECT_EQ(GraphToolHint(12034), "Invert X-axis");

  int received = 0;
  // The handler is set on the graph but the command is given to the tool box, so a count of 1
  // shows that the tool box passes it on once.
  graph.SetCommandHandler(12047, [&] { ++received; });
  tool.EvCommand(12047);
  EXPECT_EQ(received, 1);

  tool.RemoveIdentificationButton();
  // Removal clears the pointer as well as the gadget, which lets a second call find nothing and do
  // no harm.
  EXPECT_EQ(tool.identificationButton, nullptr);
  const std::vector<int> ids = tool.GadgetIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 12036), 0);
  tool.RemoveIdentificationButton();  // nothing left to remove
}

TEST_F(PlotWindowTest, FontButtonsStopAtTheBoundsOfTheCap) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  // A step is 5 and the cap stays within 10 to 70: 35 goes to 40 or 30, while 68 stops at 70
  // instead of 73 and 13 at 10 instead of 8.
  const struct {
    int from, command, to;
  } cases[] = {{68, kCmFontLarger, 70}, {35, kCmFontLarger, 40}, {13, kCmFontSmaller, 10},
               {35, kCmFontSmaller, 30}};
  for (const auto& c : cases) {
    PlotFontSizeCap = c.from;
    graph.EvCommand(c.command);
    EXPECT_EQ(PlotFontSizeCap, c.to) << c.from << " " << c.command;
  }
}

TEST_F(PlotWindowTest, PaneCommandsReachEveryPane) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(2, false);
  for (auto& pane : graph.panes)
    pane->SetFrameAndRanges(0, 500, 900, 0, 2, 0, 10, 1, 100, false, false, false);
  // Each command is sent once to the window, and both panes must have changed, not just the first.
  graph.EvCommand(kCmLogLin);
  graph.EvCommand(kCmInvertX);
  graph.EvCommand(kCmColours);
  for (auto& pane : graph.panes) {
    EXPECT_TRUE(pane->yLog);
    EXPECT_TRUE(pane->scale.IsXReversed());
    EXPECT_TRUE(pane->useColours);
  }
}

TEST_F(PlotWindowTest, WindowOwnsTheFissionPlotFromHandOver) {
  // Closing before any run leaves nothing behind (checked by the sanitiser builds).
  TGraph graph(nullptr, kPlotFissionMonteCarlo, 1, false);
  // Before a run the state is -1 and the plot pointer null; the window is then destroyed in that
  // state as the test ends.
  EXPECT_EQ(graph.runState, -1);
  EXPECT_EQ(graph.mcFissionPlot, nullptr);
}

TEST_F(PlotWindowTest, PaintedWindowShowsTitleAndPaneFrame) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.MoveWindow(TRect(0, 0, 800, 600));
  graph.SetTitle("Demo");
  graph.SetHeaderText("a header line", 0);
  graph.CreatePanes(1, false);
  graph.panes[0]->SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 100, 0, 50, false, false, false);
  QImage image = WhiteImage(800, 600);
  {
    TDC dc(image);
    graph.EvSize(0, TSize{800, 600});
    graph.Paint(dc, true, TRect(0, 0, 800, 600));
  }
  // The picture is kept for viewing when the variable names a folder; the checks below do not
  // depend on it.
  if (const char* folder = std::getenv("ORSO_TEST_TMP")) {
    QDir().mkpath(folder);
    image.save(QString(folder) + "/plot_window.png");
  }
  // The plot rectangle's outline is black in the pane's device rectangle.
  const TRect area = graph.panes[0]->plotAreaDevice;
  // Stops the test if the pane got no sensible area, as the pixel positions below are taken from
  // it.
  ASSERT_GT(area.Width(), 100);
  const int midY = (area.top + area.bottom) / 2;
  bool black = false;
  // Looks one pixel to either side of the left edge, at mid-height, so that rounding in the device
  // coordinates does not matter.
  for (int dx = -1; dx <= 1; ++dx) black |= IsColor(image, area.left + dx, midY, TColor::Black);
  EXPECT_TRUE(black);
  // The title (light magenta) lies above the panes.
  const InkBox titleInk = FindInk(image, 300, 500);
  EXPECT_LT(titleInk.top, area.top);
}

// Every text the window paints at 800 x 600, joined (marked-up texts come a character at a time).
std::string PaintedTexts(TGraph& graph) {
  RecordingDevice device(800, 600);
  {
    TDC dc(device);
    // The size comes first, because painting relies on the layout that EvSize works out.
    graph.EvSize(0, TSize{800, 600});
    graph.Paint(dc, true, TRect(0, 0, 800, 600));
  }
  std::string all;
  for (const std::string& text : device.Texts()) all += text;
  return all;
}

// The mode texts tell how charge states and reactions are shown: "without charge states" when
// the calculations have none, and the current mechanism's name for one reaction.
TEST_F(PlotWindowTest, ModeTextsTellTheChargeStatesAndTheReactionsShown) {
  struct Row {
    int chargeStateOption, plotChargeStates, plotReaction, reaction;
    std::string charges, reactions;
  };
  // The first two rows show that a chargeStateOption of 0 overrides plotChargeStates, be it 1 or
  // 2. With plotReaction 0 the text is the name of the mechanism in reaction; with 1 or 2 it is a
  // fixed text.
  const Row rows[] = {{0, 1, 0, 0, "without charge states", MechanismName(0)},
                      {0, 2, 0, 3, "without charge states", MechanismName(3)},
                      {1, 1, 1, 0, "all charge states separ.", "all reactions separ."},
                      {1, 2, 2, 1, "sum of charge states", "sum of reactions"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.charges + " / " + row.reactions);
    // The options are global and are set before the window is built; TearDown restores them after
    // the last row.
    MechanismOptions.chargeStateOption = row.chargeStateOption;
    MechanismOptions.plotChargeStates = row.plotChargeStates;
    MechanismOptions.plotReaction = row.plotReaction;
    MechanismOptions.reaction = row.reaction;
    TGraph graph(nullptr, kPlotOrdinary, 1, false);
    graph.CreatePanes(1, true);
    const std::string texts = PaintedTexts(graph);
    EXPECT_NE(texts.find(row.charges), std::string::npos) << texts;
    EXPECT_NE(texts.find(row.reactions), std::string::npos) << texts;
  }
}

// The date stamp names the set-up: the main window's caption after the date, as it is.
TEST_F(PlotWindowTest, DateStampCarriesTheMainWindowsCaption) {
  TGraph graph(nullptr, kPlotOrdinary, 1, false);
  graph.CreatePanes(1, false);
  EXPECT_EQ(PaintedTexts(graph).find("ORSO++"), std::string::npos) << "no application: the date alone";
  int argc = 1;
  char name[] = "orso";
  char* argv[] = {name, nullptr};
  TApplication application("orso", argc, argv);
  // The graph was built before the application existed and is painted again here, so the caption
  // has to be looked up at painting time. The whole string is searched for, which shows that the
  // path is not shortened.
  application.SetMainWindow(new TFrameWindow(nullptr, "ORSO++ - ~/setups/48Ca_9Be.zad"));
  EXPECT_NE(PaintedTexts(graph).find("ORSO++ - ~/setups/48Ca_9Be.zad"), std::string::npos);
}

}  // namespace
