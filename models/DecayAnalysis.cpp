#include "models/DecayAnalysis.h"
#include "numerics/NoValue.h"

#include <algorithm>

#include "models/NuclideCodeTables.h"
#include "models/NuclideHalfLife.h"
#include "physics/MassModel.h"
#include "physics/MassTables.h"
#include "physics/reactions/NuclideProperties.h"

namespace {

constexpr double kStable_s = 1e20;
constexpr double kBetaPlusOverMinus_MeV = 1.9;
constexpr double kBetaMinusOverPlus_MeV = 0.9;
constexpr double kLowestBranch_percent = 1e-5;
constexpr int kStableCode = 1;
constexpr double kDefaultAlphaQ_MeV = 6.0;  // an alpha channel without estimate opens above it

int OpenCount(const DecayChannels& c) {
  return static_cast<int>(std::count_if(c.begin(), c.end(), [](const DecayChannelState& s) { return s.open; }));
}

bool OnlyOpen(const DecayChannels& c, std::initializer_list<int> which) {
  if (OpenCount(c) != static_cast<int>(which.size())) return false;
  for (int channel : which)
    if (!c[static_cast<std::size_t>(channel)].open) return false;
  return true;
}

void Open(DecayChannels& c, int channel, double halfLife) { c[static_cast<std::size_t>(channel)] = {true, halfLife}; }

}  // namespace

bool DecayModeHasComponent(int code, int component) {
  static constexpr std::array<std::initializer_list<int>, kDecayChannelCount> kCodes = {{
      {3, 4, 7, 13, 17}, {2, 4, 6, 9, 12, 18}, {8, 9, 10}, {5, 6, 7, 10, 14}, {11, 12, 13, 14}}};
  if (component < 0 || component >= kDecayChannelCount) return false;
  const auto& codes = kCodes[static_cast<std::size_t>(component)];
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

void ResolveBetaCompetition(DecayChannels& c, double qBetaMinus, double qBetaPlus) {
  if (!c[kDecayChannelBetaMinus].open || !c[kDecayChannelBetaPlus].open) return;
  if (qBetaPlus > qBetaMinus + kBetaPlusOverMinus_MeV)
    c[kDecayChannelBetaMinus].open = false;
  else if (qBetaMinus > qBetaPlus + kBetaMinusOverPlus_MeV)
    c[kDecayChannelBetaPlus].open = false;
}

void SelectBranches(DecayChannels& c, double experimentalHalfLife, const DecayThresholds& t) {
  double shortest = t.stable;
  for (DecayChannelState& s : c) {
    if (!s.open) continue;
    if (experimentalHalfLife > t.stable || s.halfLife > t.stable)
      s.open = false;
    else
      shortest = std::min(shortest, s.halfLife);
  }
  const double limit = shortest * 100 / std::max(t.branch, kLowestBranch_percent);
  if (OpenCount(c) <= 1) return;
  do {
    DecayChannelState* longest = nullptr;
    for (DecayChannelState& s : c) {
      if (!s.open) continue;
      if (s.halfLife > limit) {
        s.open = false;
        continue;
      }
      if (!longest || s.halfLife > longest->halfLife) longest = &s;
    }
    if (OpenCount(c) > 2 && longest) longest->open = false;
  } while (OpenCount(c) > 2);
}

int PredictedDecayCode(const DecayChannels& c, bool bound) {
  if (!bound) return kCodeNotInChart;
  struct Rule {
    std::initializer_list<int> channels;
    int code;
  };
  static const Rule kRules[] = {
      {{kDecayChannelBetaMinus}, 3},
      {{kDecayChannelBetaPlus}, 2},
      {{kDecayChannelAlpha}, 5},
      {{kDecayChannelProton}, 8},
      {{kDecayChannelFission}, 11},
      {{kDecayChannelAlpha, kDecayChannelBetaPlus}, 6},
      {{kDecayChannelProton, kDecayChannelBetaPlus}, 9},
      {{kDecayChannelProton, kDecayChannelAlpha}, 10},
      {{kDecayChannelBetaMinus, kDecayChannelBetaPlus}, 4},
      {{kDecayChannelBetaMinus, kDecayChannelAlpha}, 7},
      {{kDecayChannelFission, kDecayChannelAlpha}, 14},
      {{kDecayChannelFission, kDecayChannelBetaPlus}, 12},
      {{kDecayChannelFission, kDecayChannelBetaMinus}, 13},
  };
  for (const Rule& rule : kRules)
    if (OnlyOpen(c, rule.channels)) return rule.code;
  return kStableCode;
}

bool DecayTableConflict(int storedCode, const DecayChannels& c, bool bound, int massModelCode, double protonHalfLife,
                        double unboundThreshold) {
  if (storedCode == kCodeNotInChart || storedCode == kCodeUnbound) {
    const bool shortProtonEmitter = (massModelCode == kProtonEmitter || massModelCode == kTwoProtonEmitter) &&
                                    unboundThreshold > protonHalfLife;
    return bound && !shortProtonEmitter;
  }
  if (!bound) return true;
  if (storedCode == kStableCode) return OpenCount(c) > 0;
  if (storedCode == kCodeUnknown) return false;
  for (int channel = 0; channel < kDecayChannelCount; ++channel)
    if (c[static_cast<std::size_t>(channel)].open != DecayModeHasComponent(storedCode, channel)) return true;
  return false;
}

DecayAnalysisResult AnalyseDecay(const Celement& nuclide, int storedCode, const DecayThresholds& t) {
  DecayAnalysisResult r;
  r.massModelCode = GetDecayModeText(nuclide, nullptr, nullptr);
  const int m = r.massModelCode;
  r.bound = !(m == kUnbound1n || m == kUnbound2n || m == kUnbound1pOverBarrier || m == kUnbound2pOverBarrier ||
              m == kUnboundAlphaOverBarrier);
  r.halfLives.fill(kNoValue);
  r.values.fill(kNoValue);
  r.indicators.fill(kIndicatorNone);

  const auto estimate = [&nuclide](int mode) {
    double error = 0.0;
    return EstimatedHalfLife(nuclide, mode, false, error);
  };
  const auto property = [&nuclide](int code, int massModel) {
    double error = 0.0;
    return GetNuclideProperty(nuclide, code, error, massModel, false);
  };
  auto& T = r.halfLives;
  T[kHalfLifeExperimental] = estimate(kEstimateDatabase);
  if (r.bound) {
    T[kHalfLifeBeta] = estimate(kEstimateBetaTable);
    r.betaDefaulted = T[kHalfLifeBeta] == kNoValue;
    if (r.betaDefaulted) T[kHalfLifeBeta] = t.stable / 2;
    T[kHalfLifeAlpha] = estimate(kEstimateAlphaDecay);
    if (T[kHalfLifeAlpha] == kNoValue) {
      r.alphaDefaulted = property(kQAlpha, 0) > kDefaultAlphaQ_MeV;
      r.alphaMissing = !r.alphaDefaulted;
      T[kHalfLifeAlpha] = r.alphaDefaulted ? t.stable / 2 : kStable_s;
    }
  }
  T[kHalfLifeProton] = estimate(kEstimateProtonEmission);
  T[kHalfLifeFission] = estimate(kEstimateFission);
  if (T[kHalfLifeFission] < 0) T[kHalfLifeFission] = kStable_s;

  const int massModel = MakeMassModelCode(0, 0, GlobalMass ? GlobalMass->GetMassFormula() : 0);
  const int kinds[kDecayMassRows - 1] = {kQBetaMinus, kQBetaPlus, kSp, kS2p, kQAlpha, kSn, kS2n};
  for (int row = 0; row < kDecayMassRows - 1; ++row) r.values[static_cast<std::size_t>(row)] = property(kinds[row], massModel);
  if (nuclide.GetZ() == 1 && nuclide.GetN() == 0) r.values[kRowS1p] = kNoValue;
  auto& v = r.values;
  auto& icon = r.indicators;
  const auto openOrClosed = [&](int row, int channel, double halfLife) {
    if (v[static_cast<std::size_t>(row)] == kNoValue) return;
    if (v[static_cast<std::size_t>(row)] > 0) {
      Open(r.channels, channel, halfLife);
      icon[static_cast<std::size_t>(row)] = kIndicatorOpen;
    } else {
      icon[static_cast<std::size_t>(row)] = kIndicatorClosed;
    }
  };
  openOrClosed(kRowBetaMinus, kDecayChannelBetaMinus, T[kHalfLifeBeta]);
  openOrClosed(kRowBetaPlus, kDecayChannelBetaPlus, T[kHalfLifeBeta]);
  for (int row : {kRowS1n, kRowS2n})
    if (v[static_cast<std::size_t>(row)] != kNoValue)
      icon[static_cast<std::size_t>(row)] = v[static_cast<std::size_t>(row)] > 0 ? kIndicatorClosed : kIndicatorUnbound;
  const auto proton = [&](int row, int unboundCode) {
    if (v[static_cast<std::size_t>(row)] == kNoValue) return;
    if (v[static_cast<std::size_t>(row)] > 0) {
      icon[static_cast<std::size_t>(row)] = kIndicatorClosed;
    } else if (m != unboundCode && !(T[kHalfLifeProton] < t.unbound)) {
      Open(r.channels, kDecayChannelProton, T[kHalfLifeProton]);
      icon[static_cast<std::size_t>(row)] = kIndicatorOpen;
    } else {
      icon[static_cast<std::size_t>(row)] = kIndicatorUnbound;
      r.bound = false;
    }
  };
  proton(kRowS1p, kUnbound1pOverBarrier);
  if (nuclide.GetZ() == 2 && nuclide.GetN() == 0) {
    v[kRowS2p] = kNoValue;
    icon[kRowS2p] = kIndicatorUnbound;
    r.bound = false;
  } else {
    proton(kRowS2p, kUnbound2pOverBarrier);
  }
  if (v[kRowQAlpha] != kNoValue) {
    if (v[kRowQAlpha] < 0) {
      icon[kRowQAlpha] = kIndicatorClosed;
    } else if (m == kUnboundAlphaOverBarrier || T[kHalfLifeAlpha] < t.unbound) {
      icon[kRowQAlpha] = kIndicatorUnbound;
      r.bound = false;
    } else if (T[kHalfLifeAlpha] > t.stable) {
      icon[kRowQAlpha] = kIndicatorClosed;
    } else {
      Open(r.channels, kDecayChannelAlpha, T[kHalfLifeAlpha]);
      icon[kRowQAlpha] = kIndicatorOpen;
    }
  }
  if (T[kHalfLifeFission] > t.stable) {
    icon[kRowFission] = kIndicatorClosed;
  } else {
    Open(r.channels, kDecayChannelFission, T[kHalfLifeFission]);
    icon[kRowFission] = kIndicatorOpen;
  }

  ResolveBetaCompetition(r.channels, v[kRowBetaMinus], v[kRowBetaPlus]);
  SelectBranches(r.channels, T[kHalfLifeExperimental], t);
  r.conflict = DecayTableConflict(storedCode, r.channels, r.bound, m, T[kHalfLifeProton], t.unbound);
  r.predictedCode = PredictedDecayCode(r.channels, r.bound);
  return r;
}

bool FindDecayConflict(int& Z, int& N, bool forwards, const DecayThresholds& t, const TableWalkProgress& progress) {
  int z = Z, n = N;
  while (true) {
    if (forwards) {
      if (z >= kCodeTableMaxZ && n >= kCodeTableMaxN) return false;
      if (++n > kCodeTableMaxN) {
        n = 0;
        ++z;
      }
    } else {
      if (z <= 1 && n <= 0) return false;
      if (--n < 0) {
        n = kCodeTableMaxN;
        --z;
      }
    }
    if (n == 0 && progress && !progress(forwards ? 100 * z / kCodeTableMaxZ : 100 * (kCodeTableMaxZ - z) / kCodeTableMaxZ))
      return false;
    const int stored = GetIsoTableCodeZN(z, n);
    if (AnalyseDecay(Celement(z, n, z), stored >= 0 ? stored : 0, t).conflict) {
      Z = z;
      N = n;
      return true;
    }
  }
}
