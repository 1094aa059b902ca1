#pragma once
// The window of the abrasion-fission excitation functions (dialogs/models/settings/
// AbrasionFissionPlot.h).

class TGraph;
class TWindow;

// Opens the window of the dialog `parent` at once with its gauge and draws the excitation
// functions of the last estimate for the current projectile and target.
TGraph& PlotAbrasionFissionExcitationFunctions(TWindow* parent);
