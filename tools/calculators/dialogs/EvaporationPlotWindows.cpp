#include "tools/calculators/dialogs/EvaporationPlotWindows.h"

#include <vector>

#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

namespace {

constexpr int kLegendBox = 1;
constexpr int kCurveStyle = 1;

}  // namespace

TGraph& OpenExcitationDistributionsWindow(TWindow* owner, const ExcitationDistributionsPlot& plot) {
  TGraph& graph = OpenPlotWindow(kPlotOrdinary, {.owner = owner, .maximised = true});
  graph.SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) graph.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  graph.CreatePanes(static_cast<int>(plot.panes.size()), false);
  for (std::size_t p = 0; p < plot.panes.size(); ++p) {
    const ExcitationPane& description = plot.panes[p];
    TMyPlot& pane = *graph.panes[p];
    const auto& frame = description.frame;
    pane.SetFrameAndRanges(frame[0], frame[1], frame[2], frame[3], 0, description.xLow, description.xHigh,
                           description.yLow, description.yHigh, false, true, false);
    std::vector<const char*> names;
    for (const std::string& name : description.names) names.push_back(name.c_str());
    const std::vector<double> weights(description.curves.size(), 1.0);
    if (!description.curves.empty())
      pane.SetDistribution2Curves(static_cast<int>(description.curves.size()), description.curves.data(), names.data(),
                                  weights.data(), kLegendBox, true, kCurveStyle, false);
    pane.SetAxisTitles(description.xTitle.c_str(), description.yTitle.c_str());
    pane.SetSubtitle(description.subtitle);
    if (description.marks) pane.SetXWindowMarks(description.markHalfWidth, description.markCentre);
  }
  graph.Invalidate(true);
  return graph;
}
