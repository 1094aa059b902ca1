// The equilibrium charge of 238U behind beryllium, carbon, aluminium, copper, niobium and gold
// from 50 to 2000 MeV/u in steps of 10 MeV/u (and across 30 MeV/u, below), with every
// charge-state formula: the mean charge never falls by more than 0.01 between neighbouring
// energies, the bare fraction moves by no more than 0.05 wherever the formulas hand over (to the
// rate equations, to the capture-loss balance of the last electrons, to GLOBAL), the mean
// returned is the mean of the fractions, and from 300 MeV/u on every formula stays within one
// charge of the balance of capture and loss (the equilibrium of the rate equations,
// platform/global).
//
// Faults this caught: the balance set in with a step where a slow-ion fit called the ion nearly
// bare (Schiwietz's bare fraction behind beryllium fell from 0.47 at 155 MeV/u to 0.015 at
// 175 MeV/u, Shima's mean behind carbon from 91.36 at 50 MeV/u to 89.98 at 55 MeV/u); Shima's
// fit, which keeps fast uranium too dressed, was left alone (behind copper a mean falling from
// 85.6 to 84.2 at 1 GeV/u and no bare ions, where the balance gives 91.9 and 0.88 bare);
// Schiwietz's left 0.40 bare behind copper at 1 GeV/u, Leon's mean stalled up to 2.9 charges
// short of the balance (89.3 behind gold at 1 GeV/u against 91.8); and the means of Shima,
// Schiwietz and Leon were their fits' qm moved by the tail, up to 0.17 from the mean of their
// fractions (Shima's dipped from 90.04 at 51 MeV/u to 89.85 at 61 MeV/u behind carbon while its
// fractions rose).

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "physics/ElementTables.h"
#include "platform/global/GlobalExtern.h"
#include "settings/ChargeStateFormulas.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"
#include "tests/support/ParamCases.h"

namespace {

struct FormulaScan {
  const char* name;
  int formula;  // "ChargeState"
};
PRINT_CASE_AS_NAME(FormulaScan)

const FormulaScan kFormulaScans[] = {
    {"winger", kChargeFormulaWinger},         {"leon", kChargeFormulaLeon},
    {"shima", kChargeFormulaShima},           {"globalWinger", kChargeFormulaGlobalWinger},
    {"globalLeon", kChargeFormulaGlobalLeon}, {"schiwietz", kChargeFormulaSchiwietz},
};

constexpr double kStep = 10.0;               // [MeV/u]
constexpr double kLargestFall = 0.01;        // [charge] between neighbouring energies
constexpr double kLargestBareChange = 0.05;  // of the bare fraction between them
constexpr double kBalanceFrom = 300.0;       // [MeV/u]
constexpr double kLargestDistanceFromBalance = 1.0;  // [charge]

// The mean charge of the rate equations' equilibrium (GLOBAL code).
double BalanceMeanCharge(const Celement& ion, double E, int Zt) {
  double fractions[200] = {};
  double result[globalcode::kResultSize] = {};
  const int status = GlobalExtern(fractions, result, 1, ion.GetAReal(), ion.GetZ(), AtomicWeightOf(Zt), Zt, 0.0,
                                  E, 0, globalcode::kModeEquilibrium);
  return status < 0 ? -1.0 : result[globalcode::kResultEquilibriumCharge];
}

class EquilibriumChargeScan : public FreshChargeStatesWithParam<FormulaScan> {};

TEST_P(EquilibriumChargeScan, OfUraniumRisesWithoutAStepFrom50MeVTo2GeVPerNucleon) {
  const Celement uranium(92, 146);
  MechanismOptions.chargeStateFormula = GetParam().formula;
  for (int Zt : {4, 6, 13, 29, 41, 79}) {
    const Compound target(Zt, 100.0, kMgCm2AlongBeam);
    double previousMean = 0;
    double previousBare = 0;
    for (double E = 50.0; E <= 2000.0; E += kStep) {
      const double mean = ChargeStateDistribution(uranium, E, target, true);
      const double bare = ChargeFractions[0];
      if (E > 50.0) {
        EXPECT_GT(mean, previousMean - kLargestFall) << "behind Z " << Zt << " at " << E << " MeV/u";
        EXPECT_NEAR(bare, previousBare, kLargestBareChange) << "behind Z " << Zt << " at " << E << " MeV/u";
      }
      EXPECT_NEAR(mean, MeanChargeOfFractions(ChargeFractions, 92), 1e-9) << Zt << " " << E;
      if (E >= kBalanceFrom) {
        EXPECT_NEAR(mean, BalanceMeanCharge(uranium, E, Zt), kLargestDistanceFromBalance) << Zt << " " << E;
      }
      previousMean = mean;
      previousBare = bare;
    }
  }
}

// Across 30 MeV/u, where the rate equations begin to serve (the GLOBAL codes take over from their
// formula above it; Winger's fit hands over to their equilibrium where it stops approaching the
// bare ion), on a grid of 0.01 MeV/u from 29.9 to 30.1 MeV/u behind gold, niobium and aluminium,
// the mean charge moves by no more than 0.02 between neighbours (around it 238U gains about 0.01
// charge per 0.1 % of energy). Fault this caught: Winger's mean (and GLOBAL+Winger's, which is
// Winger's alone at 30 MeV/u) stepped up where the weight of the rate equations switched on:
// behind gold from 77.2376 at 29.98 MeV/u to 77.3547 at 30.01 MeV/u, behind niobium by 0.075,
// behind aluminium by 0.025.
constexpr double kAcrossFrom = 29.9;   // [MeV/u]
constexpr double kAcrossStep = 0.01;   // [MeV/u]
constexpr int kAcrossSteps = 20;
constexpr double kLargestStepAcross = 0.02;  // [charge]

TEST_P(EquilibriumChargeScan, OfUraniumMovesWithoutAStepAcross30MeVPerNucleon) {
  const Celement uranium(92, 146);
  MechanismOptions.chargeStateFormula = GetParam().formula;
  for (int Zt : {79, 41, 13}) {
    const Compound target(Zt, 100.0, kMgCm2AlongBeam);
    double previous = ChargeStateDistribution(uranium, kAcrossFrom, target, true);
    for (int i = 1; i <= kAcrossSteps; ++i) {
      const double E = kAcrossFrom + i * kAcrossStep;
      const double mean = ChargeStateDistribution(uranium, E, target, true);
      EXPECT_NEAR(mean, previous, kLargestStepAcross)
          << "behind Z " << Zt << " at " << E << " MeV/u";
      previous = mean;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formulas, EquilibriumChargeScan, testing::ValuesIn(kFormulaScans), CaseName());

}  // namespace
