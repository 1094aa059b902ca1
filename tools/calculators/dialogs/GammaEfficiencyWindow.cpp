#include "tools/calculators/dialogs/GammaEfficiencyWindow.h"

#include <memory>

#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

TGraph& OpenGammaEfficiencyWindow(const GammaEfficiencyPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line)
    if (!plot.header[static_cast<std::size_t>(line)].empty())
      graph->SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true, false);
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  const distribution* curves[] = {plot.efficiency.get()};
  const char* names[] = {plot.curveName.c_str()};
  const double weights[] = {1};
  pane.SetDistributionCurves(1, curves, names, weights, 1, true, 0, false);
  return KeepPlotWindow(std::move(graph));
}
