/*
 * Runs a range scan inside a plot window of its own and then turns that window into the finished
 * plot. Both entry functions take the same path: open a kept window with a gauge, run the scan
 * with a callback that moves the gauge, hide it, create the single pane and fill it. The scan
 * blocks the caller until it ends or is stopped. The returned reference is not owned by the
 * caller.
 */
#include "tools/calculators/dialogs/RangeScanWindows.h"

#include <memory>

#include "physics/FormatText.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/Block.h"

namespace {

// A kept plot window of the kind, titled, with its gauge shown.
TGraph& OpenBusyWindow(int kind, const std::string& title) {
  auto graph = std::make_unique<TGraph>(nullptr, kind, 1, false);
  graph->SetTitle(title.c_str());
  // Ownership passes to the set of kept windows here; only the reference may be used afterwards.
  TGraph& window = KeepPlotWindow(std::move(graph));
  window.ShowProgress();
  return window;
}

// The gauge follows the scan; Esc (in any window) or closing the window stops it.
RangeScanProgress GaugeOf(TGraph& window) {
  // Clears a stop request left from an earlier calculation, which would otherwise end this scan at
  // its first progress report. The callback returns false to stop.
  ResetPlotAbort();
  return [&window](int percent) {
    window.SetProgress(percent);
    return !PlotCalculationStopped();
  };
}

void SetHeaders(TGraph& window, const std::array<std::string, 3>& header) {
  for (int line = 0; line < 3; ++line) window.SetHeaderText(header[static_cast<std::size_t>(line)], line);
}

// The format must hold exactly one %s, and the stopper must not be null; CmScan checks the latter.
std::string StopperTitle(const char* format, const RangeScanSetup& setup) {
  return FormatText(format, setup.stopper->GetName().c_str());
}

}  // namespace

TGraph& RunRangeScan1DWindow(const RangeScanSetup& setup) {
  TGraph& window =
      OpenBusyWindow(kPlotOrdinary, StopperTitle("Range 1D-Optimizer: Number of particles stopped in %s", setup));
  const RangeScan1DPlot plot = RangeScan1D(setup, GaugeOf(window));
  window.HideProgress();
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true, false);
  const distribution* curves[RangeScan1DPlot::kCurves];
  const char* names[RangeScan1DPlot::kCurves];
  // One weight per curve; if kCurves grew beyond four, the added curves would silently get weight
  // 0.
  const double weights[RangeScan1DPlot::kCurves] = {1, 1, 1, 1};
  for (std::size_t k = 0; k < RangeScan1DPlot::kCurves; ++k) {
    // These pointers refer into plot, which must stay alive while they are used.
    curves[k] = plot.curves[k].get();
    names[k] = plot.names[k].c_str();
  }
  pane.SetDistributionCurves(RangeScan1DPlot::kCurves, curves, names, weights, 1, true, 0, true);
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  pane.SetSubtitle(plot.note);
  SetHeaders(window, plot.header);
  window.Invalidate();
  return window;
}

TGraph& RunRangeScan2DWindow(const RangeScanSetup& setup) {
  TGraph& window =
      OpenBusyWindow(kPlotCellMap, StopperTitle("Range 2D-Optimizer: Number of particles stopped in %s", setup));
  const RangeScan2DPlot plot = RangeScan2D(setup, GaugeOf(window));
  window.HideProgress();
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true, false);
  // The arrays run in parallel, one entry per cell, so each must be as long as value, whose size
  // is passed as the count.
  pane.SetCellMap(static_cast<int>(plot.value.size()), plot.x.data(), plot.halfWidthX.data(), plot.y.data(),
                  plot.halfWidthY.data(), plot.value.data(), true, kPlotCellMap);
  pane.SetCellsNotCalculated(static_cast<int>(plot.value.size()), plot.x.data(), plot.y.data(), plot.value.data());
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  pane.SetValueUnit("pps");
  pane.SetSubtitle(plot.note);
  SetHeaders(window, plot.header);
  window.Invalidate();
  return window;
}
