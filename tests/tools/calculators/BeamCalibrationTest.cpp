// The beam calibration against the first section's rigidity.

#include <string>

#include <gtest/gtest.h>

#include "physics/Kinematics.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/tools/calculators/CalculatorTestSupport.h"
#include "tools/calculators/BeamCalibration.h"

namespace {

class Calibration : public CalculatorLine {
 protected:
  void SetUp() override {
    CalculatorLine::SetUp();
    dipole = Dipole();
    Finish();
  }
  // The rigidity of the beam (48Ca, 140 MeV/u) at charge q before the target, times a factor.
  void SetRigidity(double factor, int q) {
    dipole->SetBrho(factor * BrhoFromEnergy(GlobalProjectile.GetEnergy(), GlobalProjectile.GetIonMass(q), q));
  }
  BLOCK_D* dipole = nullptr;
};

// Both calibrations give back E1 = EnergyFromBrho(Brho1, M_q, q) behind the target, within the
// range tables' interpolation (1e-4).
TEST_F(Calibration, ResultsSlowTheBeamToTheEnergyOfTheRigidity) {
  const Compound& target = BlockLine.target->GetMaterial();
  for (int q : {18, 19, 20}) {
    SCOPED_TRACE(q);
    SetRigidity(0.95, q);
    const double E1 = EnergyFromBrho(dipole->GetBrho(), GlobalProjectile.GetIonMass(q), q);
    const double before = std::stod(BeamEnergyCalibrationText(q));
    EXPECT_NEAR(EnergyAfterThickness(GlobalProjectile, before, target, target.GetBeamThicknessMgCm2()), E1,
                1e-4 * E1 + 1e-3);
    const ThicknessCalibrationCells thickness = ThicknessCalibrationTexts(q);
    const double t = std::stod(thickness.mgCm2);
    EXPECT_NEAR(EnergyAfterThickness(GlobalProjectile, GlobalProjectile.GetEnergy(), target, t), E1, 1e-4 * E1);
    // Both cells show three decimals: the micron cell carries the mg/cm2 cell's rounding times 10 / density.
    EXPECT_NEAR(std::stod(thickness.micron), t / target.GetDensity() * 10, 5e-4 * (1 + 10 / target.GetDensity()));
  }
}

TEST_F(Calibration, ChargesOutsideOneToZAreRejectedButZIsAccepted) {
  SetRigidity(0.95, 20);
  EXPECT_EQ(BeamEnergyCalibrationText(0), "0<q<20");
  EXPECT_EQ(BeamEnergyCalibrationText(21), "0<q<20");
  EXPECT_EQ(ThicknessCalibrationTexts(0).mgCm2, "0<q<20");
  EXPECT_EQ(ThicknessCalibrationTexts(0).micron, "Error");
  EXPECT_NE(BeamEnergyCalibrationText(20), "0<q<20");
  EXPECT_NE(ThicknessCalibrationTexts(20).micron, "Error");
}

// A rigidity above the beam's has no thickness: "Error" rather than a negative thickness.
TEST_F(Calibration, RigidityBeyondTheBeamShowsError) {
  SetRigidity(1.1, 20);
  const ThicknessCalibrationCells thickness = ThicknessCalibrationTexts(20);
  EXPECT_EQ(thickness.mgCm2, "Error");
  EXPECT_EQ(thickness.micron, "Error");
}

TEST(CalibrationCharge, ReadsTheLeadingInteger) {
  EXPECT_EQ(CalibrationCharge("04"), 4);
  EXPECT_EQ(CalibrationCharge(""), 0);
  EXPECT_EQ(CalibrationCharge("x"), 0);
}

}  // namespace
