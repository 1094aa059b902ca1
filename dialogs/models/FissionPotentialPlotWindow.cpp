/*
 * Opens an ordinary plot window and fills its one pane with two potential curves over neutron
 * number. The window must exist before the computation, which runs with that window's gauge.
 */
#include "dialogs/models/FissionPotentialPlotWindow.h"

#include "dialogs/models/settings/FissionPotentialPlot.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

namespace {

constexpr int kLegendBox = 1, kPlainLine = 1;
constexpr int kScaleToWeights = 1;
constexpr double kMarkHalfWidth = 0.0001;

}  // namespace

TGraph& PlotFissionBarrierPotential(TWindow* parent) {
  TGraph& window = OpenPlotWindow(kPlotOrdinary, {.owner = parent});
  window.SetTitle(FissionPotentialTitleInForce().c_str());
  const FissionPotentialPlot plot = ComputeWithGauge(window, BuildFissionPotentialPlotInForce);
  for (int line = 0; line < 3; ++line) window.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  window.CreatePanes(1, false);
  TMyPlot& pane = *window.panes[0];
  // The plot object owns the curves and names; these arrays only point into it, so it must outlive
  // the calls that read them.
  const distribution* curves[] = {plot.liquidDrop.get(), plot.withShells.get()};
  const char* names[] = {plot.names[0].c_str(), plot.names[1].c_str()};
  const double weights[] = {1, 1};
  pane.SetFrameAndRanges(0, 1000, 1000, 0, kScaleToWeights, plot.xLow, plot.xHigh, plot.yLow, plot.yHigh, false,
                         true, false);
  pane.SetDistributionCurves(2, curves, names, weights, kLegendBox, true, kPlainLine, false);
  pane.SetAxisTitles("Neutron Number", "V (MeV)");
  // The marks sit at the symmetric neutron number and at V = 0.
  pane.SetXWindowMarks(kMarkHalfWidth, plot.symmetricN);
  pane.SetYWindowMarks(kMarkHalfWidth, 0);
  window.Invalidate(true);
  return window;
}
