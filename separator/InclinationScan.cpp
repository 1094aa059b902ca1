#include "separator/InclinationScan.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "numerics/Interpolation.h"
#include "numerics/PolynomialThroughPoints.h"
#include "physics/FormatText.h"

namespace {

struct ElementPlace {
  const char* name;
  int row, column;
};
// The X plane's four elements, then the Y plane's in the same order.
constexpr ElementPlace kElements[kCompensationElementCount] = {
    {"X/X", 0, 0}, {"X/T", 0, 1}, {"X/D", 0, 5}, {"T/D", 1, 5},
    {"Y/Y", 2, 2}, {"Y/P", 2, 3}, {"Y/D", 2, 5}, {"P/D", 3, 5},
};
constexpr const char* kPairTitles[kCompensationPairCount] = {"S/S (mm/mm)", "S/A (mm/mrad)", "S/D (mm/%)",
                                                             "A/D (mrad/%)"};
constexpr double kSmallestHalfWidth = 0.0001;  // [deg]

double Sign(double y) { return y > 0 ? 1.0 : -1.0; }

// The smallest magnitude of one curve and its angle, refined between the points when it lies
// inside the range.
std::pair<double, double> SmallestOfCurve(const distribution& curve, int at) {
  const double y = curve.GetValue(at);
  if (at == 0 || at == kInclinationIntervals || y == 0) return {y, curve.GetBinX(at)};
  double x3[3], y3[3];
  for (int k = 0; k < 3; ++k) {
    x3[k] = curve.GetBinX(at - 1 + k);
    y3[k] = curve.GetValue(at - 1 + k);
  }
  const double signs = Sign(y3[0]) + Sign(y3[1]) + Sign(y3[2]);
  if (std::fabs(signs) > 2) {
    // No sign change: the vertex of the parabola through the three magnitudes.
    const double flip = signs < 0 ? -1.0 : 1.0;
    for (double& v : y3) v *= flip;
    double c[3];
    PolynomialThroughPoints(x3, y3, 3, c);
    if (c[2] == 0) return {y, x3[1]};  // three points on a line: no vertex between them
    const double angle = -c[1] / (2 * c[2]);
    return {flip * curve.ValueAtX(angle, 3), angle};
  }
  // A sign change: the angle where the values pass through 0.
  return {0.0, InterpolateThreePoints(y3[0], x3[0], y3[1], x3[1], y3[2], x3[2], 0.0)};
}

}  // namespace

const char* CompensationElementName(int element) { return kElements[element].name; }
int CompensationElementRow(int element) { return kElements[element].row; }
int CompensationElementColumn(int element) { return kElements[element].column; }

void OrderInclinationRange(double& minimum, double& maximum) {
  if (minimum > maximum) std::swap(minimum, maximum);
  if (minimum == maximum) maximum = minimum + 1;
}

InclinationScan ScanInclination(double minimumAngle, double maximumAngle, const CompensationElementSource& source) {
  InclinationScan scan;
  scan.minimumAngle = minimumAngle;
  scan.maximumAngle = maximumAngle;
  for (int e = 0; e < kCompensationElementCount; ++e) {
    scan.curves[e] = std::make_unique<distribution>(minimumAngle, maximumAngle, kInclinationIntervals);
    scan.curves[e]->SetLabel(kElements[e].name);
  }
  scan.low.fill(1e30);
  scan.high.fill(-1e30);
  CompensationElements magnitude;
  magnitude.fill(1e30);
  std::array<int, kCompensationElementCount> at{};
  for (int v = 0; v <= kInclinationIntervals; ++v) {
    const CompensationElements values = source(scan.curves[0]->GetBinX(v));
    for (int e = 0; e < kCompensationElementCount; ++e) {
      const double y = values[e];
      scan.curves[e]->SetBinValue(v, y);
      const int pair = e % kCompensationPairCount;
      scan.low[pair] = std::min(scan.low[pair], y);
      scan.high[pair] = std::max(scan.high[pair], y);
      if (std::fabs(y) < magnitude[e]) {
        magnitude[e] = std::fabs(y);
        at[e] = v;
      }
    }
  }
  for (int e = 0; e < kCompensationElementCount; ++e)
    std::tie(scan.smallest[e], scan.angleOfSmallest[e]) = SmallestOfCurve(*scan.curves[e], at[e]);
  for (int w = 0; w < kCompensationPairCount; ++w) {
    const double x = scan.angleOfSmallest[w], y = scan.angleOfSmallest[w + kCompensationPairCount];
    scan.centre[w] = (x + y) / 2;
    scan.halfWidth[w] = std::max(std::fabs(x - y) / 2, kSmallestHalfWidth);
  }
  return scan;
}

std::string InclinationResultText(const InclinationScan& scan, int element) {
  return FormatText("AbsMinimum->  \"%s\"=%.1f  at  Angle=%.2f", kElements[element].name, scan.smallest[element],
                    scan.angleOfSmallest[element]);
}

CompensationPlot BuildCompensationPlot(const InclinationScan& scan, const std::string& dipoleName,
                                       const std::string& matchingName, const std::array<std::string, 2>& summary) {
  CompensationPlot plot;
  plot.title = "Compensating Dipole: Platform Inclination Angle";
  plot.header = {FormatText("Compensating Dipole : \"%s\";   Block to match GOM values : \"%s\"", dipoleName.c_str(),
                            matchingName.c_str()),
                 summary[0], summary[1]};
  plot.xTitle = "Inclination angle (deg)";
  for (int w = 0; w < kCompensationPairCount; ++w) {
    CompensationPane& pane = plot.panes[w];
    const int other = w + kCompensationPairCount;
    pane.curves = {scan.curves[w].get(), scan.curves[other].get()};
    pane.names = {kElements[w].name, kElements[other].name};
    // Pairs 0 and 1 on the left, 2 and 3 on the right; the even ones on top.
    pane.left = w < 2 ? 0 : 500;
    pane.right = pane.left + 500;
    pane.top = w % 2 == 0 ? 1000 : 500;
    pane.bottom = pane.top - 500;
    pane.xLow = scan.minimumAngle;
    pane.xHigh = scan.maximumAngle;
    const double lo = scan.low[w], hi = scan.high[w];
    pane.yLow = lo * (lo > 0 ? 0.95 : 1.05) - 0.5;
    pane.yHigh = hi * (hi >= 0 ? 1.05 : 0.95) + 0.5;
    pane.yTitle = kPairTitles[w];
    pane.markCentre = scan.centre[w];
    pane.markHalfWidth = scan.halfWidth[w];
  }
  return plot;
}
