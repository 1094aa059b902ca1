#pragma once
// The inclination scan of the compensating dipole: the platform's inclination angle is stepped
// over a range and eight first-order elements of the global (cumulative) matrix at a matching
// block are recorded, so that the user sees where each of them is smallest in magnitude. The
// elements come in pairs of the two planes (X/X with Y/Y, X/T with Y/P, X/D with Y/D, T/D with
// P/D); the plot shows each pair in one pane with marks at the two angles of the minima.
//
// Angles in degrees; elements in mm, mrad and % (millimetre units of the line).

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "distributions/distribution.h"

inline constexpr int kCompensationElementCount = 8;
inline constexpr int kCompensationPairCount = 4;
inline constexpr int kInclinationIntervals = 100;  // 101 points over the range

using CompensationElements = std::array<double, kCompensationElementCount>;

// "X/X", "X/T", "X/D", "T/D", "Y/Y", "Y/P", "Y/D", "P/D".
const char* CompensationElementName(int element);
// Row and column (0-based, X T Y P L D) of the element in a 6 x 6 transfer matrix.
int CompensationElementRow(int element);
int CompensationElementColumn(int element);

// Puts the smaller value first; equal values make the maximum minimum + 1.
void OrderInclinationRange(double& minimum, double& maximum);

// The eight elements at the matching block with the platform inclined by the angle [deg].
using CompensationElementSource = std::function<CompensationElements(double inclination)>;

struct InclinationScan {
  double minimumAngle = 0, maximumAngle = 0;
  std::array<std::unique_ptr<distribution>, kCompensationElementCount> curves;
  // Per element: the smallest magnitude (0 where the values change sign; the signed value where
  // no finer minimum is found) and its angle.
  CompensationElements smallest{};
  CompensationElements angleOfSmallest{};
  // Per pair: the range of the two curves, and the centre and half-width of the two angles.
  std::array<double, kCompensationPairCount> low{}, high{}, centre{}, halfWidth{};
};

// Scans [minimumAngle, maximumAngle] (ordered by the caller) over 101 points. A minimum inside
// the range is refined: where the three values around it keep their sign, by the vertex of the
// parabola through them; where the sign changes, by the interpolated zero.
InclinationScan ScanInclination(double minimumAngle, double maximumAngle, const CompensationElementSource& source);

// "AbsMinimum->  "X/D"=0.0  at  Angle=7.25" for the element.
std::string InclinationResultText(const InclinationScan& scan, int element);

// The plot of a scan: four panes (pairs 0 and 1 on the left, 2 and 3 on the right).
struct CompensationPane {
  std::array<const distribution*, 2> curves{};
  std::array<std::string, 2> names;
  double left = 0, top = 0, right = 0, bottom = 0;  // in the window's 0..1000 space
  double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
  std::string yTitle;
  double markCentre = 0, markHalfWidth = 0;  // vertical marks at the two angles of the minima
};

struct CompensationPlot {
  std::string title;
  std::array<std::string, 3> header;
  std::string xTitle;
  std::array<CompensationPane, kCompensationPairCount> panes;
  double zeroBand = 0.1;  // horizontal marks at -+ this
};

// The plot of the scan (which keeps the curves); summary: the two settings summary lines.
CompensationPlot BuildCompensationPlot(const InclinationScan& scan, const std::string& dipoleName,
                                       const std::string& matchingName, const std::array<std::string, 2>& summary);
