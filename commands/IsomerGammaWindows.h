#pragma once
// The window of the isomeric gamma spectrum: a described spectrum (commands/core
// IsomerGammaLines.h) with its title and three header lines.

#include <array>
#include <functional>
#include <string>

#include "plot/window/PlotWindowOpening.h"

class TGraph;
struct IsomerGammaSpectrum;

// The window opens titled and shows its gauge while build computes the spectrum; header gives
// the three header lines of the spectrum built.
TGraph& OpenIsomerGammaWindow(const std::string& title,
                              const std::function<IsomerGammaSpectrum(const PlotProgress&)>& build,
                              const std::function<std::array<std::string, 3>(const IsomerGammaSpectrum&)>& header);
