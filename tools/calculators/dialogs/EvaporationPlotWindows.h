#pragma once
// The plot window of the four panes of the evaporation calculator's final nucleus's
// excitation-energy distributions. Its chart-of-nuclides maps open with OpenNuclideChartWindow,
// which draws their cells sized by value.

#include "tools/calculators/EvaporationPlots.h"

class TGraph;

TGraph& OpenExcitationDistributionsWindow(const ExcitationDistributionsPlot& plot);
