#pragma once
// The window of the potential energy at the fission barrier (dialogs/models/settings/
// FissionPotentialPlot.h) for the nucleus that fissions in the main mechanism.

class TGraph;
class TWindow;

// Opens the window of the dialog `parent` at once with its title and builds the plot with the
// shell records in force, the window's gauge moving meanwhile.
TGraph& PlotFissionBarrierPotential(TWindow* parent);
