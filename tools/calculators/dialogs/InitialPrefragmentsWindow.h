#pragma once
// The initial-prefragments plot of the evaporation calculator: the map of the prefragments that
// feed the final nucleus, and its log in a text window.

class TEvaporationDlg;

// Runs one de-excitation per candidate prefragment with a progress window and its remaining
// time; Esc ends the loop early and the map shows what was computed. The calculator's results
// are invalid afterwards.
void InitialPrefragmentsPlot(TEvaporationDlg& calculator);
