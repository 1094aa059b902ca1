#pragma once
// The command "Angular Straggling && Rutherford scattering probabilities in compound": the
// angular distribution of the beam behind the target (multiple-scattering core and the
// Rutherford tail of each element) in four panes, and the energies after scattering.

class TGraph;
class TWindow;

// The plot window; null when the scattering cannot be computed (after saying why).
TGraph* PlotRutherfordStraggling(TWindow* parent);
