#pragma once
// The command "Velocity after reaction / TKE(for fission)": the fragment-velocity models
// compared along a row of the chart and against the beam energy; for a fission mechanism the
// fission-fragment properties instead.

class TGraph;
class TWindow;

// The plot window; null for Cancel.
TGraph* PlotVelocityAfterReaction(TWindow* parent);
