/*
 * Serves straggling widths, reaction cross sections, survival and a range bound from lazily filled
 * logarithmic grids. Each public query sends a non-positive argument around the grid, as it has no
 * logarithm. Other queries find their grid by quantity, ion and material, make it cover the needed
 * nodes, compute those still NaN, and interpolate or, for the range bound, read one node. Grid and
 * node references are held only while nothing else grows the grids, so Cover must come before any
 * node is taken.
 */
#include "montecarlo/MatterTables.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/reactions/ReactionCrossSections.h"

namespace {

constexpr int kMethodOfOptions = -1;
// Node e stands at E = 1.01^e. For E = 100 the place is 462.8, between nodes 462 (99.19) and 463
// (100.18).
const double kEnergyStep = std::log(1.01);     // node spacing in ln E
const double kThicknessStep = std::log(1.02);  // node spacing in ln t
// The thinnest node: 1 mg/cm2 (node 0).
constexpr int kThinnestNode = 0;
// Must stay the thickness of kThinnestNode, exp(0) = 1, since ReactionSurvival switches method
// here.
constexpr double kThinnestThickness = 1.0;

// Atoms per millibarn of 1 mg/cm2 of the material.
double AtomsPerMillibarnPerMgCm2(const Compound& material) {
  const double t = material.GetBeamThicknessMgCm2();
  if (t > 0.0) return material.GetAtomsPerMillibarn() / t;
  // Without a thickness to divide by, a copy is set to 1 mg/cm2, which leaves the caller's
  // material unchanged.
  Compound unit(material);
  unit.SetThicknessInUnit(1.0, kMgCm2AlongBeam);
  return unit.GetAtomsPerMillibarn();
}

// Packs Z in bits 0 to 7, N from bit 8 and the charge from bit 16. Codes are distinct only while Z
// and N stay below 256.
std::uint32_t IonCode(const Celement& ion) {
  return static_cast<std::uint32_t>(ion.GetZ()) | static_cast<std::uint32_t>(ion.GetN()) << 8 |
         static_cast<std::uint32_t>(ion.GetQ()) << 16;
}

}  // namespace

std::size_t MatterTables::NodeCount() const {
  std::size_t n = 0;
  for (const Grid& g : grids_)
    for (const Node& node : g.values) n += std::isnan(node.value) ? 0 : 1;
  return n;
}

void MatterTables::Grid::Cover(int e, int t) {
  // Interpolation reads e and e + 1, so both must lie inside: with e0 = 10 and eCount = 34, e may
  // be at most 42.
  if (eCount > 0 && e >= e0 && e + 1 < e0 + eCount && t >= t0 && t + 1 < t0 + tCount) return;
  // Grow with a margin so that a run reaching slowly further does not copy at every node.
  constexpr int kMargin = 16;
  const int eLow = eCount > 0 ? std::min(e0, e - kMargin) : e - kMargin;
  // The upper ends are exclusive. A first request at e = 462 gives 446 to 480, thus 34 columns.
  const int eHigh = eCount > 0 ? std::max(e0 + eCount, e + 2 + kMargin) : e + 2 + kMargin;
  const int tLow = tCount > 0 ? std::min(t0, t - kMargin) : t - kMargin;
  const int tHigh = tCount > 0 ? std::max(t0 + tCount, t + 2 + kMargin) : t + 2 + kMargin;
  Grid grown{quantity, ion, material, eLow, tLow, eHigh - eLow, tHigh - tLow, {}};
  grown.values.assign(static_cast<std::size_t>(grown.eCount * grown.tCount), Node{std::nan(""), 0.0});
  // Nodes are copied by their absolute indices, because the origin may have moved. The old
  // rectangle always fits in the new one, and an empty grid copies nothing.
  for (int j = t0; j < t0 + tCount; ++j)
    for (int i = e0; i < e0 + eCount; ++i) grown.At(i, j) = At(i, j);
  *this = std::move(grown);
}

// Materials are told apart by address, so equal compounds at two addresses get separate grids. The
// returned reference lasts until another grid is appended.
MatterTables::Grid& MatterTables::GridOf(Quantity quantity, const Celement& ion, const Compound& material) {
  const std::uint32_t code = IonCode(ion);
  auto matches = [&](const Grid& g) {
    return g.quantity == quantity && g.ion == code && g.material == &material;
  };
  // An event asks for its grids in the same order as the event before: the search starts at
  // the grid found last and goes on with the one after it.
  const std::size_t n = grids_.size();
  // Wraps around: with last_ = 2 of 4 grids the order is 2, 3, 0, 1. The bound check matters after
  // Clear, which leaves last_ as it was.
  for (std::size_t k = 0, i = last_ < n ? last_ : 0; k < n; ++k, i = i + 1 < n ? i + 1 : 0)
    if (matches(grids_[i])) {
      last_ = i;
      return grids_[i];
    }
  grids_.push_back(Grid{quantity, code, &material, 0, 0, 0, 0, {}});
  last_ = grids_.size() - 1;
  return grids_.back();
}

// Being static, it cannot touch the grids, so references held by Interpolated survive the call.
// Quantities without a thickness ignore t.
double MatterTables::Compute(Quantity quantity, const Celement& ion, const Compound& material, double E,
                             double t) {
  switch (quantity) {
    case Quantity::kEnergy:
      return EnergyStragglingAfterThickness(ion, E, material, t, kMethodOfOptions, kMethodOfOptions);
    case Quantity::kAngular: return ::AngularStraggling(ion, E, material, t, kMethodOfOptions);
    case Quantity::kLateral: return ::LateralStraggling(ion, E, material, t, kMethodOfOptions);
    case Quantity::kRange: return ::RangeStraggling(ion, E, material);
    case Quantity::kRangeBelow: return (1.0 - 1e-3) * RangeFromEnergy(ion, E, material);
    case Quantity::kReaction: return ReactionCrossSectionInMaterial(ion, material, E);
    case Quantity::kSurvival: {
      const double atomsPerMb = AtomsPerMillibarnPerMgCm2(material) * t;
      double survival = 1.0;
      // The loop ends early once the energy is no longer positive, and the survival gathered so
      // far is returned.
      for (int step = 0; step < 10 && E > 0.0; ++step) {
        survival *= std::exp(-0.1 * atomsPerMb * ReactionCrossSectionInMaterial(ion, material, E));
        E = EnergyAfterThickness(ion, E, material, 0.1 * t);
      }
      return survival;
    }
  }
  return 0.0;
}

double MatterTables::GridPlaceOfEnergy(double E) {
  // The initial NaN compares unequal to everything, so the first request always computes.
  if (E != lastEnergy_) {
    lastEnergy_ = E;
    lastEnergyPlace_ = std::log(E) / kEnergyStep;
  }
  return lastEnergyPlace_;
}

double MatterTables::GridPlaceOfThickness(double t) {
  if (t != lastThickness_) {
    lastThickness_ = t;
    lastThicknessPlace_ = std::log(t) / kThicknessStep;
  }
  return lastThicknessPlace_;
}

double MatterTables::Interpolated(Quantity quantity, const Celement& ion, const Compound& material,
                                  double E, double t) {
  const bool withThickness = t > 0.0;
  const double u = GridPlaceOfEnergy(E);
  const double v = withThickness ? GridPlaceOfThickness(t) : 0.0;
  // floor, not truncation, keeps the weight a in 0 to 1 below 1 MeV/u: E = 0.5 gives u = -69.66, i
  // = -70 and a = 0.34.
  const int i = static_cast<int>(std::floor(u));
  // Below the thinnest node the widths follow the power of t of the two thinnest nodes
  // (b < 0 extrapolates their logarithms), so that ever thinner passages make no new nodes.
  const int j = std::max(static_cast<int>(std::floor(v)), kThinnestNode);
  const double a = u - i;
  const double b = withThickness ? v - j : 0.0;
  Grid& grid = GridOf(quantity, ion, material);
  grid.Cover(i, j);
  auto node = [&](int e, int k) -> const Node& {
    Node& n = grid.At(e, k);
    if (std::isnan(n.value)) {
      // Computed at the node's own energy and thickness, not at those asked for, so the value does
      // not depend on which event came first.
      n.value = Compute(quantity, ion, material, std::exp(e * kEnergyStep),
                        withThickness ? std::exp(k * kThicknessStep) : 0.0);
      n.log = n.value > 0.0 ? std::log(n.value) : 0.0;
    }
    return n;
  };
  const Node none{0.0, 0.0};
  const Node& n00 = node(i, j);
  const Node& n01 = node(i + 1, j);
  const Node& n10 = withThickness ? node(i, j + 1) : none;
  const Node& n11 = withThickness ? node(i + 1, j + 1) : none;
  const double f00 = n00.value;
  const double f01 = n01.value;
  const double f10 = n10.value;
  const double f11 = n11.value;
  auto bilinear = [a, b](double g00, double g01, double g10, double g11) {
    return (1.0 - b) * ((1.0 - a) * g00 + a * g01) + b * ((1.0 - a) * g10 + a * g11);
  };
  // The widths and cross sections follow powers of E and t: interpolated in their logarithms
  // where all the nodes are positive.
  const bool positive = f00 > 0.0 && f01 > 0.0 && (!withThickness || (f10 > 0.0 && f11 > 0.0));
  // A non-positive node stores 0 as its logarithm, which would read as a value of 1, so one such
  // node sends the whole cell to linear interpolation.
  if (!positive) return bilinear(f00, f01, f10, f11);
  if (!withThickness) return std::exp((1.0 - a) * n00.log + a * n01.log);
  return std::exp(bilinear(n00.log, n01.log, n10.log, n11.log));
}

double MatterTables::EnergyStraggling(const Celement& ion, double E, const Compound& material, double t) {
  // The negated test also catches NaN. A zero t must not go on, as Interpolated would take it for
  // a quantity without thickness.
  if (!(E > 0.0 && t > 0.0)) return Compute(Quantity::kEnergy, ion, material, E, t);
  return Interpolated(Quantity::kEnergy, ion, material, E, t);
}

double MatterTables::AngularStraggling(const Celement& ion, double E, const Compound& material, double t) {
  if (!(E > 0.0 && t > 0.0)) return Compute(Quantity::kAngular, ion, material, E, t);
  return Interpolated(Quantity::kAngular, ion, material, E, t);
}

double MatterTables::LateralStraggling(const Celement& ion, double E, const Compound& material, double t) {
  if (!(E > 0.0 && t > 0.0)) return Compute(Quantity::kLateral, ion, material, E, t);
  return Interpolated(Quantity::kLateral, ion, material, E, t);
}

double MatterTables::RangeStraggling(const Celement& ion, double E, const Compound& material) {
  if (!(E > 0.0)) return Compute(Quantity::kRange, ion, material, E, 0.0);
  return Interpolated(Quantity::kRange, ion, material, E, 0.0);
}

double MatterTables::ReactionCrossSection(const Celement& ion, const Compound& material, double E) {
  if (!(E > 0.0)) return Compute(Quantity::kReaction, ion, material, E, 0.0);
  return Interpolated(Quantity::kReaction, ion, material, E, 0.0);
}

double MatterTables::ReactionSurvival(const Celement& ion, const Compound& material, double t, double E) {
  // Survival cannot use the extrapolation of the widths: its logarithm is nearly -c t, and
  // continuing the line through nodes 0 and 1 in ln t would turn positive below about t = 0.37,
  // giving a survival above 1.
  if (!(E > 0.0 && t > 0.0)) return Compute(Quantity::kSurvival, ion, material, E, t);
  // Below the thinnest node the energy hardly changes along the path: one step of the cross
  // section at entry.
  if (t < kThinnestThickness)
    return std::exp(-AtomsPerMillibarnPerMgCm2(material) * t * ReactionCrossSection(ion, material, E));
  return Interpolated(Quantity::kSurvival, ion, material, E, t);
}

double MatterTables::RangeLowerBound(const Celement& ion, const Compound& material, double E) {
  // Zero is still a valid lower bound.
  if (!(E > 0.0)) return 0.0;
  const int i = static_cast<int>(std::floor(GridPlaceOfEnergy(E)));
  Grid& grid = GridOf(Quantity::kRangeBelow, ion, material);
  grid.Cover(i, 0);
  Node& node = grid.At(i, 0);
  // The logarithm is left unset, since nodes of this quantity are read only here and never
  // interpolated.
  if (std::isnan(node.value))
    node.value = Compute(Quantity::kRangeBelow, ion, material, std::exp(i * kEnergyStep), 0.0);
  return node.value;
}
