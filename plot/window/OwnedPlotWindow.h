#pragma once
// A plot window that a dialog or window owns: a window of its own beside its owner that closes
// with it, and is not kept with the plots of the menus (plot/window/OpenPlotWindows.h).

class TGraph;

// Creates and shows a window made with a parent (new TGraph(parent, ...)) as such a window.
TGraph& ShowOwnedPlotWindow(TGraph& window);
