/*
 * Opens an ordinary plot window, has the curves built while that window shows a gauge, and then
 * draws them in a single pane with marks at the barrier energies. The window comes first because
 * the gauge needs it; the header, pane, curves, axis titles and marks follow from the finished
 * plot.
 */
#include "dialogs/models/AbrasionFissionPlotWindow.h"

#include <vector>

#include "dialogs/models/settings/AbrasionFissionPlot.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

namespace {

constexpr int kLegendBox = 1, kSmoothLine = 2;
constexpr int kScaleToWeights = 1;
constexpr double kMarkHalfWidth = 0.0001;

}  // namespace

TGraph& PlotAbrasionFissionExcitationFunctions(TWindow* parent) {
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {.owner = parent});
  window.SetTitle("Fission excitation functions");
  const AbrasionFissionPlot plot =
      ComputeWithGauge(window, [](const PlotProgress&) { return BuildAbrasionFissionPlotInForce(); });
  for (int line = 0; line < 3; ++line) window.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  // Both vectors hold raw pointers into plot, index for index, so they are usable only while plot
  // lives and its curves and names stay unchanged.
  std::vector<const distribution2*> curves;
  std::vector<const char*> names;
  for (std::size_t k = 0; k < plot.curves.size(); ++k) {
    curves.push_back(plot.curves[k].get());
    names.push_back(plot.names[k].c_str());
  }
  // Equal weights of 1.0 give no curve preference over another.
  const std::vector<double> weights(curves.size(), 1.0);
  pane.SetFrameAndRanges(0, 1000, 1000, 0, kScaleToWeights, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, true,
                         true, false);
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(),
                              kLegendBox, true, kSmoothLine, false);
  pane.SetAxisTitles("Excitation energy (MeV)", "Diff.cross-section (mb/MeV)");
  pane.SetXWindowMarks(kMarkHalfWidth, plot.barrier);
  window.Invalidate(true);
  return window;
}
