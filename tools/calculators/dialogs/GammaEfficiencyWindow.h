#pragma once
// The plot window of the gamma-detection efficiency.

#include "tools/calculators/GammaEfficiencyPlot.h"

class TGraph;

// Opens a plot window (kept by the plot windows' keeper) at once and draws the model's
// efficiency curve and texts, the window's gauge moving while the curve is computed.
TGraph& OpenGammaEfficiencyWindow(GammaDetectorModel& model);
