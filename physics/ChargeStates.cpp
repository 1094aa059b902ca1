#include "physics/ChargeStates.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/RandomNumbers.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/ChargeStateCache.h"
#include "physics/ChargeStateSettings.h"
#include "physics/Compound.h"
#include "physics/LeonChargeStates.h"
#include "physics/SchiwietzChargeStates.h"
#include "physics/ShimaChargeStates.h"
#include "physics/WingerChargeStates.h"
#include "platform/global/GlobalExtern.h"
#include "settings/ChargeStateFormulas.h"
#include "settings/MechanismOptions.h"

double ChargeFractions[kChargeFractionCount] = {};

namespace {

using Buffer = std::array<double, kChargeFractionCount>;

constexpr int kGlobalElectrons = 28;          // electrons the GLOBAL code follows
constexpr int kGlobalHighestZ = 96;

int ClampedZ(const Celement& ion) { return std::clamp(ion.GetZ(), 0, kChargeFractionCount); }

double WingerOrLeon(double* fractions, const Celement& ion, double E, int Zt, int useLeon) {
  return useLeon ? LeonChargeStates(fractions, ion, E, Zt) : WingerChargeStates(fractions, ion, E, Zt);
}

// GLOBAL with the equilibrium mode given explicitly (0 equilibrium, otherwise the layer).
double GlobalChargeStatesInMode(double* fractions, const Celement& ion, double E, int Zt, double At,
                                int useLeon, double thickness, int equilibriumMode) {
  const int Z = ClampedZ(ion);
  const auto clearBeyondGlobal = [&] {
    for (int n = kGlobalElectrons; n < Z; ++n) fractions[n] = 0.0;
  };
  if (Z > kGlobalElectrons) {
    clearBeyondGlobal();
    double kept = 0.0;
    for (int n = 0; n < kGlobalElectrons; ++n) kept += fractions[n];
    if (kept == 0.0) fractions[kGlobalElectrons - 1] = 1.0;
  }

  const double upperBoundary = MechanismOptions.globalUpperBoundary;
  int status = -1;
  double mean = 0.0;
  if (Z >= MechanismOptions.globalMinZ && E > kGlobalLowestEnergy) {
    int mode = equilibriumMode != 0 ? globalcode::kModeLayer : globalcode::kModeEquilibrium;
    if (E < upperBoundary) mode = globalcode::kModeEquilibrium;
    if (thickness < 0.0 || mode == globalcode::kModeEquilibrium) thickness = 0.0;
    const int code = mode == globalcode::kModeLayer ? globalcode::kCodeIncomingInBuffer : 0;
    double result[globalcode::kResultSize] = {};
    status = GlobalExtern(fractions, result, 1, ion.GetAReal(), std::min(Z, kGlobalHighestZ), At, Zt,
                          thickness, E, code, mode);
    clearBeyondGlobal();
    mean = result[globalcode::kResultMeanCharge];
    if (result[0] > Z || result[0] < 1.0 || result[1] > Z || result[1] < 0.0 ||
        std::abs(result[3]) > 10000.0) {
      status = -777;
      mean = 0.0;
    }
  }
  if (status < 0) return WingerOrLeon(fractions, ion, E, Zt, useLeon);
  if (E < upperBoundary) {
    // Mixed region: linear weights from the formula alone at 30 MeV/u to GLOBAL alone at the boundary.
    Buffer formula{};
    WingerOrLeon(formula.data(), ion, E, Zt, useLeon);
    const double formulaWeight = (upperBoundary - E) / (upperBoundary - kGlobalLowestEnergy);
    BlendFractions(fractions, formula.data(), Z, formulaWeight);
    mean = MeanChargeOfFractions(fractions, Z);
  }
  return mean;
}

// One element's fractions by the formula code into `fractions`; returns the mean charge.
double FormulaChargeStates(double* fractions, int formula, const Celement& ion, double E, int Zt, double At,
                           bool solid, double thickness, int equilibriumMode) {
  switch (formula) {
    case kChargeFormulaWinger:
      return WingerChargeStates(fractions, ion, E, Zt);
    case kChargeFormulaShima:
      return ShimaChargeStates(fractions, ion, E, Zt);
    case kChargeFormulaGlobalWinger:
      return GlobalChargeStatesInMode(fractions, ion, E, Zt, At, 0, thickness, equilibriumMode);
    case kChargeFormulaGlobalLeon:
      return GlobalChargeStatesInMode(fractions, ion, E, Zt, At, 1, thickness, equilibriumMode);
    case kChargeFormulaSchiwietz:
      return SchiwietzChargeStates(fractions, ion, E, Zt, solid);
    default:
      return LeonChargeStates(fractions, ion, E, Zt);
  }
}

}  // namespace

void ResetChargeStates() {
  std::fill(std::begin(ChargeFractions), std::end(ChargeFractions), 0.0);
  ChargeStateCache().Clear();
}

double ChargeStateDistribution(const Celement& ion, double E, const Compound& material,
                               bool forceEquilibrium) {
  const int Z = ClampedZ(ion);
  if (E < 1e-10) {
    SetChargeOneFractions(ChargeFractions, Z);
    return 0.0;
  }
  const int formula = MechanismOptions.chargeStateFormula;
  const int equilibriumMode = forceEquilibrium ? 0 : MechanismOptions.equilibriumMode;
  const ChargeFormulaCoefficients coefficients = CurrentChargeFormulaCoefficients();
  // The layer mode of the GLOBAL codes depends on the incoming distribution and the thickness,
  // which the cache key does not hold.
  const bool bypassCache = (formula == 3 || formula == 4) && equilibriumMode == 1 &&
                           E > coefficients.globalUpperBoundary && Z >= coefficients.globalMinZ;
  const bool solid = !material.IsGas();
  const double thickness = material.GetThicknessInUnit(kMgCm2AlongBeam);

  // The incoming distribution moves into the work buffer, which the formulas overwrite in turn.
  Buffer work{};
  std::copy_n(ChargeFractions, Z, work.begin());
  std::fill_n(ChargeFractions, Z, 0.0);
  double mean = 0.0;
  TabChargeBase& cache = ChargeStateCache();
  for (int k = 0; k < kIngredientSlots; ++k) {
    if (!material.IsIngredientUsed(k)) continue;
    const int Zk = material.GetIngredientZ(k);
    const double Atk = material.GetIngredientWeight(k);
    const double share = material.GetIngredientMassShare(k);
    double elementMean = 0.0;
    const double* elementFractions =
        bypassCache ? nullptr
                    : cache.Find(Z, ion.GetAReal(), E, Zk, Atk, formula, elementMean, solid, coefficients);
    if (!elementFractions) {
      elementMean =
          FormulaChargeStates(work.data(), formula, ion, E, Zk, Atk, solid, thickness, equilibriumMode);
      elementFractions = work.data();
      if (!bypassCache)
        cache.Store(work.data(), Z, ion.GetAReal(), E, Zk, Atk, formula, elementMean, solid, coefficients);
    }
    for (int n = 0; n < Z; ++n) ChargeFractions[n] += share * elementFractions[n];
    mean += share * elementMean;
  }
  return std::min(mean, static_cast<double>(Z));
}

double ChargeStateMeanAndWidth(const Celement& ion, double E, const Compound& material, double& sigma,
                               bool forceEquilibrium) {
  const double mean = ChargeStateDistribution(ion, E, material, forceEquilibrium);
  sigma = 0.0;
  if (mean <= 0.0) return 0.0;
  const int Z = ClampedZ(ion);
  double sum = 0.0, variance = 0.0;
  for (int n = 0; n < Z; ++n) {
    sum += ChargeFractions[n];
    variance += (Z - n - mean) * (Z - n - mean) * ChargeFractions[n];
  }
  if (variance > 0.0) sigma = std::sqrt(variance / std::max(sum, 0.1));
  return mean;
}

int SampleChargeState(const Celement& ion, double E, const Compound& material, int q0,
                      bool forceEquilibrium) {
  const int Z = ClampedZ(ion);
  if (Z <= 0) return 0;
  std::fill_n(ChargeFractions, Z, 0.0);
  ChargeFractions[Z - std::clamp(q0, 1, Z)] = 1.0;
  ChargeStateDistribution(ion, E, material, forceEquilibrium);
  const double u = UniformRandom();
  double running = 0.0;
  for (int n = 0; n < Z; ++n) {
    running += ChargeFractions[n];
    if (running > u) return Z - n;
  }
  return 0;
}

double IsolChargeStates(const Celement& ion) {
  const int Z = ClampedZ(ion);
  if (Z <= 0) return 0.0;
  ChargeFractions[0] = 0.0;
  ChargeFractions[Z - 1] = 1.0;
  for (int n = Z - 2; n >= 1; --n) ChargeFractions[n] = 0.1 * ChargeFractions[n + 1];
  NormaliseFractions(ChargeFractions, Z);
  return MeanChargeOfFractions(ChargeFractions, Z);
}

double GlobalChargeStates(double* fractions, const Celement& ion, double E, int Zt, double At, int useLeon,
                          double thickness) {
  return GlobalChargeStatesInMode(fractions, ion, E, Zt, At, useLeon, thickness,
                                  MechanismOptions.equilibriumMode);
}
