#include "dialogs/montecarlo/IsolCatcherPlot.h"

#include <vector>

#include "montecarlo/catcher/CatcherPlotLayout.h"
#include "montecarlo/catcher/MonteCarloIsolPlot.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"

TGraph* OpenIsolCatcherPlot(TWindow* parent, const o_isol_catcher& settings) {
  CatcherPlotLayout layout = BuildCatcherPlotLayout(settings);
  auto plot = std::make_unique<MonteCarloIsolPlot>(settings);
  plot->SetDisplayMap(std::move(layout.displayMap));
  if (settings.plotOption != 4) plot->SetXMax(layout.xMax);  // the x axis shows the displayed z

  auto* graph = new TGraph(parent, kPlotIsolMonteCarlo, 0, false);
  graph->SetTitle(layout.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(layout.header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  TMyPlot& pane = *graph->panes[0];
  // A counting pane: its colour levels follow the counts of the cells (without them no cell
  // ever reaches a level, and the scale reads 0).
  pane.InitColourScalePane(kPaneIsolMonteCarlo);
  pane.SetFrameAndRanges(0, 1000, 900, 0, 2, plot->XMin(), plot->XMax(), plot->YMin(), plot->YMax(), false, false,
                         false);
  pane.SetAxisTitles(layout.xTitle.c_str(), layout.yTitle.c_str());
  std::vector<BlockPlotPosition> marks;
  for (const CatcherMark& mark : layout.marks)
    marks.emplace_back(mark.colour, mark.label.c_str(), mark.x1, mark.x2, mark.y1, mark.y2);
  std::vector<const BlockPlotPosition*> markList;
  for (const BlockPlotPosition& mark : marks) markList.push_back(&mark);
  if (!markList.empty()) pane.SetBlockPositions(static_cast<int>(markList.size()), markList.data());
  pane.SetXWindowMarks(layout.targetHalfWidth, layout.targetCentre);
  pane.SetYWindowMarks(1e-05, 0.0);
  graph->SetIsolPlot(std::move(plot));

  graph->Create();
  graph->GetWidget()->setWindowFlag(Qt::Window, true);
  graph->GetWidget()->setWindowState(Qt::WindowMaximized);
  graph->Show(true);
  graph->EvActivate(true);
  graph->EvLButtonDown(0, TPoint{500, 500});  // any click starts the run
  return graph;
}
