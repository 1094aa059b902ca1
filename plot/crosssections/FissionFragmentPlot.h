#pragma once
// The fission-fragment property plot: for the fragments of the current fission mechanism, the
// kinetic or excitation energy, or the nucleons, neutrons and charge they emit, averaged with
// their yields over chains of nuclides, over whole chains, or as a map of the chart.

#include <array>
#include <string>

#include "plot/chains/ChainScheme.h"

class TGraph;
class TWindow;

// The plot window opens under the item's title before the chains are computed and shows its
// gauge meanwhile. Returns the window; null when nothing is drawn (Cancel, a stop request, the
// window closed by the user).
TGraph* PlotFissionFragmentProperties(TWindow* parent);

// Hands the curves of the item to a plot window of the chains' kind (ChainPlotKind): linear y
// (a map: linear colours, cells of one size), the item's titles, and for a map axis titles that
// tell final or excited fragments. Chains span their nuclei +- 0.4; the chain averages span
// their values +- 0.1, not below 0.
void ShowFissionFragmentPlot(TGraph& graph, const ChainPlot& plot, const ChainPlotRequest& request, int item,
                             const std::array<std::string, 3>& header, double referenceX, double referenceY);
