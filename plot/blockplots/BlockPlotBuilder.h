#pragma once
// The block-distribution plot as data, without windows: for each of the first `count` records
// of the result list the transport is run again, each pane's curve is taken from its source at
// the block, scaled to the record's rate at the block's entrance (or at the yield gate) times
// the pane's area factor and divided by its peak; then the ranges, the acceptance, slit and Brho
// window marks and the pane rectangles are set. The plot window only shows what this holds.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "plot/blockplots/BlockPlotKinds.h"

class Ccalc;

inline constexpr double kNoCurve = -777.0;

struct BlockPlotPane {
  PaneSpec spec{};
  std::string subtitle, xTitle, yTitle;
  int column = -1;  // the legend's result column (absolute), -1 none
  std::vector<std::unique_ptr<distribution>> curves;  // one per record, null where none
  std::vector<double> peaks;                          // kNoCurve where none
  double xLow = 1e50, xHigh = -1e50, yLow = 1e50, yHigh = -1e50;
  double markCentre = 0, markHalfWidth = 0;  // half-width 0: no marks
  PaneRect rect{};
  bool shown = true;
};

struct BlockDistributionPlot {
  BLOCK* block = nullptr;
  int kind = 0;
  std::string title;
  int plane = 0;          // the dispersion plane of the charge-state and wedge kinds
  BLOCK* gate = nullptr;  // the yield gate used
  std::vector<BlockPlotPane> panes;
};

// The block, kind and window title of a plot, nothing else yet.
BlockDistributionPlot NewBlockDistributionPlot(const BlockPlotChoice& choice);

// progress(i) before record i. Sets YieldGateBlock; the settings' mechanism word is the
// record's during its transport and the former one afterwards.
BlockDistributionPlot BuildBlockDistributionPlot(const BlockPlotChoice& choice, int count,
                                                 const std::function<void(int)>& progress = {});

// Sets the yield gate of the block (plot.gate and YieldGateBlock) and scales each pane's curve of
// record i < count to the record's rate at the block's entrance (at the gate's with a gate)
// times the pane's area factor (1 with a gate), divided by its peak; the peaks make the y
// ranges; the first record widens the x ranges by 10 % each side.
void ScaleCurvesToRates(BlockDistributionPlot& plot, int count);
// The last step of the ranges: a pane without curve gets y 0.1..1 and x -1..1; every y low
// becomes a tenth.
void SettleRanges(BlockDistributionPlot& plot);

// The production target of a fragment of a secondary reaction (mechanism 9 or more), else null.
const BLOCK* OwnProductionTarget(const Ccalc& record);
// The fragment is made by a secondary reaction in a target behind the block: it does not
// exist there yet.
bool IsMadeBehindBlock(const Ccalc& record, const BLOCK* block);

// The charge of the record's section at the block: the optical section starts met from the
// first block up to the block, minus 1 (at least 0).
int SectionIndexAt(const BLOCK* block);
// The wedge direction (wedge kind) or the dispersion plane of the nearest optics upstream
// (charge-state kind): 0 X, 1 Y.
int DispersionPlaneOf(const BLOCK* block, int kind);

// The debug views (kinds 9 and 18) at the block: the transport of each of the first `count`
// records stops at the block with a snapshot of its distribution set; the quantity `abscissa`
// (0 P, 1 E, 2 X, 3 Y, 4 X angle, 5 Y angle) becomes the common axis and the panes show the
// other quantities (kind 9; on the abscissa's own pane the intensity) or the six half-widths
// of momentum and position (kind 18) against it. Curves are not scaled to rates; the ranges
// cover the curves with 5 % to spare on each side. Clears YieldGateBlock.
BlockDistributionPlot BuildDebugDistributionPlot(const BlockPlotChoice& choice, int abscissa, int count,
                                                 const std::function<void(int)>& progress = {});
// The fission debug view (kind 10) at the block: the transport of each of the first `count`
// records stops at the block with a snapshot of its distribution set; pane 0 shows its
// intensity against the energy, panes 1 to 5 what the target's kinematics record holds after
// the transport: the product's energy distribution, its base over the emission angles, the
// spread acquired in the target (centred on 0), and the angle distributions projected on X and
// Y. Curves are scaled as in the ordinary plots (area factor 1); panes 0 to 2 share their x
// range. A record whose transport built no kinematics has no curves in panes 1 to 5.
BlockDistributionPlot BuildFissionDebugPlot(const BlockPlotChoice& choice, int count,
                                            const std::function<void(int)>& progress = {});
// The second header line of a debug view: the mean momenta, dispersions and sigmas of the last
// snapshot.
std::string DebugHeaderText();
