#pragma once
// How a plot window comes onto the screen: a window of the dialog that opens it (it closes with
// the dialog and stays above it, also when the dialog is raised, unless maximised; in its own
// size it comes up beside the dialog, or where there is no room beside it, over the dialog where
// it covers the fewest of the dialog's buttons) or one kept with the plots of the menus, in its
// own size or maximised; and the gauge it shows while its curves are computed, the window on the
// screen from the start.

#include <functional>
#include <memory>

class TGraph;
class TWindow;

struct PlotWindowPlace {
  TWindow* owner = nullptr;  // the dialog the window belongs to; null: kept with the menus' plots
  bool maximised = false;
  bool wide = false;  // the full screen width
};

// Shows a window made with place.owner as its parent as the place says; returns it.
TGraph& ShowPlotWindow(std::unique_ptr<TGraph> window, const PlotWindowPlace& place);
// A new window of the plot kind (one pane mode) shown at once as the place says.
TGraph& OpenPlotWindow(int kind, const PlotWindowPlace& place);

// Moves a gauge to the percent of the calculation done (0 to 100).
using PlotProgress = std::function<void(int percent)>;

// The window's gauge over one calculation: shown (the window painted on the screen) when made,
// hidden when it goes, whichever way the calculation ends.
class PlotGauge {
 public:
  explicit PlotGauge(TGraph& window);
  ~PlotGauge();
  PlotGauge(const PlotGauge&) = delete;
  PlotGauge& operator=(const PlotGauge&) = delete;
  // Moves the gauge.
  PlotProgress Progress() const;

 private:
  TGraph& window_;
};

// Runs compute with the window's gauge shown; compute moves the gauge through its argument (a
// PlotProgress). Returns what compute returns.
template <typename Compute>
auto ComputeWithGauge(TGraph& window, Compute&& compute) {
  const PlotGauge gauge(window);
  return compute(gauge.Progress());
}
