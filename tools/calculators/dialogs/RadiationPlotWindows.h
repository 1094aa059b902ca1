#pragma once
// The plot windows of the radiation-residue calculator: each hands one description of
// RadiationResiduePlots.h to a plot window that stays open after the calculator closes.

struct ActivityPlot;
struct FinalChartPlot;
struct ResiduePlot;
class TGraph;

TGraph& OpenResiduePlotWindow(const ResiduePlot& plot);
TGraph& OpenActivityPlotWindow(const ActivityPlot& plot);
TGraph& OpenFinalChartWindow(const FinalChartPlot& plot);
