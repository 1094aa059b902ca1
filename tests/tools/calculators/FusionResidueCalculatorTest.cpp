// The fusion-residue calculator without its window: each of the six typed energies converts
// back to the beam energy that produced it, and the thin-target set-up leaves the projectile,
// the target and the fusion compound as it found them.

#include <gtest/gtest.h>

#include "models/ProductionTarget.h"
#include "models/fusion/FusionTable.h"
#include "physics/Compound.h"
#include "physics/Globals.h"
#include "physics/reactions/FusionCompound.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/FusionResidueCalculator.h"

namespace {

class FusionResidueCalculator : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    LoadEvaluatedMasses();
    GlobalProjectile.SetNuclide(20, 28, 20);  // 48Ca on 9Be -> 57Cr*, 3n out to 54Cr
    GlobalProjectile.SetEnergy(6.0);
    SettingFragment.SetFullyStripped(24, 30, 24);
    BlockLine.stripper->SetThicknessInUnit(0.0, kMgCm2);
  }
  void TearDown() override {
    ResetFusionTable();
    CalculatorLine::TearDown();
  }
};

TEST_F(FusionResidueCalculator, EverySixWayInversionGivesTheBeamEnergyBack) {
  const double E = 7.25;
  FusionMasses masses;
  std::array<std::string, kFusionCalcQuantities> texts;
  {
    const ThinTargetSetup thin(E);
    masses = FusionMassesOf(thin.FusionCompound());
    ComputeFusionThroughTarget();
    texts = FusionCalcTexts(E, GlobalProjectile.GetBareIonMass(), FusionTableRows[kFusionEntrance]);
  }
  // The printed values carry 1 to 3 decimals; the residue loses a little in the 0.01 mg/cm2.
  const double tolerance[] = {0.005, 0.001, 0.01, 0.01, 0.05, 0.01};
  for (int q = 0; q < kFusionCalcQuantities; ++q) {
    const double shown = std::stod(texts[static_cast<std::size_t>(q)]);
    EXPECT_NEAR(BeamEnergyFromQuantity(q, shown, masses), E, tolerance[q] * E) << "quantity " << q;
  }
  // An excitation energy not above Q gives no beam energy.
  EXPECT_LE(BeamEnergyFromQuantity(kCalcExcitationEnergy, masses.Q, masses), 0.0);
  EXPECT_LE(BeamEnergyFromQuantity(kCalcExcitationEnergy, 0.0, masses), 0.0) << "Q of 48Ca + 9Be is positive";
}

TEST_F(FusionResidueCalculator, ThinTargetSetupPutsEverythingBack) {
  Compound& target = *ProductionTargetMaterial();
  target.SetThicknessInUnit(25.0, kMicron);
  target.SetAngle(30);
  GlobalFusionCompound = std::make_unique<C_fusion_compound>(GlobalProjectile, target);
  const double along = target.GetBeamPathThickness();
  const double excitation = LineFusionCompound()->GetExcitationEnergy();
  {
    const ThinTargetSetup thin(12.0);
    EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 12.0);
    EXPECT_DOUBLE_EQ(target.GetThicknessInUnit(kMgCm2), 0.01);
    EXPECT_EQ(target.GetAngle(), 0.0);
    EXPECT_NE(LineFusionCompound()->GetExcitationEnergy(), excitation);
  }
  EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 6.0);
  EXPECT_EQ(target.GetUnit(), kMicron);
  EXPECT_DOUBLE_EQ(target.GetThickness(), 25.0);
  EXPECT_DOUBLE_EQ(target.GetAngle(), 30.0);
  EXPECT_DOUBLE_EQ(target.GetBeamPathThickness(), along);
  EXPECT_DOUBLE_EQ(LineFusionCompound()->GetExcitationEnergy(), excitation);
  GlobalFusionCompound.reset();
}

TEST(FusionReactionLine, ShowsZeroEnergyWithoutABeamEnergy) {
  EXPECT_EQ(FusionReactionLine("48Ca", 6.04, "Be", "57Fe", "54Fe"), "48Ca(6.0 MeV/u) + Be -> 57Fe *  -> 54Fe");
  EXPECT_EQ(FusionReactionLine("48Ca", 0, "Be", "57Fe", "54Fe"), "48Ca(0 MeV/u) + Be -> 57Fe *  -> 54Fe");
  EXPECT_EQ(FusionReactionLine("48Ca", -1, "Be", "57Fe", "54Fe"), "48Ca(0 MeV/u) + Be -> 57Fe *  -> 54Fe");
}

}  // namespace
