#include "transport/FragmentBirths.h"

#include <cmath>

#include "models/FragmentVelocityRatio.h"
#include "models/VelocityModels.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "transport/records/Ccalc.h"

namespace {

// Steps of the search for the depth where the fragment just leaves (or where the projectile
// stops): 2^-30 of the target.
constexpr int kBoundarySteps = 30;

FragmentBirth BirthAtDepth(const Ccalc& nucleus, double depth) {
  const double Ep = EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(),
                                         BlockLine.target->GetMaterial(), depth);
  return FragmentBirth{depth, Ep, Ep > 0 ? FragmentEnergyAtBirth(nucleus, Ep) : 0.0};
}

// The births at the middles of `slices` equal steps from depth first to depth last.
std::vector<FragmentBirth> BirthsBetween(const Ccalc& nucleus, double first, double last,
                                         int slices) {
  std::vector<FragmentBirth> births;
  births.reserve(static_cast<std::size_t>(slices));
  const double step = (last - first) / slices;
  for (int k = 0; k < slices; ++k) births.push_back(BirthAtDepth(nucleus, first + (k + 0.5) * step));
  return births;
}

}  // namespace

double FragmentEnergyAtBirth(const Ccalc& nucleus, double Ep) {
  const int mechanism = MechanismOptions.reaction;
  const bool scaled =
      Ep > 0 && ((mechanism == 0 && MechanismOptions.velocityModel != kVelocityConvolution) ||
                 mechanism == 1 || mechanism == 2);
  if (!scaled) return Ep;
  return EnergyAtVelocityRatio(
      Ep, FragmentVelocityRatioForTarget(GlobalProjectile, nucleus, Ep, false));
}

std::vector<FragmentBirth> BirthsLeavingTarget(const Ccalc& nucleus, int slices) {
  const BLOCK_Cible& target = *BlockLine.target;
  const Compound& material = target.GetMaterial();
  const double t = target.GetThickness();
  const auto leaves = [&](double depth) {
    const FragmentBirth birth = BirthAtDepth(nucleus, depth);
    return birth.fragmentEnergy > 0 &&
           RangeFromEnergy(nucleus, birth.fragmentEnergy, material) > t - depth;
  };

  const bool fromEntrance = leaves(0);
  const bool fromExit = leaves(t);
  if (!fromEntrance && !fromExit) return {};
  double first = 0;
  double last = t;
  if (fromEntrance != fromExit) {
    // Halve the interval around the depth where leaving starts (or ends).
    double inside = fromEntrance ? 0 : t;
    double outside = t - inside;
    for (int i = 0; i < kBoundarySteps; ++i) {
      const double middle = (inside + outside) / 2;
      (leaves(middle) ? inside : outside) = middle;
    }
    (fromEntrance ? last : first) = inside;
  }
  return BirthsBetween(nucleus, first, last, slices);
}

std::vector<FragmentBirth> BirthsInTarget(const Ccalc& nucleus, int slices) {
  const double t = BlockLine.target->GetThickness();
  const auto made = [&](double depth) { return BirthAtDepth(nucleus, depth).fragmentEnergy > 0; };
  if (!made(0)) return {};
  double last = t;
  if (!made(t)) {
    // Halve the interval around the depth where the projectile stops.
    double inside = 0;
    double outside = t;
    for (int i = 0; i < kBoundarySteps; ++i) {
      const double middle = (inside + outside) / 2;
      (made(middle) ? inside : outside) = middle;
    }
    last = inside;
  }
  return BirthsBetween(nucleus, 0, last, slices);
}
