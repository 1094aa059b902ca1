#pragma once
// The main-window commands "AME && properties: Plots": a nuclear property of the mass
// evaluation, the user's mass table or a mass formula over a region of the chart of nuclides.

class TGraph;
class TWindow;

// The plot of property commandId - 18911 (18911..18940 but the half-life 18918); null for
// Cancel, a stop or an id outside the range.
TGraph* PlotAmeProperty(TWindow* parent, int commandId);
