#include "tools/calculators/dialogs/GammaEfficiencyWindow.h"

#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

TGraph& OpenGammaEfficiencyWindow(GammaDetectorModel& model) {
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {});
  window.SetTitle(kGammaEfficiencyTitle);
  const GammaEfficiencyPlot plot = ComputeWithGauge(
      window, [&model](const PlotProgress& progress) { return BuildGammaEfficiencyPlot(model, progress); });
  for (int line = 0; line < 3; ++line)
    if (!plot.header[static_cast<std::size_t>(line)].empty())
      window.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 1, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true, false);
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  const distribution* curves[] = {plot.efficiency.get()};
  const char* names[] = {plot.curveName.c_str()};
  const double weights[] = {1};
  pane.SetDistributionCurves(1, curves, names, weights, 1, true, 0, false);
  window.Invalidate(true);
  return window;
}
