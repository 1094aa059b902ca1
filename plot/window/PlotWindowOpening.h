#pragma once
// How a plot window comes onto the screen: a window of the dialog that opens it (it closes with
// the dialog) or one kept with the plots of the menus, in its own size or maximised; and the
// gauge it shows while its curves are computed, the window on the screen from the start.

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

// Runs compute with the window's gauge shown; compute moves the gauge through its argument. The
// gauge goes when compute ends, whichever way it ends.
void ComputeWithGauge(TGraph& window, const std::function<void(const PlotProgress&)>& compute);
