// Level densities, temperatures and the decay-width ingredients.

#include <gtest/gtest.h>

#include <cmath>

#include "models/DecayChannels.h"
#include "models/FissionDynamics.h"
#include "models/LevelDensity.h"
#include "physics/Celement.h"
#include "physics/MassFormula.h"
#include "physics/reactions/FissionBarrier.h"
#include "settings/MechanismOptions.h"
#include "tests/models/FreshDecayState.h"

namespace {

class LevelDensityTest : public FreshDecayState {};

double BaseParameter(double A) { return 0.107 * std::pow(A, 2.0 / 3.0) + 0.111 * A; }

// The Fermi-gas level density of H. A. Bethe, Phys. Rev. 50 (1936) 332, in the form
// sqrt(pi)/12 a^(-1/4) U^(-5/4) exp(2 sqrt(a U)), divided by 1.71.
double BetheDensity(double a, double U) {
  return std::sqrt(M_PI) / 12 * std::pow(a, -0.25) * std::pow(U, -1.25) *
         std::exp(2 * std::sqrt(a * U)) / 1.71;
}

TEST_F(LevelDensityTest, EquidistantModelHasNoPairingAndNoShellDamping) {
  EvaporationSettings.modeManual = 1;
  EvaporationSettings.stateDensityMode = 0;
  const Celement lead(82, 126);  // doubly magic: a large shell correction
  ASSERT_LT(ShellCorrectionEnergy(lead), -5.0);
  EXPECT_EQ(PairingShift(lead, false, false), 0.0);
  EXPECT_DOUBLE_EQ(LevelDensityParameter(lead, 10, false, true), BaseParameter(208));
  EXPECT_NEAR(LevelDensity(lead, 20, false, false) / BetheDensity(BaseParameter(208), 20), 1,
              1e-12);
  // Forced, the pairing shift is there: 2 x 12 / sqrt(208) for an even-even nucleus.
  EXPECT_DOUBLE_EQ(PairingShift(lead, false, true), 24 / std::sqrt(208.0));
}

TEST_F(LevelDensityTest, ShellDampingLowersTheParameterOfMagicNucleiAndFadesWithEnergy) {
  const Celement lead(82, 126);
  const double a0 = BaseParameter(208);
  const double atLowEnergy = LevelDensityParameter(lead, 5, false, true);
  const double atHighEnergy = LevelDensityParameter(lead, 200, false, true);
  EXPECT_LT(atLowEnergy, a0);
  EXPECT_LT(atLowEnergy, atHighEnergy);
  EXPECT_NEAR(atHighEnergy / a0,
              1 + ShellCorrectionEnergy(lead) / (200 - PairingShift(lead, false, false)), 2e-3);
  EXPECT_DOUBLE_EQ(LevelDensityParameter(lead, 5, false, false), a0);
}

TEST_F(LevelDensityTest, SaddlePointParameterGrowsByTheCharge) {
  struct Row {
    int Z;
    double ratio;
  };
  const Row rows[] = {{80, 1.08}, {85, 1.08}, {87, 1.06}, {89, 1.04}, {92, 1.04}};
  for (const Row& row : rows) {
    const Celement nucleus(row.Z, 140);
    EXPECT_NEAR(LevelDensityParameter(nucleus, 30, true, true) /
                    LevelDensityParameter(nucleus, 30, false, true),
                row.ratio, 1e-12)
        << "Z = " << row.Z;
  }
}

TEST_F(LevelDensityTest, PairingShiftByParity) {
  // Even-even 2 C / sqrt(A), odd A C / sqrt(A), odd-odd 0; C = 14 MeV at the saddle point.
  EXPECT_DOUBLE_EQ(PairingShift(Celement(50, 70), false, false), 24 / std::sqrt(120.0));
  EXPECT_DOUBLE_EQ(PairingShift(Celement(50, 71), false, false), 12 / std::sqrt(121.0));
  EXPECT_DOUBLE_EQ(PairingShift(Celement(51, 71), false, false), 0.0);
  EXPECT_DOUBLE_EQ(PairingShift(Celement(50, 70), true, false), 28 / std::sqrt(120.0));
  EXPECT_DOUBLE_EQ(PairingShift(Celement(2, 2), false, true), 0.0);
}

TEST_F(LevelDensityTest, TemperatureBelowTwoMeVAbovePairingIsTheMatchingParabola) {
  const Celement tin(50, 70);
  const double delta = PairingShift(tin, false, false);
  const double U2 = delta + 2;
  const double a2 = LevelDensityParameter(tin, U2, false, true);
  const double T2 = std::sqrt(2 / a2);
  // At U = Delta + 1 the parabola through the origin that meets sqrt(2 / a) with its slope.
  const double U = delta + 1;
  const double c2 = 0.5 / (a2 * T2 * U2) - T2 / (U2 * U2);
  const double c3 = T2 / U2 - c2 * U2;
  ASSERT_GE(c3, 0.0);
  EXPECT_DOUBLE_EQ(NuclearTemperature(tin, U, false), (c2 * U + c3) * U);
  EXPECT_NE(NuclearTemperature(tin, U, false),
            std::sqrt(1 / LevelDensityParameter(tin, U, false, true)));
  // At U = Delta + 2 both branches give sqrt(2 / a); the curve is continuous and smooth there.
  EXPECT_DOUBLE_EQ(NuclearTemperature(tin, U2, false), T2);
  const double below = NuclearTemperature(tin, U2 - 1e-6, false);
  const double above = NuclearTemperature(tin, U2 + 1e-6, false);
  EXPECT_NEAR(below, T2, 1e-6);
  EXPECT_NEAR((above - below) / 2e-6, 0.5 / (a2 * T2), 1e-3);
}

TEST_F(LevelDensityTest, EnergyAtTemperatureInvertsTheTemperature) {
  const Celement nucleus(70, 100);
  for (double U : {10.0, 40.0, 120.0}) {
    const double T = NuclearTemperature(nucleus, U, false);
    EXPECT_NEAR(EnergyAtTemperature(nucleus, T), U, 0.01 * U) << "U = " << U;
  }
  EXPECT_EQ(EnergyAtTemperature(nucleus, 1e-7), 0.0);
}

TEST_F(LevelDensityTest, DaughterKeepsWhatTheParticleDoesNotCarry) {
  // The particle carries "Energy_in_T" temperatures sqrt(U / a(D)) of the daughter.
  const Celement daughter(60, 80);
  for (double D : {5.0, 30.0, 150.0}) {
    const double U = DaughterMeanExcitation(daughter, D);
    const double a = LevelDensityParameter(daughter, D, false, true);
    EXPECT_NEAR(D - U, 2.0 * std::sqrt(U / a), 1e-9 * D) << "D = " << D;
  }
  EXPECT_EQ(DaughterMeanExcitation(daughter, -3), -3.0);
}

TEST_F(LevelDensityTest, LevelDensityIsContinuousAtTheMatchingEnergy) {
  EvaporationSettings.modeManual = 1;
  EvaporationSettings.stateDensityMode = 0;
  const Celement nucleus(40, 50);
  const double matching = 1.5 * 3.125 / BaseParameter(90);
  EXPECT_NEAR(LevelDensity(nucleus, matching - 1e-9, false, false) /
                  LevelDensity(nucleus, matching, false, false),
              1, 1e-6);
  EXPECT_EQ(LevelDensity(nucleus, 1e-11, false, false), 0.0);
}

// The level densities keep values of each nucleus between calls; a change of the settings
// must not leave the values of the others: back and forth between two settings, each gives
// the values it gave the first time.
TEST_F(LevelDensityTest, ValuesKeptBetweenCallsFollowTheSettings) {
  struct Values {
    double below, belowAtSaddle, above, energyAt20;
    bool operator==(const Values&) const = default;
  };
  const Celement nuclei[] = {Celement(20, 20), Celement(82, 126), Celement(92, 146)};
  auto valuesOf = [](const Celement& nucleus) {
    return Values{LevelDensity(nucleus, 0.6, false, false), LevelDensity(nucleus, 0.6, true, false),
                  LevelDensity(nucleus, 30, false, false), EnergyAtTemperature(nucleus, 20)};
  };
  auto useSettings = [](int manual, int mode, double delta) {
    EvaporationSettings.modeManual = manual;
    EvaporationSettings.stateDensityMode = mode;
    EvaporationSettings.deltaOddEven = delta;
  };
  for (const Celement& nucleus : nuclei) {
    useSettings(0, 2, 12);
    const Values automatic = valuesOf(nucleus);
    useSettings(1, 0, 12);
    const Values equidistant = valuesOf(nucleus);
    useSettings(1, 2, 10);
    const Values otherPairing = valuesOf(nucleus);
    // Every value depends on the settings, so that none may come from the other settings.
    EXPECT_NE(equidistant.below, automatic.below) << nucleus.GetZ();
    EXPECT_NE(equidistant.belowAtSaddle, automatic.belowAtSaddle) << nucleus.GetZ();
    EXPECT_NE(equidistant.energyAt20, automatic.energyAt20) << nucleus.GetZ();
    EXPECT_NE(otherPairing.below, automatic.below) << nucleus.GetZ();
    EXPECT_NE(otherPairing.energyAt20, automatic.energyAt20) << nucleus.GetZ();
    useSettings(0, 2, 12);
    EXPECT_EQ(valuesOf(nucleus), automatic) << nucleus.GetZ();
    useSettings(1, 0, 12);
    EXPECT_EQ(valuesOf(nucleus), equidistant) << nucleus.GetZ();
    useSettings(1, 2, 10);
    EXPECT_EQ(valuesOf(nucleus), otherPairing) << nucleus.GetZ();
  }
}

TEST_F(LevelDensityTest, LimitingTemperatureFollowsTheThreePointsAndStaysAboveTwoMeV) {
  EXPECT_DOUBLE_EQ(LimitingTemperature(50), 8.0);
  EXPECT_DOUBLE_EQ(LimitingTemperature(150), 5.9);
  EXPECT_DOUBLE_EQ(LimitingTemperature(250), 4.7);
  // Settings whose parabola falls below 2 MeV for heavy nuclei.
  MechanismOptions.breakupTemperature050 = 4;
  MechanismOptions.breakupTemperature150 = 2.5;
  MechanismOptions.breakupTemperature250 = 1.5;
  for (double A : {250.0, 300.0, 2.0}) EXPECT_GE(LimitingTemperature(A), 2.0) << "A = " << A;
  EXPECT_DOUBLE_EQ(LimitingTemperature(250), 2.0);
}

TEST_F(LevelDensityTest, DissipationFactors) {
  // beta = 2e21 /s: x = 2 / (2 x 1.51927).
  const double x = 2 / (2 * 1.51927);
  EXPECT_DOUBLE_EQ(KramersFactor(), std::sqrt(x * x + 1) - x);
  // The first branch, ln(10 Bf / T) / beta, is the larger for beta = 2.
  EXPECT_DOUBLE_EQ(TransientTime(6, 1.5), std::log(10 * 6 / 1.5) / 2 * 1e-21);
  MechanismOptions.dissipationBeta = 5;
  EXPECT_DOUBLE_EQ(TransientTime(6, 1.5), 5 * std::log(40.0) / (2 * 1.51927 * 1.51927) * 1e-21);
  EXPECT_EQ(TransientTime(0.01, 3), 0.0);  // 10 Bf / T below 1
}

TEST_F(LevelDensityTest, OddEvenBarrierTerm) {
  EXPECT_NEAR(OddEvenBarrierTerm(Celement(92, 147)), 2.5 / std::sqrt(239.0), 1e-12);
  EXPECT_NEAR(OddEvenBarrierTerm(Celement(92, 147)), 0.162, 5e-4);
  EXPECT_NEAR(OddEvenBarrierTerm(Celement(93, 147)), 11.5 / std::sqrt(240.0), 1e-12);
  EXPECT_EQ(OddEvenBarrierTerm(Celement(92, 146)), 0.0);
  EXPECT_EQ(OddEvenBarrierTerm(Celement(2, 1)), 0.0);
}

TEST_F(LevelDensityTest, ChannelSwitchText) {
  EXPECT_EQ(ChannelSwitchText(), "1010 1000 110");
  EvaporationSettings.channels = {0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 1};
  EXPECT_EQ(ChannelSwitchText(), "0101 0111 001");
}

}  // namespace
