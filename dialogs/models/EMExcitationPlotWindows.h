#pragma once
// The windows of the electromagnetic excitation plots (dialogs/models/settings/
// EMExcitationPlots.h) of the global projectile in the production target.

class TWindow;

void PlotEMExcitation(TWindow* parent);
void PlotEMCrossSectionsVersusEnergy(TWindow* parent);
