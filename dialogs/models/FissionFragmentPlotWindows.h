#pragma once
// The windows of the fission-fragment plots (dialogs/models/settings/FissionFragmentPlots.h)
// of the global projectile as the fissioning nucleus.

class TWindow;

// parent: the dialog whose windows the plots are.
// form 0 summary, 1 partial.
void PlotFissionFragmentCrossSections(TWindow* parent, int form);
// show 0 only final results, 1 with the intermediate ones; isotopes 0 all, else that many.
void PlotFissionFragmentExcitationFunctions(TWindow* parent, int show, int isotopes);
