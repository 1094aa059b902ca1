// A live Monte Carlo run in a plot window: the window's slices run events between its other
// work, and the stop button and Esc stop the run at once. Slices are stepped by the test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>

#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/window/PlotWindow.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/plot/pane/ScriptedTracker.h"
#include "tests/support/ScriptedEscape.h"
#include "tests/support/WindowClicks.h"

namespace {

class LiveRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(1); }
  // A running transmission plot of one scripted tracker whose preparation gives initResult.
  void Start(int initResult) {
    graph_ = std::make_unique<TGraph>(nullptr, kPlotTransmissionMonteCarlo, 1, false);
    graph_->CreatePanes(1, false);
    TMyPlot& pane = *graph_->panes[0];
    pane.InitColourScalePane(kPaneTransmissionMonteCarlo);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
    pane.InitMcTrackers(1);
    tracker_ = new ScriptedTracker(nullptr, initResult);
    tracker_->script = {{1, 4.0, 6.0}};
    pane.AddMcTracker(tracker_);
    graph_->EvSize(0, TSize{800, 600});
    graph_->EvActivate(true);
    graph_->EvLButtonDown(0, TPoint{200, 200});  // any click starts a transmission run
    RenderPane(pane);  // the first paint of the run lays out the grid
  }
  void TearDown() override {
    graph_.reset();
    ResetPlotFlags();
  }
  void PressRunButton() {
    graph_->EvLButtonDown(0, TPoint{graph_->runButtonRect.left + 1, graph_->runButtonRect.top + 1});
  }
  std::unique_ptr<TGraph> graph_;
  ScriptedTracker* tracker_ = nullptr;  // owned by the pane
};

TEST_F(LiveRunTest, SlicesRunEventsUntilTheStopButton) {
  ASSERT_TRUE(graph_->IsRunning());
  TMyPlot& pane = *graph_->panes[0];
  ASSERT_GT(pane.gridColumns, 0);
  graph_->StepLiveRun();
  const int generated = pane.mcGenerated;
  EXPECT_GT(generated, 0);
  EXPECT_EQ(pane.mcAccepted, generated);
  PressRunButton();
  EXPECT_EQ(pane.mcState, 1);
  graph_->StepLiveRun();
  EXPECT_EQ(pane.mcGenerated, generated);
  PressRunButton();  // continues with the counts kept
  EXPECT_EQ(pane.mcState, 2);
  graph_->StepLiveRun();
  EXPECT_GT(pane.mcGenerated, generated);
}

TEST_F(LiveRunTest, EscapeStopsTheRunAndKeepsTheWindow) {
  graph_->StepLiveRun();
  graph_->EvCommand(kEscapeCommand);
  EXPECT_EQ(graph_->runState, 1);
  EXPECT_EQ(graph_->panes[0]->mcState, 1);
  const int generated = graph_->panes[0]->mcGenerated;
  graph_->StepLiveRun();
  EXPECT_EQ(graph_->panes[0]->mcGenerated, generated);
}

// A window closed while its run goes on (the close box) stops the run: nothing runs unseen.
TEST_F(LiveRunTest, ClosingTheWindowStopsTheRun) {
  ASSERT_TRUE(graph_->Create());
  graph_->GetWidget()->show();
  graph_->StepLiveRun();
  ASSERT_TRUE(graph_->IsRunning());
  graph_->GetWidget()->close();
  graph_->StepLiveRun();
  EXPECT_FALSE(graph_->IsRunning());
  const int generated = graph_->panes[0]->mcGenerated;
  graph_->StepLiveRun();
  EXPECT_EQ(graph_->panes[0]->mcGenerated, generated);
}

// The run button clicked as the window system gives the click: the run stops, and goes on.
TEST_F(LiveRunTest, TheRunButtonClickedThroughTheWindowStopsAndContinuesTheRun) {
  ASSERT_TRUE(graph_->Create());
  graph_->GetWidget()->show();
  QApplication::processEvents();
  ASSERT_TRUE(graph_->IsRunning());
  const QPoint button(graph_->runButtonRect.left + 1, graph_->runButtonRect.top + 1);
  ClickThroughWindow(*graph_->GetWidget(), button);
  EXPECT_EQ(graph_->runState, 1);
  ClickThroughWindow(*graph_->GetWidget(), button);
  EXPECT_EQ(graph_->runState, 2);
}

// A pause lets the user change the line; the run goes on with trackers prepared for it.
TEST_F(LiveRunTest, ContinuingPreparesTheTrackersAgain) {
  const int preparations = tracker_->initCalls;
  PressRunButton();
  EXPECT_EQ(tracker_->initCalls, preparations) << "stopping prepares nothing";
  PressRunButton();
  EXPECT_EQ(tracker_->initCalls, preparations + 1);
  EXPECT_EQ(graph_->runState, 2);
}

// Esc while the isotopes are prepared again: the run stays paused, and the user is told where the
// preparation stopped.
TEST_F(LiveRunTest, EscWhileContinuingLeavesTheRunPaused) {
  const int preparations = tracker_->initCalls;
  PressRunButton();
  win::ScriptedMessageBox box;
  const ScriptedEscape esc({1});
  PressRunButton();
  EXPECT_EQ(tracker_->initCalls, preparations) << "no isotope prepared after the stop";
  EXPECT_EQ(graph_->runState, 1);
  EXPECT_EQ(graph_->panes[0]->mcState, 1);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_NE(box.Messages()[0].text.find("stopped at isotope 1 of 1 (0% done): the run stays paused."),
            std::string::npos)
      << box.Messages()[0].text;
}

TEST_F(LiveRunTest, RunWhoseTrackersCannotBePreparedStaysStopped) {
  Start(-3);
  win::ScriptedMessageBox box;
  PressRunButton();
  PressRunButton();
  EXPECT_EQ(graph_->runState, 1);
  EXPECT_EQ(graph_->panes[0]->mcState, 1);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].caption, "Error = -3");
}

}  // namespace
