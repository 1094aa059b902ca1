#pragma once
// The plot windows of the evaporation calculator's results: a chart-of-nuclides map and the
// four panes of the final nucleus's excitation-energy distributions.

#include "dialogs/models/settings/CrossSectionListChart.h"
#include "tools/calculators/EvaporationPlots.h"

class TGraph;

// The map with sized cells, its cells read from the chart.
TGraph& OpenEvaporationMapWindow(const CrossSectionListChart& chart);
TGraph& OpenExcitationDistributionsWindow(const ExcitationDistributionsPlot& plot);
