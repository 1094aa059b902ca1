// Closing a peak window with edited peaks, and drawing a contour with the mouse.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/owl/Window.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/PlotFlags.h"
#include "plot/window/PlotWindow.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class PeakWindowClosingTest : public ::testing::Test {
 protected:
  PeakWindowClosingTest() {
    graph_ = new TGraph(&parent_, kPlotSpectrumPeaks, 1, false);
    graph_->CreatePanes(1, false);
    TMyPlot& pane = *graph_->panes[0];
    pane.kind = kPanePeakFile;
    pane.peaks.emplace_back().label = "  1";
    pane.peaksEdited = true;
  }
  void TearDown() override { ResetPlotFlags(); }

  TWindow parent_;
  TGraph* graph_;  // a child of parent_
  TemporaryFolder folder_;
  win::ScriptedMessageBox boxes_;
};

TEST_F(PeakWindowClosingTest, YesWritesThePeaksBeforeClosing) {
  graph_->panes[0]->peakFilePath = (folder_ / "peaks.txt").string();
  boxes_.Answer(win::IDYES);
  EXPECT_TRUE(graph_->CanClose());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "peaks.txt"));
  EXPECT_FALSE(graph_->panes[0]->peaksEdited);
}

TEST_F(PeakWindowClosingTest, FailedWriteIsReportedAndKeepsTheWindowOpen) {
  graph_->panes[0]->peakFilePath = (folder_ / "missing" / "peaks.txt").string();
  boxes_.Answer(win::IDYES);
  EXPECT_FALSE(graph_->CanClose());
  EXPECT_FALSE(graph_->closing);
  EXPECT_TRUE(graph_->panes[0]->peaksEdited);
  ASSERT_EQ(boxes_.Messages().size(), 2u);
  EXPECT_TRUE(boxes_.Messages()[1].style & win::MB_ICONERROR);
}

TEST_F(PeakWindowClosingTest, NoClosesWithoutWriting) {
  graph_->panes[0]->peakFilePath = (folder_ / "peaks.txt").string();
  boxes_.Answer(win::IDNO);
  EXPECT_TRUE(graph_->CanClose());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "peaks.txt"));
}

TEST(PlotWindowContour, ClicksAddPointsAndTheRightButtonClosesTheContour) {
  TGraph graph(nullptr, kPlotSpectrum, 1, false);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.contour = std::make_unique<Contour>();
  graph.contourMode = true;
  graph.EvActivate(true);  // an inactive window takes no clicks
  graph.EvLButtonDown(0, TPoint{100, 100});
  graph.EvLButtonDown(0, TPoint{200, 100});
  graph.EvLButtonDown(0, TPoint{150, 200});
  EXPECT_EQ(pane.contour->GetCount(), 3);
  EXPECT_FALSE(pane.contour->IsPointInPlotUnits(0));
  graph.EvRButtonDown(0, TPoint{});
  EXPECT_FALSE(graph.contourMode);
  EXPECT_TRUE(pane.contour->closed);
  EXPECT_TRUE(pane.statisticsPending);
}

}  // namespace
