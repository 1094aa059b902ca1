// The event-by-event fission kinematics of the live plot: defaults accept every event unsmeared,
// the velocity along the beam relative to its 90-degree value, the backward rejection with the
// reaction point in the target, the elliptic acceptance and an object that is not valid.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "models/MonteCarloFissionPlot.h"
#include "numerics/RandomNumbers.h"
#include "physics/Angles.h"
#include "physics/Compound.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

// 238U splitting into 106Mo (the fragment followed) and 132Sn, without excitation: about
// 200 MeV of kinetic energy in the centre of mass. A thin 9Be layer for the reaction point.
class FissionKinematicsPlot : public FissionTest {
 protected:
  void SetUp() override {
    FissionTest::SetUp();
    SetRandomSeed(4711);
  }
  void TearDown() override {
    ResetRandomGenerator();
    FissionTest::TearDown();
  }
  ReactionCinematiqueDistribution Fission(double E) const {
    return ReactionCinematiqueDistribution(E, Celement(92, 146), beryllium_, Celement(42, 64),
                                           Celement(50, 82), 0, 0, 0, 0, true);
  }
  const Compound beryllium_{4, 0.01, kMgCm2};
};

TEST_F(FissionKinematicsPlot, DefaultsAcceptEveryEventUnsmeared) {
  const double E = 500;  // [MeV/u]
  const ReactionCinematiqueDistribution kinematics = Fission(E);
  const MonteCarloFissionOptions defaults;
  MonteCarloFissionPlot plot(kinematics, defaults, E, nullptr);
  ASSERT_EQ(plot.GetPlotMode(), 7) << "fragment energy against the X angle";

  for (int i = 0; i < 2000; ++i) {
    double x = -1, y = -1;
    ASSERT_EQ(plot.Sample(&x, &y), 1) << i;
    EXPECT_GE(x, plot.GetXMin());
    EXPECT_LE(x, plot.GetXMax());
    EXPECT_GE(y, plot.GetYMin());
    EXPECT_LE(y, plot.GetYMax());
  }

  // At a given centre-of-mass angle and azimuth 0 the point is exactly the kinematics':
  // energy per nucleon and the laboratory angle in the X plane.
  ReactionCinematiqueDistribution reference = Fission(E);
  for (double cmAngle : {10.0, 60.0, 90.0, 150.0}) {
    reference.SetCmAngle(cmAngle);
    double x = 0, y = 0;
    ASSERT_EQ(plot.SampleAt(cmAngle, 0, &x, &y), 1);
    EXPECT_DOUBLE_EQ(x, static_cast<double>(reference.GetFragment().GetEnergyPerNucleon()));
    EXPECT_NEAR(y, 1000 * DegToRad(static_cast<double>(reference.GetFragment().GetAngle())), 1e-9)
        << cmAngle;
  }
}

TEST_F(FissionKinematicsPlot, VelocityAlongTheBeamIsZeroAtNinetyDegrees) {
  const double E = 300;
  MonteCarloFissionOptions options;
  options.plotMode = 9;
  MonteCarloFissionPlot plot(Fission(E), options, E, nullptr);
  for (double phi : {0.0, 0.7, 2.0, 4.5}) {
    double x = 1, y = 1;
    ASSERT_EQ(plot.SampleAt(90, phi, &x, &y), 1);
    EXPECT_NEAR(x, 0, 1e-12) << phi;
  }
  // Forward and backward emission lie on either side.
  double forward = 0, backward = 0, y = 0;
  plot.SampleAt(30, 0, &forward, &y);
  plot.SampleAt(150, 0, &backward, &y);
  EXPECT_GT(forward, 0);
  EXPECT_LT(backward, 0);
}

TEST_F(FissionKinematicsPlot, BackwardFragmentIsRejectedWithTheReactionInTheTarget) {
  // At 0.5 MeV/u the beam is slower than the fragment in the centre of mass: fragments
  // emitted backwards there go backwards in the laboratory.
  const double E = 0.5;
  MonteCarloFissionOptions options;
  options.reactionInTarget = 1;
  options.detectionEffects = 1;
  MonteCarloFissionPlot plot(Fission(E), options, E, nullptr);

  ReactionCinematiqueDistribution reference = Fission(E);
  reference.SetCmAngle(170);
  ASSERT_GE(reference.GetFragment().GetAngle(), 90.0) << "backwards in the laboratory";
  double x = 12, y = 34;
  EXPECT_EQ(plot.SampleAt(170, 0.3, &x, &y), kFissionPlotBackward);
  EXPECT_EQ(x, 12) << "x and y untouched";
  EXPECT_EQ(y, 34);
  EXPECT_NE(plot.SampleAt(10, 0.3, &x, &y), kFissionPlotBackward);

  // Without detection effects the reaction point is not followed: nothing is rejected.
  options.detectionEffects = 0;
  MonteCarloFissionPlot plain(Fission(E), options, E, nullptr);
  EXPECT_EQ(plain.SampleAt(170, 0.3, &x, &y), 1);
}

TEST_F(FissionKinematicsPlot, EllipseWithEqualHalfWidthsIsACircle) {
  const double E = 500;
  const ReactionCinematiqueDistribution kinematics = Fission(E);
  MonteCarloFissionOptions options;
  options.plotMode = 2;  // X angle against Y angle
  options.detectionEffects = 1;
  options.rectangularAcceptance = 0;
  options.acceptanceSpreadX = options.acceptanceSpreadY = 0;
  options.angularResolution = 2;  // [mrad]: the smeared angles are the ones cut
  const double radius = 0.5 * 1000 * DegToRad(kinematics.GetMaxLabAngle(0));  // [mrad]

  // The same events twice (same seed): first through an acceptance that takes everything.
  const int events = 3000;
  auto run = [&](double halfWidth) {
    options.acceptanceX = options.acceptanceY = halfWidth;
    MonteCarloFissionPlot plot(kinematics, options, E, nullptr);
    SetRandomSeed(99);
    std::vector<std::pair<int, std::pair<double, double>>> out;
    for (int i = 0; i < events; ++i) {
      double x = 0, y = 0;
      const int code = plot.Sample(&x, &y);
      out.push_back({code, {x, y}});
    }
    return out;
  };
  const auto open = run(1e6);
  const auto circle = run(radius);
  int rejected = 0;
  for (int i = 0; i < events; ++i) {
    ASSERT_EQ(open[i].first, 1) << i;
    const auto [X, Y] = open[i].second;
    const bool outside = X * X + Y * Y > radius * radius;
    EXPECT_EQ(circle[i].first, outside ? kFissionPlotOutsideEllipse : 1) << i;
    if (!outside) {
      EXPECT_EQ(circle[i].second, open[i].second) << i;
    }
    rejected += outside;
  }
  EXPECT_GT(rejected, events / 10);
  EXPECT_LT(rejected, events * 9 / 10);
}

TEST_F(FissionKinematicsPlot, EnergyWindowRejectsOutsideItsEdges) {
  const double E = 500;
  const ReactionCinematiqueDistribution kinematics = Fission(E);
  MonteCarloFissionOptions options;
  options.detectionEffects = 1;
  options.energySpread = 0;
  ReactionCinematiqueDistribution reference = Fission(E);
  reference.SetCmAngle(90);
  const double at90 = static_cast<double>(reference.GetFragment().GetEnergyPerNucleon());
  options.energyWindowCentre = at90;
  options.energyWindow = 1;  // [%]
  MonteCarloFissionPlot plot(kinematics, options, E, nullptr);
  double x = 0, y = 0;
  EXPECT_EQ(plot.SampleAt(90, 0, &x, &y), 1);
  EXPECT_EQ(plot.SampleAt(10, 0, &x, &y), kFissionPlotOutsideEnergyWindow);
  EXPECT_EQ(plot.SampleAt(170, 0, &x, &y), kFissionPlotOutsideEnergyWindow);
}

TEST_F(FissionKinematicsPlot, DefaultWindowCentreSetsNoEnergyWindow) {
  // Detection effects on, every other option at its default (centre 0, acceptance 3000 mrad):
  // a window around 0 would reject every event.
  MonteCarloFissionOptions options;
  options.detectionEffects = 1;
  MonteCarloFissionPlot plot(Fission(500), options, 500, nullptr);
  for (int i = 0; i < 500; ++i) {
    double x = 0, y = 0;
    ASSERT_EQ(plot.Sample(&x, &y), 1) << i;
  }
}

TEST_F(FissionKinematicsPlot, PlotModeOutsideTheTableIsNotValid) {
  MonteCarloFissionOptions options;
  options.plotMode = 12;
  MonteCarloFissionPlot plot(Fission(100), options, 100, nullptr);
  double x = 5, y = 5;
  EXPECT_EQ(plot.Sample(&x, &y), kFissionPlotNotValid);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

}  // namespace
