#include "models/SCelement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "models/DecayChannels.h"
#include "models/FissionDynamics.h"
#include "models/GammaWidth.h"
#include "models/LevelDensity.h"
#include "numerics/NoValue.h"
#include "physics/PhysicalConstants.h"
#include "physics/reactions/FissionBarrier.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/NuclideProperties.h"
#include "physics/reactions/ReactionCrossSections.h"
#include "settings/MechanismOptions.h"

namespace {

// Property codes of the separation energies, by channel (alpha: the Q value, negated).
constexpr std::array<int, kParticleChannelCount> kSeparationCodes = {kSn,     kS2n, kSp, kS2p,
                                                                     kQAlpha, kSd,  kSt, kSHelion};

// Coefficients c of the inverse cross sections of charged particles, by residue Z: column c_p
// for protons, c_alpha for alphas (I. Dostrovsky, Z. Fraenkel, G. Friedlander, Phys. Rev. 116
// (1959) 683, Table I).
struct InverseCrossSectionRow {
  double Z;
  double cProton;
  double cAlpha;
};
constexpr std::array<InverseCrossSectionRow, 5> kInverseCrossSections{{
    {10, 0.5, 0.1},
    {20, 0.28, 0.1},
    {30, 0.2, 0.1},
    {50, 0.15, 0.08},
    {70, 0.1, 0.06},
}};

// The coefficient at the residue Z: linear between the last row below it and the next row,
// extrapolated beyond the table.
double InverseCrossSectionCoefficient(double residueZ, bool alpha) {
  std::size_t j = 0;
  for (std::size_t k = 0; k < kInverseCrossSections.size(); ++k)
    if (kInverseCrossSections[k].Z < residueZ) j = k;
  j = std::min(j, kInverseCrossSections.size() - 2);
  const InverseCrossSectionRow& low = kInverseCrossSections[j];
  const InverseCrossSectionRow& high = kInverseCrossSections[j + 1];
  const double cLow = alpha ? low.cAlpha : low.cProton;
  const double cHigh = alpha ? high.cAlpha : high.cProton;
  return cLow + (cHigh - cLow) * (residueZ - low.Z) / (high.Z - low.Z);
}

// r0^2 / (pi (hbar c)^2) [MeV^-2] with r0 = 1.5 fm: the constant of the evaporation width
// g m R^2 alpha T^2 rho_daughter / (pi hbar^2 rho_parent), R = r0 A_residue^(1/3) (V. Weisskopf,
// Phys. Rev. 52 (1937) 295).
constexpr double kWeisskopfConstant = 1.839328861e-05;

bool IsUnknownSeparation(double S) { return S == kNoValue || S == -kNoValue; }

}  // namespace

SCelement::SCelement(int Z, int N, int angularMomentum) : Celement(Z, N) {
  Init(Z, N, angularMomentum, false);
}

SCelement::SCelement(const Celement& nucleus, int angularMomentum) : Celement(nucleus) {
  Init(nucleus.GetZ(), nucleus.GetN(), angularMomentum, false);
}

void SCelement::Init(int Z, int N, int L, bool reset) {
  if (reset) *this = SCelement(Z, N, L);
  if (GetZ() != Z || GetN() != N) Set(Z, N, -1);
  angularMomentum = L;
  key = Z * 1000 + N;
  const int A = GetAInt();
  double error = 0;
  for (int channel = 0; channel < kParticleChannelCount; ++channel) {
    double S = GetNuclideProperty(*this, kSeparationCodes[channel], error, 0, false);
    if (channel == kChannelAlpha && S != kNoValue) S = -S;
    separation[channel] = S;
  }
  separation[kChannelFission] = FissionBarrier(A, Z, L, -1, -1, false);
  separation[kChannelBreakup] = 0;
  separation[kChannelGamma] = 0;
  keptSn = separation[kChannel1n];
  keptSp = separation[kChannel1p];

  if (IsChannelOn(kChannelBreakup)) {
    MechanismOptions.breakupDiffuseness = std::max(MechanismOptions.breakupDiffuseness, 0.001);
    for (double* T :
         {&MechanismOptions.breakupTemperature050, &MechanismOptions.breakupTemperature150,
          &MechanismOptions.breakupTemperature250})
      *T = std::max(*T, 0.01);
  }

  lowestThreshold = lowestSeparation = lowestParticleThreshold = 1e50;
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
    const DeexcitationChannel& particle = kDecayChannels[static_cast<std::size_t>(channel)];
    coulombBarrier[channel] = 0;
    widthPrefactor[channel] = 1;
    particleMass[channel] = 0;
    // A channel closes without a separation energy or a residue: the residue needs a proton,
    // and the nucleus at least the particle's neutrons.
    if (IsUnknownSeparation(separation[channel]) || Z - particle.z < 1 || N < particle.n) continue;
    if (!IsParticleChannel(channel)) {
      particleMass[channel] = A * kAtomicMassUnitMeV;
      if (channel == kChannelFission)
        lowestThreshold = std::min(lowestThreshold, separation[channel]);
      continue;
    }
    if (particle.z > 0) {
      const Celement emitted(particle.z, particle.n);
      const Celement residue(Z - particle.z, std::max(N - particle.n, 0));
      coulombBarrier[channel] =
          EvaporationSettings.tunnelling != 0 || EvaporationSettings.modeManual == 0
              ? EvaporationCoulombBarrier(emitted, residue, -1)
              : CoulombBarrier(emitted, residue);
    }
    particleMass[channel] = std::max(A - particle.z - particle.n, 0) * kAtomicMassUnitMeV;
    const double threshold = separation[channel] + coulombBarrier[channel];
    lowestThreshold = std::min(lowestThreshold, threshold);
    lowestSeparation = std::min(lowestSeparation, separation[channel]);
    lowestParticleThreshold = std::min(lowestParticleThreshold, threshold);
  }

  if (A >= 2) SetInverseCrossSections();
  widthPrefactor[kChannelFission] = 1 / (2 * std::numbers::pi);
  if (MechanismOptions.dissipationKramers != 0) widthPrefactor[kChannelFission] *= KramersFactor();
}

void SCelement::SetInverseCrossSections() {
  const double A = GetAReal();
  const double R = std::cbrt(A - 1);
  const double alphaNeutron = 0.76 + 2.2 / R;
  const double betaNeutron = (2.12 / (R * R) - 0.05) / alphaNeutron;
  inverseCrossSection[kChannel1n] = inverseCrossSection[kChannel2n] = betaNeutron;
  ChannelArray factor{};
  factor[kChannel1n] = alphaNeutron;
  factor[kChannel2n] = (alphaNeutron + 1) / 2;
  for (int channel = kChannel1p; channel < kParticleChannelCount; ++channel) {
    const DeexcitationChannel& particle = kDecayChannels[static_cast<std::size_t>(channel)];
    const bool alphaLike = particle.z == 2;
    const double c = InverseCrossSectionCoefficient(GetZ() - particle.z, alphaLike);
    factor[channel] = 1 + c * (alphaLike ? 4.0 / (2 + particle.n) : 1.0 / (1 + particle.n));
  }
  for (int channel = 0; channel < kChannelGamma; ++channel) {
    if (particleMass[channel] <= 0) continue;
    const DeexcitationChannel& particle = kDecayChannels[static_cast<std::size_t>(channel)];
    const int emitted = particle.z + particle.n;
    widthPrefactor[channel] = particle.weight * emitted * kAtomicMassUnitMeV * factor[channel] *
                              kWeisskopfConstant * std::pow(A - emitted, 2.0 / 3.0);
  }
}

long double SCelement::ParticleAndFissionWidths(double E, double rho, int mode) {
  long double sum = 0;
  for (int channel = 0; channel < kChannelBreakup; ++channel) {
    width[channel] = 0;
    const double D = E - separation[channel] - coulombBarrier[channel];
    daughterMaxExcitation[channel] = D;
    daughterMeanExcitation[channel] = D;
    if (D <= 0 || E <= 0 || (channel == kChannelFission && mode == kWidthsWithoutFission) ||
        !IsChannelOn(channel) || particleMass[channel] <= 0 || rho <= 0)
      continue;
    double factor;
    if (channel == kChannelFission) {
      factor = WidthFactor(*this, D, true);
    } else {
      const DeexcitationChannel& particle = kDecayChannels[static_cast<std::size_t>(channel)];
      const Celement daughter(GetZ() - particle.z, GetN() - particle.n);
      const double U = DaughterMeanExcitation(daughter, D);
      daughterMeanExcitation[channel] = U;
      if (U <= 0) continue;
      factor = WidthFactor(daughter, U, false);
    }
    width[channel] = std::max(factor * widthPrefactor[channel] / rho, 0.0);
    sum += width[channel];
  }
  return sum;
}

double SCelement::CappedExcitation(double E) const {
  return std::min(E, EnergyAtTemperature(*this, 20));
}

double SCelement::BreakupSurvival(double E) const {
  const double T = NuclearTemperature(*this, E, false);
  return FermiFunction((T - LimitingTemperature(GetAReal())) / MechanismOptions.breakupDiffuseness);
}

double SCelement::BreakupBranchingRatio(double E, int mode) {
  if (!IsChannelOn(kChannelBreakup)) return 0;
  const double F = BreakupSurvival(CappedExcitation(E));
  // Closed: no break-up width, a ratio of 0 whatever the other widths are.
  if (!IsBreakupOpen(F)) return 0;
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    // ChannelWidths forms the ratio in long double from the sum S of the other widths,
    // w / (S + w) with w = c S / F', c = 1 - F, F' = max(F, 1e-100): c / (F' + c) within a few
    // units of 2^-64 (x86 extended precision) whatever S is. When every value within a relative
    // 2^-58 of c / (F' + c) rounds to the same double, that double is the ratio and S is not
    // needed (for F >= 1/2 it is 1 - F itself); otherwise the widths are evaluated.
    const double c = 1 - F;
    const long double ratio = c / (static_cast<long double>(std::max(F, 1e-100)) + c);
    const long double band = ratio * 0x1p-58L;
    const double low = static_cast<double>(ratio - band);
    if (low == static_cast<double>(ratio + band)) return low < 1e-20 ? 0 : low;
  }
  ChannelWidths(E, mode);
  return branchingRatio[kChannelBreakup];
}

double SCelement::ChannelWidths(double E, int mode) {
  E = CappedExcitation(E);
  width.fill(0);
  const bool gammaOn =
      mode == kWidthsWithGamma || (mode == kWidthsAsSwitched && IsChannelOn(kChannelGamma));
  const double rho = LevelDensity(*this, std::max(E, lowestThreshold), false, false);
  if (gammaOn) {
    const double gamma = GammaWidthIntegral(*this, std::max(E, lowestSeparation), false);
    if (gamma > 0 && rho > 0) width[kChannelGamma] = gamma / rho;
  }

  long double sum = ParticleAndFissionWidths(E, rho, mode) + width[kChannelGamma];
  const double S2n = separation[kChannel2n];
  if (sum == 0 && E < keptSn && S2n > 0 && E > S2n && !IsChannelOn(kChannel2n)) {
    // Two neutrons could leave but that channel is off: one neutron leaves as if unbound.
    separation[kChannel1n] = 0;
    sum = ParticleAndFissionWidths(E, rho, mode) + width[kChannelGamma];
  }
  separation[kChannel1n] = keptSn;
  separation[kChannel1p] = keptSp;

  const long double fission = width[kChannelFission];
  if (MechanismOptions.dissipationStepFunction != 0 && IsChannelOn(kChannelFission) &&
      fission > 0 && sum - fission > 0 && separation[kChannelFission] > 0.1) {
    // Fission is delayed by the transient time against the other decays' lifetime.
    const long double lifetime = kHbarMeVs / (sum - fission);
    const double transient =
        TransientTime(separation[kChannelFission], NuclearTemperature(*this, E, false));
    width[kChannelFission] = fission * std::exp(-transient / lifetime);
    sum += width[kChannelFission] - fission;
  }

  const double total = static_cast<double>(sum);
  if (sum == 0) {
    width[kChannelGamma] = 1;
    sum = 1;
  }
  if (IsChannelOn(kChannelBreakup) && sum > 0) {
    const double F = BreakupSurvival(E);
    if (IsBreakupOpen(F)) {
      width[kChannelBreakup] = (1 - F) * sum / std::max(F, 1e-100);
      sum += width[kChannelBreakup];
    }
  }
  for (int channel = 0; channel < kEvaporationChannelCount; ++channel) {
    const double ratio = static_cast<double>(width[channel] / sum);
    branchingRatio[channel] = ratio < 1e-20 ? 0 : ratio;
  }
  return total;
}
