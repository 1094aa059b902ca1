// The fusion side of a two-body reaction: the nucleus-nucleus potential (Coulomb, nuclear,
// centrifugal), the barrier of each partial wave, the critical, maximum and contact angular
// momenta, the transmission coefficient and the compound-nucleus formation probability.
#include <algorithm>
#include <cmath>

#include "numerics/Interpolation.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kCoulombConstant = 1.438;  // e^2 [MeV fm]
// hbar^2 / (2 u) [MeV fm^2 u] of the centrifugal term, as the program keeps it (the value from
// hbar c and the atomic mass unit is 20.90).
constexpr double kCentrifugalConstant = 20.831;
// Highest partial wave [hbar] any scan over waves reaches: far above the grazing wave of the
// beams followed (a few thousand at tens of MeV/u, about 2e4 for U on U at 1 GeV/u), it keeps
// the scans finite for absurd energies such as a mistyped 1e300 MeV/u.
constexpr double kHighestPartialWave = 1e5;

enum NuclearPotentialModel { kPotentialBass = 0, kPotentialWoodsSaxon = 1 };

double BarrierCurvature() {
  const double hw = MechanismOptions.barrierCurvature;
  return hw > 0 ? hw : 3.0;
}

}  // namespace

double ReactionNew::CoulombPotential(double r) const {
  const double Rc = coulombRadius;
  if (Rc <= 0 || r <= 0) return 0.0;
  const double K = kCoulombConstant * projectile->GetZAsReal() * target->GetZAsReal();
  if (r > Rc) return K / r;
  // Inside a uniformly charged sphere of radius Rc.
  return (3 * Rc * Rc - r * r) * K / (2 * Rc * Rc * Rc);
}

double ReactionNew::NuclearPotential(double r, int model) const {
  if (model < 0) model = MechanismOptions.nuclearPotential;
  if (model == kPotentialBass) {
    // Bass, Phys. Rev. Lett. 39 (1977) 265, with the central radii.
    const double s = std::max(r - sumCs, -0.5 * sumCs);
    return -reducedCs / (0.03 * std::exp(s / 3.3) + 0.0061 * std::exp(s / 0.65));
  }
  if (model == kPotentialWoodsSaxon) {
    const double R = MechanismOptions.woodsSaxonRadius * sumA13;
    const double a = std::max(MechanismOptions.woodsSaxonDiffuseness, 0.01);
    return -MechanismOptions.woodsSaxonDepth * FermiFunction((r - R) / a);
  }
  return 0.0;
}

double ReactionNew::CentrifugalPotential(double r, double l) const {
  l = std::max(l, 0.0);
  r = std::max(r, 0.1);
  return kCentrifugalConstant * l * (l + 1) / (mu * r * r);
}

double ReactionNew::TotalPotential(double r, double l, int model) const {
  return CoulombPotential(r) + NuclearPotential(r, model) + CentrifugalPotential(r, l);
}

double ReactionNew::BarrierForL(double l, int search, int model) {
  if (search == 0) {
    barrierAtL = TotalPotential(barrierRadius, l, model);
    barrierRadiusAtL = barrierRadius;
    return barrierRadius;
  }
  // Walk inward from 1.3 RB until the potential falls again: the top of the barrier.
  double r = 1.3 * barrierRadius;
  const double dr = 0.002 * (r - sumCs);
  double bestValue = TotalPotential(r, l, model);
  double bestRadius = r - dr;
  while (true) {
    r -= dr;
    if (r < sumCs) break;
    const double v = TotalPotential(r, l, model);
    if (v < bestValue) break;
    bestRadius = r;
    bestValue = v;
  }
  barrierAtL = bestValue;
  barrierRadiusAtL = bestRadius;
  return bestRadius;
}

double ReactionNew::EnergyAboveBarrierL(double l, int search) {
  BarrierForL(l, search, -1);
  return cmEnergy - barrierAtL;
}

double ReactionNew::EnergyAboveBarrier(double l) const {
  return cmEnergy - bassBarrierHeight - CentrifugalPotential(barrierRadius, l);
}

double ReactionNew::TransmissionCoefficient(double l, int search) {
  const double d = EnergyAboveBarrierL(l, search);
  if (d > 0) return 1.0;
  // Hill and Wheeler, Phys. Rev. 89 (1953) 1102: parabolic barrier of curvature hbar omega.
  return FermiFunction(-kTwoPi * d / BarrierCurvature());
}

double ReactionNew::HighestScannedL() const {
  return std::min(std::max(lGrazing + 30, 300.0), kHighestPartialWave);
}

int ReactionNew::CriticalAngularMomentum(int model) {
  const double ltop = HighestScannedL();
  int last = 0;
  for (int l = 0; l <= ltop; ++l) {
    double r = barrierRadius + 2;
    const double rEnd = 0.999 * sumCs;
    const double dr = 0.002 * (r - rEnd);
    double previous = TotalPotential(r, l, model);
    while (true) {
      r -= dr;
      if (r <= rEnd) return l;  // the wave has no barrier left
      const double v = TotalPotential(r, l, model);
      if (v < previous) {
        lastBarrierTop = previous;
        break;
      }
      previous = v;
    }
    last = l;
  }
  return last;
}

double ReactionNew::MaxFusionAngularMomentum() {
  const double ltop = HighestScannedL();
  double previous = EnergyAboveBarrierL(0, 0);
  if (previous <= 0) return 0.0;
  for (int l = 1; l <= ltop; ++l) {
    const double d = EnergyAboveBarrierL(l, 0);
    if (d < 0) {
      if (l < ltop) return InterpolateLinear(previous, l - 1, d, l, 0.0);
      break;
    }
    previous = d;
  }
  return ltop;
}

double ReactionNew::TurningPoint(double E, double l, int model) const {
  double r = barrierRadius + 2;
  const double dr = 0.001 * (barrierRadius + 2 - sumCs);
  while (r >= sumCs) {
    if (TotalPotential(r, l, model) > E) break;
    r -= dr;
  }
  return r;
}

int ReactionNew::ContactAngularMomentum(double E) const {
  const double top = (GetMaxAngularMomentum() + 5) * 1.2;
  const int n = static_cast<int>(top < kHighestPartialWave ? top : kHighestPartialWave);
  for (int l = 1; l <= n; ++l)
    if (TurningPoint(E, l, -1) > sumCs) return l;
  return std::max(n + 1, 1);
}

void ReactionNew::ComputeAngularMomenta() {
  barrierRadiusL0 = BarrierForL(0, 1, -1);
  barrierL0 = barrierAtL;
  lCritical = CriticalAngularMomentum(-1);
  lMaxFusion = MaxFusionAngularMomentum();
  lContact = ContactAngularMomentum(cmEnergy);
}

double ReactionNew::CompoundFormationProbability(double l) const {
  return hindrance *
         FermiFunction(0.25 * ((bassBarrierHeight + Q) -
                               (excitation - CentrifugalPotential(bassBarrierRadius, l))));
}
