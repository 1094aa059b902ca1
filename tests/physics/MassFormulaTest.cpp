// The liquid-drop mass formulas, their shell terms and the mass-model codes.
#include <gtest/gtest.h>

#include <cmath>

#include "physics/Celement.h"
#include "physics/MassFormula.h"
#include "physics/MassModel.h"
#include "tests/physics/NuclearDataFixtures.h"

namespace {

class MassFormula : public FreshNuclearData {};

TEST_F(MassFormula, UnknownInputHasNoValue) {
  EXPECT_EQ(MassFormulaBinding(0, 0, 1, false), -777.0);
  EXPECT_EQ(MassFormulaBinding(-4, 2, 1, false), -777.0);
  EXPECT_EQ(MassFormulaBinding(100, 50, 3, false), -777.0);
  EXPECT_EQ(MassFormulaBinding(100, 50, -1, false), -777.0);  // no mass object
  double error = 0.0;
  EXPECT_EQ(MassExcessByModel(100, 50, error, MakeMassModelCode(1, 0, 7)), -777.0);
  EXPECT_EQ(error, -777.0);
}

TEST_F(MassFormula, CurrentFormulaComesFromTheMassObject) {
  GlobalMass = std::make_unique<s_mass>(0, 0, 1, "unused.vur");
  EXPECT_EQ(MassFormulaBinding(120, 50, -1, true), MassFormulaBinding(120, 50, 1, true));
}

// Formula 0 by hand from its coefficients. 4He: no asymmetry (N = Z), pairing +ap / sqrt(4):
// 15.3173384 x 4 - 16.23251773 x 4^(2/3) - 0.689234335 x 2^2 / 4^(1/3) + 11.55749385 / 2.
// 13C: odd A, no pairing; I = (1/13)^2:
// 15.3173384 x 13 - 16.23251773 x 13^(2/3) - 0.689234335 x 36 / 13^(1/3) - 22.47682123 x 13 I.
TEST_F(MassFormula, Formula0ByHand) {
  EXPECT_NEAR(MassFormulaBinding(4, 2, 0, false), 24.407957269, 1e-8);
  EXPECT_NEAR(MassFormulaBinding(13, 6, 0, false), 97.097987644, 1e-8);
}

TEST_F(MassFormula, Formula2CorrectsLightNucleiWithoutShellTerms) {
  // Deuteron: +4.65 MeV and no shell term.
  EXPECT_NEAR(MassFormulaBinding(2, 1, 2, true) - MassFormulaBinding(2, 1, 2, false), 4.65, 1e-12);
  // The correction of 8Be seen from the other side.
  EXPECT_NEAR(ShellCorrectionEnergy(Celement(4, 4)), -7.712, 1e-12);
  // Formulas 0 and 1 have no corrections.
  EXPECT_EQ(MassFormulaBinding(2, 1, 1, true), MassFormulaBinding(2, 1, 1, false));
}

TEST_F(MassFormula, Lead208TakesItsShellTermInFull) {
  // Only the term centred on (82, 126) reaches 208Pb: S - S / (1 + (c / w)^2).
  const double expected = 12.21 - 12.21 / (1 + std::pow(24.038 / 7.48, 2));
  EXPECT_NEAR(-ShellCorrectionEnergy(Celement(82, 126)), expected, 1e-9);
}

// Each shell term reaches only to its cut-off distance |Z - Z0| + |N - N0| / f < c from its
// centre. 200Hg lies 2 + 6 / 0.879 = 8.83 from (82, 126): 12.21 (1 / (1 + (8.83 / 7.48)^2) -
// 1 / (1 + (24.038 / 7.48)^2)) = 4.026 MeV. 238U lies beyond every reach (32.75 from (82, 126),
// reach 24.038; 25.10 from (108, 154), reach 13.11), and 180Hg just beyond that of (82, 82)
// (2 + 18 / 0.939 = 21.17 against 20.915): the formula gives them no shell correction at all.
TEST_F(MassFormula, ShellCorrectionReachesOnlyNucleiNearTheClosedShells) {
  EXPECT_NEAR(-ShellCorrectionEnergy(Celement(80, 120)), 4.0261, 1e-4);
  EXPECT_EQ(ShellCorrectionEnergy(Celement(92, 146)), 0.0);
  EXPECT_EQ(ShellCorrectionEnergy(Celement(80, 100)), 0.0);
}

TEST_F(MassFormula, ShellTermVanishesAtItsCutOff) {
  // w = 2, c = 4: zero at distance 4, positive just inside.
  EXPECT_EQ(ShellTerm(54, 50, 50, 50, 10, 2, 4, 1), 0.0);
  EXPECT_GT(ShellTerm(53.999, 50, 50, 50, 10, 2, 4, 1), 0.0);
  EXPECT_LT(ShellTerm(53.999, 50, 50, 50, 10, 2, 4, 1), 1e-3);
  EXPECT_NEAR(ShellTerm(50, 50, 50, 50, 10, 2, 4, 1), 10 * (1 - 1 / 5.0), 1e-12);
  // The neutron distance is divided by f.
  EXPECT_EQ(ShellTerm(50, 52, 50, 50, 10, 2, 4, 0.5), 0.0);
}

// AME2020 (M. Wang et al., Chinese Phys. C 45 (2021) 030003): total binding energy of 208Pb
// 1636.430 MeV. The formula with shell terms deviates by about 1.2 MeV rms over the chart.
TEST_F(MassFormula, Formula2ComesCloseToTheEvaluatedBindingOfLead208) {
  EXPECT_NEAR(MassFormulaBinding(208, 82, 2, true), 1636.430, 2.0);
}

TEST_F(MassFormula, FormulaCodesGiveMassExcessAndBindingThatAddUp) {
  const Celement nuclides[] = {Celement(20, 28), Celement(50, 82), Celement(92, 146)};
  for (const Celement& nuclide : nuclides) {
    double excessError = 1.0;
    double bindingError = 1.0;
    const double excess = GetNuclideMassExcess(nuclide, excessError, 10002);
    const double binding = GetNuclideBindingEnergy(nuclide, bindingError, 10002);
    EXPECT_NEAR(excess + binding, 7.2889705 * nuclide.GetZ() + 8.0713171 * nuclide.GetN(), 1e-9);
    EXPECT_EQ(excessError, 0.0);
    EXPECT_EQ(bindingError, -777.0);
  }
  double error = 1.0;
  EXPECT_EQ(MassExcessByModel(0, 0, error, 10002), 0.0);
  EXPECT_EQ(error, 0.0);
}

TEST_F(MassFormula, TableCodesReadTheTablesOfTheMassObject) {
  GlobalMass = std::make_unique<s_mass>(0, 0, 2, "unused.vur");
  GlobalMass->Table(kActiveMassTable).Set(48, 20, -44.2, 0.1);
  GlobalMass->Table(kDatabaseMassTable).Set(48, 20, -44.3, 0.2);
  GlobalMass->Table(kUserMassTable).Set(48, 20, -44.4, 0.3);
  struct Row {
    int code;
    double excess, error;
  };
  // Code 250: table 2 with formula 50, which a table code does not use.
  const Row rows[] = {{0, -44.2, 0.1}, {100, -44.3, 0.2}, {250, -44.4, 0.3}, {900, -44.2, 0.1}};
  for (const Row& row : rows) {
    double error = 0.0;
    EXPECT_NEAR(MassExcessByModel(48, 20, error, row.code), row.excess, 1e-5) << row.code;
    EXPECT_NEAR(error, row.error, 1e-6) << row.code;
    EXPECT_NEAR(BindingEnergyByModel(48, 20, error, row.code),
                7.2889705 * 20 + 8.0713171 * 28 - row.excess, 1e-4)
        << row.code;
  }
}

TEST_F(MassFormula, TableCodesWithoutAMassObjectHaveNoValue) {
  double error = 0.0;
  EXPECT_EQ(MassExcessByModel(48, 20, error, 100), -777.0);
  EXPECT_EQ(BindingEnergyByModel(48, 20, error, 100), -777.0);
  EXPECT_EQ(error, -777.0);
}

}  // namespace
