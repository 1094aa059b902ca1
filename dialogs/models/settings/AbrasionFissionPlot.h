#pragma once
// The fission excitation functions of the last abrasion-fission estimate: the three regions,
// the electromagnetic fission of the projectile and their sum [mb/MeV over MeV], with the
// projectile's fission barrier marked.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution2.h"

class AF_FissileRegion;

struct AbrasionFissionPlot {
  // "Low AF", "Middle AF", "High AF", "EM Fission" (those the estimate holds), then "Sum".
  std::vector<std::unique_ptr<distribution2>> curves;
  std::vector<std::string> names;
  double xLow = 0, xHigh = 700, yLow = 0, yHigh = 0;  // y up to 1.1 times the largest sum
  double barrier = 0;                                  // vertical mark [MeV]
  std::array<std::string, 3> header;
};

// The sum is a copy of the first function with the others added, each interpolated (third
// order) at its points, negative sums cut to 0. header[0] is left to the caller.
AbrasionFissionPlot BuildAbrasionFissionPlot(const AF_FissileRegion& set, double barrier);

// The plot of the global region set for the current projectile and target: the barrier of the
// projectile, header 0 the beam and target, headers 1 and 2 the excitation-method and
// evaporation texts under the evaporation settings of the fission runs (restored afterwards).
AbrasionFissionPlot BuildAbrasionFissionPlotInForce();
