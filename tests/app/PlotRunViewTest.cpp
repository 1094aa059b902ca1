// The Monte Carlo statistics of a plot window as its statistics window reads them: the first
// pane's trackers with their traced and counted ions, and the opener the application installs.

#include <gtest/gtest.h>

#include <memory>

#include "app/CommandWindows.h"
#include "app/PlotRunView.h"
#include "app/ProgramHooks.h"
#include "distributions/distribution.h"
#include "plot/PlotFlags.h"
#include "plot/window/PlotWindow.h"
#include "tests/plot/pane/ScriptedTracker.h"
#include "transport/records/Ccalc.h"

namespace {

TEST(PlotRunView, ReadsTheTrackersOfTheFirstPane) {
  TGraph graph(nullptr, kPlotTransmissionMonteCarlo, 1, false);
  graph.CreatePanes(1, false);
  graph.SetHeaderText("first header", 0);
  TMyPlot& pane = *graph.panes[0];
  pane.mcInitMode = 1;  // no transport of the records (there is no line)
  pane.InitMcTrackers(2);
  auto* first = new ScriptedTracker(std::make_unique<Ccalc>(50, 82));
  first->activeGate = 2;
  pane.AddMcTracker(first);
  pane.AddMcTracker(new ScriptedTracker);
  pane.mcSum4->SetBinValue(0, 40);
  pane.mcCounts->SetBinValue(0, 10);
  pane.mcSum4->SetBinValue(1, 7);

  const PlotWindowRunView view(graph);
  EXPECT_EQ(view.PlotWindow(), &graph);
  EXPECT_EQ(view.TrackerCount(), 2);
  EXPECT_EQ(view.TrackedIon(0).GetZ(), 50);
  EXPECT_NE(&view.TrackedIon(1), first->ResultRecord()) << "no record of its own";
  EXPECT_NE(view.TrackedIon(1).GetZ(), 50);
  EXPECT_EQ(view.InitialCount(0), 40);
  EXPECT_EQ(view.PassedCount(0), 10);
  EXPECT_EQ(view.InitialCount(1), 7);
  EXPECT_EQ(view.PassedCount(1), 0);
  EXPECT_TRUE(view.IsGateActive(2));
  EXPECT_FALSE(view.IsGateActive(0));
  EXPECT_EQ(view.HeaderLine(0), "first header");
  EXPECT_FALSE(view.HeaderLine(1).has_value());
  ResetPlotFlags();
}

TEST(PlotRunView, ApplicationInstallsTheStatisticsOpener) {
  InstallProgramHooks();
  EXPECT_TRUE(static_cast<bool>(SetMonteCarloStatisticsOpener(nullptr)));
}

}  // namespace
