#include "physics/matter/AngularStraggling.h"

#include <algorithm>
#include <cmath>

#include "physics/Compound.h"
#include "physics/Kinematics.h"
#include "physics/matter/CompoundRadiationLength.h"
#include "physics/matter/RangeEnergy.h"
#include "platform/atima/Atima.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr int kReducedThickness = 0, kAtima = 1, kNoAngularStraggling = 3;
constexpr int kLateralSlices = 16;
constexpr double kLowestEnergyShareOfALateralIntegration = 0.02;
// The layer is cut into one slice per 5 % of the entry energy lost in it, at most 24.
constexpr int kMaximumAngularSlices = 24;
constexpr double kEnergyShareOfASlice = 0.05;
constexpr double kLowestEnergyShareOfAStoppingIon = 0.01;
constexpr double kFineStructure = 0.007297352521;

// Atom-weighted mean Z and atomic weight of the material (the shares are recomputed on a copy).
struct MeanElement {
  double z, weight;
};

MeanElement MeanElementOf(const Compound& material) {
  Compound shares(material);
  return {shares.GetMeanZ(), shares.GetMeanAtomicWeight()};
}

// Mean of f(energy) over the depth of a layer of t mg/cm2 that the ion enters with energy E: the
// scattering formulas are evaluated for the whole layer at each depth's energy, so that the
// additive (ATIMA) law is integrated exactly as the ion slows down and the others keep their
// thickness law. The trapezoidal rule runs over slices of equal energy ratio from the entry to
// the exit energy, each as thick as the range tables say (dx = dE / S): the slices are thin where
// the ion slows down fast and f, about 1/(beta p)^2, rises steeply. An ion that stops is followed
// down to 1 % of its entry energy, the last bit of its range taken at that energy.
template <typename Function>
double MeanOverLayer(const Celement& ion, double E, const Compound& material, double t,
                     Function f) {
  const double exitEnergy = std::max(EnergyAfterThickness(ion, E, material, t), 0.0);
  const int slices = std::clamp(
      static_cast<int>(std::ceil((E - exitEnergy) / (kEnergyShareOfASlice * E))), 1,
      kMaximumAngularSlices);
  if (slices == 1) return 0.5 * (f(E) + f(exitEnergy));
  const double lowest = std::max(exitEnergy, kLowestEnergyShareOfAStoppingIon * E);
  const double ratio = std::pow(lowest / E, 1.0 / slices);
  double energy = E, value = f(E), range = RangeFromEnergy(ion, E, material);
  double sum = 0.0, depth = 0.0;
  for (int k = 1; k <= slices; ++k) {
    const double nextEnergy = k == slices ? lowest : energy * ratio;
    const double nextValue = f(nextEnergy);
    const double nextRange = RangeFromEnergy(ion, nextEnergy, material);
    const double thickness = std::max(range - nextRange, 0.0);
    sum += 0.5 * (value + nextValue) * thickness;
    depth += thickness;
    energy = nextEnergy;
    value = nextValue;
    range = nextRange;
  }
  if (exitEnergy < lowest) {
    const double rest = std::max(range - RangeFromEnergy(ion, exitEnergy, material), 0.0);
    sum += value * rest;
    depth += rest;
  }
  return depth > 0.0 ? sum / depth : f(E);
}

}  // namespace

double AngularStragglingFloorEnergy(double Zp, double M, double Zt, double At) {
  return 0.05 * Zp * Zt / M * std::pow(At, -0.55);
}

double ReducedThicknessAngularStraggling(double Zp, double M, double Zt, double At, double t,
                                         double E) {
  if (t <= 0 || E <= 0) return 0.0;
  const double s = std::pow(Zp, 2.0 / 3.0) + std::pow(Zt, 2.0 / 3.0);
  const double tau = 41500.0 * t / (At * s);  // reduced thickness
  // E M is the kinetic energy of the whole ion [MeV].
  return std::sqrt(s) * std::pow(tau, 0.55) * Zt * Zp / (16.26 * E * M) / std::sqrt(2.0);
}

double HighlandAngularStraggling(const Celement& ion, double E, const Compound& material,
                                 double t) {
  const double radiationLength = CompoundRadiationLength(material, 0);
  if (radiationLength < 1e-20) return 0.0;
  const MeanElement mean = MeanElementOf(material);
  const double floor =
      AngularStragglingFloorEnergy(ion.GetZ(), ion.GetBareIonMass(), mean.z, mean.weight);
  if (E <= floor) E = floor;
  const double x = t / radiationLength;
  const double beta = BetaFromEnergy(E);
  const double p = MomentumFromEnergy(ion, E, 0);
  if (beta * p < 1e-20) return 0.0;
  // Highland's original form (V.L. Highland, Nucl. Instrum. Methods 129 (1975) 497, with the
  // 0.038 of Lynch and Dahl): the logarithm of x alone, without the Particle Data Group's
  // z^2 / beta^2 in it, so that it falls short for heavy ions (doc/limits.md).
  const double theta0 = 13.6 * ion.GetZ() * std::sqrt(x) * (1.0 + 0.038 * std::log(x)) / (beta * p);
  return theta0 < 0 ? 0.0 : 1000.0 * theta0;
}

double AngularStraggling(const Celement& ion, double E, const Compound& material, double t,
                         int method) {
  if (t == 0.0 || ion.GetZ() < 1) return 0.0;
  if (method == -1) method = MechanismOptions.angularStragglingMethod;
  if (method == kNoAngularStraggling || t <= 0 || E <= 0) return 0.0;
  const double range = RangeFromEnergy(ion, E, material);
  if (range <= t) t = range;
  if (t <= 0) return 0.0;
  // Squared angle of the whole layer for an ion of energy e: the elements' variances added by
  // their mass shares (methods 0 and 1) or the material's (Highland).
  const double z = ion.GetZ(), mass = ion.GetBareIonMass();
  const auto squaredAngle = [&](double e) {
    if (method != kReducedThickness && method != kAtima) {
      const double theta = HighlandAngularStraggling(ion, e, material, t);
      return theta * theta;
    }
    double sum = 0.0;
    for (int k = 0; k < kIngredientSlots; ++k) {
      if (!material.IsIngredientUsed(k)) continue;
      const double zk = material.GetIngredientZ(k), atk = material.GetIngredientWeight(k);
      const double ek = std::max(e, AngularStragglingFloorEnergy(z, mass, zk, atk));
      const double variance =
          method == kReducedThickness
              ? std::pow(ReducedThicknessAngularStraggling(z, mass, zk, atk, t, ek), 2)
              : 1e6 * omth(z, mass, zk, atk, ek) * t / 2.0;
      sum += material.GetIngredientMassShare(k) * variance;
    }
    return sum;
  };
  const double result = std::sqrt(MeanOverLayer(ion, E, material, t, squaredAngle));
  return std::min(result, kMaximumAngularStraggling_mrad);
}

double LateralStragglingFloorEnergy(double Zp, double Zt, double c) {
  if (c == 0.0) c = 500.0;
  return EnergyFromBeta(Zp * Zt * kFineStructure / c);
}

double LateralStraggling(const Celement& ion, double E, const Compound& material, double t,
                         int method) {
  if (t <= 1e-20 || E <= 1e-20) return 0.0;
  const double range = RangeFromEnergy(ion, E, material);
  const double exitEnergy = t <= range ? EnergyAfterThickness(ion, E, material, t) : 0.0;
  const bool stops = exitEnergy <= 0;
  if (stops) t = range;
  if (t < 1e-10) return 0.0;
  // Slices of equal ln E from the entry energy down to the exit energy (an ion that stops: to 2 %
  // of its entry energy, not below the floor, the rest of its range in the last slice).
  const double floor = LateralStragglingFloorEnergy(ion.GetZ(), MeanElementOf(material).z, 0);
  const double lowest = stops ? std::max(kLowestEnergyShareOfALateralIntegration * E, floor)
                              : exitEnergy;
  const double factor = std::pow(E / std::min(lowest, E), 1.0 / kLateralSlices);
  // A slice of thickness d that raises the squared angle by a uniform amount s over its depth
  // adds s ((L - z)^3 - (L - z - d)^3) / (3 d) to the squared displacement at the exit, L - z
  // the thickness still ahead of its entry: the angle gained at each depth is carried over the
  // rest of the layer (the integral of (L - z)^2 d(theta^2)). The squared angle up to a depth is
  // the layer's own from the entry (as the Monte Carlo scatters its slices), so that a thickness
  // law other than t^(1/2) is kept.
  const auto cube = [](double x) { return x * x * x; };
  double energy = E;
  double depth = 0.0;                // [mg/cm2]
  double squaredAngle = 0.0;         // [mrad^2]
  double squaredDisplacement = 0.0;  // [(mrad mg/cm2)^2]
  for (int k = 1; k <= kLateralSlices; ++k) {
    energy /= factor;
    const double nextDepth =
        k == kLateralSlices ? t : std::min(range - RangeFromEnergy(ion, energy, material), t);
    const double d = nextDepth - depth;
    if (d <= 0) continue;
    const double theta = AngularStraggling(ion, E, material, nextDepth, method);
    const double nextSquaredAngle = std::max(theta * theta, squaredAngle);
    const double ahead = t - depth;
    squaredDisplacement +=
        (nextSquaredAngle - squaredAngle) * (cube(ahead) - cube(ahead - d)) / (3 * d);
    depth = nextDepth;
    squaredAngle = nextSquaredAngle;
  }
  const double mgcm2ToMm = 0.01 / material.GetDensity();
  return 0.001 * std::sqrt(squaredDisplacement) * mgcm2ToMm;
}
