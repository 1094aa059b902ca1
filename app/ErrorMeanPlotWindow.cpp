/*
 * Builds the plot window from a prepared ErrorMeanPlot: one graph with one pane, filled in a fixed
 * order of title and header, curve with its errors, frame and axes, then marks. Without points the
 * curve is left out, but the frame, titles and marks are still set. The finished graph is handed
 * to KeepPlotWindow, and the caller gets back a reference.
 */
#include "app/ErrorMeanPlotWindow.h"

#include <memory>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tools/errormean/ErrorMeanData.h"

namespace {

constexpr int kNoLegend = 2;
constexpr int kSymbolsOnly = 6;  // drawing method: the points, no line between them

}  // namespace

TGraph& OpenErrorMeanPlotWindow(const ErrorMeanPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(plot.title.c_str());
  for (std::size_t line = 0; line < plot.header.size(); ++line)
    graph->SetHeaderText(plot.header[line], static_cast<int>(line));
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];

  if (!plot.x.empty()) {
    // One curve of the points; the errors are indexed like the points.
    const int last = static_cast<int>(plot.x.size()) - 1;
    // The distributions take the last index, not the count: three points give last = 2, and the
    // loop fills 0, 1 and 2. y, dy and dx must have at least as many entries as x.
    distribution2 points(plot.xLow, plot.xHigh, last);
    distribution yErrors(plot.xLow, plot.xHigh, last), xErrors(plot.xLow, plot.xHigh, last);
    for (int i = 0; i <= last; ++i) {
      const auto k = static_cast<std::size_t>(i);
      points.SetPoint(i, plot.x[k], plot.y[k]);
      yErrors.SetValue(i, plot.dy[k]);
      xErrors.SetValue(i, plot.dx[k]);
    }
    const distribution2* curves[] = {&points};
    const char* names[] = {"data"};
    const double weights[] = {1};
    pane.SetDistribution2Curves(1, curves, names, weights, kNoLegend, true, kSymbolsOnly, true);
    pane.SetCurveErrors(0, &yErrors);
    pane.SetCurveErrors2(0, &xErrors);
  }
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 2, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false,
                         false, false);
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  pane.SetXWindowMarks(plot.markHalfWidth, plot.markCentre);
  pane.MarkWindowCentres();  // the line at the mean between its +-Sig(X) marks
  // The move empties graph, so all work on the pane has to come before it.
  return KeepPlotWindow(std::move(graph));
}
