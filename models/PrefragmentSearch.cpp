#include "models/PrefragmentSearch.h"

#include <algorithm>
#include <cmath>

#include "models/DecayChannels.h"
#include "models/EPAX.h"
#include "models/Fireball.h"
#include "models/LevelDensity.h"
#include "models/PrefragmentExcitation.h"
#include "models/SCelement.h"
#include "numerics/NoValue.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"

PrefragmentSearchRecord LastPrefragmentSearch;

namespace {

// Switches the channels 1n, 2n and 1p on for the search and restores the caller's switches.
class SearchChannels {
 public:
  SearchChannels() : saved_(EvaporationSettings.channels) {
    for (int channel : {kChannel1n, kChannel2n, kChannel1p})
      EvaporationSettings.channels[channel] = 1;
  }
  ~SearchChannels() { EvaporationSettings.channels = saved_; }
  SearchChannels(const SearchChannels&) = delete;
  SearchChannels& operator=(const SearchChannels&) = delete;

 private:
  decltype(EvaporationSettings.channels) saved_;
};

// One point of the chain: the nucleus, the energy accumulated up to it and its method-0
// excitation.
struct ChainPoint {
  int Z = 0;
  int N = 0;
  double accumulated = 0;
  double abrasionExcitation = 0;
  double probability = 1;
  double correctedProbability = 1;
  double A() const { return Z + N; }
};

// Twice the nucleus's temperature at the accumulated energy, at least 1 MeV of temperature.
double TwoTemperatures(const Celement& nucleus, double accumulated) {
  return 2 * std::max(NuclearTemperature(nucleus, accumulated, false), 1.0);
}

// The fragmentation cross section that weighs a parent (an EPAX formula also when the
// abrasion-ablation model is chosen, whose run this search may serve).
double FragmentationWeight(int Z, int A) {
  const int model = MechanismOptions.crossSectionModel == kModelAbrasionAblation
                        ? kModelEpax215
                        : MechanismOptions.crossSectionModel;
  return GlobalEPAX.CrossSection(Z, A, model, false);
}

// Method "B": the parent that feeds the current nucleus most; false when none qualifies.
bool StepToStrongestParent(Fireball& fireball, const ChainPoint& current, ChainPoint& next) {
  const Celement& projectile = fireball.Projectile();
  SCelement& parent = fireball.SearchNucleus();
  double bestWeight = 0;
  double weightSum = 0;
  double bestRatio = 0;
  int bestChannel = -1;
  for (int channel = 0; channel < kParticleChannelCount; ++channel) {
    if (!IsChannelOn(channel)) continue;
    const DeexcitationChannel& particle = kDecayChannels[static_cast<std::size_t>(channel)];
    const int Z = current.Z + particle.z;
    const int N = current.N + particle.n;
    if (Z + N > projectile.GetAInt() || (Z == projectile.GetZ() && N == projectile.GetN()))
      continue;
    const double excitation =
        PrefragmentExcitationEnergy(fireball, Z + N, false, false, true, false);
    if (excitation <= 0) continue;
    parent.Init(Z, N, 0, false);
    if (parent.lowestParticleThreshold <= 0 || parent.lowestParticleThreshold >= 1e50) continue;
    parent.ChannelWidths(excitation, kWidthsWithoutFission);
    const double weight = parent.branchingRatio[channel] * FragmentationWeight(Z, Z + N);
    if (weight <= 0) continue;
    weightSum += weight;
    if (weight > bestWeight) {
      bestWeight = weight;
      bestChannel = channel;
      bestRatio = parent.branchingRatio[channel];
    }
  }
  if (bestChannel < 0) return false;
  const DeexcitationChannel& particle = kDecayChannels[static_cast<std::size_t>(bestChannel)];
  parent.Init(current.Z + particle.z, current.N + particle.n, 0, false);
  next = current;
  next.Z = parent.GetZ();
  next.N = parent.GetN();
  next.accumulated = current.accumulated + parent.separation[bestChannel] +
                     parent.coulombBarrier[bestChannel] +
                     TwoTemperatures(parent, current.accumulated);
  next.probability = current.probability * bestRatio;
  next.correctedProbability = current.correctedProbability * bestRatio * weightSum / bestWeight;
  return true;
}

// Method "A": one nucleon towards the projectile's N/Z.
ChainPoint StepTowardsProjectile(Fireball& fireball, const ChainPoint& current) {
  const Celement& projectile = fireball.Projectile();
  const double A = current.A();
  const bool addProton = A * projectile.GetZAsReal() / projectile.GetAReal() - current.Z >
                         A * projectile.GetNAsReal() / projectile.GetAReal() - current.N;
  SCelement& nucleus = fireball.SearchNucleus();
  nucleus.Init(current.Z, current.N, 0, false);
  const double protonBarrier = nucleus.coulombBarrier[kChannel1p];
  const double twoT = TwoTemperatures(nucleus, current.accumulated);
  ChainPoint next = current;
  if (addProton)
    ++next.Z;
  else
    ++next.N;
  nucleus.Init(next.Z, next.N, 0, false);
  double S = nucleus.separation[addProton ? kChannel1p : kChannel1n];
  if (S == kNoValue) S = 0;
  next.accumulated = current.accumulated + S + (addProton ? protonBarrier : 0) + twoT;
  return next;
}

std::string NameOf(const ChainPoint& point) { return Celement(point.Z, point.N).GetName(0); }

}  // namespace

double PrefragmentSearch(Fireball& fireball, const Celement& fragment, Celement* prefragment) {
  const SearchChannels channels;
  const int Ap = fireball.Projectile().GetAInt();
  SCelement& start = fireball.SearchFragment();
  start.Init(fragment.GetZ(), fragment.GetN(), 0, false);
  ChainPoint current;
  current.Z = fragment.GetZ();
  current.N = fragment.GetN();
  current.accumulated =
      std::max(start.lowestParticleThreshold < 1e50 ? start.lowestParticleThreshold / 2 : 0, 0.0);
  current.abrasionExcitation =
      PrefragmentExcitationEnergy(fireball, current.A(), false, false, true, false);
  ChainPoint previous = current;
  const bool methodB = EvaporationSettings.methodSearchApf == 1;
  while (current.accumulated < current.abrasionExcitation && current.A() < Ap) {
    ChainPoint next;
    if (!methodB || !StepToStrongestParent(fireball, current, next))
      next = StepTowardsProjectile(fireball, current);
    next.abrasionExcitation =
        PrefragmentExcitationEnergy(fireball, next.A(), false, false, true, false);
    previous = current;
    current = next;
  }

  // Where the accumulated energy crosses the abrasion excitation between the last two points.
  double f = 1;
  const double before = previous.abrasionExcitation - previous.accumulated;
  const double after = current.abrasionExcitation - current.accumulated;
  if (before > 0 && before != after) f = std::clamp(before / (before - after), 0.0, 1.0);
  const auto between = [f](double a, double b) { return a + f * (b - a); };
  PrefragmentSearchRecord& record = LastPrefragmentSearch;
  record.lastPrefragment = NameOf(current);
  record.previousPrefragment = NameOf(previous);
  record.prefragmentMass = between(previous.A(), current.A());
  record.excitation = between(previous.accumulated, current.accumulated);
  record.probability = between(previous.probability, current.probability);
  record.correctedProbability =
      between(previous.correctedProbability, current.correctedProbability);
  if (prefragment) {
    const ChainPoint& chosen = record.prefragmentMass < current.A() - 0.5 ? previous : current;
    prefragment->Set(chosen.Z, chosen.N, -1);
  }
  return record.prefragmentMass;
}
