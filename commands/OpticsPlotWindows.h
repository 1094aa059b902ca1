#pragma once
// The optics plots along the line in plot windows: the first-order matrix elements (after the
// choices of the matrix-plot dialog) and the beam sizes of the primary (1) or the optimisation
// (2) beam sigma vector.

#include <functional>

#include "commands/core/OpticsPlots.h"
#include "dialogs/blocks/MainWindowCommandIds.h"

class TGraph;
class TWindow;

// The beam-sigma plot of the optimisation beam, which the optics fit asks the main window for
// (the primary beam's, kCmBeamSigmaPlot, comes from the fast optics editing).
inline constexpr int kCmOptimisationBeamSigmaPlot = 18879;

// A plot window showing the plot that build computes, on the screen with its gauge meanwhile;
// returns it.
TGraph& ShowOpticsPlot(const std::function<OpticsPlot()>& build);
// The current nucleus as the envelope plot starts from: a copy of the setting fragment, or in
// the ISOL mechanism without charge states the current nucleus at the beam-limited charge.
void PrepareEnvelopeNucleus();
// The envelopes of the current nucleus (chosen by the caller) with the settings' mechanism.
void PlotEnvelope();
// Nothing is drawn unless the dialog ends with OK.
void PlotMatrixElements(TWindow* parent);
void PlotBeamSigmas(TWindow* parent, int variant);
