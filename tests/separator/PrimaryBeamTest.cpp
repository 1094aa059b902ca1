// The primary beam's five energy quantities, deposited power and the shape links.
#include <gtest/gtest.h>

#include <cstdlib>

#include "physics/Kinematics.h"
#include "separator/BlockCompound.h"
#include "separator/PrimaryBeam.h"
#include "tests/separator/OpticsTestSupport.h"

namespace {

using PrimaryBeamTest = FreshOpticsLine;

TEST_F(PrimaryBeamTest, EveryModeGivesBackTheEnergy) {
  const Cproj beam(20, 28, 17, 140.0, 10.0, kIntensityPnA);
  const auto texts = EnergyModeTexts(beam);
  const double m = beam.GetIonMassAtQ();
  EXPECT_NEAR(std::atof(texts[kTotalKineticEnergy].c_str()), m * 140.0, 1e-3);
  // U is shown with five significant digits.
  EXPECT_NEAR(std::atof(texts[kSourceVoltage].c_str()), m * 140.0 * 1000.0 / 17.0, 4.0);
  for (int mode = 0; mode < kEnergyModeCount; ++mode) {
    const double v = std::atof(texts[mode].c_str());
    const double tolerance = mode == kSourceVoltage ? 140.0 * 1e-5 : 2e-4;
    EXPECT_NEAR(EnergyFromMode(beam, mode, v), 140.0, tolerance) << mode << " " << texts[mode];
  }
  // A Brho keeps its value when the charge changes: the energy per nucleon scales with Q^2
  // at the same rigidity (non-relativistic limit checked loosely).
  Cproj higher = beam;
  higher.SetNuclide(20, 28, 18);
  const double brho = std::atof(texts[kBeamBrho].c_str());
  EXPECT_GT(EnergyFromMode(higher, kBeamBrho, brho), 140.0);
  EXPECT_NEAR(BrhoFromEnergy(EnergyFromMode(higher, kBeamBrho, brho), higher.GetIonMassAtQ(), 18),
              brho, 1e-9);
}

TEST_F(PrimaryBeamTest, PowerDepositedInTargetAndStripper) {
  Cproj beam(20, 28, 20, 140.0, 1.0, kIntensityPnA);
  dynamic_cast<BLOCK_Compound*>(LineTarget())->SetThicknessInUnit(500.0, kMgCm2);
  const DepositedBeamPower none = PowerInTargetAndStripper(beam, nullptr, nullptr);
  EXPECT_EQ(none.power, 0.0);
  EXPECT_EQ(none.energyAfter, 140.0);
  const DepositedBeamPower line = PowerInTargetAndStripper(beam, LineTarget(), LineStripper());
  EXPECT_LT(line.energyAfter, 140.0);
  const double kW = beam.GetIntensity(kIntensityKW);
  EXPECT_NEAR(line.power, (1.0 - line.energyAfter / 140.0) * kW, 1e-15);
  EXPECT_NEAR(line.brhoAfter, BrhoFromEnergy(line.energyAfter, beam.GetIonMassAtQ(), 20), 1e-12);
  beam.SetEnergy(0.0);
  EXPECT_EQ(PowerInTargetAndStripper(beam, LineTarget(), LineStripper()).power, 0.0);
}

TEST(PrimaryBeamAngles, OffsetAngleInDegrees) {
  EXPECT_EQ(OffsetAngleDegreesText(17.453292519943), "1.00");
  EXPECT_EQ(OffsetAngleDegreesText(-8.7266), "-0.50");
}

TEST(PrimaryBeamLinks, LinkRules) {
  BEAM beam;
  EXPECT_EQ(LinkBeamCoordinate(beam, 0, 1), kBeamLinkSelf);
  EXPECT_EQ(beam.Shape(0).GetLinkedCoordinate(), 0);
  EXPECT_STREQ(BeamLinkMessage(kBeamLinkSelf), "You can not link a parameter with itself!");

  beam.Shape(0).Set2DMode(Mode2D);
  beam.Shape(0).Set2DShape(Shape2DRectangleHollow);
  ASSERT_EQ(LinkBeamCoordinate(beam, 0, 2), kBeamLinked);  // X with T
  FollowTwoDimensionalShapes(beam);
  EXPECT_TRUE(beam.Shape(1).Is2DOn());
  EXPECT_EQ(beam.Shape(1).Get2DShape(), Shape2DRectangleHollow);
  EXPECT_EQ(beam.Shape(1).GetLinkedCoordinate(), 1);
  EXPECT_EQ(beam.CheckLinks(), 0);  // the pair is consistent

  EXPECT_EQ(LinkBeamCoordinate(beam, 2, 2), kBeamLinkPartnerTaken);  // Y with T
  EXPECT_EQ(beam.Shape(2).GetLinkedCoordinate(), 0);

  UnlinkBeamCoordinate(beam, 0);
  EXPECT_TRUE(beam.Shape(1).Is2DOff());
  EXPECT_EQ(beam.Shape(1).GetLinkedCoordinate(), 0);
  EXPECT_EQ(beam.Shape(0).GetLinkedCoordinate(), 0);
}

TEST(PrimaryBeamLinks, OneDimensionalShapeFollowsThePair) {
  BEAM beam;
  beam.Shape(0).Set2DMode(Mode2D);
  beam.Shape(0).Set2DShape(Shape2DEllipseUniform);
  beam.Shape(2).Set2DMode(Mode2D);
  beam.Shape(2).Set2DShape(Shape2DEllipseHollow);
  FollowTwoDimensionalShapes(beam);
  EXPECT_EQ(beam.Shape(0).Get1DShape(), Shape1DEllipseUniformProjection);
  EXPECT_EQ(beam.Shape(2).Get1DShape(), Shape1DRectangleUniform);
  EXPECT_EQ(beam.Shape(4).Get1DShape(), Shape1DGaussian);
}

}  // namespace
