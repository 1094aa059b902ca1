/*
 * Runs the ray calculation on small twin-solenoid systems and compares the curves with values that
 * can be worked out by hand. TraceTwinsolRay fills state.curves with three sets over the distance:
 * the sigmas and one ray by matrix, and the same ray by numerical trace. kTwinsolUser marks the
 * state as calculated and reports trouble in message boxes, while kTwinsolScan leaves the flag and
 * stays silent, so its caller has only the return value. The last tests check the reference points
 * of a solenoid and the list of named places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/win/ScriptedMessageBox.h"
#include "separator/TwinSolenoid.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tools/utilities/twinsol/TwinsolCalculation.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

class TwinsolCalculationTest : public FreshPhysicsState {
 protected:
  // Reads a curve at a distance instead of a grid index, so a test need not know where the grid
  // points fall.
  double At(int set, int coordinate, double z) const {
    return state.curves.Coordinate(set, coordinate).ValueAtX(z, 2);
  }
  win::ScriptedMessageBox messages;
  TwinsolState state;
  G_twinsol system;
};

TEST_F(TwinsolCalculationTest, DefaultGridHas186Intervals) {
  EXPECT_EQ(system.projectile.GetZ(), 18);
  EXPECT_EQ(system.projectile.GetN(), 22);
  EXPECT_EQ(system.projectile.GetQ(), 18);
  EXPECT_DOUBLE_EQ(system.projectile.GetEnergy(), 10.0);
  EXPECT_TRUE(system.coils[0].inUse);
  EXPECT_FALSE(system.coils[1].inUse || system.coils[2].inUse || system.absorberInUse);
  EXPECT_EQ(TwinsolIntervals(system.utilityValue, system.rayStep), 186);
  EXPECT_EQ(TraceTwinsolRay(state, system, kTwinsolUser), 1);
  EXPECT_TRUE(state.calculated);
  // 186 intervals have 187 points, so the last index equals the number of intervals.
  EXPECT_EQ(state.curves.beta->GetLastIndex(), 186);
  EXPECT_DOUBLE_EQ(state.curves.BZ->GetXmax(), 7.4);
  EXPECT_DOUBLE_EQ(system.rayStep, 0.002) << "the aligned step is not kept";
  EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(TwinsolCalculationTest, AtTheTargetTheTransportIsTheIdentity) {
  system.beam = BEAM(-1.5, 20.0, 1.0, -25.0, 0.0, 0.0);
  system.initialRay = BEAM(5.0, 20.0, -5.0, 25.0, 0.0, 0.0);
  TraceTwinsolRay(state, system, kTwinsolScan);
  // The sigmas are expected as magnitudes, -1.5 giving 1.5 and -25 giving 25, while the ray keeps
  // its signs. The array order is that of kTwinX to kTwinP: offset and angle in x, then offset and
  // angle in y.
  const double sigmas[4] = {1.5, 20.0, 1.0, 25.0}, ray[4] = {5.0, 20.0, -5.0, 25.0};
  for (int c = kTwinX; c <= kTwinP; ++c) {
    EXPECT_DOUBLE_EQ(state.curves.Coordinate(kMatrSigma, c).GetValue(0), sigmas[c]);
    EXPECT_DOUBLE_EQ(state.curves.Coordinate(kMatrRay, c).GetValue(0), ray[c]);
    EXPECT_DOUBLE_EQ(state.curves.Coordinate(kRayTrace, c).GetValue(0), ray[c]);
  }
  EXPECT_DOUBLE_EQ(state.curves.Coordinate(kMatrRay, kTwinR).GetValue(0), std::hypot(5.0, 5.0));
  EXPECT_DOUBLE_EQ(state.curves.Coordinate(kMatrRay, kTwinA).GetValue(0), std::hypot(20.0, 25.0));
  EXPECT_FALSE(state.calculated) << "the scan's calculation leaves the flag";
}

TEST_F(TwinsolCalculationTest, BehindTheLastSolenoidTheRayDrifts) {
  TraceTwinsolRay(state, system, kTwinsolScan);
  const distribution& x = state.curves.Coordinate(kMatrRay, kTwinX);
  const distribution& t = state.curves.Coordinate(kMatrRay, kTwinT);
  // The nearest grid points need not lie exactly at 2 and 6 m, so the drift length is taken from
  // the points themselves and not as 4 m.
  const int a = x.NearestIndex(2.0), b = x.NearestIndex(6.0);
  const double length = x.GetBinX(b) - x.GetBinX(a);  // [m]
  EXPECT_NEAR(t.GetValue(b), t.GetValue(a), 1e-9);
  EXPECT_NEAR(x.GetValue(b), x.GetValue(a) + t.GetValue(a) * length, 1e-9);  // mm = mrad x m
}

// A ray near the axis through a long solenoid (4 m coil in a 7 m block, 0.5 T, so that the
// field at the block's ends is 0.2 % of the maximum; soft edges): the numerical trace and the
// matrix of the same ray agree inside and behind the solenoid within 3 % of the ray's largest
// offset (10 mm) and of its initial angle (2 mrad): 0.3 mm and 0.06 mrad. What remains is the
// fringe field that the first-order matrix leaves out.
TEST_F(TwinsolCalculationTest, ParaxialTraceAgreesWithTheMatrix) {
  o_solenoid& coil = system.coils[0];
  coil.CoilLength = 4.0;
  coil.FirstHalf = coil.SecondHalf = 3.5;
  coil.BfieldMax = 0.5;
  // With y starting at -0.3 mm and 1 mrad, a plain drift over 9 m would end at -0.3 + 1.0 x 9 =
  // 8.7 mm. The last check, y below -5 mm, therefore cannot pass without the field.
  system.initialRay = BEAM(0.5, 2.0, -0.3, 1.0, 0.0, 0.0);
  system.utilityValue = 9.0;
  ASSERT_EQ(TraceTwinsolRay(state, system, kTwinsolScan), 1);
  for (double z : {1.0, 3.5, 5.0, 7.0, 9.0}) {
    SCOPED_TRACE(z);
    // Even coordinates are offsets and get 0.3 mm, odd ones are angles and get 0.06 mrad.
    for (int c = kTwinX; c <= kTwinP; ++c)
      EXPECT_NEAR(At(kRayTrace, c, z), At(kMatrRay, c, z), c % 2 ? 0.06 : 0.3) << c;
  }
  // The field turned the ray: the check is not one of a drift.
  EXPECT_LT(At(kMatrRay, kTwinY, 9.0), -5.0);
}

TEST_F(TwinsolCalculationTest, FailuresOfTheTraceAreReportedInTheUsersMode) {
  for (int k = 0; k < o_twinsol::kCoils; ++k) {
    SCOPED_TRACE(k);
    // A new system for each pass, since an electrode left on in an earlier coil would stop the ray
    // there first. The code tells the coil: -777, -1554 or -2331.
    G_twinsol twin;
    for (o_solenoid& coil : twin.coils) coil.inUse = true;
    twin.coils[k].electrode.inUse = true;  // the ray on the axis lies inside the inner radius
    twin.initialRay = BEAM();
    messages.Clear();
    EXPECT_EQ(TraceTwinsolRay(state, twin, kTwinsolUser), -777 * (k + 1));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "the ray is out of the electrode");
    EXPECT_EQ(messages.Messages()[0].caption, "Solenoid ~ " + std::to_string(k + 1));
    EXPECT_EQ(messages.Messages()[0].style, win::MB_ICONSTOP);
  }
  messages.Clear();
  system.absorberInUse = true;
  system.absorberPosition = 0.3;
  system.absorber->SetThicknessInUnit(1e5, kMgCm2AlongBeam);
  // The same failure is run in both modes: the scan returns its code without a message, the user's
  // mode shows one.
  EXPECT_EQ(TraceTwinsolRay(state, system, kTwinsolScan), G_twinsol::kStoppedInAbsorber);
  EXPECT_TRUE(messages.Messages().empty());
  TraceTwinsolRay(state, system, kTwinsolUser);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Too thick midplane absorber!\nCheck thickness");
  EXPECT_EQ(messages.Messages()[0].caption, "Projectile stopped in the Absorber!");
}

TEST_F(TwinsolCalculationTest, AnOverlongGridIsCappedWithAMessage) {
  system.utilityValue = 1000.0;
  system.rayStep = 0.00001;
  EXPECT_EQ(TwinsolIntervals(system.utilityValue, system.rayStep), kTwinsolMaxIntervals);
  EXPECT_EQ(TwinsolIntervals(1.0, 0.0), TwinsolIntervals(1.0, 0.00001)) << "0 means the smallest step";
  TraceTwinsolRay(state, system, kTwinsolUser);
  EXPECT_EQ(state.curves.beta->GetLastIndex(), kTwinsolMaxIntervals);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Messages()[0].text.find("20000 intervals"), std::string::npos);
}

TEST(SolenoidPoints, SevenReferencePoints) {
  o_solenoid s;
  s.position = 1.0;
  s.FirstHalf = 0.4;
  s.SecondHalf = 0.5;
  s.CoilLength = 0.6;
  // The centre is at 1.0 + 0.4 = 1.4 and the coil reaches 0.3 to each side, from 1.1 to 1.7. The
  // points beside each edge lie 1 mm before and after it, and the block ends at 1.4 + 0.5 = 1.9.
  const double expected[kSolenoidPoints] = {1.0, 1.099, 1.101, 1.4, 1.699, 1.701, 1.9};
  for (int p = 0; p < kSolenoidPoints; ++p) {
    EXPECT_NEAR(SolenoidPoint(s, p, true), expected[p], 1e-12) << kSolenoidPointNames[p];
    EXPECT_NEAR(SolenoidPoint(s, p, false), expected[p] - 1.0, 1e-12) << kSolenoidPointNames[p];
  }
  s.FirstHalf = 0.2;  // below C/2 - 0.001: the entrance points stay at the start
  // Unlimited, the entrance would be at 1.0 + 0.2 - 0.3 = 0.9, ahead of the block's own start.
  EXPECT_DOUBLE_EQ(s.GetCoilEntranceBefore(true), 1.0);
  EXPECT_DOUBLE_EQ(s.GetCoilEntranceAfter(true), 1.0);
}

TEST_F(TwinsolCalculationTest, PlacesNameTheUsedSolenoids) {
  system.coils[2].inUse = true;
  system.UpdatePositions();
  const auto places = TwinsolPlaces(system);
  // Two used solenoids with seven points each, and the plot distance last. The unused second coil
  // is skipped without renumbering the third, whose points begin at index 7.
  ASSERT_EQ(places.size(), 15u);
  EXPECT_EQ(places[0].text, "1-st solenoid: x0 ");
  EXPECT_EQ(places[6].text, "1-st solenoid: xF ");
  EXPECT_EQ(places[7].text, "3-nd solenoid: x0 ");
  EXPECT_EQ(places[10].text, "3-nd solenoid: xC ");
  EXPECT_DOUBLE_EQ(places[10].z, system.coils[2].position + system.coils[2].FirstHalf);
  EXPECT_EQ(places[14].text, "Distance to plot rays");
  EXPECT_DOUBLE_EQ(places[14].z, 7.4);
  const bool inside[7] = {false, true, true, true, true, true, false};
  for (int p = 0; p < 7; ++p) EXPECT_EQ(places[7 + p].insideCoil, inside[p]);
  EXPECT_FALSE(places[14].insideCoil);
}

}  // namespace
