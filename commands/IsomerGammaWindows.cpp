/*
 * Opens the window first and computes the spectrum afterwards, so the gauge has a window to appear
 * in; header, vertical range and curves then come from the finished spectrum.
 */
#include "commands/IsomerGammaWindows.h"

#include <vector>

#include "commands/core/IsomerGammaLines.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"

TGraph& OpenIsomerGammaWindow(const std::string& title,
                              const std::function<IsomerGammaSpectrum(const PlotProgress&)>& build,
                              const std::function<std::array<std::string, 3>(const IsomerGammaSpectrum&)>& header) {
  constexpr int kLegendBox = 1;
  TGraph& graph = OpenPlotWindow(kPlotOrdinary, {});
  graph.SetTitle(title.c_str());
  const IsomerGammaSpectrum s = ComputeWithGauge(graph, build);
  const std::array<std::string, 3> lines = header(s);
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(lines[static_cast<std::size_t>(line)], line);
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, 0.0, 4000.0, s.yLow, s.yHigh, false, false, false);
  // These hold pointers into s, so s must stay alive and unchanged until the pane has taken them;
  // legends needs an entry for each curve.
  std::vector<const distribution*> curves;
  std::vector<const char*> names;
  for (std::size_t i = 0; i < s.curves.size(); ++i) {
    curves.push_back(&s.curves[i]);
    names.push_back(s.legends[i].c_str());
  }
  pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), s.factors.data(),
                             kLegendBox, true, 0, false);
  pane.SetAxisTitles("Energy [keV]", "Gamma Yield [1/sec/keV]");
  // The window was opened before its contents existed, so it has to be repainted.
  graph.Invalidate(true);
  return graph;
}
