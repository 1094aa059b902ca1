#pragma once
// The result plot of the twin-solenoid utility ("Twin Sol", six panes): the selected
// coordinate, the velocity components and the field along the traced ray, the spatial and
// angular coordinates, and the trajectory seen along the axis. Built without windows; the
// dialog hands the description to a plot window.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "distributions/distribution2.h"

class G_twinsol;
struct TwinsolState;

// A block mark of a pane (solenoid coils and the absorber); y1 = y2 = kTwinsolNoBound spans the
// whole height.
inline constexpr double kTwinsolNoBound = -777.0;
struct TwinsolPlotMark {
  std::string name;
  double x1 = 0, x2 = 0, y1 = kTwinsolNoBound, y2 = kTwinsolNoBound;
  int colour = 0;  // index of the plot window's colour table
};

enum TwinsolMarkList { kNoMarks, kBoundedMarks, kUnboundedMarks };

struct TwinsolPane {
  int baseCount = 1;
  bool timesSets = false;  // the count is multiplied by the number of chosen sets
  int count = 1;
  std::array<double, 4> place{};  // x1, y1, x2, y2 on the 0..1000 grid
  std::string subtitle, xTitle, yTitle;
  std::vector<std::unique_ptr<distribution>> curves;  // distribution2 in the XY pane
  std::vector<std::string> names;
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;  // the frame
  TwinsolMarkList marks = kNoMarks;
  double xMarkHalfWidth = 1e-5, xMarkCentre = 0;  // vertical mark pair
};

struct TwinsolResultPlot {
  bool rayTraceForced = false;  // no set was chosen: the ray trace is drawn alone
  std::array<TwinsolPane, 6> panes;
  std::vector<TwinsolPlotMark> boundedMarks, unboundedMarks;
  std::array<std::string, 3> header;
};

// The number of curves of a pane with `sets` chosen sets (also stored in the pane).
int TwinsolPaneCount(TwinsolPane& pane, int sets);

// The plot of the last calculation. With no set chosen, the ray-trace flag of the state is set.
TwinsolResultPlot BuildTwinsolResultPlot(TwinsolState& state, const G_twinsol& system);
