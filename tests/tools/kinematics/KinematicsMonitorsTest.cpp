// The monitor solution of the kinematics calculator: angles, windows, solid angles, energies
// and counting rates.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "physics/Angles.h"
#include "tests/tools/kinematics/KinematicsTestSupport.h"
#include "tools/kinematics/KinematicsCalculatorIds.h"

namespace {

using Monitors = KinematicsLine;

TEST_F(Monitors, DefaultWindowOpensHalfAMilliradianEachSide) {
  KinematicsCalculator& k = Open(7);
  EXPECT_NEAR(k.monitors[0].halfOpening, RadToDeg(std::atan(0.005)), 1e-12);
  EXPECT_EQ(view.LastText(kIdLabDeltaTheta[0]), "0.573");
  EXPECT_EQ(view.LastText(kIdLabDeltaTheta[1]), "0.573");
}

TEST_F(Monitors, TypedCmAngleOfResidualGivesTheFragmentAngle) {
  KinematicsCalculator& k = Open(7);
  view = {};
  k.SetAngleInput(kInputCmD, view);
  EXPECT_DOUBLE_EQ(KinematicsSettings.cmAngle[0], 50);
  EXPECT_EQ(view.LastText(kIdAngle[kInputCmC]), "50");
  EXPECT_DOUBLE_EQ(KinematicsSettings.labAngle[0], k.kinematics->LabAngle(50, 0));
  EXPECT_DOUBLE_EQ(KinematicsSettings.labAngle[1], k.kinematics->LabAngle(50, 1));
}

TEST_F(Monitors, LabAngleBeyondTheMaximumIsAnError) {
  KinematicsCalculator& k = Open(0);  // 48Ca on 9Be: C stays within a few degrees
  KinematicsSettings.labAngle[0] = 30;
  view = {};
  k.SetAngleInput(kInputLabC, view);
  EXPECT_TRUE(view.IsShown(kIdMsgBeyondMaximum, false));
  for (int input : {kInputCmC, kInputCmD, kInputLabD})
    EXPECT_EQ(view.LastText(kIdAngle[input]), "Error!");
  EXPECT_EQ(view.LastText(kIdRate[0]), "Error!");  // not the rate of an earlier set-up
}

TEST_F(Monitors, MonitorAtZeroDegreesSitsInTheBeam) {
  KinematicsCalculator& k = Open(0);
  KinematicsSettings.labAngle[0] = 0;
  view = {};
  k.SetAngleInput(kInputLabC, view);
  EXPECT_DOUBLE_EQ(KinematicsSettings.labAngle[0], 1e-9);
  EXPECT_TRUE(k.monitors[0].inBeam);
  EXPECT_TRUE(view.IsShown(kIdMsgMonitorInBeam, false));
  EXPECT_EQ(view.LastText(kIdRate[0]), "Error!");  // not the rate of an earlier set-up
}

// Whatever the reaction, a monitor that takes in the beam has no rate, and the message says why
// (a breakup in flight, the fragment's monitor at 0.1 degrees, half a degree wide).
TEST_F(Monitors, MonitorInTheBeamOfABreakupSaysWhyItHasNoRate) {
  KinematicsCalculator& k = Open(3);
  ASSERT_EQ(KinematicsSettings.reactionKind, kKindBreakup);
  KinematicsSettings.labAngle[0] = 0.1;
  view = {};
  k.SetAngleInput(kInputLabC, view);
  ASSERT_TRUE(k.monitors[0].inBeam);
  EXPECT_EQ(view.LastText(kIdRate[0]), "Error!");
  EXPECT_TRUE(view.IsShown(kIdMsgMonitorInBeam, false));
}

TEST_F(Monitors, NoDistanceIsAnErrorOfThatSideOnly) {
  KinematicsCalculator& k = Open(7);
  KinematicsSettings.monitorDistance[1] = 0;
  view = {};
  k.SolveKinematics(view);
  EXPECT_EQ(view.LastText(kIdLabDeltaTheta[1]), "Error!");
  EXPECT_EQ(view.LastText(kIdLabSolidAngle[1]), "Error!");
  EXPECT_EQ(view.LastText(kIdRate[1]), "Error!");
  EXPECT_FALSE(view.IsShown(kIdMsgMonitorInBeam, true)) << "no monitor there, none in the beam";
  EXPECT_NE(view.LastText(kIdRate[0]), "Error!");
  EXPECT_NE(view.LastText(kIdRate[0]), "");
}

// At the exit of the target a forward product crosses nothing; a backward one crosses it all.
TEST_F(Monitors, EnergyAtTheEntranceAfterTheRestOfTheTarget) {
  KinematicsCalculator& k = AlphasAtTheExitOfThickGold();
  EXPECT_GT(k.monitors[0].labEnergy, 0);
  EXPECT_DOUBLE_EQ(k.monitors[0].entranceEnergy, k.monitors[0].labEnergy);
  KinematicsSettings.cmAngle[0] = 150;
  view = {};
  k.SolveKinematics(view);
  ASSERT_GT(KinematicsSettings.labAngle[0], 90);
  EXPECT_LT(k.monitors[0].entranceEnergy, k.monitors[0].labEnergy);
  const std::string text = view.LastText(kIdLabEnergy[0]);
  EXPECT_EQ(text.substr(text.size() - 3), " <-");
}

// w h / R^2 in the small-window limit, at any angle.
TEST_F(Monitors, SmallWindowSolidAngle) {
  KinematicsCalculator& k = Open(7);
  KinematicsSettings.monitorWidth = {0.1, 0.1};
  KinematicsSettings.monitorHeight = {0.2, 0.2};
  view = {};
  k.SolveKinematics(view);
  for (int side = 0; side < 2; ++side)
    EXPECT_NEAR(k.monitors[side].labSolidAngle, 0.1 * 0.2 / 1e4 * 1000, 1e-4 * 2e-3);
}

// A constant CM cross section seen by a small monitor counts
// intensity x atoms per mb x sigma_lab x Omega_lab [sr], sigma_lab from the Jacobian.
TEST_F(Monitors, RateAgreesWithTheLabCrossSection) {
  KinematicsCalculator& k = Open(7);
  KinematicsSettings.monitorWidth = {0.2, 0.2};
  KinematicsSettings.monitorHeight = {0.2, 0.2};
  view = {};
  k.SolveKinematics(view);
  const double intensity = GlobalProjectile.GetIntensity(kIntensityPps);
  const double atoms = k.material.GetAtomsPerMillibarn();
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    const MonitorResults& m = k.monitors[side];
    const double expected = intensity * atoms * m.labCrossSection * m.labSolidAngle / 1000;
    EXPECT_NEAR(m.rate, expected, 0.01 * expected);
  }
}

TEST_F(Monitors, RateWithoutValueReadsError) {
  EXPECT_EQ(MonitorRateText(-777), "Error!");
  EXPECT_EQ(MonitorRateText(12345), "1.23e+4");
}

}  // namespace
