#include "plot/window/IdentMcWalk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Kinematics.h"
#include "plot/window/IdentificationPlot.h"

namespace {

// A layer that takes `loss` MeV/u from every ion, whatever its energy and position.
IdentWalkBlock Layer(double loss) {
  IdentWalkBlock b;
  b.kind = IdentWalkBlock::kMatter;
  b.energyThrough = [loss](double E, double, double, int thickness) { return E - thickness * loss; };
  return b;
}

IdentWalkBlock Drift(double metres) {
  IdentWalkBlock b;
  b.length = metres;
  return b;
}

IdentWalkBlock Rotation(double angle) {
  IdentWalkBlock b;
  b.kind = IdentWalkBlock::kRotation;
  b.angle = angle;
  return b;
}

// Downstream to upstream: the stop detector (2 MeV/u), a 10 m drift, a 90-degree rotation and
// the start detector (3 MeV/u), the earliest block.
struct ShortLine : ::testing::Test {
  ShortLine() {
    line = {Layer(2), Drift(10), Rotation(90), Layer(3)};
    line[0].tofStop = true;
    line[0].charge = 40;
    line[1].dp = 50;
  }
  std::vector<IdentWalkBlock> line;
  const IdentWalkIon ion{99.9, 100.0};
  const double p = 20000;  // MeV/c
};

}  // namespace

TEST_F(ShortLine, WalkGivesEnergiesLossesPositionsAndTheFlightTime) {
  const IdentWalkResult r = WalkIdentPointBack(line, ion, p, 1.5, -2.5, true);
  ASSERT_FALSE(r.lost);
  const double E = EnergyFromMomentumMass(ion.mass, p, 0);
  const IdentWalkState &stop = line[0].state, &drift = line[1].state, &start = line[3].state;
  EXPECT_NEAR(stop.E, E, 1e-12 * E);
  EXPECT_NEAR(stop.dE, 2 * ion.bareMass, 1e-9);
  EXPECT_EQ(drift.E, stop.E);
  EXPECT_EQ(drift.dE, 0);
  EXPECT_NEAR(drift.Eprime, EnergyFromMomentumMass(ion.mass, p, 0), 1e-9);  // dp of block 0 is 0
  const double flight = 3.335640951981521 * 10 / BetaFromEnergy(E);
  EXPECT_NEAR(drift.t, flight, 1e-9 * flight);
  // The rotation swaps the coordinates; the start layer keeps them and adds its energy.
  EXPECT_EQ(line[2].state.x, -2.5);
  EXPECT_EQ(line[2].state.y, 1.5);
  EXPECT_EQ(start.x, -2.5);
  EXPECT_NEAR(start.E, E + 3, 1e-9);
  EXPECT_NEAR(start.dE, 3 * ion.bareMass, 1e-9);
  // Matter adds no flight time: the time of flight is the drift's.
  EXPECT_NEAR(start.t - stop.t, flight, 1e-9 * flight);
  // A/Q at the stop from the rigidity of the momentum at the stop's charge.
  ASSERT_TRUE(r.hasMassOverCharge);
  const IdentMassOverCharge expected =
      MassOverChargeAtStop(BrhoFromMomentum(p, 40), stop.beta, stop.betaPrime);
  EXPECT_DOUBLE_EQ(r.aq.aq, expected.aq);
  EXPECT_NEAR(r.aq.aq, ion.mass / 40, 1e-5);  // the conversion constant holds 8 digits
}

TEST_F(ShortLine, MomentumWidthOfThePreviousBlockGivesTheSpreads) {
  line[0].dp = 100;
  WalkIdentPointBack(line, ion, p, 0, 0, false);
  const IdentWalkState& stop = line[0].state;
  EXPECT_NEAR(stop.Eprime, EnergyFromMomentumMass(ion.mass, p + 100, 0), 1e-9);
  EXPECT_GT(stop.betaPrime, stop.beta);
  // The start layer is earlier than the drift: its E' comes from its own momentum plus dp 0.
  EXPECT_NEAR(line[3].state.Eprime, line[3].state.E, 1e-9);
  // The drift's time spread is the difference of the flight times at the two velocities.
  const IdentWalkState& drift = line[1].state;
  const double tPrime = 3.335640951981521 * 10 / drift.betaPrime;
  EXPECT_NEAR(drift.tSpread, std::abs(drift.t - tPrime), 1e-9);
  EXPECT_GT(drift.tSpread, 0);
}

TEST_F(ShortLine, AnIonThatCannotHaveCrossedALayerIsLost) {
  line[3] = Layer(0);
  line[3].energyThrough = [](double, double, double, int) { return 0.0; };
  EXPECT_TRUE(WalkIdentPointBack(line, ion, p, 0, 0, false).lost);
}

TEST_F(ShortLine, AnIonAlmostAtRestAtAnInnerTofStopGivesFiniteValues) {
  line[0].tofStop = false;
  line[3].tofStop = true;
  line[3].energyThrough = [](double, double, double, int thickness) { return thickness < 0 ? 1e-9 : 0; };
  const IdentWalkResult r = WalkIdentPointBack(line, ion, p, 0, 0, true);
  ASSERT_TRUE(r.hasMassOverCharge);
  EXPECT_TRUE(std::isfinite(r.aq.aq) && std::isfinite(r.aq.g) && std::isfinite(r.aq.aqPrime));
  EXPECT_GE(r.aq.aq, 0.0001);
}

TEST(IdentPointValue, CodesTakeTheAxisBlockOrTheRunValues) {
  IdentWalkState a;
  a.E = 50, a.dE = 7, a.x = 3, a.y = -4;
  IdentValueInputs in;
  in.bareMass = 100;
  in.aq.aq = 2.5, in.aq.g = 0.001;
  in.tof = 250;
  in.range = [](double E) { return 2 * E; };
  const double q = 100 * 50 * 0.001;
  struct Case {
    int code;
    double value;
  } const cases[] = {{kIdentTKE, 5000},          {kIdentEnergyLoss, 7},
                     {kIdentEnergyLoss2, 7},      {kIdentTimeOfFlight, 250},
                     {kIdentX, 3},                {kIdentX2, 3},
                     {kIdentY, -4},               {kIdentAOverQ, 2.5},
                     {kIdentAMinus2Q, q * 0.5},   {kIdentAMinus3Q, q * -0.5},
                     {kIdentRange, 100}};
  for (const Case& c : cases) EXPECT_NEAR(IdentPointValue(c.code, a, in), c.value, 1e-9) << c.code;
  // In RF mode the time of flight is folded into the period (10 MHz) and placed in its bunch.
  in.rf = true, in.rfOffset = 30, in.rfFrequency = 10, in.bunch = 2;
  EXPECT_NEAR(IdentPointValue(kIdentTimeOfFlight, a, in), 280, 1e-9);
  // Without a positive G, A - kQ has no mass part.
  in.aq.g = 0;
  EXPECT_EQ(IdentPointValue(kIdentAMinus2Q, a, in), 0);
}

TEST(IdentPointValue, LowerBoundAxes) {
  for (int code = 0; code < kIdentQuantities; ++code) {
    const bool signedAxis = code == kIdentX || code == kIdentX2 || code == kIdentY ||
                            code == kIdentAMinus2Q || code == kIdentAMinus3Q;
    EXPECT_EQ(IdentAxisHasLowerBound(code), !signedAxis) << code;
  }
}

TEST(IdentWidths, ResolutionAndSpreadPerCode) {
  IdentWalkState a;
  a.E = 100, a.Eprime = 101, a.dESpread = 0.4;
  IdentWidthInputs in;
  in.stopResolution = 0.3, in.startResolution = 0.4, in.startTimeSpread = 2;
  in.massAtQ = 50, in.charge = 25, in.betaStop = 0.5;
  in.velocity = {0.001, 0.002};
  in.aq.aq = 2, in.aq.width = 0.01;
  in.valueMax = 40, in.value = 4;
  in.tkeResolution = [](double e) { return 0.01 * e; };  // 1 %
  in.axisResolution = [](double) { return 0.3; };        // absolute
  in.positionSpread = 3, in.positionWindow = 4, in.positionResolution = 0.5;
  in.rangeAtE = 10, in.rangeAtEprime = 10.25, in.rangeStraggling = 0.1;
  in.lossStraggling = 0.3;
  const double sq = 50.0 / 25 * 0.001 / 0.5 / 0.75;
  const double e0 = 50 * 100;  // mass at Q x E
  struct Case {
    int code;
    double resolution, spread;
  } const cases[] = {
      {kIdentTKE, 0.4, 50},  // 1 % of the distribution's maximum; mass x (E' - E)
      {kIdentTimeOfFlight, 0.5, 2},
      {kIdentX, 0.5, 5},
      {kIdentY, 0.5, 5},
      {kIdentAOverQ, 0.01, sq},
      {kIdentAMinus2Q, 2 * std::hypot(0.01, 2 * 0.01 / 2), 2 * std::hypot(50 / e0, 2 * sq / 2)},
      {kIdentAMinus3Q, 2 * std::hypot(0.01, 3 * 0.01 / 2), 2 * std::hypot(50 / e0, 3 * sq / 2)},
      {kIdentRange, 0.1, 0.25},
      {kIdentEnergyLoss, 0.3, 0.5},
  };
  for (const Case& c : cases) {
    const IdentAxisWidths w = IdentWidths(c.code, a, in);
    EXPECT_NEAR(w.resolution, c.resolution, 1e-12) << c.code;
    EXPECT_NEAR(w.spread, c.spread, 1e-12) << c.code;
  }
}

TEST(IdentWidths, EnergyLossWidthsBecomeZWidths) {
  IdentWalkState a;
  a.dESpread = 0.4;
  IdentWidthInputs in;
  in.axisResolution = [](double) { return 0.3; };
  in.lossStraggling = 0.3;
  in.betaStop = 0.4;
  in.energyLoss0 = 20;
  in.atomicNumber = 30;
  in.zFactor = 30 / ZFromEnergyLoss(0.4, 20, 1);  // Z = 30 at the reference loss
  in.velocity = {0, 0.01};  // no time of flight: only the velocity spread
  const IdentAxisWidths w = IdentWidths(kIdentZ, a, in);
  const auto z = [&](double beta, double e) { return std::abs(ZFromEnergyLoss(beta, e, in.zFactor) - 30); };
  const double sd = std::hypot(0.5, 0.3);
  EXPECT_NEAR(w.resolution, (z(0.4, 20 + sd) + z(0.4, 20 - sd)) / 2, 1e-12);
  EXPECT_NEAR(w.spread, (z(0.404, 20) + z(0.396, 20)) / 2, 1e-12);
  EXPECT_GT(w.spread, 0);
  EXPECT_GT(w.resolution, 0);
  // A relative loss width of ~2.9 % gives about half of it in Z.
  EXPECT_NEAR(w.resolution / 30, sd / 20 / 2, 0.002);
}

TEST_F(ShortLine, EveryMomentumPointIsWalkedAndLostPointsLoseTheirWeight) {
  // Three momentum points; the start layer takes 3 MeV/u, so the slowest point below it is lost.
  distribution weights(10000, 30000, 2);
  for (int M = 0; M <= 2; ++M) weights.SetValue(M, 1);
  distribution2 xs(0, 1, 2), ys(0, 1, 2), tofs(0, 1, 2);
  for (int M = 0; M <= 2; ++M) xs.SetX(M, M), ys.SetX(M, -M);
  line[3].energyThrough = [](double E, double, double, int thickness) {
    return thickness < 0 ? (E < 20 ? 0 : E + 3) : E - 3;
  };
  std::vector<double> flights;
  WalkIdentMomentumPoints(weights, xs, ys, tofs, line, ion, false,
                          [&](const IdentWalkResult&, double& tof, double& x, double& y) {
                            tof = line[3].state.t - line[0].state.t;
                            x = line[3].state.x;  // the rotation swaps them
                            y = line[3].state.y;
                            flights.push_back(tof);
                          });
  ASSERT_LT(EnergyFromMomentumMass(ion.mass, 10000, 0), 20);
  ASSERT_GT(EnergyFromMomentumMass(ion.mass, 20000, 0), 20);
  EXPECT_EQ(weights.GetValue(0), 0);
  EXPECT_EQ(xs.GetValue(0), 0);
  EXPECT_EQ(ys.GetValue(0), 0);
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_GT(flights[0], flights[1]);  // the faster point flies shorter
  EXPECT_EQ(tofs.GetX(1), flights[0]);
  EXPECT_EQ(xs.GetX(2), -2);
  EXPECT_EQ(ys.GetX(2), 2);
  EXPECT_EQ(weights.GetValue(2), 1);
}
