#pragma once
// The windows of the electromagnetic excitation plots (dialogs/models/settings/
// EMExcitationPlots.h) of the global projectile in the production target.

class TWindow;

// parent: the dialog whose window the plot is; none for a plot kept with those of the menus.
void PlotEMExcitation(TWindow* parent);
void PlotEMCrossSectionsVersusEnergy(TWindow* parent);
