#pragma once
// The half-life plots and maps of the chart of nuclides: alpha-decay models and
// spontaneous-fission formulas (started from the "Plot" buttons of their calculators), the
// database with the decay systematics (the menu item "T 1/2"), and the map of the new
// isotopes within a facility's reach.

class Celement;
class TGraph;
class TWindow;

// The plot window, or null for Cancel, a stop or a missing facility colour list. With a
// nucleus (the calculator's) the dialog proposes the chain through it.
TGraph* PlotAlphaHalfLifeMap(TWindow* parent, const Celement* nucleus = nullptr);
TGraph* PlotFissionHalfLifeMap(TWindow* parent, const Celement* nucleus = nullptr);
// mode 0 asks with the dialog (days and events unused); mode 1 maps the facility's new isotopes
// that the rates of `days` of running give at least `minimumEvents` events.
TGraph* PlotHalfLifeRateMap(TWindow* parent, int mode, double days, int minimumEvents);
