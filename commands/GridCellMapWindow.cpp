/*
 * Turns a finished cell map into a plot window with one pane, taking titles, ranges, cells and
 * marks from the map.
 */
#include "commands/GridCellMapWindow.h"

#include <memory>

#include "commands/core/GridCellMap.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

TGraph& OpenGridCellMapWindow(const GridCellMap& map) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotCellMap, 1, false);
  graph->SetTitle(map.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(map.header[static_cast<std::size_t>(line)], line);
  // The pane has to be created before panes[0] can be taken.
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, map.xLow, map.xHigh, map.yLow, map.yHigh, false, false, false);
  // The positive-values scale: a logarithmic one, in which cells of 0 or less take no colour.
  pane.SetCellMap(static_cast<int>(map.values.size()), map.x.data(), map.halfX.data(), map.y.data(),
                  map.halfY.data(), map.values.data(), map.positiveScale, kPaneCellMap);
  pane.ToggleSizedCells();
  pane.SetAxisTitles(map.xTitle.c_str(), map.yTitle.c_str());
  pane.SetValueUnit(" ");
  pane.SetXWindowMarks(map.markHalfX, map.markX);
  pane.SetYWindowMarks(map.markHalfY, map.markY);
  // Ownership moves to KeepPlotWindow here, so the local pointer is empty afterwards and callers
  // receive only a reference, which they must not delete.
  return KeepPlotWindow(std::move(graph));
}
