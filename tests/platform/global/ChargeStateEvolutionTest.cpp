#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/global/ChargeChangingCrossSections.h"
#include "platform/global/ChargeStateEvolution.h"

namespace {

using namespace globalcode;

ChargeChangingCrossSections Chain(std::vector<double> capture, std::vector<double> loss) {
  return ChargeChangingCrossSections{std::move(capture), std::move(loss)};
}

TEST(ChargeStateEvolution, TwoStatesRelaxExponentially) {
  // Capture c = 3e-20, loss l = 1e-20 cm2: F0(x) = l/(c+l) + (1 - l/(c+l)) exp(-(c+l) x).
  const auto sections = Chain({3e-20, 0.0}, {0.0, 1e-20});
  EXPECT_NEAR(SlowestRelaxationRate_cm2(sections) / 4e-20, 1.0, 1e-10);
  const auto equilibrium = EquilibriumFractions(sections);
  EXPECT_NEAR(equilibrium[0], 0.25, 1e-14);
  for (double x : {1e17, 1e19, 3e19, 1e20}) {
    const auto fractions = FractionsBehindLayer(sections, {1.0, 0.0}, x);
    const double expected = 0.25 + 0.75 * std::exp(-4e-20 * x);
    EXPECT_NEAR(fractions[0], expected, 1e-12) << "x = " << x;
    EXPECT_NEAR(fractions[0] + fractions[1], 1.0, 1e-12);
  }
}

TEST(ChargeStateEvolution, SlowestRateOfThreeStatesIsTheSmallerRootOfTheCharacteristicPolynomial) {
  // Non-zero eigenvalues of the 3-state chain solve lambda^2 + b lambda + c = 0 with
  // b = c0 + l1 + c1 + l2 and c = c0 c1 + c0 l2 + l1 l2.
  const double c0 = 5e-21, c1 = 2e-22, l1 = 7e-21, l2 = 3e-20;
  const auto sections = Chain({c0, c1, 0.0}, {0.0, l1, l2});
  const double b = c0 + l1 + c1 + l2;
  const double c = c0 * c1 + c0 * l2 + l1 * l2;
  const double slowest = (b - std::sqrt(b * b - 4.0 * c)) / 2.0;
  EXPECT_NEAR(SlowestRelaxationRate_cm2(sections) / slowest, 1.0, 1e-9);
}

TEST(ChargeStateEvolution, EquilibriumFollowsDetailedBalance) {
  const auto sections = Chain({2e-20, 5e-21, 1e-21, 0.0}, {0.0, 1e-21, 4e-21, 1e-20});
  const auto fractions = EquilibriumFractions(sections);
  EXPECT_NEAR(std::accumulate(fractions.begin(), fractions.end(), 0.0), 1.0, 1e-14);
  for (std::size_t n = 0; n + 1 < fractions.size(); ++n)
    EXPECT_NEAR(fractions[n + 1] / fractions[n], sections.capture_cm2[n] / sections.loss_cm2[n + 1], 1e-12);
}

TEST(ChargeStateEvolution, ThinLayerGivesSingleCollisionsAndThickLayerTheEquilibrium) {
  const auto sections = Chain({2e-20, 5e-21, 1e-21, 0.0}, {0.0, 1e-21, 4e-21, 1e-20});
  const std::vector<double> bare{1.0, 0.0, 0.0, 0.0};
  const double thin = 1e15;  // 2e-5 collisions
  EXPECT_NEAR(FractionsBehindLayer(sections, bare, thin)[1] / (2e-20 * thin), 1.0, 1e-4);
  const auto thick = FractionsBehindLayer(sections, bare, 60.0 / SlowestRelaxationRate_cm2(sections));
  const auto beyondMatrix = FractionsBehindLayer(sections, bare, 40.0 / SlowestRelaxationRate_cm2(sections));
  const auto equilibrium = EquilibriumFractions(sections);
  for (std::size_t n = 0; n < equilibrium.size(); ++n) {
    EXPECT_DOUBLE_EQ(thick[n], equilibrium[n]);
    EXPECT_NEAR(beyondMatrix[n], equilibrium[n], 1e-12);
  }
}

TEST(ChargeStateEvolution, ZeroThicknessKeepsTheNormalisedIncomingFractions) {
  const auto sections = Chain({2e-20, 0.0}, {0.0, 1e-21});
  const auto fractions = FractionsBehindLayer(sections, {1.0, 3.0}, 0.0);
  EXPECT_DOUBLE_EQ(fractions[0], 0.25);
  EXPECT_DOUBLE_EQ(fractions[1], 0.75);
}

// The first states alone (the few-electron tail of nearly bare ions) carry the same cross
// sections as the full chain; the last state kept captures no further electron.
TEST(ChargeChangingCrossSections, FirstStatesAloneAgreeWithTheFullChain) {
  const ChargeChangingCrossSections full = ComputeChargeChangingCrossSections(54, 6, 200.0);
  const ChargeChangingCrossSections first = ComputeChargeChangingCrossSections(54, 6, 200.0, 2);
  ASSERT_EQ(full.StateCount(), 29);
  ASSERT_EQ(first.StateCount(), 3);
  for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(first.loss_cm2[n], full.loss_cm2[n]) << n;
  for (std::size_t n = 0; n < 2; ++n) EXPECT_EQ(first.capture_cm2[n], full.capture_cm2[n]) << n;
  EXPECT_EQ(first.capture_cm2[2], 0.0);
  EXPECT_EQ(ComputeChargeChangingCrossSections(2, 6, 200.0, 5).StateCount(), 2);  // helium: 0 and 1
}

}  // namespace
