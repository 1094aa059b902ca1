// The plot window of a rate map: one cell per nucleus of the rate file on the chart of
// nuclides, coloured by its rate (rates kind) or by the category of the set's isotope file
// (beams kind).

#include <memory>
#include <vector>

#include "app/PlotCommands.h"
#include "physics/NuclideAxes.h"
#include "plot/pane/NamedColourFile.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

// The named-colour file the beams map loads its palette from, given back afterwards.
class NamedColourFileOfMap {
 public:
  explicit NamedColourFileOfMap(const std::string& path) : previous_(IsoListDescriptionFile()) {
    if (!path.empty()) SetIsoListDescriptionFile(path);
  }
  ~NamedColourFileOfMap() { SetIsoListDescriptionFile(previous_); }
  NamedColourFileOfMap(const NamedColourFileOfMap&) = delete;
  NamedColourFileOfMap& operator=(const NamedColourFileOfMap&) = delete;

 private:
  std::string previous_;
};

void LoadCells(TGraph& graph, TMyPlot& pane, const RateMap& map) {
  const std::size_t count = map.cells.size();
  std::vector<double> x(count), halfWidth(count), y(count), halfHeight(count), values(count);
  graph.ShowProgress();
  for (std::size_t i = 0; i < count; ++i) {
    graph.SetProgress(static_cast<int>(i * 100 / count));
    const PaneCell& cell = map.cells[i];
    x[i] = cell.x;
    halfWidth[i] = cell.halfWidth;
    y[i] = cell.y;
    halfHeight[i] = cell.halfHeight;
    values[i] = cell.value;
  }
  const NamedColourFileOfMap colours(map.namedColourFile);
  // Rates span many decades: a logarithmic scale (the pane falls back to a linear one when
  // they do not).
  pane.SetCellMap(static_cast<int>(count), x.data(), halfWidth.data(), y.data(), halfHeight.data(),
                  values.data(), true, map.plotKind);
  graph.HideProgress();
}

}  // namespace

void OpenRateMapWindow(TWindow* /*owner*/, const RateMap& map) {
  // Shown first: its gauge runs while it takes the rows.
  TGraph& graph = KeepPlotWindow(std::make_unique<TGraph>(nullptr, map.plotKind, map.paneMode, false));
  graph.SetTitle(map.title.c_str());
  graph.CreatePanes(1, false);
  TMyPlot& pane = *graph.panes[0];
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, map.xMin, map.xMax, map.yMin, map.yMax, false, false,
                         false);
  LoadCells(graph, pane, map);
  pane.SetAxisTitles("Neutrons (N)", "Protons (Z)");
  pane.SetChartProperty(kAxisN, kAxisZ);
  for (std::size_t line = 0; line < map.header.size(); ++line)
    graph.SetHeaderText(map.header[line], static_cast<int>(line));
  pane.AddNuclideChartBackground(kAxisN, kAxisZ);
  graph.EnableChartTools();
  pane.SetValueUnit("pps");
  graph.Invalidate(true);
}
