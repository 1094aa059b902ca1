#pragma once
// Whether a charge-state formula is used beyond the range it was made for: outside the
// energies the options list gives it, or beyond the speeds of its data, where the fit's mean
// charge turns down (Winger's and Leon's held at their peak, Shima's and Schiwietz's as
// published) or no longer follows the energy short of the bare ion. The summary texts say so,
// rather than leave the user with the fit's extrapolation.

#include <string>

class Celement;
class Compound;

// For formula code `formula` and ion at E [MeV/u] behind the material (each element in use):
// "" when in range, else "<name> outside its range of 15 MeV/u and above" (the range the
// options list gives the formula, such as "... of 5 MeV/u and below") or "<name> beyond the
// speeds of its data", followed by ": rate equations used" where
// the Winger model hands over to them (WingerChargeStates.h). The GLOBAL codes are judged by their
// Winger or Leon part where that serves (below 30 MeV/u or Z below "MinZ_Global").
std::string ChargeStateRangeNote(int formula, const Celement& ion, double E, const Compound& material);

// The names of the formula codes 0..5 used beyond their range for the ion at E behind the
// material (a note of ChargeStateRangeNote), separated by ", "; "" when none.
std::string FormulasBeyondTheirRange(const Celement& ion, double E, const Compound& material);
