/*
 * Lists the nuclei a projectile can become by picking up target nucleons, possibly while losing
 * some of its own, and gives each a probability, cross section and excitation window.
 * MakePickupTable fixes the slots, CalculatePickupCandidates fills them in place, and the
 * statistics and file text then read the result. Candidates with zero cross section stay in the
 * table but are left out of both.
 */
#include "tools/calculators/PickupCandidates.h"

#include <algorithm>
#include <cmath>

#include "models/AbrasionHypergeometricWeight.h"
#include "numerics/IntPower.h"
#include "physics/FormatText.h"
#include "physics/Kinematics.h"

namespace {

// Five picked counts times 21 values of the other delta, -10 to 10; it must follow the two limits
// below.
constexpr int kCandidatesPerMode = 105;
constexpr int kLargestDelta = 5;   // nucleons picked up
constexpr int kWidestDelta = 10;   // nucleons of the other kind, -10 .. 10
constexpr double kSpeedOfLight = 299792458;  // [m/s]
// The scale of the passage time that goes with the default rate "Lambda" of 1e20 per second.
constexpr double kPassageTimeScale = 1e13;
constexpr double kRangeHalfWidth = 1.178;       // in sigmas: the half width at half maximum
constexpr double kUnboundedOverlap = 1e6;       // [mb]: no abrasion limits the cross section
constexpr double kCrossSectionWithoutWeights = 1;  // [mb]

// A must be above zero because of the division. For A = 40 the cube root is 3.42 and the radius
// 4.38 - 0.76 + 0.23 = 3.85 fm.
double NuclearRadius(double A) {
  const double cubeRoot = std::cbrt(A);
  return 1.28 * cubeRoot - 0.76 + 0.8 / cubeRoot;
}

// C(n1, k1) C(n2, k2) / C(n1 + n2, k1 + k2) through the inverse binomial coefficients.
double HypergeometricChance(int n1, int k1, int n2, int k2) {
  // The inverses swap numerator and denominator. One of two taken from each kind gives 2 * 2 / 6 =
  // 0.667.
  return static_cast<double>(BinomialInverse(k1 + k2, n1 + n2) /
                             (BinomialInverse(k1, n1) * BinomialInverse(k2, n2)));
}

void AddRows(std::vector<PickupCandidate>& table, bool protonsPicked, bool skipNeutronPickup) {
  for (int picked = 1; picked <= kLargestDelta; ++picked)
    for (int other = -kWidestDelta; other <= kWidestDelta; ++other) {
      PickupCandidate candidate;
      candidate.DeltaZ = protonsPicked ? picked : other;
      candidate.DeltaN = protonsPicked ? other : picked;
      // With both modes joined, a pair such as DeltaZ = 2, DeltaN = 3 already stands among the
      // neutron rows. The slot is marked rather than dropped, which keeps the table length fixed;
      // -1, -1 cannot be a real candidate since the picked delta is at least 1.
      if (skipNeutronPickup && other >= 1) candidate.DeltaZ = candidate.DeltaN = -1;
      table.push_back(candidate);
    }
}

}  // namespace

std::vector<PickupCandidate> MakePickupTable(int mode) {
  std::vector<PickupCandidate> table;
  table.reserve(2 * kCandidatesPerMode);
  if (mode == kPickupProtons) {
    AddRows(table, true, false);
  } else {
    AddRows(table, false, false);
    if (mode == kPickupBoth) AddRows(table, true, true);
  }
  return table;
}

// Chance that zA protons and nA neutrons are the ones removed when zA + nA nucleons are abraded at
// random. Asking for more than the projectile has gives 0.
double PickupAbrasionProbability(int Zp, int Np, int zA, int nA) {
  return zA > Zp || nA > Np ? 0.0 : HypergeometricChance(Zp, zA, Np, nA);
}

bool IsUnusedSlot(const PickupCandidate& candidate) { return candidate.DeltaN == -1 && candidate.DeltaZ == -1; }

double PickupPassageTime(const PickupReaction& reaction) {
  const double Ap = reaction.Zp + reaction.Np, At = reaction.Zt + reaction.Nt;
  const double beta = BetaFromEnergy(reaction.energyPerNucleon);
  return (NuclearRadius(Ap) + NuclearRadius(At)) / (beta * kSpeedOfLight * kPassageTimeScale);
}

void CalculatePickupCandidates(std::vector<PickupCandidate>& table, const PickupReaction& reaction,
                               const PickupParameters& parameters, const PickupRingCrossSections& rings) {
  const int Zp = reaction.Zp, Np = reaction.Np, Ap = Zp + Np;
  const int Zt = reaction.Zt, Nt = reaction.Nt, At = Zt + Nt;
  const bool geometrical = parameters.crossSectionMode == kPickupGeometricalOverlap;
  // Rate times passage time is the mean number of nucleons picked up, the parameter of the Poisson
  // law below.
  const double mu = parameters.lambda * PickupPassageTime(reaction);
  const double P0 = std::exp(-mu);
  double weightSum = 0;
  for (PickupCandidate& c : table) {
    const int dN = c.DeltaN, dZ = c.DeltaZ;
    double U = 1, V = 1;
    c.CS = 0;
    // Abrasion of the projectile's nucleons where a delta is negative.
    int abraded = 0;
    double abrasionWidth = 0;
    // Losing both kinds means nothing is picked up. This also catches the marked slots, which end
    // with zero weight and cross section.
    if (dN < 0 && dZ < 0) {
      c.AbrasionProbability = 0;
      U = 0;
    } else if (dN < 0 || dZ < 0) {
      const int nA = -std::min(dN, 0), zA = -std::min(dZ, 0);
      abraded = nA + zA;
      c.AbrasionProbability = PickupAbrasionProbability(Zp, Np, zA, nA);
      abrasionWidth = std::sqrt(abraded) * parameters.abrasion * parameters.width;
      // Outside the geometrical mode, or without a ring function, U and V keep their 1, so the
      // smaller of the two is 1 mb.
      if (geometrical && rings.projectile) U = rings.projectile(Ap - abraded);
    } else {
      c.AbrasionProbability = 1;
      U = kUnboundedOverlap;
    }
    // Pick-up of the target's nucleons where a delta is positive.
    const int nP = std::max(dN, 0), zP = std::max(dZ, 0), picked = nP + zP;
    if (nP > Nt || zP > Zt || picked > At || (dN < 0 && dZ < 0)) {
      c.PickupProbability = 0;
    } else {
      c.PickupProbability = HypergeometricChance(Nt, nP, Zt, zP);
      if (geometrical && rings.target) V = rings.target(At - picked);
    }
    // With start 10, pickup 5, abrasion 20 and width 0.5, two picked and one abraded give a mean
    // of 40. The widths 3.54 and 10 add in quadrature to 10.6, so the window runs from about 27.5
    // to 52.5.
    const double mean = parameters.start + picked * parameters.pickup + abraded * parameters.abrasion;
    const double pickupWidth = std::sqrt(picked) * parameters.pickup * parameters.width;
    const double sigma = std::hypot(pickupWidth, abrasionWidth);
    c.ExLow = std::max(0.0, mean - kRangeHalfWidth * sigma);
    c.ExHigh = mean + kRangeHalfWidth * sigma;
    // Poisson chance of exactly this many pickups: mu = 0.5 and two picked give 0.25 * 0.607 / 2 =
    // 0.076.
    c.PoissonProbability = IntPower(mu, picked) * P0 / static_cast<double>(Factorial(picked));
    if (c.PickupProbability > 0) c.CS = std::min(U, V);
    c.Weight = c.PoissonProbability * c.AbrasionProbability * c.PickupProbability;
    weightSum += c.Weight;
  }
  // Shares the given total by weight, replacing the values set in the loop: weights 0.1 and 0.3
  // with a total of 8 mb give 2 and 6. It needs the complete sum, hence the second pass.
  if (parameters.crossSectionMode == kPickupManualTotal && weightSum > 0)
    for (PickupCandidate& c : table) c.CS = parameters.manualCS * c.Weight / weightSum;
}

PickupStatistics PickupStatisticsOf(const std::vector<PickupCandidate>& table) {
  PickupStatistics statistics;
  for (const PickupCandidate& c : table)
    if (c.CS > 0) {
      ++statistics.Count;
      statistics.SumCS += c.CS;
    }
  return statistics;
}

std::string PickupFileText(const std::vector<PickupCandidate>& table, const PickupReaction& reaction,
                           const PickupParameters& parameters, const std::string& projectileName,
                           const std::string& targetName) {
  std::string text = FormatText("! %s(%.1f MeV/u) + ", projectileName.c_str(), reaction.energyPerNucleon);
  text += FormatText("%s -> pickup\n", targetName.c_str());
  text += FormatText("! E_abrasion=%.1f, E_pickup=%.1f,  E_start=%.1f, Width=%.3f, lambda=%.1e, CS=%.2g\n",
                     parameters.abrasion, parameters.pickup, parameters.start, parameters.width, parameters.lambda,
                     parameters.manualCS);
  text += "! Z\tN\tCS\tdCS\tShape\tExLow\tExHigh\n";
  // Z and N are written as absolute numbers, projectile plus delta, while the dCS and Shape
  // columns are the same in every row.
  for (const PickupCandidate& c : table)
    if (c.CS > 0)
      text += FormatText("%d\t%d\t%.3g\t0\tR0\t%.3f\t%.3f\n", reaction.Zp + c.DeltaZ, reaction.Np + c.DeltaN, c.CS,
                         c.ExLow, c.ExHigh);
  return text;
}
