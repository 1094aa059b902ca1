#pragma once
// The range optimiser's scans: the adjustable degrader (its thickness or its tilt angle) in
// equal steps, and in 2D also the slope angle of a monochromatic wedge; at every step the
// setting fragment is transported through the line and the rates of the fragments stopped in
// the stopper, passing it, stopped on the way and reaching it are read. The optimum is read
// from the grid. Each scan builds the content of its plot (Qt-free); the calculators' windows
// show it.
//
// Whatever way a scan ends (its end, a stop, an exception) the line is as before: the degrader
// material, the tuning of the retuned optical blocks and the wedge's slope angle and profile
// mode are put back.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"

class BLOCK;
class BLOCK_Compound;
class BLOCK_Wedge;

struct RangeScanSetup {
  BLOCK_Compound* degrader = nullptr;
  BLOCK* stopper = nullptr;
  BLOCK_Wedge* wedge = nullptr;  // 2D only
  double xmin = 0, xmax = 0;     // degrader thickness (its unit along the beam) or angle [deg]
  int steps = 2;
  double wmin = 0, wmax = 0;  // wedge slope angle [mrad]
  int wedgeSteps = 2;
  bool varyAngle = false;
  std::vector<BLOCK*> retuned;  // the optical blocks retuned at every degrader value (auto-tune)
  int stragglingMode = 1;
};

// Called with the percentage done before each degrader step (1D) or cell (2D); false stops the
// scan. The steps or cells a stop leaves out hold no value (-777: gaps of the curves, no cells of
// the map), and the plot's note says where the scan was stopped.
using RangeScanProgress = std::function<bool(int percent)>;

struct RangeScan1DPlot {
  static constexpr int kCurves = 4;
  // (B-C) stopped in the stopper, (C) after it, (A-B) stopped before it, (B) before it [pps].
  std::array<std::unique_ptr<distribution>, kCurves> curves;
  std::array<std::string, kCurves> names;
  double largest = 0;         // of every value [pps]
  double xMax = 0, yMax = 0;  // the largest stopped yield [pps] of the steps calculated, at its step
  bool completed = false;
  std::string title, xTitle, yTitle = "Yields [pps]";
  std::array<std::string, 3> header;
  std::string note;  // the pane's own line: where a stop left the scan; empty after a whole scan
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
};

struct RangeScan2DPlot {
  // Cells, the wedge angle running fastest: cell i + (wedgeSteps + 1) e; value -777 where a stop
  // left the cell out.
  std::vector<double> x, halfWidthX, y, halfWidthY, value;
  double best = -1e50, bestX = 0, bestY = 0;
  bool completed = false;
  std::string title, xTitle, yTitle = "Wedge angle (mrad)";
  std::array<std::string, 3> header;
  // The pane's own line: where a stop left the scan, or that nothing stops in the stopper.
  std::string note;
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
};

RangeScan1DPlot RangeScan1D(const RangeScanSetup& setup, const RangeScanProgress& progress);
RangeScan2DPlot RangeScan2D(const RangeScanSetup& setup, const RangeScanProgress& progress);
