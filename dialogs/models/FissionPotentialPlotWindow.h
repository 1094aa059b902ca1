#pragma once
// The window of the potential energy at the fission barrier (dialogs/models/settings/
// FissionPotentialPlot.h) for the nucleus that fissions in the main mechanism.

class TGraph;
class TWindow;
struct FissionPotentialPlot;

TGraph& OpenFissionPotentialWindow(const FissionPotentialPlot& plot);
// Builds the plot with the shell records in force and opens its window.
void PlotFissionBarrierPotential(TWindow* parent);
