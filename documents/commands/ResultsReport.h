#pragma once
// The results report: a fixed-width text of the set-up (document, configuration and option
// files, setting fragment, mechanism), the separator line's active blocks and, for every stored
// result, the transmission and rate table (a report of an empty result list says that it holds no
// nucleus). Kinds: 0 all tables, 1 transmission and rate only, 2 the time-of-flight and energy
// tables only.

#include <string>

inline constexpr int kResultsAll = 0;
inline constexpr int kResultsTransmission = 1;
inline constexpr int kResultsEnergies = 2;

// The report of the current set-up and result list (sorted first) as text; a progress window
// "Calculation results" follows the table rows while it is written. Esc stops it: the rows and
// tables from there on are left out, and a line after the set-up says where it was stopped.
// A list that stopped calculations of an area or of all nuclei left nuclei out of
// (CalcList.StopNotes) is said so, one line per note, after the set-up, and its sum of rates is
// that of the nuclei calculated.
std::string WriteResultsReport(const std::string& documentPath, int kind);

// Decimals of a transmission p [%] in its 5-character cell: 0 for exactly 0 or 100, 1 when
// p + 0.05 reaches 100, 2 from 10 on, else 3.
int TransmissionDecimals(double percent);
