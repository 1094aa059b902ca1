#pragma once
// The plot window of the gamma-detection efficiency.

#include "tools/calculators/GammaEfficiencyPlot.h"

class TGraph;

// Opens a plot window (kept by the plot windows' keeper) with the plot's curve and texts.
TGraph& OpenGammaEfficiencyWindow(const GammaEfficiencyPlot& plot);
