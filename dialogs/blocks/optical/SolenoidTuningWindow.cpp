/*
 * Turns a calculated tuning plot into a plot window, with one pane for each group of curves and a
 * common x range. KeepPlotWindow takes over the finished graph, and the caller gets only a
 * reference.
 */
#include "dialogs/blocks/optical/SolenoidTuningWindow.h"

#include <memory>
#include <vector>

#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/editing/SolenoidEditing.h"

namespace {

constexpr int kLegendBox = 1, kSimpleLine = 0;
constexpr int kFixedRanges = 2;
constexpr double kMarkHalfWidth = 1e-5;

}  // namespace

TGraph& OpenSolenoidTuningWindow(const SolenoidTuningPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  const int count = static_cast<int>(plot.panes.size());
  graph->CreatePanes(count, false);
  for (int i = 0; i < count; ++i) {
    const SolenoidTuningPane& p = plot.panes[static_cast<std::size_t>(i)];
    TMyPlot& pane = *graph->panes[static_cast<std::size_t>(i)];
    // Plain pointers into the plot, which keeps owning the curves and their names.
    std::vector<const distribution*> curves;
    std::vector<const char*> names;
    for (std::size_t k = 0; k < p.curves.size(); ++k) {
      curves.push_back(p.curves[k].get());
      names.push_back(p.names[k].c_str());
    }
    const std::vector<double> weights(curves.size(), 1.0);
    pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), kLegendBox,
                               true, kSimpleLine, false);
    // The panes share a height of 1000 evenly: of two, the first spans 1000 to 500 and the second
    // 500 to 0.
    pane.SetFrameAndRanges(0, 1000.0 - 1000.0 * i / count, 1000, 1000.0 - 1000.0 * (i + 1) / count, kFixedRanges,
                           plot.xLow, plot.xHigh, p.yLow, p.yHigh, false, false, false);
    pane.SetAxisTitles(plot.xTitle.c_str(), p.yTitle.c_str());
    if (!p.subtitle.empty()) pane.SetSubtitle(p.subtitle);
    // Marks the block's field B0 on the x axis and zero on the y axis.
    pane.SetXWindowMarks(kMarkHalfWidth, plot.B0);
    pane.SetYWindowMarks(kMarkHalfWidth, 0.0);
  }
  return KeepPlotWindow(std::move(graph));
}
