// How a plot window opens while its curves are computed: on the screen with its gauge, which the
// calculation moves and which goes however the calculation ends; a window closed meanwhile stops
// the calculation and stays until it is done with it; a recorded plot shows its captions and
// progress as they come; a dialog's window is its own, maximised when asked.

#include "plot/window/PlotWindowOpening.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <memory>
#include <stdexcept>
#include <vector>

#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/owl/Gauge.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/RecordedPlotWindow.h"

namespace {

// What the window showed while the calculation ran.
struct Sighting {
  bool onScreen, busy, gaugeShown;
  int percent;
};

Sighting SightOf(const TGraph& window) {
  return {window.IsWindowVisible(), window.busy, window.gauge->IsWindowVisible(), window.gauge->GetValue()};
}

class PlotWindowOpeningTest : public testing::Test {
 protected:
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetPlotAbort();
    ResetCalculationRuns();
  }
};

TEST_F(PlotWindowOpeningTest, TheGaugeIsShownWhileTheCalculationMovesItAndGoesAfter) {
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {});
  std::vector<Sighting> seen;
  const int result = ComputeWithGauge(window, [&](const PlotProgress& progress) {
    for (int percent : {0, 40, 100}) {
      progress(percent);
      seen.push_back(SightOf(window));
    }
    return 7;
  });
  EXPECT_EQ(result, 7);
  ASSERT_EQ(seen.size(), 3u);
  for (std::size_t k = 0; k < seen.size(); ++k) {
    EXPECT_TRUE(seen[k].onScreen && seen[k].busy && seen[k].gaugeShown) << k;
    EXPECT_EQ(seen[k].percent, std::vector<int>({0, 40, 100})[k]);
  }
  EXPECT_FALSE(window.busy);
  EXPECT_FALSE(window.gauge->IsWindowVisible());
}

TEST_F(PlotWindowOpeningTest, TheGaugeGoesWhenTheCalculationFails) {
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {});
  EXPECT_THROW(ComputeWithGauge(window, [](const PlotProgress&) { throw std::runtime_error("no memory"); }),
               std::runtime_error);
  EXPECT_FALSE(window.busy);
  EXPECT_FALSE(window.gauge->IsWindowVisible());
}

// Closing the window stops a calculation that listens; a window opened meanwhile (the events of
// an Esc poll) does not free it under the calculation.
TEST_F(PlotWindowOpeningTest, AWindowClosedWhileItComputesStopsItAndStaysUntilTheEnd) {
  const CalculationRun run;
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {});
  ComputeWithGauge(window, [&](const PlotProgress&) {
    window.CloseWindow();
    EXPECT_TRUE(PlotAbortFlag);
    EXPECT_TRUE(StopRequested);
    OpenPlotWindow(kPlotOrdinary, {});
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_TRUE(window.busy) << "the closed window is still there";
  });
  EXPECT_EQ(OpenPlotWindowCount(), 1);
}

// The close box closes the window as the program does.
TEST_F(PlotWindowOpeningTest, AWindowClosedByItsCloseBoxWhileItComputesStopsIt) {
  const CalculationRun run;
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {});
  ComputeWithGauge(window, [&](const PlotProgress&) {
    EXPECT_TRUE(window.GetWidget()->close());
    EXPECT_TRUE(PlotAbortFlag);
    EXPECT_TRUE(StopRequested);
    EXPECT_FALSE(window.IsWindowVisible());
  });
}

TEST_F(PlotWindowOpeningTest, ARecordedPlotShowsItsCaptionsAndProgressAsTheyCome) {
  std::vector<Sighting> seen;
  std::vector<std::string> titles;
  TGraph* window = OpenRecordedPlot([&](RecordedPlot& plot) {
    const TGraph& shown = *NewestPlotWindow();
    seen.push_back(SightOf(shown));  // shown before the plot says anything
    plot.SetTitle("Widths");
    plot.SetHeaderText("line 1", 1);
    plot.ShowProgress();
    plot.SetProgress(60);
    seen.push_back(SightOf(shown));
    titles.push_back(shown.GetCaption());
    plot.HideProgress();
    seen.push_back(SightOf(shown));
    plot.CreatePanes(2);
    return true;
  });
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_TRUE(seen[0].onScreen && seen[0].busy);
  EXPECT_TRUE(seen[1].busy && seen[1].gaugeShown);
  EXPECT_EQ(seen[1].percent, 60);
  EXPECT_FALSE(seen[2].busy) << "the plot hid its gauge";
  EXPECT_EQ(titles, std::vector<std::string>{"Widths"});
  EXPECT_EQ(*window->GetHeaderText(1), "line 1");
  EXPECT_EQ(window->panes.size(), 2u);
  EXPECT_FALSE(window->busy);
}

TEST_F(PlotWindowOpeningTest, ARecordedPlotThatNeverReportsProgressKeepsTheGaugeWhileItComputes) {
  Sighting seen{};
  OpenRecordedPlot([&](RecordedPlot& plot) {
    plot.SetTitle("Barrier");
    plot.SetHeaderText("line 1", 1);
    seen = SightOf(*NewestPlotWindow());
    plot.CreatePanes(1);
    return true;
  });
  EXPECT_TRUE(seen.busy && seen.gaugeShown) << "a caption does not hide the gauge";
}

TEST_F(PlotWindowOpeningTest, ARecordedPlotWithNothingToDrawClosesItsWindow) {
  TGraph* window = OpenRecordedPlot([](RecordedPlot&) { return false; });
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST_F(PlotWindowOpeningTest, ADialogsWindowIsItsOwnMaximisedAndGoesWithIt) {
  auto owner = std::make_unique<TWindow>();
  ASSERT_TRUE(owner->Create());
  owner->Show();
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {.owner = owner.get(), .maximised = true});
  EXPECT_EQ(window.GetParentO(), owner.get());
  EXPECT_TRUE(window.GetWidget()->isWindow() && window.IsWindowVisible());
  EXPECT_TRUE(window.GetWidget()->isMaximized());
  EXPECT_EQ(OpenPlotWindowCount(), 0) << "not kept with the plots of the menus";
  const QPointer<QWidget> shown(window.GetWidget());
  owner.reset();
  EXPECT_TRUE(shown.isNull());
}

}  // namespace
