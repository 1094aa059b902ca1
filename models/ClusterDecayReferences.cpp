#include "models/ClusterDecayReferences.h"

#include <cmath>
#include <limits>

#include "models/DecayCalculators.h"
#include "physics/Celement.h"
#include "physics/PhysicalConstants.h"

namespace {

constexpr double kMinute = 60;         // [s]
constexpr double kDay = 86400;         // [s]
constexpr double kYear = kSecondsPerYear;
constexpr double kKiloYear = 1e3 * kYear;
constexpr double kMegaYear = 1e6 * kYear;

// NUBASE2020: F.G. Kondev, M. Wang, W.J. Huang, S. Naimi, G. Audi, Chin. Phys. C 45 (2021)
// 030001: the ground-state half-lives and the measured cluster branches ("14C=8.9e-8" [%]).
// Branches given only as limits or approximately are left out.
constexpr MeasuredClusterDecay kDecays[] = {
    {87, 221, 6, 14, 4.801 * kMinute, 8.8e-11},     {88, 221, 6, 14, 25, 1.2e-10},
    {88, 222, 6, 14, 33.6, 3.0e-8},                 {88, 223, 6, 14, 11.4352 * kDay, 8.9e-8},
    {88, 224, 6, 14, 3.6316 * kDay, 4.0e-9},        {88, 226, 6, 14, 1.600 * kKiloYear, 2.6e-9},
    {89, 225, 6, 14, 9.9190 * kDay, 5.3e-10},       {90, 228, 8, 20, 1.9125 * kYear, 1.13e-11},
    {90, 230, 10, 24, 75.4 * kKiloYear, 5.8e-11},   {91, 231, 9, 23, 32.65 * kKiloYear, 9.9e-13},
    {91, 231, 10, 24, 32.65 * kKiloYear, 1.34e-9},  {92, 230, 10, 22, 20.23 * kDay, 4.8e-12},
    {92, 232, 10, 24, 68.9 * kYear, 8.9e-10},       {92, 233, 10, 24, 159.19 * kKiloYear, 7.2e-11},
    {92, 234, 12, 28, 245.5 * kKiloYear, 1.4e-11},  {92, 235, 10, 20, 704 * kMegaYear, 8e-10},
    {92, 235, 12, 28, 704 * kMegaYear, 8e-10},      {94, 236, 12, 28, 2.858 * kYear, 2e-12},
    {96, 242, 14, 34, 162.8 * kDay, 1.1e-14},
};

constexpr double kSmallestRadius = 0.5;  // [fm]
constexpr double kLargestRadius = 2.5;   // [fm]
constexpr double kLog10Tolerance = 0.005;

// The estimate's log10 half-life at a radius less the measured one; NaN without an estimate.
double Excess(const MeasuredClusterDecay& decay, double r0) {
  const Celement parent(decay.parentZ, decay.parentA - decay.parentZ);
  const Celement cluster(decay.clusterZ, decay.clusterA - decay.clusterZ);
  const ClusterEmissionEstimate e = EstimateClusterEmission(parent, cluster, 0.0, r0);
  if (!e.halfLifeKnown) return std::numeric_limits<double>::quiet_NaN();
  return e.log10HalfLife - Log10PartialHalfLife(decay);
}

}  // namespace

std::span<const MeasuredClusterDecay> MeasuredClusterDecays() { return kDecays; }

double Log10PartialHalfLife(const MeasuredClusterDecay& decay) {
  return std::log10(decay.halfLife * 100.0 / decay.branching);
}

double ReproducingClusterRadius(const MeasuredClusterDecay& decay) {
  // A larger radius thins the barrier: the estimate's half-life falls as r0 grows.
  double low = kSmallestRadius;
  double high = kLargestRadius;
  const double atLow = Excess(decay, low);
  const double atHigh = Excess(decay, high);
  if (!(atLow >= 0) || !(atHigh <= 0)) return std::numeric_limits<double>::quiet_NaN();
  for (;;) {
    const double middle = 0.5 * (low + high);
    const double excess = Excess(decay, middle);
    if (std::isnan(excess)) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(excess) <= kLog10Tolerance || high - low < 1e-9) return middle;
    (excess > 0 ? low : high) = middle;
  }
}
