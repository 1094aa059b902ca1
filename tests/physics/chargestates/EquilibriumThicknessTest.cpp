#include <gtest/gtest.h>

#include <filesystem>

#include "physics/Celement.h"
#include "physics/ChargeChangingCrossSections.h"
#include "physics/ChargeData.h"
#include "physics/Compound.h"
#include "physics/EquilibriumThickness.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/physics/chargestates/ChargeStateFixture.h"
#include "tests/support/TemporaryFolder.h"

namespace {

const Celement kUranium(92, 146);
const Celement kXenon(54, 82);

Compound Layer(int Z) { return Compound(Z, 1.0, kMgCm2AlongBeam); }

class EquilibriumThicknessMethods : public FreshChargeStates {};

TEST_F(EquilibriumThicknessMethods, UnknownMethodsAskTheGlobalCode) {
  const double global = EquilibriumThickness(0, kUranium, 500.0, Layer(6));
  EXPECT_GT(global, 0.0);
  EXPECT_EQ(EquilibriumThickness(2, kUranium, 500.0, Layer(6)), global);
  EXPECT_EQ(EquilibriumThickness(-1, kUranium, 500.0, Layer(6)), global);
}

TEST_F(EquilibriumThicknessMethods, GlobalCodeNeedsZAboveTwoAndEnergyAbove30) {
  EXPECT_EQ(EquilibriumThickness(0, Celement(2, 2), 500.0, Layer(6)), -777.0);
  EXPECT_EQ(EquilibriumThickness(0, kUranium, 30.0, Layer(6)), -777.0);
  EXPECT_GT(EquilibriumThickness(0, Celement(3, 4), 30.1, Layer(6)), 0.0);
}

// Two estimates of the same quantity from different models (rate equations over K, L, M
// shells against 4.6 over the one-electron capture and loss): within a factor of 2.
TEST_F(EquilibriumThicknessMethods, BothMethodsAgreeWithinAFactorOfTwo) {
  for (const Celement& ion : {kXenon, kUranium})
    for (int Zt : {6, 29, 79})
      for (double E : {100.0, 300.0, 1000.0}) {
        const double global = EquilibriumThickness(0, ion, E, Layer(Zt));
        const double crossSections = EquilibriumThickness(1, ion, E, Layer(Zt));
        EXPECT_GT(crossSections / global, 0.5) << ion.GetZ() << " in " << Zt << " at " << E;
        EXPECT_LT(crossSections / global, 2.0) << ion.GetZ() << " in " << Zt << " at " << E;
      }
}

// Equilibrium takes longer to reach at higher energy (capture falls faster than loss).
TEST_F(EquilibriumThicknessMethods, GrowsWithEnergy) {
  for (int method : {0, 1})
    EXPECT_LT(EquilibriumThickness(method, kUranium, 100.0, Layer(6)),
              EquilibriumThickness(method, kUranium, 1000.0, Layer(6)))
        << method;
}

// Without its data file a target has no non-radiative capture: method 1 gives the thickness of
// radiative capture and loss alone, 4.6 / (R / 2 + L) atoms/cm2, quietly; a damaged file is
// reported once and gives the same.
class EquilibriumThicknessData : public FreshChargeStates {
 protected:
  void SetUp() override {
    FreshChargeStates::SetUp();
    ResetChargeDataReports();
    std::filesystem::create_directories(folder_ / "charge_data");
    SetProgramBinFolder(folder_.Path());
  }
  void TearDown() override {
    SetProgramBinFolder({});
    ResetChargeDataReports();
    FreshChargeStates::TearDown();
  }
  // 4.6 / (R / 2 + L) target atoms per cm2 of carbon, in mg/cm2 (L of the one-electron ion with
  // its relativistic correction).
  static double RadiativeCaptureAndLossThickness(double E) {
    const double aZ = 0.007297352521 * 92 / 2;
    const double loss = ElectronLoss(92, 6, E) / ((1 + aZ * aZ) * (1 + aZ * aZ));
    return 4.6 / (RadiativeCapture(92, 6, E) / 2 + loss) * Layer(6).GetIngredientWeight(0) * 1.660538921e-21;
  }
  TemporaryFolder folder_;
  win::ScriptedMessageBox box_;
};

TEST_F(EquilibriumThicknessData, MissingFileGivesRadiativeCaptureAndLossQuietly) {
  for (double E : {500.0, 600.0}) {
    const double expected = RadiativeCaptureAndLossThickness(E);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(EquilibriumThickness(1, kUranium, E, Layer(6)), expected, 1e-9 * expected) << E;
  }
  EXPECT_TRUE(box_.Messages().empty());
}

TEST_F(EquilibriumThicknessData, FileWithoutEntriesIsReportedOnceAndGivesTheSame) {
  folder_.WriteFile("charge_data/x6.data", "0\n");
  const double expected = RadiativeCaptureAndLossThickness(500.0);
  EXPECT_NEAR(EquilibriumThickness(1, kUranium, 500.0, Layer(6)), expected, 1e-9 * expected);
  EXPECT_NEAR(EquilibriumThickness(1, kUranium, 500.0, Layer(6)), expected, 1e-9 * expected);
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_NE(box_.Messages()[0].text.find("damaged"), std::string::npos);
}

TEST_F(EquilibriumThicknessData, UsesTheCaptureOfTheFile) {
  folder_.WriteFile("charge_data/x6.data", "1\nK\n5.7\n5.7\n1\n1\n1\n1\n");
  const double withKOnly = EquilibriumThickness(1, kUranium, 100.0, Layer(6));
  folder_.WriteFile("charge_data/x6.data", "1\nK\n5.7\n5.7\n1\n1\n1\n3\n");
  const double withKLM = EquilibriumThickness(1, kUranium, 100.0, Layer(6));
  EXPECT_GT(withKOnly, withKLM);  // more capture, faster equilibrium
  EXPECT_TRUE(box_.Messages().empty());
}

// Below eta = 0.1 the loss function has no value; so has the thickness.
TEST_F(EquilibriumThicknessMethods, SlowHeavyIonsHaveNoChargeExchangeValue) {
  EXPECT_EQ(EquilibriumThickness(1, kUranium, 5.0, Layer(6)), -777.0);
}

}  // namespace
