#include "physics/foil/FoilCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/matter/GaussianBeamSpot.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

// 40Ar at 10 MeV/u, 1000 pnA on 50 ug/cm2 carbon, spot half sizes 1 mm.
class FoilCalculationTest : public FreshMatterState {
 protected:
  bool Run() {
    target.SetFromCompound(foil);
    return RunFoilCalculation(calculation, projectile, foil, target, spot, settings);
  }
  const FoilResults& results() const { return calculation.results; }
  FoilCalculation calculation;
  Cproj projectile{18, 22, 18, 10, 1000, kIntensityPnA};
  Compound foil = ElementLayer(6, 0.05);
  Celement target;
  BeamSpotHalfSizes spot{1, 1};
  FoilSettingsRecord settings;
};

TEST_F(FoilCalculationTest, DefaultsGiveASteadyBeamOnAGaussianSpot) {
  ASSERT_TRUE(Run());
  EXPECT_EQ(results().pulse.onOffRatio, 1);
  EXPECT_EQ(results().pulse.pulseLength, 0) << "the reduced structure is not used";
  EXPECT_GT(results().powerLost, 0);
  EXPECT_LT(results().powerLost, results().powerDensity);
  EXPECT_GT(results().stationaryTemperature, settings.initialTemperature);
  EXPECT_GT(results().radiationLifetime, 0);
  EXPECT_TRUE(calculation.plan.Usable());
}

// The centre density from the ring-flux table against the analytic density of a circular
// Gaussian, 100 I_puA / (2 pi sigma^2) per cm2 for sigma in mm; the area that holds the
// share q has the radius sigma sqrt(-2 ln(1 - q)).
TEST_F(FoilCalculationTest, GaussianCentreDensityAndAreaMatchTheClosedForms) {
  struct Row {
    double x, y, percent;
  };
  for (const Row row : {Row{1, 1, 90}, Row{2, 0.5, 50}, Row{3, 5, 99}}) {
    spot = {row.x, row.y};
    settings.beamPercent = row.percent;
    ASSERT_TRUE(Run());
    const double sigma = std::sqrt(row.x * row.y);
    EXPECT_DOUBLE_EQ(results().sigma, sigma);
    const double analytic = GaussianFluxDensity(0, sigma, 100 * 1.0);
    EXPECT_NEAR(results().centreDensity, analytic, 1e-3 * analytic);
    // The table sums the ring flux point by point: its radius is good to two intervals (8 / 512)
    // up to a share of 99 percent.
    const double radius = std::sqrt(results().area / 0.01 / std::numbers::pi) / sigma;
    EXPECT_NEAR(radius, std::sqrt(-2 * std::log(1 - row.percent / 100)), 8.0 / 512) << row.percent;
  }
}

TEST_F(FoilCalculationTest, ZeroGaussianSpotStopsAfterSigma) {
  ASSERT_TRUE(Run());
  const FoilResults before = results();
  spot = {0, 2};
  EXPECT_FALSE(Run());
  EXPECT_EQ(results().sigma, 0);
  EXPECT_EQ(results().powerLost, before.powerLost);
  EXPECT_EQ(results().centreDensity, before.centreDensity);
  EXPECT_EQ(results().radiationLifetime, before.radiationLifetime);
}

TEST_F(FoilCalculationTest, UniformShapesWithoutAreaCarryNoPower) {
  for (int shape : {1, 2}) {
    settings.beamShape = shape;
    spot = {0, 3};
    ASSERT_TRUE(Run());
    EXPECT_EQ(results().centreDensity, 0);
    EXPECT_EQ(results().powerLost, 0);
    EXPECT_EQ(results().displacementRate, 0);
    EXPECT_EQ(results().radiationLifetime, 0);
  }
  settings.beamShape = 2;
  spot = {1, 2};
  ASSERT_TRUE(Run());
  EXPECT_DOUBLE_EQ(results().area, 0.08) << "2 mm x 4 mm";
  EXPECT_DOUBLE_EQ(results().centreDensity, 1 / 0.08);
}

TEST_F(FoilCalculationTest, NoEnergyOrNoRadiationLeavesTheFoilAtT0) {
  projectile.SetEnergy(0);
  ASSERT_TRUE(Run());
  EXPECT_EQ(results().powerLost, 0);
  EXPECT_EQ(results().stationaryTemperature, settings.initialTemperature);
  projectile.SetEnergy(10);
  settings.emissivity = 0;
  ASSERT_TRUE(Run());
  EXPECT_EQ(results().stationaryTemperature, settings.initialTemperature);
  EXPECT_EQ(results().sublimationLifetime, -1);
}

// The thickness curve is that of the last beam: after a beam that thins the foil, one that does
// not (a pulsed beam on a rotating target at 0.01 % of the time, a foil that radiates nothing)
// leaves it empty, with no lifetime.
TEST_F(FoilCalculationTest, ABeamThatDoesNotThinTheFoilLeavesNoThicknessCurve) {
  struct Row {
    int fluxStructure;
    double emissivity, lifetime;
  };
  for (const Row row : {Row{3, 0.8, -2}, Row{0, 0, -1}}) {
    settings = {};
    ASSERT_TRUE(Run());
    ASSERT_GT(calculation.thicknessCurve.GetMaxValue(), 0) << "the steady beam thins the foil";
    settings.fluxStructure = row.fluxStructure;
    settings.emissivity = row.emissivity;
    ASSERT_TRUE(Run());
    EXPECT_EQ(results().sublimationLifetime, row.lifetime);
    EXPECT_EQ(calculation.thicknessCurve.GetMaxValue(), 0) << row.fluxStructure;
  }
}

TEST_F(FoilCalculationTest, ZeroIntensityGivesNoPowerAndNoNumbersUndefined) {
  projectile.SetIntensity(0, kIntensityPnA);
  for (int shape : {0, 1, 2}) {
    settings.beamShape = shape;
    ASSERT_TRUE(Run());
    EXPECT_EQ(results().powerDensity, 0);
    EXPECT_EQ(results().powerLost, 0);
    EXPECT_EQ(results().particleFlux, 0);
    EXPECT_FALSE(std::isnan(results().radiationLifetime));
    EXPECT_FALSE(std::isnan(results().times.rise));
  }
}

TEST_F(FoilCalculationTest, ReducedPulseStructureByFluxStructure) {
  struct Row {
    const char* name;
    int structure;
    double rotationFrequency, rotationRadius;
    double tau, ratio;
  };
  // Spot width 2 mm; a target point at 20 cm turning at 5 Hz moves 6283 mm/s.
  const double pass = 2 / (2 * std::numbers::pi * 5 * 20 * 10);
  const Row rows[] = {
      {"steady", 0, 5, 20, 0, 1},
      {"pulsed: 10 ms at 5 Hz", 1, 5, 20, 0.01, 0.05},
      {"rotating target", 2, 5, 20, pass, pass * 5},
      {"rotating target at rest", 2, 0, 20, 0, 1e-20},
      {"rotating target without radius", 2, 5, 0, 0, 1e-20},
      {"pulsed beam on a rotating target", 3, 5, 20, pass, pass * 0.01 / 0.2 / 0.2},
  };
  for (const Row& row : rows) {
    settings.fluxStructure = row.structure;
    settings.rotationFrequency = row.rotationFrequency;
    settings.rotationRadius = row.rotationRadius;
    ASSERT_TRUE(Run()) << row.name;
    EXPECT_NEAR(results().pulse.pulseLength, row.tau, 1e-12) << row.name;
    EXPECT_NEAR(results().pulse.onOffRatio, row.ratio, 1e-9 * row.ratio) << row.name;
  }
}

}  // namespace
