#pragma once
// What the solenoid editor shows and checks without windows: the values derived from the coil,
// the geometry of its two parts, the list of tuning quantities, and the tuning plot (each
// tuning quantity as a function of the maximum field B0).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class BLOCK;
class BLOCK_Sol;
class o_solenoid;

struct SolenoidDerivedValues {
  double MA = 0.0;           // sheet field MAconst x I [T]
  double blockLength = 0.0;  // FirstHalf + SecondHalf [m]
  double V = 0.0;            // B0 x CoilLength / pi [T m]
  double VOverBrho = 0.0;    // 0 without a rigidity
};
// brho: the setting fragment's rigidity at the solenoid's entrance [T m].
SolenoidDerivedValues DeriveSolenoidValues(const o_solenoid& model, double brho);
// The setting fragment's rigidity at the mean entrance energy E [MeV/u] (not below 0.01) with
// its charge in the block (Z minus the block's Z - Q).
double SolenoidEntranceBrho(const BLOCK_Sol& block, double E);

// Each part of the block reaches at least half the coil length.
bool SolenoidGeometryConsistent(const o_solenoid& model);
// The non-drift geometry: both parts half the coil length.
void ApplyNonDriftGeometry(o_solenoid& model);

// The text of a tuning quantity in the editor's list, e.g. "01. beam sigma: X",
// "07. beam ray: X", "14. matrix: X/T".
std::string TuningParameterText(int tuningParameter);

// The field range of the tuning plot [T]: 0.2 max(B0, 0.5) to 4 min(B0, 1.25); when the upper
// end is not above the lower (a small B0) the plot goes from the lower end to 4 times it.
struct FieldRange {
  double low;
  double high;
};
FieldRange SolenoidPlotFieldRange(double B0);
inline constexpr int kSolenoidPlotIntervals = 256;

// The pane of matrix element row/column (0..3 for X, T, Y, P) in the matrix group's plot.
int MatrixElementPane(int row, int column);

struct SolenoidTuningPane {
  std::vector<std::unique_ptr<distribution>> curves;  // over the field range
  std::vector<std::string> names;
  double yLow = 0.0, yHigh = 1.0;
  std::string yTitle;
  std::string subtitle;
};

struct SolenoidTuningPlot {
  bool stopped = false;  // the user stopped it: nothing to draw
  std::string title = "Solenoid block tuning";
  std::string xTitle = "B_field max";
  FieldRange field{0.0, 1.0};
  double xLow = 0.0, xHigh = 1.0;
  double B0 = 0.0;  // the present field: the vertical mark
  std::vector<SolenoidTuningPane> panes;
  std::array<std::string, 3> header;
};

// Sweeps the block's maximum field over the plot range (257 points), evaluating the tuning
// quantities behind the block it is tuned for, and puts the field back. progress(percent) is
// called at every point; false stops the sweep.
SolenoidTuningPlot BuildSolenoidTuningPlot(BLOCK_Sol& block, const std::function<bool(int percent)>& progress);
