#pragma once
// The plot windows of the twin-solenoid utility: each hands a description built without
// windows to a plot window, which keeps its own copies of the curves.

class G_twinsol;
class TGraph;
class TWindow;
class o_solenoid;
struct TwinsolPlace;
struct TwinsolResultPlot;
struct TwinsolState;

// "Twin Sol": the six panes of the last calculation, maximised.
TGraph& OpenTwinsolResultWindow(const TwinsolResultPlot& plot);
// "TwinSol Utility": runs the parameter scan with the window's gauge, then draws it. Esc or
// closing the window stops the scan (what was calculated is drawn); inside a calculation run
// the window's own Esc stops it too.
TGraph& RunTwinsolScanWindow(TwinsolState& state, G_twinsol& system, int parameter, int quantity,
                             const TwinsolPlace& place);
// "Solenoid": the scheme of one solenoid.
TGraph& OpenSolenoidSchemeWindow(const o_solenoid& solenoid);
