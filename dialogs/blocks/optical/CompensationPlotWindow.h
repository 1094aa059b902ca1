#pragma once
// The plot window of the compensating dipole's inclination scan.

class TGraph;
struct CompensationPlot;

// Four panes of two curves each, shown maximised.
TGraph& OpenCompensationPlotWindow(const CompensationPlot& plot);
