#include "physics/foil/FoilModels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "distributions/distribution.h"
#include "physics/Celement.h"
#include "physics/Cproj.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

class FoilModels : public testing::Test {
 protected:
  void SetUp() override { ResetPhysicsState(); }
  void TearDown() override { ResetPhysicsState(); }
  FoilSettingsRecord settings;
};

// Radiative equilibrium of a foil radiating from both faces:
// T = (T0^4 + P / (2 eps sigma_SB))^(1/4), sigma_SB = 5.67e-12 W/cm2/K^4.
TEST_F(FoilModels, EquilibriumTemperatureFollowsStefanBoltzmann) {
  struct Row {
    const char* name;
    double P, epsilon, T0;
  };
  const Row rows[] = {{"no power", 0, 0.8, 293}, {"default foil", 50, 0.8, 293},
                      {"black body, cold room", 1, 1, 0}, {"hot", 5000, 0.3, 500}};
  for (const Row& row : rows) {
    const double expected = std::pow(std::pow(row.T0, 4) + row.P / (2 * row.epsilon * 5.67e-12), 0.25);
    EXPECT_NEAR(RadiativeEquilibriumTemperature(row.P, row.epsilon, row.T0), expected, 1e-9 * expected)
        << row.name;
  }
  EXPECT_EQ(RadiativeEquilibriumTemperature(100, 0, 293), 293) << "a foil that does not radiate";
}

TEST_F(FoilModels, CarbonHeatCapacityIsClampedBetweenRoomAndHighTemperature) {
  // c(T) = 0.0127 + 0.002872 T - 1.45e-6 T^2 + 3.12e-10 T^3 - 2.38e-14 T^4 J/g/K.
  auto carbon = [](double T) {
    return 0.0127 + 0.002872 * T - 1.45e-6 * T * T + 3.12e-10 * T * T * T - 2.38e-14 * std::pow(T, 4);
  };
  EXPECT_NEAR(FoilHeatCapacity(1000, settings), carbon(1000), 1e-12);
  EXPECT_EQ(FoilHeatCapacity(10, settings), FoilHeatCapacity(settings.initialTemperature, settings));
  EXPECT_EQ(FoilHeatCapacity(6000, settings), FoilHeatCapacity(3973, settings));
  settings.heatCapacityMode = 1;
  EXPECT_EQ(FoilHeatCapacity(2000, settings), 0.502);
}

TEST_F(FoilModels, HeatingRateBalancesBeamAgainstRadiation) {
  settings.heatCapacityMode = 1;
  const double m = 1e-4;  // [g/cm2]
  const double T = 1500;
  const double radiated = 2 * 0.8 * 5.67e-12 * (std::pow(T, 4) - std::pow(293.0, 4));
  EXPECT_NEAR(FoilHeatingRate(T, m, 10, settings), (10 - radiated) / (0.502 * m), 1e-9);
  EXPECT_EQ(FoilHeatingRate(T, 0, 10, settings), 0) << "no foil";
  EXPECT_EQ(FoilHeatingRate(100, m, 10, settings), 10 / (0.502 * m)) << "below T0 nothing radiates";
}

TEST_F(FoilModels, K1FromTheProjectileOrTheStoredValue) {
  EXPECT_NEAR(RadiationDamageK1(18, settings), 50 * std::exp(-0.07 * 18), 1e-12);
  settings.k1FromZ = 0;
  EXPECT_EQ(RadiationDamageK1(18, settings), 50);
}

TEST_F(FoilModels, DisplacementCrossSectionNeverNegative) {
  Celement carbon;
  carbon.Set(6, 6, 6);
  struct Row {
    const char* name;
    double energy, Ed;
    bool positive;
  };
  const Row rows[] = {{"at rest", 0, 25, false},
                      {"no displacement energy", 10, 0, false},
                      {"reduced energy below 0.066: fit negative, held at 0", 1e-9, 25, false},
                      {"stripper energy", 10, 25, true}};
  for (const Row& row : rows) {
    const Cproj argon(18, 22, 18, row.energy, 100, kIntensityPnA);
    const double sigma = DisplacementCrossSection(argon, carbon, row.Ed);
    EXPECT_GE(sigma, 0) << row.name;
    EXPECT_EQ(sigma > 0, row.positive) << row.name;
  }
  // Above a reduced energy of 10 the stopping falls as ln(e) / e: ten times the energy gives
  // a smaller cross section, by less than ten.
  const Cproj slow(18, 22, 18, 10, 100, kIntensityPnA), fast(18, 22, 18, 100, 100, kIntensityPnA);
  const double ratio = DisplacementCrossSection(slow, carbon, 25) / DisplacementCrossSection(fast, carbon, 25);
  EXPECT_GT(ratio, 5);
  EXPECT_LT(ratio, 10);
}

TEST_F(FoilModels, RadiationLifetimeNeedsDamageAndTemperature) {
  EXPECT_EQ(RadiationDamageLifetime(50, 0, 1000, settings), 0);
  EXPECT_EQ(RadiationDamageLifetime(50, 1e10, 0, settings), 0);
  EXPECT_NEAR(RadiationDamageLifetime(50, 1e8, 1000, settings), 50 * std::pow(1e8, -1.25) * std::exp(-0.87),
              1e-15);
}

TEST_F(FoilModels, StationarySublimationWithoutRadiationOrPower) {
  distribution curve(0, 1, 128);
  settings.emissivity = 0;
  EXPECT_EQ(StationarySublimationLifetime(curve, 100, 0.01, settings), -1);
  EXPECT_EQ(curve.GetXmax(), 1) << "the curve is left as it was";
  settings.emissivity = 0.8;
  EXPECT_EQ(StationarySublimationLifetime(curve, 0, 0.01, settings), -2) << "no power, no sublimation";
  EXPECT_EQ(StationarySublimationRate(0, 1e10, 7.83e10), 0);
}

// dh/dt = -alpha exp(-83500 / T) / sqrt(T) with T = (X h^2)^(1/4): the time to half thickness
// is the integral of dh / |dh/dt| from h0 / 2 to h0 (midpoint rule, 20000 slices).
TEST_F(FoilModels, StationarySublimationLifetimeAgreesWithTheIntegral) {
  const double thicknessMm = 0.0005;  // 100 ug/cm2 carbon is about 0.5 micron
  const double h0 = thicknessMm * 0.1;
  const double P = 400;               // [W/cm2]: about 2600 K
  const double X = (P / h0) / (2 * h0 * 0.8 * 5.67e-12 / 1.7);
  double exact = 0;
  const int slices = 20000;
  for (int i = 0; i < slices; ++i) {
    const double h = h0 / 2 + (i + 0.5) * (h0 / 2) / slices;
    exact += (h0 / 2 / slices) / -StationarySublimationRate(h, X, 7.83e10);
  }
  distribution curve(0, 1, 128);
  const double lifetime = StationarySublimationLifetime(curve, P, thicknessMm, settings);
  // The curve steps in time by factors of 10^(17/128) = 1.36 with the rate at the start of each
  // step (explicit Euler): about 30 percent of the integral.
  EXPECT_NEAR(lifetime, exact, 0.3 * exact);
  EXPECT_NEAR(curve.GetValue(0), h0 * 1e4, 1e-12) << "micron";
  for (int i = 1; i <= curve.GetLastIndex(); ++i) EXPECT_LE(curve.GetValue(i), curve.GetValue(i - 1));
  EXPECT_LT(curve.GetFinalValue(), 0.2 * curve.GetValue(0));
}

}  // namespace
