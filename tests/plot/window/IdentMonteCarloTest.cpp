/*
 * Checks the arithmetic of a Monte Carlo identification run against values worked out by hand. The
 * selection tests feed records, rates and peak columns through lambdas, so they need no beam line
 * or calculation list. The other tests call the walk formulas directly: coordinates are taken back
 * through a rotation, and rigidity, velocity and time become A/Q, G and folded RF times. Zero and
 * negative inputs have cases of their own, because the results must stay finite.
 */
#include "plot/window/IdentMonteCarlo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Ctarget.h"

namespace {

// Three records of which 0 and 2 are selected; rates 10, 20, 30; peak u has columns (2, 4, 6).
IdentMcSelection SelectOneAndThree(int multiplicity) {
  return SelectIdentMcRecords(
      3, 2, multiplicity, [](int record) { return record != 1; },
      [](int record) { return 10.0 * (record + 1); },
      [](int, double c[3]) { c[0] = 2, c[1] = 4, c[2] = 6; });
}

}  // namespace

TEST(IdentMcSelection, RfMultiplicityRepeatsEveryRecordPerBunchAndCountsTheRateOnce) {
  const IdentMcSelection s = SelectOneAndThree(3);
  ASSERT_EQ(s.Count(), 6);
  EXPECT_EQ(s.records, (std::vector<int>{0, 2, 0, 2, 0, 2}));
  EXPECT_EQ(s.bunches, (std::vector<int>{0, 0, 1, 1, 2, 2}));
  EXPECT_DOUBLE_EQ(s.totalRate, 40);
  // Nine is three records times three bunches: the unselected record still counts here, although
  // Count() is 6.
  EXPECT_EQ(s.indexCount, 9);
  // Position 1 holds record 2, whose rate is 10 * (2 + 1) = 30. Dividing by the peak's first
  // column gives 30 / 2 * 4 = 60 and 30 / 2 * 6 = 90.
  EXPECT_DOUBLE_EQ(s.rate[1], 30);
  EXPECT_DOUBLE_EQ(s.second[1], 30.0 / 2 * 4);
  EXPECT_DOUBLE_EQ(s.third[1], 30.0 / 2 * 6);
}

TEST(IdentMcSelection, PeakWithoutFirstColumnGivesNoScaledColumns) {
  const IdentMcSelection s = SelectIdentMcRecords(
      2, 1, 1, [](int) { return true; }, [](int) { return 5.0; },
      [](int u, double c[3]) { c[0] = u == 0 ? 0 : 1, c[1] = 3, c[2] = 4; });
  ASSERT_EQ(s.Count(), 2);
  // A first column of 0 gives a scaled value of 0 instead of a division by zero; the other entry
  // is 5 / 1 * 3 = 15.
  EXPECT_EQ(s.second, (std::vector<double>{0, 15}));
  EXPECT_EQ(s.third, (std::vector<double>{0, 20}));
}

TEST(IdentMcSelection, NothingSelectedGivesAnEmptyRun) {
  const IdentMcSelection s = SelectIdentMcRecords(
      4, 3, 2, [](int) { return false; }, [](int) { return 1.0; }, [](int, double[3]) {});
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(s.totalRate, 0);
}

TEST(IdentMcWalk, RotationsSwapAndNegateTheCoordinates) {
  struct Case {
    // 45 degrees is neither a quarter nor a half turn, so (1, 2) must come back unchanged.
    double angle, x, y;
  } const cases[] = {{180, -1, -2}, {90, 2, 1}, {-90, -2, -1}, {45, 1, 2}, {0, 1, 2}};
  for (const Case& c : cases) {
    double x = 1, y = 2;
    CoordinatesBeforeRotation(c.angle, x, y);
    EXPECT_EQ(x, c.x) << c.angle;
    EXPECT_EQ(y, c.y) << c.angle;
  }
}

TEST(IdentMcWalk, MassOverChargeOfAFastIon) {
  // A = 100, Q = 50 at beta 0.5: Brho = A/Q * u * beta * gamma / c.
  const double beta = 0.5, gamma = 1 / std::sqrt(1 - beta * beta);
  const double brho = 2.0 * 931.494 * beta * gamma / 299.792458;
  const IdentMassOverCharge m = MassOverChargeAtStop(brho, beta, beta);
  EXPECT_NEAR(m.aq, 2.0, 2e-6);  // the conversion constant holds 8 digits
  EXPECT_NEAR(m.width, 0, 1e-12);
  // G is the reciprocal of the kinetic energy per unit charge: (gamma - 1) * 931.494 * 2 is about
  // 288 MeV, so G is about 0.00347.
  const double g = 1 / ((gamma - 1) * 931.494 * 2.0);
  EXPECT_NEAR(m.g, g, 1e-6 * g);
}

TEST(IdentMcWalk, IonAtRestAtTheTofStopGivesFiniteValues) {
  for (double beta : {0.0, -0.1, 1e-12}) {
    const IdentMassOverCharge m = MassOverChargeAtStop(3.0, beta, beta);
    EXPECT_TRUE(std::isfinite(m.aq) && std::isfinite(m.aqPrime) && std::isfinite(m.g)) << beta;
    EXPECT_GE(m.aq, 0.0001);
  }
  const IdentMassOverCharge zero = MassOverChargeAtStop(0, 0.3, 0.3);
  EXPECT_DOUBLE_EQ(zero.aq, 0.0001);
  EXPECT_TRUE(std::isfinite(zero.g));
}

TEST(IdentMcWalk, FlightTimeAndFoldedRfTime) {
  EXPECT_NEAR(TimeAfterFlight(5, 10, 0.5), 5 + 2 * 33.35640951981521, 1e-9);
  // 10 MHz: period 100 ns; 250 ns + 30 ns offset folds to 80 ns, bunch 2 adds 200 ns.
  EXPECT_NEAR(RfTimeOfFlight(250, 30, 10, 2), 280, 1e-9);
  EXPECT_NEAR(RfTimeOfFlight(250, 30, 10, 0), 80, 1e-9);
  // A frequency of 0 has no period to fold into, yet the result must not become infinite or NaN.
  EXPECT_TRUE(std::isfinite(RfTimeOfFlight(250, 0, 0, 1)));
}

TEST(IdentMcWalk, VelocityUncertaintyIsComputedForEveryRecord) {
  const IdentVelocityUncertainty v = VelocityUncertainty(0.3, 0.4, 0.5, 100, 0.5, 0.51);
  EXPECT_NEAR(v.db, 0.5 * 0.5 / 100, 1e-12);
  // The two velocities differ by 0.01, which joins db = 0.0025 in quadrature to give about 0.0103.
  EXPECT_NEAR(v.total, std::hypot(v.db, 0.01), 1e-12);
  // Without a positive time of flight only the velocity spread remains.
  const IdentVelocityUncertainty none = VelocityUncertainty(0.3, 0.4, 0.5, 0, 0.5, 0.53);
  EXPECT_EQ(none.db, 0);
  EXPECT_NEAR(none.total, 0.03, 1e-12);
}

TEST(IdentMcRange, LayerWithoutThicknessStillGivesItsUnitFactor) {
  Ctarget empty(0.0, kMicron);
  const Ctarget one(1.0, kMicron);
  const double expected = one.GetBeamPathThickness() / one.GetBeamThicknessMgCm2();
  EXPECT_GT(expected, 0);
  EXPECT_NEAR(RangeUnitFactor(empty), expected, 1e-12 * expected);
  // The factor must be found without leaving a substitute thickness behind in the caller's layer.
  EXPECT_EQ(empty.GetThickness(), 0);
  Ctarget thick(50.0, kMicron);
  EXPECT_NEAR(RangeUnitFactor(thick), expected, 1e-9 * expected);
  EXPECT_EQ(thick.GetThickness(), 50);
}
