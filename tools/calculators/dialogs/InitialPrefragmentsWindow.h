#pragma once
// The initial-prefragments plot of the evaporation calculator: the map of the prefragments that
// feed the final nucleus, and its log in a text window.

class TEvaporationDlg;
class TGraph;

inline constexpr const char* kInitialPrefragmentsLogCaption = "Initial prefragments plots log";

// Runs one de-excitation per candidate prefragment while the map's window stands maximised on
// the screen with its gauge (and a progress window tells the remaining time). Esc, or closing the
// window, ends the loop early and the map shows what was computed (in a new window when the
// first was closed), the log lists it. The calculator's results are invalid afterwards. Returns
// the map's window; null when there is nothing to draw (a final nucleus beyond the projectile).
TGraph* InitialPrefragmentsPlot(TEvaporationDlg& calculator);
