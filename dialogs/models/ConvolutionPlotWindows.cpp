/*
 * Fills an already open plot window with the results of the convolution model. Both Show functions
 * take a finished plot structure and follow the same path: title, three header lines, one pane,
 * then frame, data, axis titles and marks, and last a repaint. The momentum plot draws two
 * weighted curves, while the analysis plot draws either a cell map or a set of curves, depending
 * on the dimension in the choice. Nothing is computed here beyond mark positions and the arrays
 * the pane expects.
 */
#include "dialogs/models/ConvolutionPlotWindows.h"

#include <vector>

#include "models/ConvolutionPlots.h"
#include "plot/window/PlotWindow.h"

namespace {

constexpr int kLegendBox = 1, kSmoothLine = 3;
constexpr int kScaleToWeights = 1;

}  // namespace

void ShowMomentumDistributions(TGraph& window, const MomentumDistributionsPlot& plot) {
  window.SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) window.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  const distribution* curves[] = {plot.convolution.get(), plot.gaussian.get()};
  const char* names[] = {plot.names[0].c_str(), plot.names[1].c_str()};
  pane.SetFrameAndRanges(0, 1000, 1000, 0, kScaleToWeights, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false,
                         true, false);
  pane.SetDistributionCurves(2, curves, names, plot.weights.data(), kLegendBox, true, kSmoothLine, false);
  pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  // The marks are passed as half width and centre, not as two ends: marks at 100 and 140 give 20
  // and 120.
  pane.SetXWindowMarks((plot.marks[1] - plot.marks[0]) / 2, (plot.marks[0] + plot.marks[1]) / 2);
  window.Invalidate(true);
}

// Uses the same test as ShowConvolutionAnalysis, so the kind agrees with the content drawn later;
// every dimension other than 2 counts as ordinary.
int ConvolutionAnalysisKind(const ConvolutionAnalysisChoice& choice) {
  return choice.dimension == 2 ? kPlotCellMap : kPlotOrdinary;
}

void ShowConvolutionAnalysis(TGraph& window, const ConvolutionAnalysisPlot& plot,
                             const ConvolutionAnalysisChoice& choice) {
  const bool twoDimensions = choice.dimension == 2;
  window.SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) window.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  if (twoDimensions) {
    std::vector<double> x, y, values;
    for (const ConvolutionAnalysisCell& cell : plot.cells) {
      x.push_back(cell.x);
      y.push_back(cell.y);
      values.push_back(cell.value);
    }
    // One half size serves both directions, so a cell at x = 20 reaches from 19.5 to 20.5 and
    // neighbouring whole numbers touch without overlapping.
    const std::vector<double> half(values.size(), 0.5);
    pane.SetFrameAndRanges(0, 1000, 900, 0, 2, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true, false);
    pane.SetCellMap(static_cast<int>(values.size()), x.data(), half.data(), y.data(), half.data(), values.data(),
                    false, kPaneCellMap);
    pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
    pane.SetYWindowMarks(0.5, plot.projectileY);
    pane.SetChartProperty(choice.constantAxis, choice.variableAxis);
    pane.SetValueUnit(plot.valueUnit);
    pane.AddNuclideChartBackground(choice.constantAxis, choice.variableAxis);
    window.EnableChartTools();
  } else {
    // These are borrowed pointers: the curves and name strings stay owned by the plot.
    std::vector<const distribution*> curves;
    std::vector<const char*> names;
    for (std::size_t k = 0; k < plot.curves.size(); ++k) {
      curves.push_back(plot.curves[k].get());
      names.push_back(plot.names[k].c_str());
    }
    const std::vector<double> weights(curves.size(), 1.0);
    pane.SetFrameAndRanges(0, 1000, 1000, 0, 0, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false, true, false);
    pane.SetDistributionCurves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(),
                               kLegendBox, true, 0, true);
    pane.SetAxisTitles(plot.xTitle.c_str(), plot.yTitle.c_str());
  }
  // Applies to both branches; the mark in y is set only for the cell map, where y is a chart axis
  // too.
  pane.SetXWindowMarks(0.5, plot.projectileX);
  window.Invalidate(true);
}
