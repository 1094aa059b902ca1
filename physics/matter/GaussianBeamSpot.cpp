#include "physics/matter/GaussianBeamSpot.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTableRadius = 4.0;  // [sigma]
constexpr int kTableIntervals = 512;

}  // namespace

double GaussianFluxDensity(double r, double sigma, double total) {
  if (sigma < 1e-10 || r < 0) return 0.0;
  return total / (2 * std::numbers::pi * sigma * sigma) * std::exp(-r * r / (2 * sigma * sigma));
}

double GaussianRingFlux(double r, double sigma, double total) {
  const double density = GaussianFluxDensity(r, sigma, total);
  return density > 0 ? 2 * std::numbers::pi * r * density : 0.0;
}

distribution GaussianRingFluxTable() {
  distribution flux(0.0, kTableRadius, kTableIntervals);
  for (int i = 0; i <= kTableIntervals; ++i) flux.SetBinValue(i, GaussianRingFlux(flux.GetBinX(i), 1.0, 1.0));
  return flux;
}

distribution2 GaussianShareRadiusTable() {
  const distribution flux = GaussianRingFluxTable();
  distribution2 share(0.0, kTableRadius, kTableIntervals);
  // The plain running sum (no bin width): its scale goes with the normalisation.
  double sum = 0.0;
  for (int i = 0; i <= kTableIntervals; ++i) {
    sum += flux.GetValue(i);
    share.SetPoint(i, flux.GetBinX(i), sum);
  }
  share.NormalizeToMax(false);
  share.SwapXY();
  return share;
}
