#pragma once
// What the trace plots of the ray-tracing viewer draw: which rays, the names of the field and
// trajectory curves, the ranges of a pane over its curves, and the pane layouts.

#include <array>
#include <string>
#include <vector>

#include "tools/utilities/raytrace/MoterTrace.h"

// The rays a trace plot draws: every ray for 0, the k-th ray for k; an index beyond the rays
// (chosen in another viewer on a longer file) draws every ray.
std::vector<const MOTER_TraceRay*> RaysToPlot(const MoterTraceData& data, int raysToPlot);
// Those of them whose derived curves are built (all but the rays a stopped rebuild left out).
std::vector<const MOTER_TraceRay*> BuiltRaysToPlot(const MoterTraceData& data, int raysToPlot);
// The header line of the plots of derived curves after a stopped rebuild (where it stopped, and
// that the later rays are not drawn); empty when every ray is built.
std::string TraceCurvesStopText(const MoterTraceData& data);

const char* MoterFieldName(int curve);       // "BX", "BY", ... "BXYZ"
const char* MoterTrajectoryName(int curve);  // "X", "T", "Y", "P", "Z", "VZ"

// Extremes of the curves: x over their abscissae, y over the values that are not -777
// (+1e50 and -1e50 when there is none).
struct MoterCurveRange {
  double xLow = 1e50, xHigh = -1e50, yLow = 1e50, yHigh = -1e50;
};
MoterCurveRange RangeOfCurves(const std::vector<const distribution*>& curves);

// Pane frames (left, top, right, bottom) in the plot window's 0 .. 1000 units.
using MoterPaneFrame = std::array<double, 4>;
std::vector<MoterPaneFrame> MoterThreeByTwoLayout();  // six maps, trajectory
std::vector<MoterPaneFrame> MoterThreeByThreeLayout();  // field
std::vector<MoterPaneFrame> MoterFourByThreeLayout();  // debug
