#pragma once
// The fusion-evaporation model on the heaviest compound nuclei and the fission barrier's shell
// terms, as the manual's page on the models quotes them: 48Ca on a thin 208Pb target at the beam
// energy that forms 256No at 22 MeV of excitation in the target's middle, its fission barriers,
// its decay widths, the residues of its cascade (run as the fusion-evaporation mechanism runs
// it, at L = 0 and per L) and what the barrier's factor and the plain Coulomb barriers of
// charged particles make of them.

#include <string>
#include <vector>

// One figure of the page: the key the page cites it by, its value in the digits the page quotes
// it with, and its unit and what it is in words.
struct FigureLine {
  std::string key;
  std::string value;
  std::string words;
};
using FigureLines = std::vector<FigureLine>;

// Loads the masses and chart classes of the build and makes the line's head and the reaction
// models, as the program's start-up does; false when the build's data files are missing.
bool StartHeavyCompoundModel();

// The figures of 48Ca + 208Pb -> 256No, each a line.
FigureLines HeavyCompoundFigureLines();

// The shell terms of the mass formula that the fission barrier adds (200Hg and 208Pb near the
// closed shells, 238U and 180Hg beyond every term's reach), and the barrier of 208Pb as earlier
// versions had it, the terms added whole as long as the liquid drop's barrier lasts.
FigureLines FissionBarrierFigureLines();
