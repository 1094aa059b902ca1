#pragma once
// The main-window commands "Plots : Energy loss, Ranges, Straggling": the range, stopping
// power, equilibrium thickness and angular straggling of the setting fragment in the target's
// material (both changeable in the dialog, neither changed in the set-up) against energy.

class TGraph;
class TWindow;

// Each returns the plot window, or null for Cancel.
TGraph* PlotFragmentRange(TWindow* parent);
TGraph* PlotStoppingPower(TWindow* parent);
TGraph* PlotEquilibriumThickness(TWindow* parent);
TGraph* PlotAngularStraggling(TWindow* parent);
