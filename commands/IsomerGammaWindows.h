#pragma once
// The window of the isomeric gamma spectrum: a described spectrum (commands/core
// IsomerGammaLines.h) with its title and three header lines.

#include <array>
#include <string>

class TGraph;
struct IsomerGammaSpectrum;

TGraph& OpenIsomerGammaWindow(const IsomerGammaSpectrum& spectrum, const std::string& title,
                              const std::array<std::string, 3>& header);
