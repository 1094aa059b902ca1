#include "physics/ChargeStateRangeNote.h"

#include <cmath>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/FormatText.h"
#include "physics/LeonChargeStates.h"
#include "physics/SchiwietzChargeStates.h"
#include "physics/ShimaChargeStates.h"
#include "physics/WingerChargeStates.h"
#include "settings/ChargeStateFormulas.h"
#include "settings/MechanismOptions.h"

namespace {

// The fitted formula that gives the charge states: the GLOBAL codes' own rate equations
// (-1), or their Winger or Leon part.
int FittedFormula(int formula, int Z, double E) {
  const bool global = formula == kChargeFormulaGlobalWinger || formula == kChargeFormulaGlobalLeon;
  if (!global) return formula;
  if (Z >= MechanismOptions.globalMinZ && E > kGlobalLowestEnergy) return -1;
  return formula == kChargeFormulaGlobalWinger ? kChargeFormulaWinger : kChargeFormulaLeon;
}

bool BeyondItsData(int formula, int Z, double E, int Zt, bool solid) {
  switch (formula) {
    case kChargeFormulaWinger:
      return WingerMeanCharge(Z, E, Zt).beyondItsData;
    case kChargeFormulaShima:
      return ShimaMeanCharge(Z, E, Zt).beyondItsData;
    case kChargeFormulaSchiwietz:
      return SchiwietzMeanCharge(Z, E, Zt, solid).beyondItsData;
    default:
      return LeonMeanCharge(Z, E, Zt).beyondItsData;
  }
}

std::string EnergyRangeText(const ChargeFormulaEnergyRange& range) {
  if (std::isinf(range.highest)) return FormatText("%g MeV/u and above", range.lowest);
  return FormatText("%g MeV/u and below", range.highest);
}

}  // namespace

std::string ChargeStateRangeNote(int formula, const Celement& ion, double E, const Compound& material) {
  const int Z = ion.GetZ();
  const int fitted = FittedFormula(formula, Z, E);
  if (fitted < 0 || Z < 1 || E < 1e-10) return {};
  const std::string name = ChargeStateFormulaName(formula);
  const ChargeFormulaEnergyRange range = ChargeStateFormulaEnergyRange(formula);
  if (!range.Holds(E)) return name + " outside its range of " + EnergyRangeText(range);
  const bool solid = !material.IsGas();
  for (int k = 0; k < kIngredientSlots; ++k) {
    const int Zt = material.IsIngredientUsed(k) ? material.GetIngredientZ(k) : 0;
    if (Zt < 1 || !BeyondItsData(fitted, Z, E, Zt, solid)) continue;
    const bool rates = fitted == kChargeFormulaWinger && WingerRateEquationWeight(Z, E, Zt) > 0.0;
    return name + " beyond the speeds of its data" + (rates ? ": rate equations used" : "");
  }
  return {};
}

std::string FormulasBeyondTheirRange(const Celement& ion, double E, const Compound& material) {
  std::string names;
  for (int formula = kChargeFormulaWinger; formula <= kChargeFormulaSchiwietz; ++formula) {
    if (ChargeStateRangeNote(formula, ion, E, material).empty()) continue;
    if (!names.empty()) names += ", ";
    names += ChargeStateFormulaName(formula);
  }
  return names;
}
