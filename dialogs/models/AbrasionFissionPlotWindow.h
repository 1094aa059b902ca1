#pragma once
// The window of the fission excitation functions of the last abrasion-fission estimate
// (dialogs/models/settings/AbrasionFissionPlot.h).

class TGraph;
class TWindow;
struct AbrasionFissionPlot;

TGraph& OpenAbrasionFissionWindow(const AbrasionFissionPlot& plot);
// Builds the plot of the global region set and opens its window.
void PlotAbrasionFissionExcitationFunctions(TWindow* parent);
