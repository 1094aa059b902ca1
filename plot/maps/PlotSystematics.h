#pragma once
// The main-window commands "Systematic distributions": the reaction Q values and the
// binding-energy drops along chains of nuclides, with their errors, or as a map of the chart.

class TGraph;
class TWindow;

// quantity: SystematicsQuantity. Null for a fission mechanism, Cancel or a stop.
TGraph* PlotSystematics(TWindow* parent, int quantity);
