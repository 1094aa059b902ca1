#pragma once
// Partial half-lives [s] from systematics: alpha decay and spontaneous fission. 1e20 s stands
// for practically stable, -777 for no value.

#include <string>

class Celement;

// Alpha decay by model: 0 the alpha half-life table (the measured partial half-lives, and
// calculated ones from Q-alpha >= 6 MeV on; 1e20 for a nucleus below 6 MeV the table does not
// hold: an alpha decay too slow to be measured), 1 to 3 Viola-Seaborg type formulas in Q-alpha
// and the daughter's Z, 4 the nuclide database. -777 without a positive Q-alpha or for Z < 3;
// 1e20 for Q-alpha below 1 MeV.
double AlphaDecayHalfLife(const Celement& nucleus, int model);

// The alpha half-life as the calculator and the plots show it: AlphaDecayHalfLife, but model 0
// calls practically stable below Q-alpha 6 MeV only a nucleus the nuclide database calls stable;
// for another one its alpha half-life is unknown (-777).
double ShownAlphaDecayHalfLife(const Celement& nucleus, int model);

// Why ShownAlphaDecayHalfLife gives no value, in words for the user: "alpha decay closed"
// (Q-alpha not above 0), "no alpha decay below Z = 3", "no value in the alpha half-life table",
// "alpha decay not measured (Q-alpha below 6 MeV)", "no half-life in the nuclide database", "no
// such model"; empty when it gives a value.
std::string AlphaDecayNoValueReason(const Celement& nucleus, int model);

// Spontaneous fission by model: 0 to 3 fits in Z^2/A with shell and odd terms, 4 the largest
// of models 0 to 3 (recommended), 5 a fit with the fission barrier. Between 1e-20 and 1e20 s.
// Model 0 (formula 1) gives no value: its shell term needs the ground-state shell corrections
// its authors fitted it with, which no mass formula of the program stands in for (with the
// evaluated masses less liquid-drop formula 1 it puts 238U at 0.4 y for 8.2e15 y measured, and
// misses the measured partial half-lives of Z = 90 to 104 by 10 decades r.m.s.).
double SpontaneousFissionHalfLife(const Celement& nucleus, int model);

// Why SpontaneousFissionHalfLife gives no value, in words for the user ("formula 1 needs its
// authors' shell corrections", "no such model"); empty when it gives a value.
std::string SpontaneousFissionNoValueReason(const Celement& nucleus, int model);
