#include "transport/TargetLateralSpread.h"

#include <algorithm>
#include <cmath>

#include "distributions/distribution.h"
#include "physics/Compound.h"

namespace {

constexpr double kHalfRange = 4;        // [widths of the widest part]
constexpr double kNegligibleReach = 8;  // [widths] of a part: exp(-32) of its peak
constexpr double kNarrowest = 1e-6;     // [mm] of the kernel's half range
constexpr double kMilliradian = 1e-3;

// The squared displacement [(mrad mg/cm2)^2] at the exit, `ahead` beyond the start of a layer of
// thickness d over which the squared angle rises uniformly by rise [mrad^2]: the integral of
// (ahead - z)^2 over the layer, times rise / d.
double RiseCarriedAhead(double rise, double ahead, double d) {
  if (!(rise > 0) || !(d > 0)) return 0.0;
  const auto cube = [](double x) { return x * x * x; };
  return rise * (cube(ahead) - cube(ahead - d)) / (3 * d);
}

// The squared angle [mrad^2] that a fragment made at the depth gains to the exit, interpolated
// between the births (ordered by depth), 0 at the exit t.
double SquaredAngleToTheExit(const std::vector<BirthScattering>& births, double t, double depth) {
  double before = 0;  // the depth of the birth before
  double beforeAngle = births.front().fragment * births.front().fragment;
  for (const BirthScattering& birth : births) {
    const double angle = birth.fragment * birth.fragment;
    if (birth.depth >= depth) {
      if (!(birth.depth > before)) return angle;
      return beforeAngle + (angle - beforeAngle) * (depth - before) / (birth.depth - before);
    }
    before = birth.depth;
    beforeAngle = angle;
  }
  return t > before ? beforeAngle * (t - depth) / (t - before) : 0.0;
}

}  // namespace

std::vector<LateralPart> LateralSpreadOfBirths(const std::vector<BirthScattering>& births, double t,
                                               const Compound& material, double divergence,
                                               double emission) {
  const double mmPerMgCm2 = 0.01 / material.GetDensity();
  // emission^2 = c^2 <1 / E> over the births, each birth's squared width c^2 / E.
  double weights = 0;
  double inverseEnergies = 0;
  for (const BirthScattering& birth : births) {
    weights += birth.weight;
    if (birth.energy > 0) inverseEnergies += birth.weight / birth.energy;
  }
  const double c2 = inverseEnergies > 0 ? emission * emission * weights / inverseEnergies : 0.0;
  std::vector<LateralPart> parts;
  parts.reserve(births.size());
  double projectile = 0;  // the projectile's squared displacement at the exit so far
  double depth = 0;
  double squaredAngle = 0;
  for (const BirthScattering& birth : births) {
    const double rise = birth.projectile * birth.projectile - squaredAngle;
    projectile += RiseCarriedAhead(rise, t - depth, birth.depth - depth);
    squaredAngle = std::max(squaredAngle, birth.projectile * birth.projectile);
    depth = std::max(depth, birth.depth);
    const double left = t - birth.depth;
    const double whole = birth.fragment * birth.fragment;
    const double secondHalf =
        std::min(SquaredAngleToTheExit(births, t, birth.depth + left / 2), whole);
    const double fragment = RiseCarriedAhead(whole - secondHalf, left, left / 2) +
                            RiseCarriedAhead(secondHalf, left / 2, left / 2);
    const double emitted = birth.energy > 0 ? c2 / birth.energy * left * left : 0.0;
    const double angles = projectile + fragment + std::pow(divergence * t, 2) + emitted;
    parts.push_back({birth.weight, kMilliradian * std::sqrt(angles) * mmPerMgCm2});
  }
  return parts;
}

void SetLateralKernel(distribution& kernel, const std::vector<LateralPart>& parts) {
  double widest = 0;
  double total = 0;
  for (const LateralPart& part : parts) {
    widest = std::max(widest, part.sigma);
    total += part.weight;
  }
  const double h = kHalfRange * std::max(widest, kNarrowest);
  kernel.SetRange(-h, h);
  const int n = kernel.GetLastIndex();
  const double step = kernel.GetBinWidth();
  std::vector<double> values(static_cast<std::size_t>(n) + 1, 0.0);
  std::vector<double> gaussian(values.size());
  for (const LateralPart& part : parts) {
    if (!(part.weight > 0) || !(total > 0)) continue;
    const double share = part.weight / total;
    if (!(part.sigma > step / 2)) {
      values[static_cast<std::size_t>(n / 2)] += share / step;
      continue;
    }
    // The Gaussian at the points within its reach, normalized on them; from point to point the
    // ratio of neighbours falls by exp(-step^2 / sigma^2).
    const double reach = kNegligibleReach * part.sigma;
    const int first = std::max(0, static_cast<int>(std::ceil((h - reach) / step)));
    const int last = std::min(n, static_cast<int>(std::floor((h + reach) / step)));
    const double a = 1 / (2 * part.sigma * part.sigma);
    const double x = kernel.GetBinX(first);
    double g = std::exp(-a * x * x);
    double ratio = std::exp(-a * (2 * x * step + step * step));
    const double fall = std::exp(-2 * a * step * step);
    double sum = 0;
    for (int i = first; i <= last; ++i) {
      gaussian[static_cast<std::size_t>(i)] = g;
      sum += g;
      g *= ratio;
      ratio *= fall;
    }
    for (int i = first; i <= last; ++i) {
      const auto k = static_cast<std::size_t>(i);
      values[k] += share * gaussian[k] / (sum * step);
    }
  }
  kernel.SetValues(values.data());
  kernel.ResetStatistics();
}
