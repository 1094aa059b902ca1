#pragma once
// The main window's block-distribution plots ("1D-Plot" per-block items, the Brho and wedge
// selection plots): the distributions of the calculated fragments entering and leaving one
// block, built as data (plot/blockplots) and shown in one plot window.

class TMainWindow;
struct BlockDistributionPlot;
class TGraph;

// The handler of the ids 36301 + 500 k + n; an id beyond the end of the line does nothing.
void PlotBlockDistribution(TMainWindow& main, int id);
// The default dispersive block of the plot options ("Brho plot" / "Wedge plot"); when the line
// has none of that name but has optics, the user may correct the plot options and try again.
void PlotBrhoSelection(TMainWindow& main);
void PlotWedgeSelection(TMainWindow& main);

// Hands the panes of the plot to a new plot window.
TGraph& OpenBlockDistributionWindow(const BlockDistributionPlot& plot);
