#pragma once
// The plot window of the four panes of the evaporation calculator's final nucleus's
// excitation-energy distributions, a window of the calculator (owner). Its chart-of-nuclides
// maps open with OpenNuclideChartWindow, which draws their cells sized by value.

#include "tools/calculators/EvaporationPlots.h"

class TGraph;
class TWindow;

TGraph& OpenExcitationDistributionsWindow(TWindow* owner, const ExcitationDistributionsPlot& plot);
