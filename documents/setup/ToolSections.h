#pragma once
// The global sections of the identification plot ("plot"), the gamma detector
// ("gamma_detection"), the secondary-target statistics ("sec_target"), the Monte Carlo options
// and gates ("MC_options") and the optics fit ("Levmar_fit").

#include <string>
#include <vector>

#include "documents/setup/SetupEntry.h"

SetupSection PlotSection();
SetupSection GammaDetectionSection();
SetupSection SecondaryTargetSection();
SetupSection MonteCarloSection();
SetupSection LevmarFitSection();

// "section/key" of the entries bound to nothing (empty when every entry is bound).
std::vector<std::string> UnboundToolEntries();
