#pragma once
// The plot window of a solenoid's tuning plot: one pane per group pane, stacked.

class TGraph;
struct SolenoidTuningPlot;

TGraph& OpenSolenoidTuningWindow(const SolenoidTuningPlot& plot);
