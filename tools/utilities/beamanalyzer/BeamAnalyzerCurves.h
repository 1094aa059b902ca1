#pragma once
// The curves of the analyzer's plot, in the bending plane (x and value both in m): the dipole
// outline (with the drift when it is used), the reference trajectory and the nine rays.

#include <array>
#include <string>

#include "distributions/distribution2.h"
#include "tools/utilities/beamanalyzer/BeamAnalyzerGeometry.h"

inline constexpr int kAnalyzerCurveCount = 11;

struct AnalyzerCurves {
  std::array<distribution2, kAnalyzerCurveCount> curves{
      distribution2(0, 1, 1), distribution2(0, 1, 1), distribution2(0, 1, 1), distribution2(0, 1, 1),
      distribution2(0, 1, 1), distribution2(0, 1, 1), distribution2(0, 1, 1), distribution2(0, 1, 1),
      distribution2(0, 1, 1), distribution2(0, 1, 1), distribution2(0, 1, 1)};
  std::array<std::string, kAnalyzerCurveCount> names;
  // Extent of the arcs and drift ends [m].
  double xMin = 1e50, xMax = -1e50, yMin = 1e50, yMax = -1e50;
};

// Curves of a traced geometry: 0 the outline, 1 the reference, 2 + 3 j + i the ray [j][i]. A ray
// that missed the exit has all its points at the origin.
AnalyzerCurves BuildAnalyzerCurves(const BeamAnalyzerGeometry& geometry);
