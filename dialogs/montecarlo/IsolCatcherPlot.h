#pragma once
// The catcher plot window: a live colour-cell plot (kind 27) that runs the catcher Monte Carlo
// on a copy of the settings, with the compressed z scale, the marks of the geometry and the
// three header lines; its run starts at once.

class TGraph;
class TWindow;
class o_isol_catcher;

// Opens the window beside parent (which owns it) and starts its run; returns it.
TGraph* OpenIsolCatcherPlot(TWindow* parent, const o_isol_catcher& settings);
