// The mean charge of 238U across 30 MeV/u, where the rate equations begin to serve (the GLOBAL
// codes take over from their formula above it; Winger's fit hands over to their equilibrium
// where it stops approaching the bare ion): on a grid of 0.01 MeV/u from 29.9 to 30.1 MeV/u,
// behind gold, niobium and aluminium, it moves by no more than 0.02 charge between neighbours
// with every formula (around it 238U gains about 0.01 charge per 0.1 % of energy).
//
// Fault this caught: Winger's mean (and GLOBAL+Winger's, which is Winger's alone at 30 MeV/u)
// stepped up where the weight of the rate equations switched on at 30 MeV/u: behind gold from
// 77.2376 at 29.98 MeV/u to 77.3547 at 30.01 MeV/u, behind niobium by 0.075, behind aluminium
// by 0.025.

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Celement.h"
#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "settings/ChargeStateFormulas.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"
#include "tests/support/ParamCases.h"

namespace {

struct Formula {
  const char* name;
  int formula;  // "ChargeState"
};
PRINT_CASE_AS_NAME(Formula)

const Formula kFormulas[] = {
    {"winger", kChargeFormulaWinger},         {"globalWinger", kChargeFormulaGlobalWinger},
    {"leon", kChargeFormulaLeon},             {"globalLeon", kChargeFormulaGlobalLeon},
    {"shima", kChargeFormulaShima},           {"schiwietz", kChargeFormulaSchiwietz},
};

constexpr double kFrom = 29.9;          // [MeV/u]
constexpr double kStep = 0.01;          // [MeV/u]
constexpr int kSteps = 20;
constexpr double kLargestStep = 0.02;   // [charge] between neighbouring energies

class ChargeAcross30MeV : public FreshChargeStatesWithParam<Formula> {};

TEST_P(ChargeAcross30MeV, OfUraniumMovesWithoutAStep) {
  const Celement uranium(92, 146);
  MechanismOptions.chargeStateFormula = GetParam().formula;
  for (int Zt : {79, 41, 13}) {
    const Compound target(Zt, 100.0, kMgCm2AlongBeam);
    double previous = ChargeStateDistribution(uranium, kFrom, target, true);
    for (int i = 1; i <= kSteps; ++i) {
      const double E = kFrom + i * kStep;
      const double mean = ChargeStateDistribution(uranium, E, target, true);
      EXPECT_NEAR(mean, previous, kLargestStep) << "behind Z " << Zt << " at " << E << " MeV/u";
      previous = mean;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formulas, ChargeAcross30MeV, testing::ValuesIn(kFormulas), CaseName());

}  // namespace
