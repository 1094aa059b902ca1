#include <gtest/gtest.h>

#include <cmath>

#include "distributions/distribution.h"
#include "physics/Globals.h"
#include "physics/reactions/ReactionProducts.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kRadPerDeg = 0.017453292519943295;

const Celement Pb208(82, 126);
const Celement C12(6, 6);
const Celement C13(6, 7);
const Celement He4(2, 2);
const Celement Au197(79, 118);

ReactionCinematiqueDistribution Elastic(double E, const Celement& beam, const Celement& target) {
  return ReactionCinematiqueDistribution(E, beam, target, beam, target, 0, 0, 0, 0, false);
}

}  // namespace

using ProductTables = EvaluatedMasses;

TEST(FoldAngle, IntoZeroTo180WithTheSign) {
  struct Row {
    double in;
    int sign;
    double out;
  };
  for (const Row& row : {Row{30, 1, 30}, Row{-30, -1, 30}, Row{370, 1, 10}, Row{200, 1, 160},
                         Row{-540, -1, 180}, Row{720, 1, 0}}) {
    double angle = row.in;
    EXPECT_EQ(FoldAngle(angle), row.sign) << row.in;
    EXPECT_DOUBLE_EQ(angle, row.out) << row.in;
  }
}

TEST_F(ProductTables, TablesHoldTheKinematicsOfEveryPoint) {
  ReactionCinematiqueDistribution r = Elastic(20, C12, Pb208);
  const distribution& angles = r.GetAngleTable(0);
  EXPECT_EQ(angles.GetLastIndex(), NP);
  EXPECT_STREQ(angles.GetUnit(), "deg");
  EXPECT_STREQ(angles.GetDim(), "FragAngl");
  EXPECT_STREQ(r.GetEnergyTable(1).GetDim(), "ResEner");
  for (int i : {3, 17, 40}) {
    const double theta = angles.GetBinX(i);
    const double lab = r.LabAngle(theta, 0);
    const double energy = r.EnergyAtCmAngle(theta, 1);
    r.SetCmAngle(theta);
    EXPECT_DOUBLE_EQ(lab, static_cast<double>(r.GetFragment().GetAngle()));
    EXPECT_DOUBLE_EQ(energy, static_cast<double>(r.GetResidue().GetEnergyPerNucleon()));
  }
  // A negative centre-of-mass angle gives the negated laboratory angle.
  EXPECT_DOUBLE_EQ(r.LabAngle(-angles.GetBinX(5), 0), -r.LabAngle(angles.GetBinX(5), 0));
}

// A heavy beam on a light target cannot be scattered beyond asin(m_t / m_b) (non-relativistic
// elastic scattering), reached at cos(theta_cm) = -m_t / m_b: an inner angle found by the peak
// of the table.
TEST_F(ProductTables, LargestLaboratoryAngleOfAHeavyFragment) {
  const ReactionCinematiqueDistribution r = Elastic(1, Pb208, C12);
  const double ratio = C12.GetBareIonMass() / Pb208.GetBareIonMass();
  EXPECT_NEAR(r.GetMaxLabAngle(0), std::asin(ratio) / kRadPerDeg, 0.01);
  EXPECT_NEAR(r.GetCmAngleAtMaxLab(0), std::acos(-ratio) / kRadPerDeg, 1.0);
  EXPECT_GT(r.GetCmAngleAtMaxLab(0), 0);
  EXPECT_LT(r.GetCmAngleAtMaxLab(0), 180);
  // The light recoil leaves at up to 90 degrees (at centre-of-mass angle 0 of the beam).
  EXPECT_NEAR(r.GetMaxLabAngle(1), 90, 1e-3);
}

TEST_F(ProductTables, CentreOfMassAngleFromTheLaboratoryAngle) {
  const ReactionCinematiqueDistribution light = Elastic(5, He4, Au197);
  for (double cm : {10.0, 45.0, 100.0, 160.0})
    EXPECT_NEAR(light.CmAngleFromLab(light.LabAngle(cm, 0), 0, 0), cm, 0.05) << cm;
  EXPECT_EQ(light.CmAngleFromLab(-20, 0, 0), 0);
  // A heavy beam: beyond its largest angle there is no centre-of-mass angle; below it two,
  // one on each branch.
  const ReactionCinematiqueDistribution heavy = Elastic(1, Pb208, C12);
  EXPECT_EQ(heavy.CmAngleFromLab(10, 0, 0), 0);
  const double forward = heavy.CmAngleFromLab(2, 0, 0);
  const double backward = heavy.CmAngleFromLab(2, 0, 1);
  EXPECT_GT(forward, 0);
  EXPECT_LT(forward, heavy.GetCmAngleAtMaxLab(0));
  EXPECT_GT(backward, heavy.GetCmAngleAtMaxLab(0));
  EXPECT_NEAR(heavy.LabAngle(forward, 0), 2, 0.01);
  EXPECT_NEAR(heavy.LabAngle(backward, 0), 2, 0.01);
  EXPECT_GT(heavy.EnergyAtLabAngle(2, 0, 0), heavy.EnergyAtLabAngle(2, 0, 1));
}

// dOmega_cm / dOmega_lab of non-relativistic elastic scattering with g = m1 / m2:
// (1 + 2 g cos T + g^2)^(3/2) / |1 + g cos T| (e.g. Goldstein, "Classical Mechanics", 3.11).
// 0.5 % for the spline derivative on the 64-interval table.
TEST_F(ProductTables, JacobianOfElasticScattering) {
  const ReactionCinematiqueDistribution r = Elastic(0.1, He4, C12);
  const double g = He4.GetBareIonMass() / C12.GetBareIonMass();
  for (double T : {20.0, 60.0, 90.0, 130.0}) {
    const double c = std::cos(T * kRadPerDeg);
    const double expected = std::pow(1 + 2 * g * c + g * g, 1.5) / std::fabs(1 + g * c);
    EXPECT_NEAR(r.JacobianCmToLab(T, 0) / expected, 1.0, 0.005) << T;
  }
}

TEST_F(ProductTables, VelocityRatioOfElasticScatteringForward) {
  const ReactionCinematiqueDistribution r = Elastic(50, He4, Au197);
  EXPECT_NEAR(r.VelocityRatioAtLabAngle(0.5), 1.0, 1e-3);
  EXPECT_LT(r.VelocityRatioAtLabAngle(60), r.VelocityRatioAtLabAngle(10));
}

// Rutherford (Phil. Mag. 21 (1911) 669): dsigma/dOmega = (Z1 Z2 e^2 / 4 Ecm)^2 / sin^4(theta / 2),
// with e^2 = 1.44 MeV fm 1.296 (Z1 Z2 / Ecm)^2 / sin^4(theta / 2) mb/sr for Ecm in MeV. The
// program's e^2 is 1.43997 MeV fm: 1e-4 relative.
TEST_F(ProductTables, RutherfordCrossSectionOfAlphasOnGold) {
  const ReactionCinematiqueDistribution r = Elastic(1.25, He4, Au197);
  const double Ecm = r.GetCmKineticEnergy();
  for (double theta : {10.0, 90.0, 150.0}) {
    const double s = std::sin(theta * kRadPerDeg / 2);
    const double expected = 1.296 * std::pow(2 * 79 / Ecm, 2) / (s * s * s * s);
    EXPECT_NEAR(r.RutherfordCmCrossSectionDeg(theta) / expected, 1.0, 1e-4) << theta;
  }
  EXPECT_EQ(r.RutherfordCmCrossSection(0), r.RutherfordCmCrossSection(1e-05));
}

// The integral over a cone: sum of dsigma/dOmega sin(theta) dtheta dphi by the midpoint rule.
TEST_F(ProductTables, RutherfordIntegralMatchesTheSumOverTheSolidAngle) {
  ReactionCinematiqueDistribution r = Elastic(1.25, He4, Au197);
  r.SetArealDensity(1.0);
  const double t1 = 20 * kRadPerDeg;
  const double t2 = 60 * kRadPerDeg;
  double sum = 0;
  const int steps = 20000;
  const double h = (t2 - t1) / steps;
  for (int i = 0; i < steps; ++i) {
    const double t = t1 + (i + 0.5) * h;
    sum += r.RutherfordCmCrossSection(t) * std::sin(t) * h * 2 * kPi;
  }
  EXPECT_NEAR(r.RutherfordIntegral(t1, t2, 2 * kPi, 0) / sum, 1.0, 1e-6);
  EXPECT_NEAR(r.RutherfordIntegral(t2, t1, 2 * kPi, 0) / sum, 1.0, 1e-6);
  // A flat cross section of 1 mb/sr over the same cone.
  EXPECT_NEAR(r.RutherfordIntegral(t1, t2, 2 * kPi, 1.0), 2 * kPi * (std::cos(t1) - std::cos(t2)),
              1e-12);
  EXPECT_EQ(r.RutherfordIntegral(0, t2, 1, 0), -777);
  EXPECT_EQ(r.RutherfordIntegral(-t1, t2, 1, 0), 0);
  // Scale and areal density multiply; the degree form converts all three angles.
  r.SetScale(2);
  r.SetArealDensity(3);
  EXPECT_NEAR(r.RutherfordIntegralDeg(20, 60, 360, 0) / sum, 6.0, 1e-6);
}

// Mott scattering of identical nuclei (Mott, Proc. R. Soc. A 126 (1930) 259) at 90 degrees,
// where sin = cos = 1/sqrt(2) and the interference phase is 0: spin-0 bosons (12C) get
// 4 + 4 + 8 times the scale, spin-1/2 fermions (13C) 4 + 4 - 4.
TEST_F(ProductTables, IdenticalParticleTermAddsForBosonsAndSubtractsForFermions) {
  for (const auto& [nucleus, sum] : {std::pair{C12, 16.0}, std::pair{C13, 4.0}}) {
    ReactionCinematiqueDistribution r = Elastic(2, nucleus, nucleus);
    EXPECT_NEAR(r.RutherfordCmCrossSectionDeg(90) / r.GetRutherfordScale(), 4.0, 1e-9);
    r.SetCorrections(true);
    EXPECT_TRUE(r.IsIdenticalPair());
    const double theta = kPi / 2;
    EXPECT_NEAR(r.RutherfordCmCrossSection(theta) /
                    (r.GetRutherfordScale() * r.McKinleyFeshbachFactor(theta)),
                sum, 1e-9);
  }
  ReactionCinematiqueDistribution unlike = Elastic(2, C12, C13);
  unlike.SetCorrections(true);
  EXPECT_FALSE(unlike.IsIdenticalPair());
  EXPECT_EQ(unlike.IdenticalParticleTerm(1.0), 0.0);
}

TEST_F(ProductTables, RelativisticCorrectionOnlyWhenAsked) {
  ReactionCinematiqueDistribution r = Elastic(500, C12, Pb208);
  EXPECT_EQ(r.McKinleyFeshbachFactor(1.0), 1.0);
  r.SetCorrections(true);
  EXPECT_NE(r.McKinleyFeshbachFactor(1.0), 1.0);
  EXPECT_EQ(r.McKinleyFeshbachFactor(0.0), 1.0);
}

TEST_F(ProductTables, SettersStoreAndClearTheDerivedValues) {
  ReactionCinematiqueDistribution r = Elastic(10, C12, Pb208);
  EXPECT_EQ(r.GetScale(), 1.0);
  EXPECT_EQ(r.GetArealDensity(), 1e-27);
  EXPECT_EQ(r.GetAngularResolution(), 0.5);
  EXPECT_FALSE(r.GetCorrections());
  r.SetAngularResolutionMrad(10);
  EXPECT_NEAR(r.GetAngularResolution(), 0.572957795, 1e-8);
  EXPECT_FALSE(r.IsDerivedValid());
}

TEST_F(ProductTables, CopyKeepsTheTablesAndSettings) {
  ReactionCinematiqueDistribution r = Elastic(10, C12, Pb208);
  r.SetScale(4);
  const ReactionCinematiqueDistribution copy(r);
  EXPECT_EQ(copy.GetScale(), 4);
  EXPECT_EQ(copy.GetMaxLabAngle(1), r.GetMaxLabAngle(1));
  EXPECT_DOUBLE_EQ(copy.LabAngle(33, 0), r.LabAngle(33, 0));
  EXPECT_NE(&copy.GetAngleTable(0), &r.GetAngleTable(0));
}

// Counting rate of a monitor window: intensity x atoms per mb x opening x the cross section
// integrated over the window. A narrow window at 90 degrees sees sigma(90) x its solid angle,
// with or without the identical-particle term; a flat cross section integrates exactly.
TEST_F(ProductTables, MonitorCountRateOverANarrowWindow) {
  const double lo = 89.9, hi = 90.1, opening = 2.0;  // [deg]
  const double window = std::fabs(std::cos(lo * kRadPerDeg) - std::cos(hi * kRadPerDeg)) *
                        opening * kRadPerDeg;  // [sr]
  for (bool identical : {false, true}) {
    SCOPED_TRACE(identical);
    ReactionCinematiqueDistribution r = Elastic(2, C12, identical ? C12 : C13);
    r.SetCorrections(identical);
    r.SetBeamIntensity(1e9);
    r.SetArealDensity(1e-6);
    const double expected = 1e9 * 1e-6 * r.RutherfordCmCrossSectionDeg(90) * window;
    EXPECT_NEAR(r.MonitorCountRate(lo, hi, opening, 0), expected, 1e-4 * expected);  // curvature
    EXPECT_NEAR(r.MonitorCountRate(lo, hi, opening, 50), 1e9 * 1e-6 * 50 * window, 1e-9);
  }
  ReactionCinematiqueDistribution r = Elastic(2, C12, C13);
  EXPECT_EQ(r.MonitorCountRate(0, 10, 1, 0), -777);
}
