#pragma once
// The main-window commands "Systematic distributions": the reaction Q values and the
// binding-energy drops along chains of nuclides, with their errors, or as a map of the chart;
// and the fragmentation cross sections of the chains against them.

class TGraph;
class TWindow;

// quantity: SystematicsQuantity. Null for a fission mechanism, Cancel or a stop.
TGraph* PlotSystematics(TWindow* parent, int quantity);

// quantity: SystematicsQuantity (the binding-energy drop draws the drop from the nucleus with one
// neutron less). Null for a mechanism other than projectile fragmentation, Cancel or a stop.
TGraph* PlotSystematicsVsCrossSection(TWindow* parent, int quantity);
