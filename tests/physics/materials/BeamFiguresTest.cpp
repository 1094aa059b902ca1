// Gas densities, absorbed doses and the beam figures of a production target.

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Cproj.h"
#include "physics/materials/AbsorbedDose.h"
#include "physics/materials/GasDensity.h"
#include "physics/materials/TargetFigures.h"
#include "physics/matter/GaussianBeamSpot.h"
#include "physics/matter/RangeEnergy.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

// Nitrogen, 28.01 g/mol, at 293.15 K and 760 Torr: 28.01 / 62.36 / 293.15 x 760 = 1.1645 g/L.
TEST(GasDensity, IdealGasAtRoomTemperatureAndPressure) {
  const GasDensities nitrogen = IdealGasDensities(28.01, 293.15, 760);
  // The density comes in g/cm3, so the factor 1000 turns it into the g/L of the worked value.
  EXPECT_NEAR(nitrogen.density * 1000, 1.1645, 1e-4);
  EXPECT_DOUBLE_EQ(nitrogen.density760, nitrogen.density);
  // Halving the pressure halves only the actual density; density760 stays referred to 760 Torr and
  // must not move with the pressure argument.
  const GasDensities half = IdealGasDensities(28.01, 293.15, 380);
  EXPECT_NEAR(half.density, nitrogen.density / 2, 1e-15);
  EXPECT_DOUBLE_EQ(half.density760, nitrogen.density760);
}

TEST(GasDensity, TemperaturesNotAbove01KelvinCountAs01Kelvin) {
  // The limit 0.1 is in the list too, so the clamp has to join the formula without a jump there.
  for (double t : {0.0, -5.0, 0.1})
    EXPECT_DOUBLE_EQ(IdealGasDensities(4.0, t, 760).density, IdealGasDensities(4.0, 0.1, 760).density) << t;
}

class AbsorbedDoseTest : public testing::Test {
 protected:
  // Built anew for each test, as gtest makes a fresh fixture object every time; the dose
  // calculation only gets it passed in.
  const distribution2 shareRadius_ = GaussianShareRadiusTable();
};

// A circular Gaussian holds 68 % within r = sigma sqrt(-2 ln 0.32) = 1.5096 sigma.
TEST_F(AbsorbedDoseTest, GaussianAreaOf68Percent) {
  AbsorbedDoseInput input;
  input.beamPercent = 68;
  input.reducedSigma = 1.0;
  const AbsorbedDoseResult r = ComputeAbsorbedDose(input, shareRadius_);
  EXPECT_NEAR(r.radius, 1.5096, 0.01);
  // With sigma in mm the area is in mm2: pi x 1.5096^2 = 7.16.
  EXPECT_NEAR(r.area, 7.16, 0.07);
  EXPECT_DOUBLE_EQ(r.fraction, 0.68);
}

TEST_F(AbsorbedDoseTest, SharesOutsideTheNoteBecomeOneTenthPercentAndShowNoDose) {
  // A share of 100 percent would need an infinite radius, since ln(1 - q) diverges at q = 1. The
  // value 0.1 is kept as it is, yet counts as outside as well.
  for (double percent : {100.0, 0.1, 0.0, -3.0}) {
    AbsorbedDoseInput input;
    input.beamPercent = percent;
    input.reducedSigma = 1.0;
    // Power, thickness and time are all above zero, so only the share can be the reason that no
    // dose is shown.
    input.powerKW = 1;
    input.thicknessMgCm2 = 100;
    input.exposureHours = 1;
    const AbsorbedDoseResult r = ComputeAbsorbedDose(input, shareRadius_);
    EXPECT_DOUBLE_EQ(r.beamPercent, 0.1) << percent;
    EXPECT_FALSE(r.shown) << percent;
  }
}

// 1 kW into 100 mg/cm2 over 1 cm2 for an hour: 1000 W / 1e-4 kg x 3600 s = 3.6e10 Gy.
TEST_F(AbsorbedDoseTest, UniformSpots) {
  struct Case {
    const char* name;
    int shape;
    double x, y, area;
  };
  // Half widths give full areas in mm2: 4 x 5 x 2 = 40 for the rectangle, pi x 5 x 2 for the
  // ellipse.
  const Case cases[] = {{"rectangle", kSpotRectangle, 5, 2, 40},
                        {"ellipse", kSpotEllipse, 5, 2, 10 * M_PI},
                        {"square centimetre", kSpotRectangle, 5, 5, 100}};
  for (const Case& c : cases) {
    AbsorbedDoseInput input;
    input.shape = c.shape;
    input.halfWidthX = c.x;
    input.halfWidthY = c.y;
    input.thicknessMgCm2 = 100;
    input.powerKW = 1;
    input.exposureHours = 1;
    const AbsorbedDoseResult r = ComputeAbsorbedDose(input, shareRadius_);
    EXPECT_NEAR(r.area, c.area, 1e-9) << c.name;
    EXPECT_TRUE(r.shown) << c.name;
    // The factor 1e-6 takes mg to kg and 0.01 takes mm2 to cm2. The 40 mm2 rectangle thus holds
    // 4e-5 kg and gets 9e10 Gy.
    EXPECT_NEAR(r.dose, 1000 / (100 * 1e-6 * c.area * 0.01) * 3600, 1e-3 * r.dose) << c.name;
  }
}

TEST(ReducedBeamSigma, GeometricMeanOfTheHalfWidths) {
  EXPECT_DOUBLE_EQ(ReducedBeamSigma(2, 8), 4);
  EXPECT_DOUBLE_EQ(ReducedBeamSigma(0, 8), 0);
}

class TargetFiguresTest : public FreshMatterState {};

TEST_F(TargetFiguresTest, ATargetAsThickAsTheRangeHasRatioOne) {
  const Cproj beam(20, 28, 20, 140, 1, kIntensityKW);
  Compound target = ElementLayer(4);
  const double range = RangeFromEnergy(beam, 140, target);
  // A range of zero would make both ratios below meaningless, so the test stops here.
  ASSERT_GT(range, 0);
  target.SetThicknessInUnit(range, kMgCm2AlongBeam);
  EXPECT_NEAR(ComputeTargetBeamFigures(beam, target).rangeRatio, 1.0, 1e-12);
  target.SetThicknessInUnit(range / 4, kMgCm2AlongBeam);
  EXPECT_NEAR(ComputeTargetBeamFigures(beam, target).rangeRatio, 0.25, 1e-12);
}

TEST_F(TargetFiguresTest, A1KilowattBeamLosingATenthOfItsEnergyLeaves01Kilowatt) {
  const Cproj beam(20, 28, 20, 140, 1, kIntensityKW);
  Compound target = ElementLayer(4);
  // The difference of the two ranges is the layer that slows the beam from 140 to 126 MeV/u, a
  // loss of 14 / 140 = 0.1 of its energy and so of its 1 kW.
  const double thickness = RangeFromEnergy(beam, 140, target) - RangeFromEnergy(beam, 126, target);
  target.SetThicknessInUnit(thickness, kMgCm2AlongBeam);
  EXPECT_NEAR(ComputeTargetBeamFigures(beam, target).powerLostKW, 0.1, 1e-3);
}

TEST_F(TargetFiguresTest, NoEnergyNoPowerAndNoRangeGives777) {
  const Cproj beam(20, 28, 20, 0, 1, kIntensityPnA);
  const TargetBeamFigures figures = ComputeTargetBeamFigures(beam, ElementLayer(4, 10));
  EXPECT_EQ(figures.powerLostKW, 0);
  // An exact comparison is right here, because the ratio is a fixed marker and not a computed
  // quotient.
  EXPECT_EQ(figures.rangeRatio, kNoRangeRatio);
}

}  // namespace
