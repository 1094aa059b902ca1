#pragma once
// The plot windows of the fission barrier dialog: the barriers and yrast energies of a nucleus
// against angular momentum in two panes, and the barriers along chains of nuclides as curves
// or, in the two-dimensional display mode, as a cell map over the chart.

class TGraph;
struct BarrierChainChoice;
struct BarrierChainPlot;
struct SpinDependencePlot;

TGraph& OpenSpinDependenceWindow(const SpinDependencePlot& plot);
// The window of the chain plot, shown at once with its gauge running while the chains are built;
// FillBarrierChainWindow then hides the gauge and shows the plot in it.
TGraph& NewBarrierChainWindow();
TGraph& FillBarrierChainWindow(TGraph& graph, const BarrierChainPlot& plot, const BarrierChainChoice& choice);
