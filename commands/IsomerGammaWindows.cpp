#include "commands/IsomerGammaWindows.h"

#include <memory>
#include <vector>

#include "commands/core/IsomerGammaLines.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

TGraph& OpenIsomerGammaWindow(const IsomerGammaSpectrum& s, const std::string& title,
                              const std::array<std::string, 3>& header) {
  constexpr int kLegendBox = 1;
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, 0.0, 4000.0, s.yLow, s.yHigh, false, false, false);
  std::vector<const distribution*> curves;
  std::vector<const char*> names;
  for (std::size_t i = 0; i < s.curves.size(); ++i) {
    curves.push_back(&s.curves[i]);
    names.push_back(s.legends[i].c_str());
  }
  pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), s.factors.data(),
                             kLegendBox, true, 0, false);
  pane.SetAxisTitles("Energy [keV]", "Gamma Yield [1/sec/keV]");
  return KeepPlotWindow(std::move(graph));
}
