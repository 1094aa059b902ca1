#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numeric>
#include <string>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ElementTables.h"
#include "physics/LeonChargeStates.h"
#include "physics/Polynomial.h"
#include "physics/SchiwietzChargeStates.h"
#include "physics/ShimaChargeStates.h"
#include "physics/WingerChargeStates.h"
#include "platform/global/GlobalExtern.h"
#include "settings/ChargeStateFormulas.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"

namespace {

using Fractions = std::array<double, 200>;
using Formula = std::function<double(double*, const Celement&, double, int)>;

struct FormulaCase {
  const char* name;
  Formula formula;
  int code;  // of the settings ("ChargeState")
};
PRINT_CASE_AS_NAME(FormulaCase)

const FormulaCase kFormulas[] = {
    {"winger", WingerChargeStates, kChargeFormulaWinger},
    {"leon", LeonChargeStates, kChargeFormulaLeon},
    {"shima", ShimaChargeStates, kChargeFormulaShima},
    {"schiwietzSolid", [](double* f, const Celement& ion, double E,
                          int Zt) { return SchiwietzChargeStates(f, ion, E, Zt, true); },
     kChargeFormulaSchiwietz},
    {"schiwietzGas", [](double* f, const Celement& ion, double E,
                        int Zt) { return SchiwietzChargeStates(f, ion, E, Zt, false); },
     kChargeFormulaSchiwietz},
};

class EveryFormula : public FreshChargeStatesWithParam<FormulaCase> {};

TEST_P(EveryFormula, GivesChargeOneAtRest) {
  Fractions fractions;
  fractions.fill(0.5);
  EXPECT_EQ(GetParam().formula(fractions.data(), Celement(26, 30), 1e-11, 6), 0.0);
  for (int n = 0; n < 25; ++n) EXPECT_EQ(fractions[static_cast<std::size_t>(n)], 0.0) << n;
  EXPECT_EQ(fractions[25], 1.0);
}

TEST_P(EveryFormula, NormalisesTheFractionsAndKeepsTheMeanWithinOneToZ) {
  for (const auto& [Z, N] : {std::pair{8, 8}, std::pair{36, 50}, std::pair{92, 146}})
    for (int Zt : {4, 29, 79})
      for (double E : {1.0, 20.0, 100.0, 1000.0}) {
        Fractions fractions{};
        const double mean = GetParam().formula(fractions.data(), Celement(Z, N), E, Zt);
        const double sum = std::accumulate(fractions.begin(), fractions.begin() + Z, 0.0);
        EXPECT_NEAR(sum, 1.0, 1e-9) << Z << " in " << Zt << " at " << E;
        EXPECT_GT(mean, 0.0);
        EXPECT_LE(mean, Z);
      }
}

// The equilibrium charge rises with the ion's speed. Carried beyond the speeds of their data
// Winger's mean fell for uranium behind beryllium above 1 GeV/u and Leon's target factor
// behind light targets: these means are held at their peak. Shima's and Schiwietz's fits of
// slow ions are checked up to the end of their range (5 and 15 MeV/u); above it their fits may
// fall (Shima's target correction takes uranium behind copper from 85.8 at 70 MeV/u to 84.2 at
// 1 GeV/u), and their fractions move to the capture-loss balance (EquilibriumChargeScanTest).
// What remains are falls of the fractions' mean below 0.1 where the shapes and the capture-loss
// tail meet.
TEST_P(EveryFormula, MeanChargeRisesWithTheEnergy) {
  const double highest = std::min(ChargeStateFormulaEnergyRange(GetParam().code).highest, 2000.0);
  for (const auto& [Z, N] : {std::pair{6, 6}, std::pair{20, 28}, std::pair{36, 50}, std::pair{54, 82},
                             std::pair{76, 114}, std::pair{92, 146}})
    for (int Zt : {4, 6, 13, 29, 47, 79}) {
      double previous = 0.0;
      for (int i = 0; i <= 120; ++i) {
        const double E = std::pow(highest, i / 120.0);
        Fractions fractions{};
        GetParam().formula(fractions.data(), Celement(Z, N), E, Zt);
        double mean = 0.0;
        for (int n = 0; n < Z; ++n) mean += (Z - n) * fractions[static_cast<std::size_t>(n)];
        EXPECT_GT(mean, previous - 0.1) << Z << " in " << Zt << " at " << E;
        previous = std::max(previous, mean);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryFormula, testing::ValuesIn(kFormulas), CaseName());

// Mean charges of the published formulas within the energies they were made for, evaluated
// apart from this code with the published coefficients (Winger et al., NIM B 70 (1992) 380;
// Leon et al., At. Data Nucl. Data Tables 69 (1998) 217; Schiwietz and Grande, NIM B 175-177
// (2001) 125, solid and gas; Shima et al., NIM 200 (1982) 605). There the holds of the means
// and the capture-loss tail leave the formulas as published: to 0.005 charge units.
struct PublishedMean {
  const char* name;
  Formula formula;
  int Z, N;
  double E;  // MeV/u
  int Zt;
  double mean;
};
PRINT_CASE_AS_NAME(PublishedMean)

const PublishedMean kPublishedMeans[] = {
    {"wingerKryptonGold20", WingerChargeStates, 36, 50, 20.0, 79, 32.6457},
    {"wingerXenonAluminium30", WingerChargeStates, 54, 82, 30.0, 13, 50.3879},
    {"leonXenonCopper25", LeonChargeStates, 54, 82, 25.0, 29, 48.1166},
    {"leonUraniumGold40", LeonChargeStates, 92, 146, 40.0, 79, 79.7489},
    {"schiwietzXenonCarbon10", kFormulas[3].formula, 54, 82, 10.0, 6, 44.7975},
    {"schiwietzXenonNitrogenGas10", kFormulas[4].formula, 54, 82, 10.0, 7, 42.5052},
    {"schiwietzUraniumCarbon8", kFormulas[3].formula, 92, 146, 8.0, 6, 66.0653},
    {"shimaUraniumCarbon3", ShimaChargeStates, 92, 146, 3.0, 6, 55.3037},
    {"shimaUraniumGold3", ShimaChargeStates, 92, 146, 3.0, 79, 50.7113},
    {"shimaArgonAluminium2", ShimaChargeStates, 18, 22, 2.0, 13, 13.8051},
};

class PublishedFormulas : public FreshChargeStatesWithParam<PublishedMean> {};

TEST_P(PublishedFormulas, GiveTheirMeanCharge) {
  const PublishedMean& c = GetParam();
  Fractions fractions{};
  EXPECT_NEAR(c.formula(fractions.data(), Celement(c.Z, c.N), c.E, c.Zt), c.mean, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Cases, PublishedFormulas, testing::ValuesIn(kPublishedMeans), CaseName());

// Shima's and Schiwietz's fits of slow ions carried to uranium at a few hundred MeV/u, where
// the summary says that they are used beyond their range: their fitted means are the published
// formulas, evaluated by hand apart from this code (Shima et al., NIM 200 (1982) 605;
// Schiwietz and Grande, NIM B 175-177 (2001) 125), not held at a peak. Shima's target
// correction takes uranium behind copper down as the energy rises; behind beryllium both put
// the mean above Z (held at Z). The fractions' last three states then follow the capture-loss
// balance where the fit leaves them short of it (below).
const Formula kShimaFit = [](double*, const Celement& ion, double E, int Zt) {
  return ShimaMeanCharge(ion.GetZ(), E, Zt).charge;
};
const Formula kSchiwietzSolidFit = [](double*, const Celement& ion, double E, int Zt) {
  return SchiwietzMeanCharge(ion.GetZ(), E, Zt, true).charge;
};
const PublishedMean kBeyondTheirRange[] = {
    {"shimaUraniumCopper300", kShimaFit, 92, 146, 300.0, 29, 84.7374},
    {"shimaUraniumCopper500", kShimaFit, 92, 146, 500.0, 29, 84.4642},
    {"shimaUraniumCopper1000", kShimaFit, 92, 146, 1000.0, 29, 84.2259},
    {"schiwietzUraniumGold300", kSchiwietzSolidFit, 92, 146, 300.0, 79, 89.1068},
    {"schiwietzUraniumCopper500", kSchiwietzSolidFit, 92, 146, 500.0, 29, 91.1430},
};

INSTANTIATE_TEST_SUITE_P(BeyondTheirRange, PublishedFormulas, testing::ValuesIn(kBeyondTheirRange), CaseName());

class SlowIonFits : public FreshChargeStates {};

TEST_F(SlowIonFits, CallFastUraniumBehindBerylliumBare) {
  EXPECT_EQ(ShimaMeanCharge(92, 300.0, 4).charge, 92.0);
  EXPECT_EQ(SchiwietzMeanCharge(92, 500.0, 4, true).charge, 92.0);
}

struct FastUranium {
  const char* name;
  double E;  // MeV/u
  int Zt;
};
PRINT_CASE_AS_NAME(FastUranium)

const FastUranium kFastUranium[] = {
    {"beryllium300", 300.0, 4}, {"beryllium500", 500.0, 4}, {"carbon300", 300.0, 6},
    {"carbon500", 500.0, 6},    {"gold500", 500.0, 79},
};

class SlowIonFitsOnFastUranium : public FreshChargeStatesWithParam<FastUranium> {};

// Where Shima's fit calls uranium bare, the ions share the states as capture and loss balance
// them: F(1) / F(0) = r(0) and F(2) / F(1) = r(1) with the ratios r of the rate code, not the
// one half each of bare and one-electron ions the tail gave when it kept the fit's bare ion
// first. From 300 MeV/u on, ten times the energy where the fit's hand-over to the balance
// begins, every state is that of the full rate equations (the GLOBAL code of the program,
// which also holds the ions with three electrons and more, where the tail alone shares only
// the last three states), and the mean is theirs.
TEST_P(SlowIonFitsOnFastUranium, ShareTheLastElectronsByTheCaptureLossBalance) {
  const FastUranium& c = GetParam();
  const Celement uranium(92, 146);
  Fractions fractions{};
  const double mean = ShimaChargeStates(fractions.data(), uranium, c.E, c.Zt);
  const CaptureLossRatios r = FewElectronCaptureLossRatios(92, c.E, c.Zt);
  EXPECT_NEAR(fractions[1] / fractions[0], r.oneToBare, 1e-9 * r.oneToBare);
  EXPECT_NEAR(fractions[2] / fractions[1], r.twoToOne, 1e-9 * r.twoToOne);

  Fractions rates{};
  double result[globalcode::kResultSize] = {};
  ASSERT_GE(GlobalExtern(rates.data(), result, 1, 238.0, 92, AtomicWeightOf(c.Zt), c.Zt, 0.0, c.E, 0,
                         globalcode::kModeEquilibrium),
            0);
  for (std::size_t n = 0; n < rates.size(); ++n) EXPECT_NEAR(fractions[n], rates[n], 1e-9) << n;
  EXPECT_NEAR(mean, result[globalcode::kResultEquilibriumCharge], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlowIonFitsOnFastUranium, testing::ValuesIn(kFastUranium), CaseName());

// Equilibrium charge states of 238U at 1 GeV/u measured behind beryllium and carbon
// (C. Scheidenberger et al., NIM B 142 (1998) 441): about half the ions bare, fewer with one
// electron than bare. Bare fraction within 0.4 .. 0.75, as for the Winger model.
TEST_F(SlowIonFits, LeaveUraniumAtOneGeVPerNucleonAboutHalfBare) {
  for (int Zt : {4, 6})
    for (const FormulaCase& formula : {kFormulas[2], kFormulas[3]}) {
      Fractions fractions{};
      formula.formula(fractions.data(), Celement(92, 146), 1000.0, Zt);
      EXPECT_GT(fractions[0], 0.4) << formula.name << " " << Zt;
      EXPECT_LT(fractions[0], 0.75) << formula.name << " " << Zt;
      EXPECT_LT(fractions[1], fractions[0]) << formula.name << " " << Zt;
    }
}

// Fits that keep fast uranium too dressed follow the balance of capture and loss as well:
// behind copper and niobium at 1 GeV/u it leaves 0.88 bare and a mean of 91.9 (the rate
// equations of the program's GLOBAL code), where Shima's fit alone gave 84.2 and no bare
// ions, Schiwietz's 0.40 and 0.25 bare, Leon's 89.5 and 89.3. Mean within 0.01, bare fraction
// within 0.005 of the balance's.
TEST_F(SlowIonFits, KeepNoFastUraniumTooDressed) {
  for (int Zt : {29, 41}) {
    Fractions balance{};
    double result[globalcode::kResultSize] = {};
    ASSERT_GE(GlobalExtern(balance.data(), result, 1, 238.0, 92, AtomicWeightOf(Zt), Zt, 0.0, 1000.0, 0,
                           globalcode::kModeEquilibrium),
              0);
    EXPECT_NEAR(result[globalcode::kResultEquilibriumCharge], 91.9, 0.05) << Zt;
    for (const FormulaCase& formula : {kFormulas[1], kFormulas[2], kFormulas[3]}) {
      Fractions fractions{};
      const double mean = formula.formula(fractions.data(), Celement(92, 146), 1000.0, Zt);
      EXPECT_NEAR(mean, result[globalcode::kResultEquilibriumCharge], 0.01) << formula.name << " " << Zt;
      EXPECT_NEAR(fractions[0], balance[0], 0.005) << formula.name << " " << Zt;
    }
  }
}

TEST(EvalPolynomial, SumsThePowers) {
  const double ones[] = {1.0, 1.0, 1.0};
  EXPECT_EQ(EvalPolynomial(2, 2.0, ones), 7.0);
  EXPECT_EQ(EvalPolynomial(-1, 2.0, ones), 0.0);
  const double cubic[] = {0.0, -1.25, 0.32, -0.11};
  EXPECT_DOUBLE_EQ(EvalPolynomial(3, 0.5, cubic), -0.625 + 0.08 - 0.01375);
}

class WingerFormula : public FreshChargeStates {};

// A light ion at high speed (mean within 0.01 of Z and no positive width) is fully stripped
// but for the one- and two-electron ions that capture and loss keep in balance.
TEST_F(WingerFormula, StripsALightFastIonToTheCaptureLossBalance) {
  Fractions fractions;
  fractions.fill(0.5);
  const double mean = WingerChargeStates(fractions.data(), Celement(6, 6), 500.0, 6);
  const CaptureLossRatios ratios = FewElectronCaptureLossRatios(6, 500.0, 6);
  EXPECT_GT(fractions[0], 0.9999);
  EXPECT_NEAR(fractions[1] / fractions[0], ratios.oneToBare, 1e-9 * ratios.oneToBare);
  const double twoToOne = (1.0 - ratios.oneToBare) * ratios.twoToOne;
  EXPECT_NEAR(fractions[2] / fractions[1], twoToOne, 1e-9 * twoToOne);
  for (int n = 3; n < 6; ++n) EXPECT_EQ(fractions[static_cast<std::size_t>(n)], 0.0);
  EXPECT_NEAR(mean, 6.0 - fractions[1] - 2.0 * fractions[2], 1e-12);
}

// A very narrow distribution (nu far above 1700) is built with nu = 1700: finite and peaked.
TEST_F(WingerFormula, LimitsVeryNarrowShapes) {
  Fractions fractions{};
  const double mean = WingerChargeStates(fractions.data(), Celement(6, 6), 50.0, 6);
  EXPECT_NEAR(mean, 6.0, 0.01);
  EXPECT_GT(fractions[0], 0.99);
  for (int n = 0; n < 6; ++n) EXPECT_TRUE(std::isfinite(fractions[static_cast<std::size_t>(n)]));
}

// The width search walks while W rises; where W creeps up towards zero from below it would
// walk until underflow (thousands of steps), so it stops after kWingerPeakSteps steps.
TEST_F(WingerFormula, PeakSearchIsBounded) {
  const double x = 83.33333333333333 * 0.8 / std::pow(10.0, 0.45);
  const double width = WingerPeakSearch(std::log(x), std::log(10.0), std::log(29.0));
  EXPECT_LE(width, 0.0);
  EXPECT_GT(width, -1e-30);
}

// Mean charges of Winger et al. (1992) at 100 MeV/u, evaluated apart from this code with
// the published coefficients: uranium and xenon behind carbon.
TEST_F(WingerFormula, MeanChargeOfHeavyIonsBehindCarbon) {
  Fractions fractions{};
  EXPECT_NEAR(WingerChargeStates(fractions.data(), Celement(92, 146), 100.0, 6), 88.59, 0.01);
  EXPECT_NEAR(WingerChargeStates(fractions.data(), Celement(54, 82), 100.0, 6), 53.51, 0.01);
}

struct MeasuredUranium {
  const char* name;
  int Zt;
};
PRINT_CASE_AS_NAME(MeasuredUranium)

// Equilibrium charge states of 238U at 1 GeV/u measured behind beryllium and carbon
// (C. Scheidenberger et al., NIM B 142 (1998) 441): about half the ions bare, fewer with one
// electron than bare. The published fit's bare fraction behind beryllium was 1 %, its
// one-electron ions 47 times as many; beyond the speeds of its data the model takes the rate
// equations. Bare fraction within 0.4 .. 0.75.
const MeasuredUranium kMeasuredUranium[] = {{"beryllium", 4}, {"carbon", 6}};

class WingerBeyondItsData : public FreshChargeStatesWithParam<MeasuredUranium> {};

TEST_P(WingerBeyondItsData, LeavesUraniumAtOneGeVPerNucleonAboutHalfBare) {
  Fractions fractions{};
  const double mean = WingerChargeStates(fractions.data(), Celement(92, 146), 1000.0, GetParam().Zt);
  EXPECT_GT(fractions[0], 0.4);
  EXPECT_LT(fractions[0], 0.75);
  EXPECT_LT(fractions[1], fractions[0]);
  EXPECT_GT(mean, 91.3);
}

INSTANTIATE_TEST_SUITE_P(Targets, WingerBeyondItsData, testing::ValuesIn(kMeasuredUranium), CaseName());

TEST_F(WingerFormula, HandsOverToTheRateEquationsSmoothly) {
  // The weight of the rate equations rises without a step between the fit's data and the
  // speeds it did not reach: uranium behind beryllium from 50 to 400 MeV/u.
  double previous = WingerRateEquationWeight(92, 50.0, 4);
  EXPECT_EQ(previous, 0.0);
  for (double E = 50.0; E <= 400.0; E *= 1.01) {
    const double weight = WingerRateEquationWeight(92, E, 4);
    EXPECT_LT(std::abs(weight - previous), 0.1) << E;
    previous = weight;
  }
  EXPECT_EQ(previous, 1.0);
  // Behind gold the fit holds: no hand-over.
  EXPECT_EQ(WingerRateEquationWeight(92, 1000.0, 79), 0.0);
}

class LeonFormula : public FreshChargeStates {};

// An unusable power of Z is replaced for the calculation only: the user's setting stays.
TEST_F(LeonFormula, ReplacesAnUnusablePowerWithoutTouchingTheSetting) {
  Fractions withDefault{}, withZero{};
  const double expected = LeonChargeStates(withDefault.data(), Celement(54, 82), 100.0, 6);
  G_LeonP = 0.0;
  EXPECT_EQ(LeonChargeStates(withZero.data(), Celement(54, 82), 100.0, 6), expected);
  EXPECT_EQ(withZero, withDefault);
  EXPECT_EQ(G_LeonP, 0.0);
  G_LeonP = 12.0;
  EXPECT_EQ(LeonChargeStates(withZero.data(), Celement(54, 82), 100.0, 6), expected);
  EXPECT_EQ(G_LeonP, 12.0);
}

// Mean charges of the Leon et al. (1998) formula at 100 MeV/u, evaluated apart from this code.
TEST_F(LeonFormula, MeanChargeOfUraniumBehindCarbonAndGold) {
  Fractions fractions{};
  EXPECT_NEAR(LeonChargeStates(fractions.data(), Celement(92, 146), 100.0, 6), 89.246, 0.005);
  EXPECT_NEAR(LeonChargeStates(fractions.data(), Celement(92, 146), 100.0, 79), 84.898, 0.005);
}

TEST_F(LeonFormula, WidthFollowsItsCoefficient) {
  Fractions narrow{}, wide{};
  LeonChargeStates(narrow.data(), Celement(54, 82), 20.0, 6);
  G_LeonD = 2.0;
  LeonChargeStates(wide.data(), Celement(54, 82), 20.0, 6);
  const auto peak = [](const Fractions& f) { return *std::max_element(f.begin(), f.end()); };
  EXPECT_LT(peak(wide), peak(narrow));
}

TEST(ShimaFormula, NeverGoesBelowChargeOne) {
  Fractions fractions{};
  EXPECT_EQ(ShimaChargeStates(fractions.data(), Celement(92, 146), 1e-5, 6), 1.0);
}

TEST(SchiwietzFormula, DistinguishesSolidFromGas) {
  Fractions solid{}, gas{};
  const double inSolid = SchiwietzChargeStates(solid.data(), Celement(54, 82), 5.0, 7, true);
  const double inGas = SchiwietzChargeStates(gas.data(), Celement(54, 82), 5.0, 7, false);
  EXPECT_GT(std::abs(inSolid - inGas), 0.5);
}

TEST(SchiwietzFormula, WidthFactor) {
  EXPECT_EQ(SchiwietzWidthFactor(0.0, 54), 1.0);
  EXPECT_EQ(SchiwietzWidthFactor(-3.0, 54), 1.0);
  EXPECT_DOUBLE_EQ(SchiwietzWidthFactor(10.0, 54), std::sqrt((10.0 + 0.37 * std::pow(54.0, 0.6)) / 10.0));
}

}  // namespace
