#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/LeonChargeStates.h"
#include "physics/SchiwietzChargeStates.h"
#include "physics/ShimaChargeStates.h"
#include "physics/WingerChargeStates.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"

namespace {

using Fractions = std::array<double, 200>;
using Formula = std::function<double(double*, const Celement&, double, int)>;

const std::pair<const char*, Formula> kFormulas[] = {
    {"Winger", WingerChargeStates},
    {"Leon", LeonChargeStates},
    {"Shima", ShimaChargeStates},
    {"Schiwietz", [](double* f, const Celement& ion, double E,
                     int Zt) { return SchiwietzChargeStates(f, ion, E, Zt, true); }},
};

// Nearly bare light ions as fragment separators deliver them. Before, the formulas left
// one-electron fractions of 1e-13 (Winger, 47Ca), 8.44e-36 (Winger's narrowest shape, the same
// for 44S, 40Si and 36Mg) or 1.9e-22 (the width floor of the Gaussian formulas): shapes, not
// physics. Capture over loss puts them at 1e-7 to 1e-2.
struct TailCase {
  const char* name;
  int Z, N;
  double E;  // MeV/u
  int Zt;
};
PRINT_CASE_AS_NAME(TailCase)

const TailCase kNearlyBareIons[] = {
    {"calcium47Beryllium", 20, 27, 140.0, 4}, {"sulphur44Beryllium", 16, 28, 100.0, 4},
    {"silicon40Beryllium", 14, 26, 100.0, 4}, {"magnesium36Beryllium", 12, 24, 80.0, 4},
    {"oxygen16Carbon", 8, 8, 200.0, 6},       {"neon20Carbon", 10, 10, 50.0, 6},
};

class NearlyBareIons : public FreshChargeStatesWithParam<TailCase> {};

// Every formula's one- and two-electron fractions follow capture over loss to 1 %.
TEST_P(NearlyBareIons, FewElectronFractionsFollowCaptureOverLoss) {
  const TailCase& c = GetParam();
  const CaptureLossRatios ratios = FewElectronCaptureLossRatios(c.Z, c.E, c.Zt);
  EXPECT_GT(ratios.oneToBare, 1e-7);
  EXPECT_LT(ratios.oneToBare, 1e-2);
  for (const auto& [name, formula] : kFormulas) {
    Fractions fractions{};
    const double mean = formula(fractions.data(), Celement(c.Z, c.N), c.E, c.Zt);
    EXPECT_NEAR(fractions[1] / fractions[0], ratios.oneToBare, 0.01 * ratios.oneToBare) << name;
    EXPECT_NEAR(fractions[2] / fractions[1], ratios.twoToOne, 0.01 * ratios.twoToOne) << name;  // x (1 - F1/F0)
    EXPECT_LT(mean, c.Z) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NearlyBareIons, testing::ValuesIn(kNearlyBareIons), CaseName());

// The ratios follow the physics of each ion, not a shape: capture grows and loss falls as Z
// rises at equal speed, and both fall with speed.
TEST(CaptureLossRatios, RiseWithTheIonChargeAndFallWithItsSpeed) {
  EXPECT_GT(FewElectronCaptureLossRatios(20, 100.0, 4).oneToBare,
            3.0 * FewElectronCaptureLossRatios(14, 100.0, 4).oneToBare);
  EXPECT_GT(FewElectronCaptureLossRatios(20, 100.0, 4).oneToBare,
            3.0 * FewElectronCaptureLossRatios(20, 300.0, 4).oneToBare);
  EXPECT_EQ(FewElectronCaptureLossRatios(1, 100.0, 4).oneToBare, 0.0);  // no one-electron ion
}

class CaptureLossTail : public FreshChargeStates {};

// Where the fractions rise from the bare ion on, the formula's distribution stays as it is; a
// tail above the balance stays, one below it is raised to it.
TEST_F(CaptureLossTail, RaisesOnlyTailsBelowTheBalance) {
  Fractions fractions{};
  fractions[0] = 0.1;
  fractions[1] = 0.3;
  fractions[2] = 0.6;
  const Fractions rising = fractions;
  EXPECT_EQ(WithCaptureLossTail(fractions.data(), 92, 500.0, 6, 90.5, TailBound::kFormulaOrder), 90.5);
  EXPECT_EQ(fractions, rising);

  const CaptureLossRatios balance = FewElectronCaptureLossRatios(36, 200.0, 4);
  const auto tail = [](double oneToBare, double twoToOne) {  // normalised
    Fractions f{};
    f[0] = 1.0 / (1.0 + oneToBare * (1.0 + twoToOne));
    f[1] = f[0] * oneToBare;
    f[2] = f[1] * twoToOne;
    return f;
  };
  fractions = tail(2.0 * balance.oneToBare, 2.0 * balance.twoToOne);
  const Fractions above = fractions;
  EXPECT_NEAR(WithCaptureLossTail(fractions.data(), 36, 200.0, 4, 35.9, TailBound::kFormulaOrder), 35.9, 1e-12);
  for (int n = 0; n < 3; ++n) EXPECT_NEAR(fractions[n], above[n], 1e-15);

  fractions = tail(0.5 * balance.oneToBare, 0.5 * balance.twoToOne);
  const Fractions below = fractions;
  const double mean = WithCaptureLossTail(fractions.data(), 36, 200.0, 4, 35.9, TailBound::kFormulaOrder);
  EXPECT_NEAR(fractions[1] / fractions[0], balance.oneToBare, 1e-12);
  EXPECT_NEAR(fractions[2] / fractions[1], (1.0 - balance.oneToBare) * balance.twoToOne, 1e-12);
  // The formula's mean moves with the fractions' mean.
  const double shift = MeanChargeOfFractions(fractions.data(), 36) - MeanChargeOfFractions(below.data(), 36);
  EXPECT_NEAR(mean - 35.9, shift, 1e-12);
}

// A slow-ion fit that calls uranium at 300 MeV/u behind beryllium bare: capture and loss keep it
// dressed (r(0) = 6.5), so the balance alone shares the last three states, 1 : r(0) : r(0) r(1)
// by hand. The balance is a floor under the formula's ratios whether its ion is nearly bare or
// not: a formula whose one-electron ions rise from none to twice its bare ions (all short of
// the balance) gives the balance's share throughout, without a step where the formula's
// F(1) / F(0) passes 1; a formula already above the balance stays as it is.
TEST_F(CaptureLossTail, BalanceAloneSharesTheLastStatesWhereverTheFormulaFallsShort) {
  const CaptureLossRatios r = FewElectronCaptureLossRatios(92, 300.0, 4);
  ASSERT_GT(r.oneToBare, 5.0);
  Fractions bare{};
  bare[0] = 1.0;
  WithCaptureLossTail(bare.data(), 92, 300.0, 4, 92.0, TailBound::kBalanceOnly);
  const double share = 1.0 / (1.0 + r.oneToBare + r.oneToBare * r.twoToOne);
  EXPECT_NEAR(bare[0], share, 1e-12);
  EXPECT_NEAR(bare[1], share * r.oneToBare, 1e-12);
  EXPECT_NEAR(bare[2], share * r.oneToBare * r.twoToOne, 1e-12);

  const auto formula = [](double oneToBare) {  // bare and one-electron ions only
    Fractions f{};
    f[0] = 1.0 / (1.0 + oneToBare);
    f[1] = oneToBare / (1.0 + oneToBare);
    return f;
  };
  for (double oneToBare = 0.0; oneToBare <= 2.0; oneToBare += 0.01) {
    Fractions f = formula(oneToBare);
    WithCaptureLossTail(f.data(), 92, 300.0, 4, 92.0, TailBound::kBalanceOnly);
    EXPECT_NEAR(f[0], share, 1e-12) << oneToBare;
  }
  Fractions dressed{};  // ratios twice the balance's
  dressed[0] = 1.0;
  dressed[1] = 2.0 * r.oneToBare;
  dressed[2] = dressed[1] * 2.0 * r.twoToOne;
  const double sum = dressed[0] + dressed[1] + dressed[2];
  for (int n = 0; n < 3; ++n) dressed[n] /= sum;
  const Fractions unchanged = dressed;
  EXPECT_DOUBLE_EQ(WithCaptureLossTail(dressed.data(), 92, 300.0, 4, 91.0, TailBound::kBalanceOnly), 91.0);
  EXPECT_EQ(dressed, unchanged);
}

// Above a fit's range the balance takes over without a step in value or slope: Shima's and
// Schiwietz's (ranges ending at 5 and 15 MeV/u) from 30 MeV/u, where the rate equations begin
// to serve, to 300 MeV/u; Leon's as its velocity factor saturates, for uranium not yet at
// 100 MeV/u (its published means hold there), fully by 500 MeV/u. A formula without an upper
// end of its range keeps its fractions.
TEST_F(CaptureLossTail, TakesOverAboveAFitsRangeWithoutAStep) {
  for (double rangeEnd : {5.0, 15.0}) {
    EXPECT_EQ(BeyondRangeBalanceWeight(30.0, rangeEnd), 0.0);
    EXPECT_LT(BeyondRangeBalanceWeight(31.0, rangeEnd), 1e-4);
    EXPECT_NEAR(BeyondRangeBalanceWeight(165.0, rangeEnd), 0.5, 1e-12);
    EXPECT_GT(BeyondRangeBalanceWeight(299.0, rangeEnd), 1.0 - 1e-4);
    EXPECT_EQ(BeyondRangeBalanceWeight(300.0, rangeEnd), 1.0);
  }
  EXPECT_EQ(BeyondRangeBalanceWeight(1000.0, std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_EQ(LeonBalanceWeight(92, 100.0), 0.0);
  EXPECT_GT(LeonBalanceWeight(92, 300.0), 0.5);
  EXPECT_EQ(LeonBalanceWeight(92, 500.0), 1.0);
}

// From either side: a distribution too dressed (all ions with ten electrons) and one too bare
// move to the balance by the weight; at weight 1 they are the balance.
TEST_F(CaptureLossTail, MovesTheFractionsFromEitherSideToTheBalance) {
  const Celement uranium(92, 146);
  Fractions balance{};
  balance[0] = 1.0;
  TowardsCaptureLossBalance(balance.data(), uranium, 1000.0, 29, 1.0);
  const double balanceMean = MeanChargeOfFractions(balance.data(), 92);
  for (int electrons : {0, 10}) {
    Fractions half{};
    half[static_cast<std::size_t>(electrons)] = 1.0;
    Fractions full = half;
    TowardsCaptureLossBalance(half.data(), uranium, 1000.0, 29, 0.5);
    TowardsCaptureLossBalance(full.data(), uranium, 1000.0, 29, 1.0);
    EXPECT_NEAR(MeanChargeOfFractions(half.data(), 92), 0.5 * (92 - electrons + balanceMean), 1e-9);
    for (std::size_t n = 0; n < 92; ++n) EXPECT_NEAR(full[n], balance[n], 1e-12) << electrons << " " << n;
  }
}

// Below 10 MeV/u, the rate code's lower limit, nothing changes; the tail fades in up to 30 MeV/u.
TEST_F(CaptureLossTail, FadesInFromTenToThirtyMeVPerNucleon) {
  Fractions fractions{};
  fractions[0] = 1.0;
  EXPECT_EQ(WithCaptureLossTail(fractions.data(), 10, 9.9, 6, 10.0, TailBound::kFormulaOrder), 10.0);
  EXPECT_EQ(fractions[1], 0.0);
  const double at20 = FewElectronCaptureLossRatios(10, 20.0, 6).oneToBare;
  WithCaptureLossTail(fractions.data(), 10, 20.0, 6, 10.0, TailBound::kFormulaOrder);
  EXPECT_NEAR(fractions[1] / fractions[0], 0.5 * at20, 1e-9 * at20);  // halfway
}

}  // namespace
