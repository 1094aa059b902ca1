#include "models/NuclideHalfLife.h"

#include <array>

#include "models/DecayModeCodes.h"
#include "models/DecaySystematics.h"
#include "models/NuclideCodeTables.h"
#include "models/ProtonEmission.h"
#include "numerics/NoValue.h"
#include "physics/Celement.h"
#include "physics/DecayTables.h"
#include "physics/HalfLifeFromDb.h"
#include "physics/NumberText.h"
#include "physics/reactions/NuclideProperties.h"
#include "settings/MechanismOptions.h"

namespace {

constexpr double kStable_s = 1e20;
constexpr double kAlphaSurelyOpen_MeV = 6.0;
// HalfLifeSourceOf: a value counts from here; a proton "half-life" above the other limit is the
// model's way of saying that the nucleus emits no protons.
constexpr double kShortestCounted_s = 1e-19;
constexpr double kNoProtonEmissionAbove_s = 1e19;

double BetaTableHalfLife(const Celement& nucleus, double& error) {
  error = kNoValue;
  if (!BetaHalfLifeTable) return kNoValue;
  return BetaHalfLifeTable->GetForNuclide(nucleus, error);
}

int AlphaModel() { return MechanismOptions.decayModels.alphaModel; }
int FissionModel() { return MechanismOptions.decayModels.spontaneousFissionModel; }

bool IsPlainlyUnbound(int code) {
  return code == kUnbound1n || code == kUnbound2n || code == kUnbound1pOverBarrier ||
         code == kUnbound2pOverBarrier || code == kUnboundAlphaOverBarrier;
}

// The isotope-table code found for code 16 ("Unknown") and the decay components it implies.
struct ResolvedMode {
  int code;
  unsigned components;
};

// Isotope-table mode of one mass-model decay code; -1 for none.
int PrimaryMode(int c) {
  switch (c) {
    case kProtonEmitter:
    case kTwoProtonEmitter:
      return kModeProton;
    case kUnboundAlphaOverBarrier:  // classed with the fission class of the isotope table
      return kModeFission;
    case kDecayAlpha:
      return kModeAlpha;
    case kDecayBetaMinus:
      return kModeBetaMinus;
    case kDecayBetaPlus:
      return kModeBetaPlus;
    default:
      return -1;
  }
}

int SecondaryMode(int s) {
  return s == kUnboundAlphaOverBarrier ? -1 : PrimaryMode(s);
}

ResolvedMode CombinedMode(int primary, int secondary) {
  auto has = [&](int mode) { return primary == mode || secondary == mode; };
  const bool betaMinus = has(kModeBetaMinus), betaPlus = has(kModeBetaPlus);
  const bool alpha = has(kModeAlpha), proton = has(kModeProton);
  const bool fission = primary == kModeFission;
  unsigned components = (betaMinus ? kComponentBetaMinus : 0u) |
                        (betaPlus ? kComponentBetaPlus : 0u) | (alpha ? kComponentAlpha : 0u) |
                        (proton ? kComponentProton : 0u) | (fission ? kComponentFission : 0u);
  int code = primary;
  if (secondary != -1) {
    code = betaPlus && alpha      ? kModeAlphaBetaPlus
           : betaPlus && proton   ? kModeProtonBetaPlus
           : proton && alpha      ? kModeProtonAlpha
           : betaPlus && betaMinus ? kModeBetaPlusBetaMinus
           : alpha && betaMinus   ? kModeAlphaBetaMinus
           : fission && alpha     ? kModeFissionAlpha
           : fission && betaPlus  ? kModeFissionBetaPlus
           : fission && betaMinus ? kModeFissionBetaMinus
                                  : kModeUnknown;
  }
  return {code, components};
}

}  // namespace

double NuclideHalfLife(const Celement& nucleus, int sourceType, std::string* text,
                       double& error) {
  error = kNoValue;
  PrivateHalfLifeFlag = false;
  if (text) text->clear();
  const bool fromDatabase = sourceType == kHalfLifeDatabaseOnly ||
                            sourceType == kHalfLifeDatabaseOrSystematics ||
                            sourceType == kHalfLifeDatabaseOrPrivateEstimate;
  double result = kNoValue;
  if (fromDatabase) {
    result = GetHalfLifeFromDb(nucleus, error, text);
    if (sourceType != kHalfLifeDatabaseOrPrivateEstimate) PrivateHalfLifeFlag = false;
    if (result > 0 && sourceType != kHalfLifeDatabaseOrPrivateEstimate) return result;
  }
  const bool estimate = sourceType == kHalfLifeSystematicsOnly ||
                        sourceType == kHalfLifeDatabaseOrSystematics ||
                        (sourceType == kHalfLifeDatabaseOrPrivateEstimate && PrivateHalfLifeFlag);
  if (estimate) {
    const bool keepPrivateFlag = PrivateHalfLifeFlag;
    result = kStable_s;
    for (int mode = kEstimateBetaTable; mode <= kEstimateProtonEmission; ++mode) {
      const double v = EstimatedHalfLife(nucleus, mode, true, error);
      if (v < result) result = v;
      if (v < 0) break;
    }
    // An estimate through the database (alpha model 4) must not change the entry's flag.
    PrivateHalfLifeFlag = keepPrivateFlag;
  }
  return result;
}

double EstimatedHalfLife(const Celement& nucleus, int mode, bool adjust, double& error) {
  error = kNoValue;
  int c = 0, h = 0;
  if (adjust) {
    c = GetDecayModeText(nucleus, nullptr, nullptr);
    if (c > 100) {
      h = c / 100;
      c %= 100;
    }
  }
  double v = kNoValue;
  switch (mode) {
    case kEstimateDatabase:
      v = GetHalfLifeFromDb(nucleus, error, nullptr);
      break;
    case kEstimateBetaTable:
      v = BetaTableHalfLife(nucleus, error);
      if (adjust && v <= 0) {
        const bool betaOpen = h == kDecayBetaMinus || h == kDecayBetaPlus ||
                              c == kProtonEmitter || c == kTwoProtonEmitter ||
                              c == kDecayBetaMinus || c == kDecayBetaPlus;
        if (betaOpen)
          v = kOpenBetaDecayHalfLife_s;
        else if (!IsPlainlyUnbound(c))
          v = kStable_s;
      }
      break;
    case kEstimateAlphaDecay:
      v = AlphaDecayHalfLife(nucleus, AlphaModel());
      if (adjust && v <= 0) {
        if (c == kUnbound1pOverBarrier || c == kUnbound2pOverBarrier ||
            c == kUnboundAlphaOverBarrier) {
          v = kNoValue;
        } else {
          const double qAlpha = GetNuclideProperty(nucleus, kQAlpha, error, 0, false);
          v = qAlpha != kNoValue && qAlpha >= kAlphaSurelyOpen_MeV ? kOpenAlphaDecayHalfLife_s
                                                                   : kStable_s;
        }
      }
      break;
    case kEstimateProtonEmission:
      v = ProtonEmissionHalfLife(nucleus, nullptr);
      break;
    case kEstimateFission:
      v = SpontaneousFissionHalfLife(nucleus, FissionModel());
      break;
    default:
      break;
  }
  if (v > 0) return v < kStable_s ? v : kStable_s;
  return kNoValue;
}

int HalfLifeSourceOf(const Celement& nucleus) {
  if (GetIsoTableCode(nucleus) > 0) return 1;
  double scratch = 0.0;
  for (int mode = kEstimateDatabase; mode <= kEstimateProtonEmission; ++mode) {
    const double v = EstimatedHalfLife(nucleus, mode, false, scratch);
    if (mode == kEstimateProtonEmission && v > kNoProtonEmissionAbove_s) continue;
    if (v > kShortestCounted_s) return mode + 1;
  }
  return 0;
}

double HalfLifeAndDecayMode(int Z, int N, int& code) {
  const Celement nucleus(Z, N);
  // The decay values of this very nucleus, whatever the code asks.
  std::array<double, 10> values;
  int c = GetDecayModeText(nucleus, nullptr, values.data());
  const double qAlpha = values[4], qBetaMinus = values[7], qBetaPlus = values[8];

  unsigned components = 0;
  if (code == kModeUnknown) {
    int s = -1;
    if (c > 100) {
      s = c / 100;
      c %= 100;
    } else {
      if (qAlpha > 0 && c != kDecayAlpha) s = kDecayAlpha;
      if (qBetaMinus > 0 && c != kDecayBetaMinus) s = kDecayBetaMinus;
      if (qBetaPlus > 0 && c != kDecayBetaPlus) s = kDecayBetaPlus;
    }
    if (c == kDecayStable) {
      code = kModeStable;
      return kStable_s;
    }
    if (c >= kUnbound1n && c <= kUnbound2pOverBarrier) {
      code = kModeDoesntExist;
      return 0.0;
    }
    const ResolvedMode resolved = CombinedMode(PrimaryMode(c), SecondaryMode(s));
    code = resolved.code;
    components = resolved.components;
  } else {
    components = DecayModeComponents(code);
  }

  double error = 0.0;
  const double fromDatabase = GetHalfLifeFromDb(nucleus, error, nullptr);
  if (fromDatabase > 0) return fromDatabase;

  if (qBetaMinus > 0) components |= kComponentBetaMinus;
  if (qBetaPlus > 0) components |= kComponentBetaPlus;
  if (qAlpha > 0) components |= kComponentAlpha;
  double result = kStable_s;
  auto take = [&](int component) {
    const double v = DecayComponentHalfLife(nucleus, component, error);
    if (v < result) result = v;
  };
  if (components & (kComponentBetaMinus | kComponentBetaPlus)) take(kComponentCodeBeta);
  if (components & kComponentAlpha) take(kComponentCodeAlpha);
  if (components & kComponentProton) take(kComponentCodeProton);
  if (components & kComponentFission) take(kComponentCodeFission);
  if (result <= 0) return kNoValue;
  return result < kStable_s ? result : kStable_s;
}

double DecayComponentHalfLife(const Celement& nucleus, int component, double& error) {
  error = kNoValue;
  switch (component) {
    case 0:
    case kComponentCodeBeta: {
      const double v = BetaTableHalfLife(nucleus, error);
      return v > 0 ? v : kOpenBetaDecayHalfLife_s;
    }
    case kComponentCodeProton:
      return ProtonEmissionHalfLife(nucleus, nullptr);
    case kComponentCodeAlpha:
      return AlphaDecayHalfLife(nucleus, AlphaModel());
    case kComponentCodeFission:
      return SpontaneousFissionHalfLife(nucleus, FissionModel());
    default:
      return kNoValue;
  }
}

std::string StandInHalfLifeText(double seconds) { return "none (" + TrimmedNumber("%.0e", seconds) + " s used)"; }

std::string StarredStandInHalfLifeText(double seconds) { return "* " + TrimmedNumber("%.0e", seconds) + " *"; }
