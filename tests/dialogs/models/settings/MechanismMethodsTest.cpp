/*
 * Checks the form behind the mechanism-methods settings against the global options it mirrors.
 * MechanismMethodsInForce reads the globals into texts and indices, the enabling, range and limit
 * helpers judge such a form, and StoreMechanismMethods writes it back. Tests edit a copy of the
 * form, so the globals move only in the storing test. They outlive a test, which is why the
 * fixture resets them before and after each one.
 */
#include "dialogs/models/settings/MechanismMethods.h"

#include <gtest/gtest.h>

#include "physics/LeonChargeStates.h"
#include "settings/MechanismOptions.h"
#include "settings/StragglingSettings.h"

namespace {

class MechanismMethodsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The Leon and straggling coefficients are plain globals outside MechanismOptions, so they are
  // put back one by one. The values must match the texts expected by the test of the defaults.
  static void Reset() {
    ResetMechanismOptions();
    G_LeonD = 1;
    G_LeonA = 1;
    G_LeonP = 0.477;
    CoefStraggK1 = 0.217;
    CoefStraggK2 = 1.12;
  }
};

TEST_F(MechanismMethodsTest, FreshSettingsShowTheDefaults) {
  const MechanismMethodsForm f = MechanismMethodsInForce();
  EXPECT_EQ(f.energyLoss, 2);
  EXPECT_EQ(f.energyStraggling, 1);
  EXPECT_EQ(f.angularStraggling, 0);
  EXPECT_FALSE(f.gaussianShape);
  EXPECT_TRUE(f.integration);
  EXPECT_EQ(f.slope, "0.217");
  EXPECT_EQ(f.freeMember, "1.12");
  EXPECT_EQ(f.chargeState, 0);
  EXPECT_TRUE(f.optimisation);
  EXPECT_EQ(f.chargeForEnergy, 2);
  EXPECT_EQ(f.energyAuto, "30");
  EXPECT_EQ(f.leonWidth, "1");
  EXPECT_EQ(f.leonCorrection, "1");
  EXPECT_EQ(f.leonPower, "0.477");
  EXPECT_TRUE(f.alwaysEquilibrium);
  EXPECT_EQ(f.upperBoundary, "70");
  EXPECT_EQ(f.minZ, "29");
  EXPECT_EQ(f.equilibriumThickness, 1);
  EXPECT_EQ(f.zMinusQ, "0");
  EXPECT_EQ(ChargeStateEntries().size(), 6u);
}

struct LeonCase {
  const char* width;
  const char* power;
  int wrong;
};

TEST_F(MechanismMethodsTest, LeonCoefficientLimits) {
  // The result is the index of the first bad coefficient: 0 for the width, 2 for the power, -1
  // when none is wrong. Lower limits are exclusive and upper ones inclusive: a width of 0.1 fails
  // while 0.1001 and 10 pass.
  const LeonCase cases[] = {
      {"0.1", "0.477", 0}, {"0.1001", "0.477", -1}, {"10", "10", -1}, {"10.01", "0.477", 0},
      {"1", "10.01", 2},   {"1", "0.00001", 2},     {"1", "0.00002", -1},
  };
  for (const LeonCase& c : cases) {
    MechanismMethodsForm f = MechanismMethodsInForce();
    f.leonWidth = c.width;
    f.leonPower = c.power;
    EXPECT_EQ(FirstWrongLeonCoefficient(f), c.wrong) << c.width << " " << c.power;
  }
}

TEST_F(MechanismMethodsTest, EnablingFollowsTheModels) {
  MechanismMethodsForm f = MechanismMethodsInForce();
  for (int model = 0; model < 6; ++model) {
    f.chargeState = model;
    EXPECT_EQ(LeonFieldsEnabled(f), model == 1 || model == 4) << model;
    EXPECT_EQ(GlobalFieldsEnabled(f), model == 3 || model == 4) << model;
  }
  f.energyStraggling = 0;
  EXPECT_TRUE(StragglingCoefficientsEnabled(f));
  f.chargeForEnergy = 1;
  EXPECT_FALSE(EnergyAutoEnabled(f));
}

TEST_F(MechanismMethodsTest, RangesOfTheWholeNumberFields) {
  // The last upper limit follows the argument: 92 gives 91.
  const auto ranges = RangeLimitedFields(92);
  EXPECT_EQ(ranges[0].low, 35);
  EXPECT_EQ(ranges[0].high, 200);
  EXPECT_EQ(ranges[1].low, 2);
  EXPECT_EQ(ranges[2].low, 0);
  EXPECT_EQ(ranges[2].high, 91);
}

TEST_F(MechanismMethodsTest, StoreTakesEveryField) {
  MechanismMethodsForm f = MechanismMethodsInForce();
  f.leonWidth = "2";
  f.slope = "-1e-1";
  f.chargeState = 4;
  // Two fields are stored inverted: a Gaussian shape becomes 0, and switching off permanent
  // equilibrium becomes mode 1.
  f.gaussianShape = true;
  f.alwaysEquilibrium = false;
  f.upperBoundary = "100";
  f.zMinusQ = "3";
  f.chargeForEnergy = 0;
  MechanismDatabaseFiles files(nullptr, [] { return true; });
  StoreMechanismMethods(f, files);
  EXPECT_EQ(G_LeonD, 2);
  EXPECT_DOUBLE_EQ(CoefStraggK1, -0.1);
  EXPECT_EQ(MechanismOptions.chargeStateFormula, 4);
  EXPECT_EQ(MechanismOptions.energyStragglingShape, 0);
  EXPECT_EQ(MechanismOptions.equilibriumMode, 1);
  EXPECT_EQ(MechanismOptions.globalUpperBoundary, 100);
  EXPECT_EQ(MechanismOptions.electronsAfterReaction, 3);
  EXPECT_EQ(MechanismOptions.useChargeForEnergy, 0);
}

}  // namespace
