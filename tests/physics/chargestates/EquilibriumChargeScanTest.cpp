// The equilibrium charge of 238U behind beryllium, carbon, copper and gold from 50 to
// 2000 MeV/u in steps of 5 MeV/u, with every charge-state formula: the mean charge falls by no
// more than 0.25 between neighbouring energies and the bare fraction moves by no more than
// 0.05, wherever the formulas hand over (to the rate equations, to the capture-loss balance of
// the last electrons, to GLOBAL). Once the balance set in with a step where a slow-ion fit
// called the ion nearly bare: Schiwietz's bare fraction behind beryllium fell from 0.47 at
// 155 MeV/u to 0.015 at 175 MeV/u, Shima's mean behind carbon from 91.36 at 50 MeV/u to 89.98
// at 55 MeV/u. The Winger and GLOBAL models return the mean of their own fractions.

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/ChargeStates.h"
#include "physics/Compound.h"
#include "settings/ChargeStateFormulas.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"
#include "tests/support/ParamCases.h"

namespace {

struct FormulaScan {
  const char* name;
  int formula;            // "ChargeState"
  bool meanOfFractions;  // the mean returned is that of the fractions
};
PRINT_CASE_AS_NAME(FormulaScan)

const FormulaScan kFormulaScans[] = {
    {"winger", kChargeFormulaWinger, true},          {"leon", kChargeFormulaLeon, false},
    {"shima", kChargeFormulaShima, false},           {"globalWinger", kChargeFormulaGlobalWinger, true},
    {"globalLeon", kChargeFormulaGlobalLeon, true}, {"schiwietz", kChargeFormulaSchiwietz, false},
};

constexpr double kLargestFall = 0.25;        // [charge] between neighbouring energies
constexpr double kLargestBareChange = 0.05;  // of the bare fraction between them

class EquilibriumChargeScan : public FreshChargeStatesWithParam<FormulaScan> {};

TEST_P(EquilibriumChargeScan, OfUraniumHasNoStepFrom50MeVTo2GeVPerNucleon) {
  const Celement uranium(92, 146);
  MechanismOptions.chargeStateFormula = GetParam().formula;
  for (int Zt : {4, 6, 29, 79}) {
    const Compound target(Zt, 100.0, kMgCm2AlongBeam);
    double previousMean = 0;
    double previousBare = 0;
    for (int step = 0; step <= 390; ++step) {
      const double E = 50.0 + 5.0 * step;
      const double mean = ChargeStateDistribution(uranium, E, target, true);
      const double bare = ChargeFractions[0];
      if (step > 0) {
        EXPECT_GT(mean, previousMean - kLargestFall) << "behind Z " << Zt << " at " << E << " MeV/u";
        EXPECT_NEAR(bare, previousBare, kLargestBareChange) << "behind Z " << Zt << " at " << E << " MeV/u";
      }
      if (GetParam().meanOfFractions) {
        EXPECT_NEAR(mean, MeanChargeOfFractions(ChargeFractions, 92), 1e-9) << Zt << " " << E;
      }
      previousMean = mean;
      previousBare = bare;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formulas, EquilibriumChargeScan, testing::ValuesIn(kFormulaScans), CaseName());

}  // namespace
