// The viewer of the ray-tracing program's files, headless: the files of the run read again by
// a second viewer, the location lists, the choices, the plots and their panes, and the start
// with a file given on the command line.

#include "tools/utilities/raytrace/dialogs/MoterPlotDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/startup/FileNameTable.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/FileChoice.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/raytrace/MoterPhaseSpace.h"

namespace {

// Three rays crossing the locations 5, 3 and 8.
std::string Crossings(std::initializer_list<int> locationNumbers) {
  // The order of the list becomes the order of the viewer's locations: {5, 3, 8} puts location 8
  // at index 2. Ray 2 at location 5 gives the row "2 5 0.200000 1 2 3 4 5".
  std::string text;
  for (int ray = 1; ray <= 3; ++ray)
    for (int location : locationNumbers)
      text += std::to_string(ray) + " " + std::to_string(location) + " " + std::to_string(0.1 * ray) +
              " 1 2 3 4 5\n";
  return text;
}

// Rays (11 and 12 unless given) with four samples each, and one element.
std::string Trace(std::initializer_list<int> rays = {11, 12}) {
  // The single !BLOCK line is the one element the trajectory panes are expected to mark. Sample 2
  // of ray 11 becomes "11 2 0 2 1 0.5 1 0.25 2 0.125 1 1 1 0.75".
  std::string text = "!BLOCK 1 3 0 1 2 0 5 6 \"Q1\"\n";
  for (int ray : rays)
    for (int i = 0; i < 4; ++i)
      text += std::to_string(ray) + " " + std::to_string(i) + " 0 " + std::to_string(i) + " 1 0.5 1 0.25 " +
              std::to_string(i) + " 0.125 1 1 1 0.75\n";
  return text;
}

// The gauges opened: titles, texts and percents in order.
class GaugeRecorder : public win::ProgressSink {
 public:
  void Start(const std::string& title) override { titles.push_back(title); }
  // Each call is kept, not just the last, so a test can compare the whole sequence of percents.
  void SetPercent(int percent) override { percents.push_back(percent); }
  void SetStatusText(const std::string& text) override { texts.push_back(text); }
  // Counted rather than flagged, so that a gauge closed twice would show.
  void Close() override { ++closed; }
  std::vector<std::string> titles, texts;
  std::vector<int> percents;
  int closed = 0;
};

// Runs one viewer at a time on files in a temporary folder. The viewer finds its files through the
// global file name slots and keeps its choices in the global MoterViewerSettings, so a test sets
// both before Open, and SetUp and TearDown put them back for the next test.
class MoterPlotDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetMoterViewerSettings(); }
  void TearDown() override {
    // The viewer goes before the plot windows, file names and settings it works with are closed or
    // reset.
    dialog_.reset();
    CloseOpenPlotWindows();
    SetFileNameText(kSlotIntersectionFile, ".motsec");
    SetFileNameText(kSlotTraceFile, ".motrace");
    win::SetFileChoiceHandler({});
    ResetMoterViewerSettings();
  }
  // Must come before Open, since the viewer reads the files named in the slots while it is being
  // created.
  void UseFiles(const std::string& sections, const std::string& trace) {
    SetFileNameText(kSlotIntersectionFile, folder_.WriteFile("run.motsec", sections).string());
    SetFileNameText(kSlotTraceFile, folder_.WriteFile("run.motrace", trace).string());
  }
  TMoterPlotDlg& Open(int mode = kMoterFromMenu) {
    // The assignment destroys the viewer opened before, so references and control pointers taken
    // from that one are dead after a second Open.
    dialog_ = std::make_unique<TMoterPlotDlg>(nullptr, mode);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a reference.
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  std::string Text(int id) { return dialog_->ControlById<TStatic>(id)->GetText(); }
  TComboBox* List(int id) { return dialog_->ControlById<TComboBox>(id); }

  TemporaryFolder folder_;
  // Takes the message boxes shown during a test, so that none waits for a user and their captions
  // and texts can be checked.
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TMoterPlotDlg> dialog_;
};

TEST_F(MoterPlotDlgTest, ASecondViewerReadsTheFilesOfTheRunAgainWithTheSameChoices) {
  UseFiles(Crossings({5, 3, 8}), Trace());
  TMoterPlotDlg& first = Open();
  ASSERT_TRUE(first.IsIntersectionLoaded());
  ASSERT_TRUE(first.IsTraceLoaded());
  EXPECT_EQ(Text(IDC_MOTER_LOCATION_COUNT), "3");
  EXPECT_EQ(Text(IDC_MOTER_SECTION_RAYS), "3");
  EXPECT_EQ(Text(IDC_MOTER_TRACE_RAYS), "2");
  EXPECT_EQ(Text(IDC_MOTER_SECTIONS_NAME), "run.motsec");
  EXPECT_EQ(List(IDC_MOTER_RAYS_TO_PLOT)->GetCount(), 3) << "== ALL == and two rays";
  // The test sets the list and then sends the list's command itself, as a choice by the user
  // would; the radio button below is handled the same way.
  List(IDC_MOTER_Y_LOCATION)->SetSelIndex(2);
  first.EvCommand(IDC_MOTER_Y_LOCATION);
  first.ControlById<TRadioButton>(IDC_MOTER_X_COORDINATE + 1)->Check();
  first.EvCommand(IDC_MOTER_X_COORDINATE + 1);
  // No command is sent here: the setting follows the text of the edit field alone. 25 is held at
  // the upper limit of 10, and 10 is what the second viewer shows.
  first.ControlById<TEdit>(IDC_MOTER_SMOOTHING)->SetText("25");
  EXPECT_EQ(MoterViewerSettings.smoothing, 10);
  EXPECT_FALSE(first.GetControl(IDC_MOTER_CLOSE_APPLICATION)->IsWindowVisible()) << "opened from the menu";

  // The first viewer is destroyed here, so the choices can reach the second one only through the
  // global settings.
  TMoterPlotDlg& second = Open();
  EXPECT_TRUE(second.IsIntersectionLoaded());
  EXPECT_EQ(List(IDC_MOTER_Y_LOCATION)->GetText(), "location 8");
  EXPECT_EQ(second.ControlById<TRadioButton>(IDC_MOTER_X_COORDINATE + 1)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(second.ControlById<TEdit>(IDC_MOTER_SMOOTHING)->GetText(), "10");
}

TEST_F(MoterPlotDlgTest, FewerLocationsLowerTheChosenOnesAndCancelDisablesTheMaps) {
  // Index 2 is valid for three locations, but the file below has one, so the viewer has to lower
  // the choice to 0.
  MoterViewerSettings.xLocation = MoterViewerSettings.yLocation = 2;
  UseFiles(Crossings({5}), Trace());
  TMoterPlotDlg& viewer = Open();
  EXPECT_EQ(MoterViewerSettings.xLocation, 0);
  EXPECT_EQ(List(IDC_MOTER_X_LOCATION)->GetText(), "location 5");
  // An empty path is the answer of a cancelled file choice. Cancelling drops the file already
  // loaded instead of keeping it.
  win::SetFileChoiceHandler([](const win::FileChoiceRequest&) { return std::string(); });
  viewer.ChooseIntersectionFile();
  EXPECT_FALSE(viewer.IsIntersectionLoaded());
  EXPECT_FALSE(viewer.GetControl(IDC_MOTER_PLOT_SIX)->IsWindowEnabled());
  EXPECT_FALSE(List(IDC_MOTER_X_LOCATION)->IsWindowEnabled());
  EXPECT_EQ(Text(IDC_MOTER_SECTIONS_NAME), " ");
  const int before = OpenPlotWindowCount();
  // The command is sent directly, past the disabled button, so the command handler itself has to
  // refuse the map.
  viewer.EvCommand(IDC_MOTER_PLOT_ONE);
  EXPECT_EQ(OpenPlotWindowCount(), before) << "no map without a file";
}

TEST_F(MoterPlotDlgTest, PlotsShowTheFilesInTheirPanes) {
  UseFiles(Crossings({5, 3}), Trace());
  TMoterPlotDlg& viewer = Open();
  viewer.CmOk();  // Enter: one map
  TGraph* map = NewestPlotWindow();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->panes.size(), 1u);
  EXPECT_EQ(map->panes[0]->xTitle, "X  [cm] :  location 5");
  ASSERT_NE(map->panes[0]->contour, nullptr);
  EXPECT_TRUE(map->panes[0]->contour->closed);
  // The sum is 3 because Crossings writes three rays and each one counts once.
  EXPECT_DOUBLE_EQ(map->panes[0]->contour->statistics[Contour::kSum], 3) << "the gate holds every ray";

  viewer.EvCommand(IDC_MOTER_PLOT_SIX);
  EXPECT_EQ(NewestPlotWindow()->panes.size(), 6u);

  // Entry 0 is "== ALL ==" and entry 1 is ray 11, so index 2 picks ray 12 and each pane holds that
  // one curve.
  List(IDC_MOTER_RAYS_TO_PLOT)->SetSelIndex(2);
  viewer.EvCommand(IDC_MOTER_RAYS_TO_PLOT);
  viewer.EvCommand(IDC_MOTER_TRAJECTORY_PLOTS);
  TGraph* trajectory = NewestPlotWindow();
  ASSERT_EQ(trajectory->panes.size(), 6u);
  for (const auto& pane : trajectory->panes) {
    ASSERT_EQ(pane->curves.size(), 1u) << pane->subtitle;
    EXPECT_EQ(pane->curves[0].name, "12") << "named by the ray's number";
    EXPECT_EQ(pane->blockPositions.size(), 1u);
  }
  viewer.EvCommand(IDC_MOTER_DEBUG_PLOT);
  EXPECT_EQ(NewestPlotWindow()->panes.size(), 12u);
}

// The curves of a trace file are built when it is read, under the gauge "MOTER distributions":
// "Initialization" until the first ray is built, then the share of the rays built.
TEST_F(MoterPlotDlgTest, TheCurvesAreBuiltAfterReadingUnderTheirGauge) {
  const auto gauge = std::make_shared<GaugeRecorder>();
  // The recorder has to be in place before Open, because the curves are built while the viewer is
  // created.
  const auto previous = win::SetProgressSink(gauge);
  UseFiles(Crossings({5}), Trace({11, 12, 13}));
  TMoterPlotDlg& viewer = Open();
  win::SetProgressSink(previous);
  EXPECT_FALSE(viewer.Trace().NeedsRebuild());
  EXPECT_EQ(gauge->titles, (std::vector<std::string>{"MOTER distributions"}));
  // The empty text is the status being cleared once the first ray is built.
  EXPECT_EQ(gauge->texts, (std::vector<std::string>{"Initialization", ""}));
  // Shares of three rays, cut down to whole percents: 1/3 gives 33, 2/3 gives 66, 3/3 gives 100.
  EXPECT_EQ(gauge->percents, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(gauge->closed, 1);

  // A file chosen later is built at once as well.
  const std::string other = folder_.WriteFile("other.motrace", Trace({21, 22})).string();
  win::SetFileChoiceHandler([other](const win::FileChoiceRequest&) { return other; });
  viewer.ChooseTraceFile();
  // Two rays and not five: the new file replaces the rays of the one before.
  EXPECT_EQ(viewer.Trace().rays.size(), 2u);
  EXPECT_FALSE(viewer.Trace().NeedsRebuild());
}

// Esc while the derived curves are built stops after the ray it is heard at: the field and
// trajectory plots draw the rays built and say in their first header line where it stopped; the
// next plot builds the rest. Started on a trace file, both plots show the curves the reading
// built; from the menu a changed smoothing has the field plots rebuild them.
TEST_F(MoterPlotDlgTest, EscStopsTheTraceCurvesAndThePlotsSayWhere) {
  struct Row {
    const char* how;
    int startMode;
    int escAtPoll;  // one poll after each ray built
    const char* stopText;
  };
  // The text names the first ray not built. With rays 11, 12 and 13, a stop after one ray names 12
  // at 33%, and a stop after two names 13 at 66%.
  const Row rows[] = {
      {"field plots, after the first ray", kMoterFromMenu, 1,
       "Curves stopped at ray # 12 (33% done): the rays from there on are not drawn"},
      {"field plots, after the second ray", kMoterFromMenu, 2,
       "Curves stopped at ray # 13 (66% done): the rays from there on are not drawn"},
      {"started on the trace file", kMoterStartTrace, 1,
       "Curves stopped at ray # 12 (33% done): the rays from there on are not drawn"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    UseFiles(Crossings({5}), Trace({11, 12, 13}));
    // Plot windows of earlier rows stay open, so the number of new ones is measured against this
    // count.
    const int windows = OpenPlotWindowCount();
    int polls = 0;
    const bool fromMenu = row.startMode == kMoterFromMenu;
    std::optional<win::EscapeKeyPoller> previous;
    // Started on the trace file, the viewer builds and plots inside Open, so the poller must be
    // set before it. From the menu it is set only after Open, so that the build at reading runs to
    // its end.
    if (!fromMenu) previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    TMoterPlotDlg& viewer = Open(row.startMode);
    if (fromMenu) {
      ASSERT_FALSE(viewer.Trace().NeedsRebuild()) << "built at reading";
      // The edit only marks the curves as out of date; they are rebuilt when the field plots are
      // asked for, which is where Esc is heard.
      viewer.ControlById<TEdit>(IDC_MOTER_SMOOTHING)->SetText("5");
      ASSERT_TRUE(viewer.Trace().NeedsRebuild());
      previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
      viewer.EvCommand(IDC_MOTER_FIELD_PLOTS);
    }
    // Both branches have filled the optional by now. The poller refers to locals of this loop, so
    // it is taken out before they go, and the last plot below can then build without a stop.
    win::SetEscapeKeyPoller(*previous);
    EXPECT_EQ(polls, row.escAtPoll) << "no ray built after the stop";
    EXPECT_EQ(viewer.Trace().raysBuilt, static_cast<std::size_t>(row.escAtPoll));
    // The menu command opens the field plot only; the start on a trace file opens the trajectory
    // plot as well.
    std::vector<TGraph*> plots = {FindPlotWindow("MOTER FIELD TRACE plot")};
    if (row.startMode == kMoterStartTrace) plots.push_back(FindPlotWindow("MOTER TRAJECTORY plot"));
    ASSERT_EQ(OpenPlotWindowCount(), windows + static_cast<int>(plots.size()));
    for (TGraph* plot : plots) {
      ASSERT_NE(plot, nullptr);
      ASSERT_NE(plot->GetHeaderText(0), nullptr);
      EXPECT_EQ(*plot->GetHeaderText(0), row.stopText);
      for (const auto& pane : plot->panes)
        EXPECT_EQ(pane->curves.size(), static_cast<std::size_t>(row.escAtPoll)) << pane->subtitle;
    }
    viewer.EvCommand(IDC_MOTER_TRAJECTORY_PLOTS);
    EXPECT_FALSE(viewer.Trace().NeedsRebuild()) << "the next plot builds the rest";
    // A complete set of curves leaves the first header line unset, so the stop text does not carry
    // over to the new plot.
    EXPECT_EQ(NewestPlotWindow()->GetHeaderText(0), nullptr);
    EXPECT_EQ(NewestPlotWindow()->panes[0]->curves.size(), 3u);
  }
}

TEST_F(MoterPlotDlgTest, StartWithAMissingTraceFileSaysSoAndPlotsNothing) {
  SetFileNameText(kSlotTraceFile, (folder_.Path() / "missing.motrace").string());
  // A closer is set, as in the intersection start below where the button is visible, so here it is
  // the failed start that keeps the button hidden.
  SetMoterApplicationCloser([] {});
  const int before = OpenPlotWindowCount();
  TMoterPlotDlg& viewer = Open(kMoterStartTrace);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Couldn't open file");
  EXPECT_EQ(messages_.Messages()[0].text, "missing.motrace");
  EXPECT_EQ(OpenPlotWindowCount(), before);
  EXPECT_FALSE(viewer.GetControl(IDC_MOTER_CLOSE_APPLICATION)->IsWindowVisible());
  // TearDown does not reset the closer, so the test clears it itself.
  SetMoterApplicationCloser({});
}

TEST_F(MoterPlotDlgTest, StartWithAnIntersectionFileShowsTheSixMapsOfTheLastLocation) {
  UseFiles(Crossings({5, 3}), "");
  // Replaces the empty trace file that UseFiles has just named with the bare extension, so only
  // the intersection file is given.
  SetFileNameText(kSlotTraceFile, ".motrace");
  bool closed = false;
  SetMoterApplicationCloser([&closed] { closed = true; });
  TMoterPlotDlg& viewer = Open(kMoterStartSections);
  // The locations are 5 and 3, so the last one has index 1.
  EXPECT_EQ(MoterViewerSettings.xLocation, 1);
  EXPECT_EQ(NewestPlotWindow()->panes.size(), 6u);
  EXPECT_TRUE(viewer.GetControl(IDC_MOTER_CLOSE_APPLICATION)->IsWindowVisible());
  viewer.EvCommand(IDC_MOTER_CLOSE_APPLICATION);
  EXPECT_TRUE(closed);
  // The closer holds a reference to the local flag and must not outlive this test.
  SetMoterApplicationCloser({});
}

}  // namespace
