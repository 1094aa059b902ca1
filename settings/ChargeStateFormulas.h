#pragma once
// The charge-state formula codes of the settings ("Mechanism", "ChargeState"): their names and
// the energies each is meant for, as the options list states them.

#include <limits>

inline constexpr int kChargeFormulaWinger = 0;
inline constexpr int kChargeFormulaLeon = 1;
inline constexpr int kChargeFormulaShima = 2;
inline constexpr int kChargeFormulaGlobalWinger = 3;
inline constexpr int kChargeFormulaGlobalLeon = 4;
inline constexpr int kChargeFormulaSchiwietz = 5;

// "Winger", "Leon", "Shima", "GLOBAL+Winger", "GLOBAL+Leon", "Schiwietz"; any other code is
// computed as Leon and named so.
const char* ChargeStateFormulaName(int formula);

// The GLOBAL rate equations take over from the Winger or Leon formula above this energy.
inline constexpr double kGlobalLowestEnergy = 30.0;  // MeV/u

// Energies [MeV/u] a fitted formula is meant for: Winger from 15, Leon from 5, Shima up to 5,
// Schiwietz up to 15. The GLOBAL codes name the range of their Winger or Leon part, which
// serves below kGlobalLowestEnergy and for ions lighter than "MinZ_Global".
struct ChargeFormulaEnergyRange {
  double lowest = 0.0;
  double highest = std::numeric_limits<double>::infinity();
  bool Holds(double E) const { return E >= lowest && E <= highest; }
};
ChargeFormulaEnergyRange ChargeStateFormulaEnergyRange(int formula);
