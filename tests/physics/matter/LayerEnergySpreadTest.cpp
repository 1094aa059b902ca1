#include <gtest/gtest.h>

#include <cmath>

#include "distributions/distribution2.h"
#include "physics/matter/EnergyStraggling.h"
#include "physics/matter/LayerEnergySpread.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

using LayerSpread = FreshMatterState;

TEST_F(LayerSpread, ThicknessAndStragglingAddInQuadrature) {
  const Celement ion(6, 6, 6);
  const Compound target = ElementLayer(4, 200.0);
  double tEff = 0;
  const double e = 100, width = LayerEnergySpread(ion, target, e, 0.0, tEff, false);
  EXPECT_EQ(tEff, 200.0);
  const double front = e, back = EnergyAfterThickness(ion, e, target, 400.0);
  const double straggling = EnergyStragglingAfterThickness(ion, e, target, 200.0, -1, -1);
  EXPECT_NEAR(width, std::sqrt(std::pow((front - back) / 2, 2) + straggling * straggling), 1e-9);
  // reduce divides the straggling term by StragglingDecrease; an extra width adds in quadrature.
  const double reduced = LayerEnergySpread(ion, target, e, 0.0, tEff, true);
  EXPECT_NEAR(reduced, std::sqrt(std::pow((front - back) / 2, 2) + std::pow(straggling / 1.5, 2)),
              1e-9);
  EXPECT_NEAR(LayerEnergySpread(ion, target, e, 0.3, tEff, false), std::hypot(width, 0.3), 1e-9);
}

TEST_F(LayerSpread, AnIonThatStopsInTheLayerHasNoSpread) {
  const Celement ion(6, 6, 6);
  const Compound target = ElementLayer(4, 1e5);
  double tEff = 0;
  EXPECT_EQ(LayerEnergySpread(ion, target, 20, 0.0, tEff, false), 0.0);
  EXPECT_NEAR(tEff, RangeFromEnergy(ion, 20, target), 1e-9);
}

TEST_F(LayerSpread, RepresentativeEnergyIsTheMiddleOfThePositiveRange) {
  const Celement ion(6, 6, 6);
  const Compound thin = ElementLayer(4, 1.0);
  EXPECT_EQ(RepresentativeEnergy(ion, thin, distribution(-50, 100, 10)), 50.0);
  EXPECT_EQ(RepresentativeEnergy(ion, thin, distribution(-50, 0, 10)), 0.0);
  // A layer that stops the middle energy: the energy whose range is the thickness.
  const Compound thick = ElementLayer(4, RangeFromEnergy(ion, 80, thin));
  EXPECT_NEAR(RepresentativeEnergy(ion, thick, distribution(0, 100, 10)), 80.0, 1e-6);
  EXPECT_EQ(LayerEnergyWidth(ion, thin, distribution(-50, 0, 10), 0.0, false), 0.0);
}

TEST_F(LayerSpread, ShiftingTheAxisMovesEveryPointThroughTheLayer) {
  const Celement ion(6, 6, 6);
  const Compound target = ElementLayer(13, 100.0);
  distribution2 energy(90, 110, 20);
  energy.SetGaussian(-10, 10, 100, 2);
  ShiftEnergyAxisThroughLayer(ion, target, energy, 0.0);
  EXPECT_NEAR(energy.GetX(10), EnergyAfterThickness(ion, 100, target, 100.0), 1e-12);
  EXPECT_NEAR(energy.GetXmax(), EnergyAfterThickness(ion, 110, target, 100.0), 1e-12);
}

TEST_F(LayerSpread, EnergyDepositIsCentredOnTheEnergyLost) {
  const Celement ion(6, 6, 6);
  const Compound detector = ElementLayer(14, 50.0);
  distribution2 energy(95, 105, 64);
  energy.SetGaussian(-5, 5, 100, 0.5);
  const double sigma = EnergyDepositDistribution(ion, detector, energy, 0.0, false);
  EXPECT_GT(sigma, 0.0);
  const double deposit =
      (100 - EnergyAfterThickness(ion, 100, detector, 50.0)) * ion.GetBareIonMass();
  EXPECT_NEAR(energy.GetMean() / deposit, 1.0, 0.01);
}

// Ions that cross a layer from its front leave energy that spreads by their energy straggling
// through it: 42S of 110 MeV/u in 200 micron of aluminium lose about 113 MeV with a sigma of
// about 2.5 MeV (the Goodies window and the Monte Carlo of the example), not a width of the
// size of the loss itself that ions made anywhere in a target would have.
TEST_F(LayerSpread, TheDepositSpreadsByTheStragglingThroughTheWholeLayer) {
  const Celement sulphur(16, 26);
  const double thickness = 54.0;  // [mg/cm2], 200 micron of aluminium
  const Compound wedge = ElementLayer(13, thickness);
  distribution2 energy(109.5, 110.5, 64);
  energy.SetGaussian(-0.5, 0.5, 110, 0.01);
  const double mass = sulphur.GetBareIonMass();
  const double straggling = mass * EnergyStragglingAfterThickness(sulphur, 110, wedge, thickness, -1, -1);
  const double sigma = EnergyDepositDistribution(sulphur, wedge, energy, 0.0, false);
  EXPECT_NEAR(sigma, straggling, 1e-9 * straggling);
  EXPECT_NEAR(energy.GetSigma() / straggling, 1.0, 0.05);
  const double loss = mass * (110 - EnergyAfterThickness(sulphur, 110, wedge, thickness));
  EXPECT_NEAR(energy.GetMean() / loss, 1.0, 0.01);
  EXPECT_LT(sigma, 0.05 * loss);
  // An ion that stops in the layer leaves all its energy: only the extra width spreads it.
  const Compound thick = ElementLayer(13, 2 * RangeFromEnergy(sulphur, 110, wedge));
  EXPECT_EQ(LayerDepositWidth(sulphur, thick, distribution(109.5, 110.5, 8), 0.3), 0.3);
}

TEST_F(LayerSpread, GaussianFolding) {
  distribution negative(-2, -1, 20);
  EXPECT_EQ(ConvolveGaussian(negative, 0.1), 0);
  EXPECT_NEAR(negative.GetMean(), -0.95, 0.01);  // a small rectangle at -0.95
  distribution peak(-5, 5, 128);
  peak.SetGaussian(-5, 5, 0, 0.5);
  peak.Scale(1);
  distribution wide(peak);
  EXPECT_EQ(ConvolveGaussian(wide, 1.0), 1);
  EXPECT_NEAR(wide.GetSigma(), std::hypot(0.5, 1.0), 0.03);
}

TEST_F(LayerSpread, RangeStragglingOfALayer) {
  const Celement ion(6, 6, 6);
  const Compound thick = ElementLayer(13, 1e6);
  const distribution around100(99, 101, 10);
  EXPECT_EQ(LayerRangeStragglingWidth(ion, thick, around100), RangeStraggling(ion, 100, thick));
  const Compound thin = ElementLayer(13, 100.0);
  const double width = LayerRangeStragglingWidth(ion, thin, around100);
  EXPECT_GT(width, 0.0);
  EXPECT_LT(width, RangeStraggling(ion, 100, thin));
}

}  // namespace
