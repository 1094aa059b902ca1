#pragma once
// The one or two lines that head every result file, printed table and plot: on what the
// result was computed. Names carry the display markup ('$' raised, '~' lowered).
//
// Line 0: the beam and the target ("$48$Ca (140 MeV/u) + Be (1000 mg/cm$2$)"), or the ion
//   source voltage in ISOL mode; full adds the stripper, the setting fragment, with charge
//   states on a note when their formula is used beyond its range for the beam in the target
//   ("Q-states: Shima outside its range (5 MeV/u and below)"), and the letters of the line's
//   blocks ("Config: DWDA").
// Line 1: the momentum acceptance and the wedges; full adds the dipoles' rigidities.
// The blocks listed are the available ones after the stripper, up to and including the first
// Faraday cup. Other line numbers give an empty text.

#include <string>

std::string FormatSettingsSummary(int line, bool full);
