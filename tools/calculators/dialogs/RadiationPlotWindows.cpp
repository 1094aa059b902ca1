/*
 * Turns each prepared plot description into an open window: the residue curves, the activity curve
 * and the chart of final residues. The three functions follow one path: NewWindow makes a graph
 * with a single pane, the pane gets its frame and ranges before its data and axis titles, and
 * KeepPlotWindow takes over the graph. The reference returned is therefore not owned by the
 * caller.
 */
#include "tools/calculators/dialogs/RadiationPlotWindows.h"

#include <memory>
#include <vector>

#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "tools/calculators/RadiationResiduePlots.h"

namespace {

constexpr int kLegendBox = 1;
constexpr int kScaleToWeights = 1;
constexpr int kCellScale = 2;
constexpr double kMarkHalfWidth = 1e-6;

// Gives the window its title and the three header lines. The pane is created here, so callers can
// use panes[0] at once.
std::unique_ptr<TGraph> NewWindow(int kind, const char* title, const RadiationHeaders& header) {
  auto graph = std::make_unique<TGraph>(nullptr, kind, 1, false);
  graph->SetTitle(title);
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(header[static_cast<std::size_t>(line)], line);
  graph->CreatePanes(1, false);
  return graph;
}

}  // namespace

// Times and amounts span decades: both axes logarithmic.
TGraph& OpenResiduePlotWindow(const ResiduePlot& plot) {
  auto graph = NewWindow(kPlotDialogScales, "Evolution of Radiation Residue Yield", plot.header);
  TMyPlot& pane = *graph->panes[0];
  // Holds pointers into plot.names without copying the text. Curves, names and weights are matched
  // by position, so the three must be equally long.
  std::vector<const char*> names;
  for (const std::string& name : plot.names) names.push_back(name.c_str());
  pane.SetFrameAndRanges(0, 1000, 1000, 0, kScaleToWeights, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, true, true,
                         true);
  pane.SetDistribution2Curves(static_cast<int>(plot.curves.size()), plot.curves.data(), names.data(),
                              plot.weights.data(), kLegendBox, true, 0, false);
  pane.SetAxisTitles("Time [sec]", "Number of atomes");
  pane.SetXWindowMarks(kMarkHalfWidth, plot.irradiationTime);
  pane.CycleLegendMode().CycleLegendMode();
  return KeepPlotWindow(std::move(graph));
}

TGraph& OpenActivityPlotWindow(const ActivityPlot& plot) {
  auto graph = NewWindow(kPlotDialogScales, "Activity", plot.header);
  TMyPlot& pane = *graph->panes[0];
  // A logarithmic axis cannot start at zero, so the activity axis is logarithmic only when yLow is
  // positive.
  pane.SetFrameAndRanges(0, 1000, 1000, 0, kScaleToWeights, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh,
                         plot.yLow > 0, true, true);
  // Without a curve the window still opens, with its axes and marks.
  if (plot.curve != nullptr) pane.SetSingleCurve(*plot.curve, " ", kLegendBox, true, 0, false);
  pane.SetAxisTitles("Time [sec]", "Activity [disintegration per sec]");
  pane.SetXWindowMarks(kMarkHalfWidth, plot.irradiationTime);
  pane.SetYWindowMarks(kMarkHalfWidth, plot.irradiationRate);
  return KeepPlotWindow(std::move(graph));
}

TGraph& OpenFinalChartWindow(const FinalChartPlot& plot) {
  auto graph = NewWindow(kPlotCellMap, "Radioactive decay residues", plot.header);
  TMyPlot& pane = *graph->panes[0];
  std::vector<double> x, y, values;
  for (const FinalChartCell& cell : plot.cells) {
    x.push_back(cell.x);
    y.push_back(cell.y);
    values.push_back(cell.value);
  }
  // Half the width and height of a cell: one centred on 50 covers 49.5 to 50.5, so neighbours
  // touch without overlapping.
  const std::vector<double> half(values.size(), 0.5);
  pane.SetFrameAndRanges(0, 1000, 900, 0, kCellScale, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true,
                         false);
  pane.SetCellMap(static_cast<int>(values.size()), x.data(), half.data(), y.data(), half.data(), values.data(), false,
                  kPaneCellMap);
  pane.SetAxisTitles(plot.xTitle.c_str(), "Protons (Z)");
  pane.SetChartProperty(plot.axisKind, 0);
  pane.SetValueUnit(" ");
  pane.AddNuclideChartBackground(plot.axisKind, 0);
  pane.ToggleSizedCells();
  graph->EnableChartTools();
  // Up and to the left of the default place, so that it does not hide the curves' windows.
  const TRect place = graph->GetWindowRect();
  // Opposite edges move by the same amount, which keeps the size: a window from 100 to 900 across
  // goes to 70 to 870.
  graph->MoveWindow(TRect(place.left - 30, place.top - 50, place.right - 30, place.bottom - 50));
  return KeepPlotWindow(std::move(graph));
}
