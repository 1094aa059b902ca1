#include "models/GradedGrid.h"

#include <algorithm>
#include <cmath>

#include "distributions/DistributionDefaults.h"

namespace {

// Steps growing as k^(1/2). The grid this replaced grew geometrically from its low end and put
// a sixth of 32 points below 0.5 MeV, leaving steps of 4 MeV across the particle thresholds:
// the residues of fragments made rare by the evaporation came out up to several times their
// converged cross sections (38Si of 48Ca + 9Be at 140 MeV/u 4.5 times, 40P 2.6 times); with
// these steps 32 points give 42S, 40P and 38Si within 15 % of 256.
constexpr double kGradedGridPower = 1.5;

}  // namespace

void MakeGradedGrid(double* x, int n, double low, double high) {
  if (n < 1) return;
  low = std::max(low, 0.001);
  if (high <= low) high = low + 1;
  const double top = 0.999999 * high;
  x[0] = low;
  if (n == 1) return;
  for (int k = 1; k < n - 1; ++k)
    x[k] = low + (top - low) * std::pow(static_cast<double>(k) / (n - 1), kGradedGridPower);
  x[n - 1] = top;
}

void InstallGradedGrid() {
  auto& builder = GetDistributionDefaults().gradedGrid;
  if (!builder) builder = MakeGradedGrid;
}
