#pragma once
// The fusion-evaporation model on the heaviest compound nuclei, as the manual's page on the
// models quotes it: 48Ca on a thin 208Pb target at the beam energy that forms 256No at 22 MeV
// of excitation in the target's middle, its fission barriers, its decay widths, the residues of
// its cascade (run as the fusion-evaporation mechanism runs it, at L = 0 and per L) and what
// the barrier's factor and the plain Coulomb barriers of charged particles make of them.

#include <string>
#include <vector>

// One figure of the page: its line as the figures program prints it.
using FigureLines = std::vector<std::string>;

// Loads the masses and chart classes of the build and makes the line's head and the reaction
// models, as the program's start-up does; false when the build's data files are missing.
bool StartHeavyCompoundModel();

// The figures of 48Ca + 208Pb -> 256No, each a line.
FigureLines HeavyCompoundFigureLines();
