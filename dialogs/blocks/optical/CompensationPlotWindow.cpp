#include "dialogs/blocks/optical/CompensationPlotWindow.h"

#include <QWidget>
#include <memory>

#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/InclinationScan.h"

namespace {

constexpr int kLegendBox = 1, kSimpleLine = 1;
constexpr int kLinearScale = 1;

}  // namespace

TGraph& OpenCompensationPlotWindow(const CompensationPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(kCompensationPairCount, false);
  const double weights[] = {1.0, 1.0};
  for (int w = 0; w < kCompensationPairCount; ++w) {
    const CompensationPane& p = plot.panes[static_cast<std::size_t>(w)];
    TMyPlot& pane = *graph->panes[static_cast<std::size_t>(w)];
    const char* names[] = {p.names[0].c_str(), p.names[1].c_str()};
    pane.SetDistributionCurves(2, p.curves.data(), names, weights, kLegendBox, true, kSimpleLine, true);
    pane.SetFrameAndRanges(p.left, p.top, p.right, p.bottom, kLinearScale, p.xLow, p.xHigh, p.yLow, p.yHigh, false,
                           true, false);
    pane.SetAxisTitles(plot.xTitle.c_str(), p.yTitle.c_str());
    pane.SetSubtitle(p.yTitle);
    pane.SetXWindowMarks(p.markHalfWidth, p.markCentre);
    pane.SetYWindowMarks(plot.zeroBand, 0.0);
  }
  TGraph& shown = KeepPlotWindow(std::move(graph));
  shown.GetWidget()->showMaximized();
  return shown;
}
