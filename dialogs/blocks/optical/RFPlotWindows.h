#pragma once
// The plot windows of the RF separator and buncher editors: each takes a description built
// without windows (separator/RFSeparatorTable.h, separator/BuncherScan.h) and shows it.

#include <array>
#include <string>

class TGraph;
struct RFBeamProfilePlot;

// Two panes over the phase shift: the setting fragment's rays, then its neighbour isotopes. The
// window opens first, titled, to show its gauge while the profile is computed; then it shows it.
TGraph& OpenRFBeamProfileWindow();
void ShowRFBeamProfile(TGraph& window, const RFBeamProfilePlot& plot);

struct BuncherPhaseScan;
struct BuncherPhaseVoltageMap;

// What the buncher's windows show beside the scan: the header lines and the marks.
struct BuncherPlotTexts {
  std::array<std::string, 3> header;
  double phaseShift = 0.0;     // [deg]
  double meanEnergy = 0.0;     // [MeV/u]
  double gap = 0.0;            // [m]
  double voltageAmplitude = 0; // U ttf(<E>) [kV]
};

// Four panes: final energies and criteria over the phase, energy and voltage along the gap.
TGraph& OpenBuncherPhaseScanWindow(const BuncherPhaseScan& scan, const BuncherPlotTexts& texts);
// The window of the criterion's cell map over phase and voltage, shown at once with its gauge
// running while the map is scanned; FillBuncherMapWindow then hides the gauge and shows the map.
TGraph& NewBuncherMapWindow();
TGraph& FillBuncherMapWindow(TGraph& graph, const BuncherPhaseVoltageMap& map, const BuncherPlotTexts& texts);

struct RFOptimisationMap;
struct RFOptimisationResults;

// One map of the RF separator's optimisation: the grid's cells drawn in sizes.
TGraph& OpenRFOptimisationMapWindow(const RFOptimisationMap& map, const RFOptimisationResults& results);
