/*
 * Presents a plot window as the view that the Monte Carlo statistics window reads. The getters ask
 * the plot window on each call and keep no copies, so the figures are those of the moment.
 * Trackers and counts come from the first pane; without one the answers are 0, null, false or an
 * empty ion. The statistics window carries its own view, which refers to the plot window, so the
 * plot window has to outlive it.
 */
#include "app/PlotRunView.h"

#include <memory>

#include "distributions/distribution.h"
#include "montecarlo/MonteCarloSettings.h"
#include "montecarlo/MonteCarloTracker.h"
#include "plot/window/PlotWindow.h"
#include "transport/records/Ccalc.h"

namespace {

// The ion shown for a tracker without a result record of its own.
const Ccalc& NoIon() {
  // Static because TrackedIon returns a reference, which would dangle if the ion were an ordinary
  // local.
  static const Ccalc ion(0, 0);
  return ion;
}

long PaneCount(const distribution* counts, int j) {
  // The cast drops any fraction: 12.9 becomes 12.
  return counts ? static_cast<long>(counts->GetValue(j)) : 0;
}

// The view lives as long as the window that reads it.
struct RunViewHolder {
  explicit RunViewHolder(TGraph& window) : view(window) {}
  PlotWindowRunView view;
};

// Bases are built in the order listed, so the view exists before TShowMCtrans receives it and is
// destroyed after it. Swapping the two would break that.
class PlotRunStatisticsWindow : private RunViewHolder, public TShowMCtrans {
 public:
  explicit PlotRunStatisticsWindow(TGraph& window) : RunViewHolder(window), TShowMCtrans(view) {}
};

}  // namespace

const TMyPlot* PlotWindowRunView::Pane() const {
  return window_.panes.empty() ? nullptr : window_.panes[0].get();
}

TWindow* PlotWindowRunView::PlotWindow() const { return &window_; }

std::string PlotWindowRunView::Title() const { return window_.titleCopy; }

std::optional<std::string> PlotWindowRunView::HeaderLine(int line) const {
  const std::string* text = window_.GetHeaderText(line);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

int PlotWindowRunView::TrackerCount() const { return Pane() ? Pane()->GetMcPlotCount() : 0; }

const Ccalc& PlotWindowRunView::TrackedIon(int j) const {
  const MonteCarloTracker* tracker = Pane() ? Pane()->GetMcPlot(j) : nullptr;
  const Ccalc* record = tracker ? tracker->ResultRecord() : nullptr;
  return record ? *record : NoIon();
}

long PlotWindowRunView::InitialCount(int j) const {
  return Pane() ? PaneCount(Pane()->mcSum4.get(), j) : 0;
}

long PlotWindowRunView::PassedCount(int j) const {
  return Pane() ? PaneCount(Pane()->mcCounts.get(), j) : 0;
}

const BLOCK* PlotWindowRunView::LastBlock() const {
  // The first tracker answers for the whole pane, here and in IsGateActive.
  const MonteCarloTracker* first = Pane() ? Pane()->GetMcPlot(0) : nullptr;
  return first ? first->LastBlock() : nullptr;
}

bool PlotWindowRunView::IsGateActive(int gate) const {
  const MonteCarloTracker* first = Pane() ? Pane()->GetMcPlot(0) : nullptr;
  return first && first->IsGateActive(gate);
}

bool PlotWindowRunView::BoundsOption() const { return MonteCarloOptions.useBore != 0; }

void OpenMonteCarloStatistics(TGraph& window) {
  // No pointer is kept here: the window deletes itself when closed.
  auto* statistics = new PlotRunStatisticsWindow(window);
  statistics->SetDeleteOnClose(true);
  statistics->Create();
  statistics->Show();
}
