#include "physics/Kinematics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Angles.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

constexpr double kSpeedOfLightMV = 299.792458;  // c [MV per (T m) and unit charge], CODATA

// Guards and edge values of the conversions.
TEST(Kinematics, GuardsOfEnergyGammaAndBeta) {
  EXPECT_EQ(GammaFromEnergy(0.0), 1.0);
  EXPECT_EQ(GammaFromEnergy(-5.0), 1.0);
  EXPECT_EQ(BetaFromEnergy(0.0), 0.0);
  EXPECT_EQ(BetaFromEnergy(-5.0), 0.0);
  EXPECT_EQ(EnergyFromBeta(1.0), 0.0);
  EXPECT_EQ(EnergyFromBeta(0.0), 0.0);
  EXPECT_EQ(EnergyFromBeta(-0.5), 0.0);
  EXPECT_EQ(GammaFromBeta(0.0), 1.0);
  EXPECT_EQ(GammaFromBeta(-0.3), 1.0);
  EXPECT_DOUBLE_EQ(GammaFromBeta(1.0), 1e20);  // 1 - beta^2 floored at 1e-40
  EXPECT_DOUBLE_EQ(EnergyFromGamma(1.0), 0.0);
  EXPECT_DOUBLE_EQ(GammaFromEnergy(kKinematicsU), 2.0);
}

TEST(Kinematics, GuardsOfTheRigidities) {
  EXPECT_EQ(BrhoFromEnergy(100.0, 48.0, 0.5), BrhoFromEnergy(100.0, 48.0, 1.0));
  EXPECT_EQ(BrhoFromMomentum(5000.0, 0.0), 0.0);
  EXPECT_EQ(BrhoFromMomentum(0.0, 20.0), 0.0);
  EXPECT_EQ(BrhoFromMomentum(-5000.0, 20.0), -BrhoFromMomentum(5000.0, 20.0));
  EXPECT_EQ(BetaFromErho(1e8, 0.5, 1.0), BetaFromErho(1e8, 1.0, 1.0));
  EXPECT_EQ(BrhoFromBeta(1.0, 48.0, 20.0), 0.0);  // EnergyFromBeta(1) is 0
  // The energy from a rigidity is that of its magnitude, never negative.
  EXPECT_DOUBLE_EQ(EnergyFromBrho(-2.0, 48.0, 20.0), EnergyFromBrho(2.0, 48.0, 20.0));
  EXPECT_EQ(BrhoFromEnergySigned(-100.0, 48.0, 20.0), -BrhoFromEnergy(100.0, 48.0, 20.0));
  EXPECT_EQ(ErhoFromEnergySigned(-100.0, 48.0, 20.0), -ErhoFromEnergy(100.0, 48.0, 20.0));
  // A negative momentum gives a positive Erho: the energy from Brho is never negative.
  EXPECT_GT(ErhoFromMomentum(-5000.0, 48.0, 20.0), 0.0);
  EXPECT_DOUBLE_EQ(ErhoFromMomentum(-5000.0, 48.0, 20.0), ErhoFromMomentum(5000.0, 48.0, 20.0));
}

TEST(Kinematics, BrhoAgreesWithTheTextbookRigidity) {
  // Brho = p / (Q c) with p = beta gamma m U; the program's K is U / c to 5e-8.
  const double E = 140.0, m = 48.0, Q = 20.0;
  const double gamma = 1.0 + E / kKinematicsU;
  const double momentum = std::sqrt(gamma * gamma - 1.0) * m * kKinematicsU;
  EXPECT_NEAR(BrhoFromEnergy(E, m, Q), momentum / (kSpeedOfLightMV * Q), 1e-7 * 4.24);
  EXPECT_NEAR(BrhoFromEnergy(E, m, Q), 4.2392958, 1e-7);
  EXPECT_NEAR(MomentumFromBrho(BrhoFromEnergy(E, m, Q), Q), momentum, 1e-9 * momentum);
}

// Erho = p v / Q from the same momentum as Brho: p v / Q = Brho beta c. The figures are
// gamma beta^2 m 931.494061 / Q [MV], worked out apart from the program (the proton of
// 1.007276 u at 100 MeV/u; 42S16+ of 41.9722877 u, the atom less 16 electrons, at 59.755 MeV/u),
// to 1e-6 MV.
TEST(Kinematics, ErhoIsMomentumTimesVelocityOverCharge) {
  struct Case {
    const char* ion;
    double E, m, Q, erhoMV;
  };
  const Case cases[] = {
      {"1H1+", 100.0, 1.007276, 1.0, 191.6899862},
      {"42S16+", 59.755, 41.9722877, 16.0, 304.0572664},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ion);
    const double erho = ErhoFromEnergy(c.E, c.m, c.Q);
    EXPECT_NEAR(erho * 1e-6, c.erhoMV, 1e-6);
    const double brho = BrhoFromEnergy(c.E, c.m, c.Q);
    // The program's K is U / c to 5e-8.
    EXPECT_NEAR(erho, brho * BetaFromEnergy(c.E) * kSpeedOfLightMV * 1e6, 1e-7 * erho);
    EXPECT_NEAR(ErhoFromBrho(brho, c.m, c.Q), erho, 1e-9 * erho);
    EXPECT_NEAR(EnergyFromErho(erho, c.m, c.Q), c.E, 1e-9 * c.E);
  }
}

struct RoundTripCase {
  const char* name;
  double E;  // [MeV/u]
  double m;  // [u]
  double Q;
};

PRINT_CASE_AS_NAME(RoundTripCase)

class KinematicsRoundTrips : public testing::TestWithParam<RoundTripCase> {};

TEST_P(KinematicsRoundTrips, ReturnTheEnergy) {
  const RoundTripCase& c = GetParam();
  // 1/K and 1/W are the exact reciprocals, so the pairs invert to rounding; gamma - 1 loses
  // digits at low energy, hence 1e-10.
  EXPECT_NEAR(EnergyFromBrho(BrhoFromEnergy(c.E, c.m, c.Q), c.m, c.Q), c.E, 1e-10 * c.E);
  EXPECT_NEAR(EnergyFromErho(ErhoFromEnergy(c.E, c.m, c.Q), c.m, c.Q), c.E, 1e-8 * c.E);
  EXPECT_NEAR(EnergyFromBeta(BetaFromEnergy(c.E)), c.E, 1e-8 * c.E);
  EXPECT_NEAR(BetaFromBrho(BrhoFromBeta(BetaFromEnergy(c.E), c.m, c.Q), c.m, c.Q),
              BetaFromEnergy(c.E), 1e-12);
  const double brho = BrhoFromEnergy(c.E, c.m, c.Q);
  EXPECT_NEAR(BrhoFromErho(ErhoFromBrho(brho, c.m, c.Q), c.m, c.Q), brho, 1e-8 * brho);
  const double p = MomentumFromBrho(brho, c.Q);
  EXPECT_NEAR(BrhoFromMomentum(p, c.Q), brho, 1e-12 * brho);
  EXPECT_NEAR(MomentumFromErho(ErhoFromMomentum(p, c.m, c.Q), c.m, c.Q), p, 1e-8 * p);
  EXPECT_NEAR(MomentumFromEnergyMass(c.m, c.E, 0.0), p, 1e-9 * p);
  EXPECT_NEAR(EnergyFromMomentumMass(c.m, p, 0.0), c.E, 1e-8 * c.E);
}

INSTANTIATE_TEST_SUITE_P(Ions, KinematicsRoundTrips,
                         testing::Values(RoundTripCase{"calciumBeam", 140.0, 48.0, 20.0},
                                         RoundTripCase{"slowProton", 1.0, 1.007, 1.0},
                                         RoundTripCase{"uraniumAtGeV", 1000.0, 238.0, 92.0},
                                         RoundTripCase{"partlyStripped", 10.0, 132.0, 30.0},
                                         RoundTripCase{"lowEnergyHeavyIon", 0.05, 200.0, 8.0}),
                         CaseName());

using KinematicsOfIons = FreshPhysicsState;

TEST_F(KinematicsOfIons, MomentumOfAnIonUsesItsMassAtItsCharge) {
  const Celement ion(20, 28, 20, 0);
  const double m = ion.GetIonMassAtQ();
  const double p = MomentumFromEnergy(ion, 140.0, 0.0);
  EXPECT_NEAR(p, MomentumFromEnergyMass(m, 140.0, 0.0), 1e-10 * p);
  EXPECT_DOUBLE_EQ(MomentumFromEnergy(ion, -140.0, 0.0), -p);
  EXPECT_NEAR(EnergyFromMomentum(ion, p, 0.0), 140.0, 1e-9);
  EXPECT_NEAR(EnergyFromMomentum(ion, -p, 0.0), -140.0, 1e-9);
  // An extra rest energy raises the momentum at the same kinetic energy.
  EXPECT_GT(MomentumFromEnergy(ion, 140.0, 10.0), p);
  EXPECT_NEAR(EnergyFromMomentum(ion, MomentumFromEnergy(ion, 140.0, 10.0), 10.0), 140.0, 1e-9);
  const double beta = BetaFromMomentum(ion, p, 0.0);
  EXPECT_NEAR(beta, BetaFromEnergy(140.0), 1e-12);
  EXPECT_NEAR(MomentumFromBeta(ion, beta, 0.0), p, 1e-9 * p);
  EXPECT_DOUBLE_EQ(MomentumFromBeta(ion, -beta, 0.0), -MomentumFromBeta(ion, beta, 0.0));
}

TEST_F(KinematicsOfIons, TinyKineticEnergiesGiveNoMomentum) {
  const Celement ion(20, 28, 20, 0);
  const double m = ion.GetIonMassAtQ();
  EXPECT_EQ(MomentumFromEnergy(ion, 1e-10 / m, 0.0), 0.0);
  EXPECT_EQ(RigidityFromEnergy(ion, 1e-10 / m, 0.0), 0.0);
  EXPECT_GT(MomentumFromEnergyMass(m, 1e-10 / m, 0.0), 0.0);  // the mass form has no floor
  EXPECT_EQ(MomentumFromEnergy(ion, 0.0, 0.0), 0.0);
  EXPECT_EQ(EnergyFromMomentum(ion, 0.0, 0.0), 0.0);
  EXPECT_EQ(BetaFromMomentum(ion, 0.0, 0.0), 0.0);
  EXPECT_EQ(MomentumFromBeta(ion, 0.0, 0.0), 0.0);
}

TEST_F(KinematicsOfIons, MomentumPerChargePairInvertsWithoutExtraRestEnergy) {
  const Celement ion(92, 146, 80, 0);
  const double R = RigidityFromEnergy(ion, 300.0, 0.0);
  // R [GeV/c per e] is the momentum per charge.
  EXPECT_NEAR(R * 1000.0 * 80.0, MomentumFromEnergy(ion, 300.0, 0.0), 1e-9 * R * 80000.0);
  EXPECT_NEAR(EnergyFromRigidity(ion, R, 0.0), 300.0, 1e-9);
  EXPECT_NEAR(EnergyFromRigidity(ion, -R, 0.0), -300.0, 1e-9);
  EXPECT_DOUBLE_EQ(RigidityFromEnergy(ion, -300.0, 0.0), -R);
  EXPECT_EQ(EnergyFromRigidity(ion, 0.0, 0.0), 0.0);
}

TEST_F(KinematicsOfIons, MasslessNuclideHasNoEnergyPerMass) {
  const Celement gamma(0, 0, -1, 0);
  EXPECT_EQ(EnergyFromMomentum(gamma, 10.0, 0.0), 0.0);
  EXPECT_EQ(EnergyFromRigidity(gamma, 1.0, 0.0), 0.0);
  EXPECT_EQ(EnergyFromMomentumMass(0.0, 10.0, 0.0), 0.0);
}

struct AngleCase {
  const char* name;
  double value;
  double expected;
  double (*convert)(double);
};

PRINT_CASE_AS_NAME(AngleCase)

class AngleCases : public testing::TestWithParam<AngleCase> {};

TEST_P(AngleCases, UsesTheProgramsFactors) {
  EXPECT_DOUBLE_EQ(GetParam().convert(GetParam().value), GetParam().expected);
}

// The double factors are pi/180 and 180/pi cut short as given, not the full values.
INSTANTIATE_TEST_SUITE_P(
    Factors, AngleCases,
    testing::Values(AngleCase{"degToRad", 1.0, 0.017453292519943, DegToRad},
                    AngleCase{"radToDeg", 1.0, 57.2957795130823, RadToDeg},
                    AngleCase{"degToMrad", 1.0, 17.453292519943, DegToMrad},
                    AngleCase{"mradToDeg", 1.0, 0.0572957795130823, MradToDeg},
                    AngleCase{"secantOfZero", 0.0, 1.0, SecantDeg},
                    AngleCase{"secantOf60", 60.0, 1.0 / std::cos(60.0 * 0.017453292519943),
                              SecantDeg},
                    AngleCase{"absCosOf180", 180.0, 1.0, AbsCosDeg},
                    AngleCase{"taylorAtZero", 0.0, 1.0, ExpTaylor4},
                    AngleCase{"taylorAtOne", 1.0, 1.0 + 1.0 + 0.5 + 1.0 / 6.0 + 1.0 / 24.0,
                              ExpTaylor4}),
    CaseName());

TEST(Angles, ExtendedFactorsAndSmallHelpers) {
  EXPECT_NE(DegToRad(180.0), M_PI);  // cut short
  EXPECT_NEAR(static_cast<double>(DegToRadL(180.0L)), M_PI, 1e-15);
  EXPECT_NEAR(static_cast<double>(RadToDegL(static_cast<long double>(M_PI))), 180.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(DegToMradL(1.0L) * MradToDegL(1.0L)), 1.0, 1e-15);
  // At 90 degrees the cosine of the cut-short factor is tiny but not 0: a large finite secant.
  const double secant90 = SecantDeg(90.0);
  EXPECT_TRUE(std::isfinite(secant90));
  EXPECT_GT(secant90, 1e12);
  EXPECT_DOUBLE_EQ(secant90, std::fabs(1.0 / std::cos(90.0 * 0.017453292519943)));
  EXPECT_EQ(AngleFromCosineRatio(2.0, 1.0), -1.0);
  EXPECT_EQ(AngleFromCosineRatio(0.0, 1.0), 0.0);
  EXPECT_EQ(AngleFromCosineRatio(1.0, 1.0), 0.0);
  EXPECT_NEAR(AngleFromCosineRatio(1.0, 2.0), 60.0, 1e-9);
}

}  // namespace
