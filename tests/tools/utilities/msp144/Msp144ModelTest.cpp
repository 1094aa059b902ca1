// The VUV-144 model against the measured coefficient table, the default calibration and a
// worked ion (Q 8, M 16 u at 2.4 m in 1 T: 12.6 (2.4 x 8 / 16)^2 = 18.144 MeV/u).

#include <gtest/gtest.h>

#include "documents/options/Msp144Settings.h"
#include "physics/Celement.h"
#include "physics/matter/RangeEnergy.h"
#include "tools/utilities/msp144/Msp144Model.h"

namespace {

class Msp144Model : public testing::Test {
 protected:
  void SetUp() override { ResetMsp144Settings(); }
  void TearDown() override { ResetMsp144Settings(); }
};

TEST_F(Msp144Model, CoefficientFollowsTheTableAndItsLinearTail) {
  struct Case {
    double B, k;
  };
  const Case cases[] = {
      {0.2, 13.15},                  // flat start below 0.53 T
      {1.0, 12.6},                   // a table point
      {2.0, 9.9},                    // the last point of the parabolas
      {5.5, 9.9 - 8.1 / 3 * 3.5},    // linear through 2 T and 5 T beyond 5 T
      {5.7, 0.1},                    // held at 0.1 from about 5.63 T
  };
  for (const Case& c : cases) EXPECT_NEAR(MspCoefficient(c.B), c.k, 1e-9) << "B " << c.B;
}

TEST_F(Msp144Model, EnergyDistanceAndFieldInvertEachOther) {
  const double energy = MspEnergyPerNucleon(1.0, 2.4, 8, 16);
  EXPECT_NEAR(energy, 18.144, 1e-9);
  EXPECT_NEAR(MspDistance(energy, 1.0, 8, 16), 2.4, 1e-12);
  const MspFieldSearch search = MspFieldForEnergy(energy, 2.4, 8, 16);
  EXPECT_TRUE(search.met);
  EXPECT_NEAR(search.B, 1.0, 1e-4) << "0.0005 MeV/u of 18 MeV/u is 1.4e-5 of the field";
  EXPECT_DOUBLE_EQ(MspEnergyPerNucleon(1.0, 0.0, 8, 16), 1e-7) << "the floor";
}

TEST_F(Msp144Model, FieldSearchThatCannotMeetTheEnergyEnds) {
  for (const auto& [X, Q] : {std::pair{0.0, 8.0}, std::pair{2.4, 0.0}}) {
    const MspFieldSearch search = MspFieldForEnergy(18.0, X, Q, 16);
    EXPECT_FALSE(search.met) << "X " << X << " Q " << Q;
  }
}

TEST_F(Msp144Model, DefaultCalibrationMapsChannelsOntoMetres) {
  EXPECT_NEAR(MspMetresFromChannel(100), 2.23, 1e-12);
  EXPECT_NEAR(MspMetresFromChannel(1000), 2.42, 1e-12);
  EXPECT_NEAR(MspChannelFromMetres(2.4), 905.263, 1e-3);
  EXPECT_NEAR(MspChannelFromMetres(2.3), 431.579, 1e-3);
  EXPECT_TRUE(MspInsideDetector(2.3));
  EXPECT_FALSE(MspInsideDetector(2.5));
  EXPECT_FALSE(MspInsideDetector(2.2));
}

TEST_F(Msp144Model, DegenerateCalibrationSpansAreReplacedInTheConversionOnly) {
  Msp144Settings().positionX2 = 100;  // X1 = X2: a span of 0.01 channel
  EXPECT_NEAR(MspMetresFromChannel(101), 0.19 * 1 / 0.01 + 2.23, 1e-9);
  Msp144Settings().positionX2 = 1000;
  Msp144Settings().calibrationA = 0;  // a length of 0.01 m
  EXPECT_NEAR(MspChannelFromMetres(2.24), 0.01 * 900 / 0.01 + 100, 1e-6);
  EXPECT_EQ(Msp144Settings().calibrationA, 0) << "the stored calibration keeps its value";
}

TEST_F(Msp144Model, StoppingPressureScalesTheDetectorLengthToTheRange) {
  Celement ion(8, 8, 8);
  Compound& detector = Msp144Settings().detector;
  const double range = RangeFromEnergy(ion, 18.144, detector);
  ASSERT_GT(range, 0);
  detector.SetThicknessInUnit(range, kMgCm2AlongBeam);
  EXPECT_NEAR(MspStoppingPressure(ion, 18.144), 760, 760 * 1e-6) << "the range fills the detector at 760 torr";
  detector.SetThicknessInUnit(range / 2, kMgCm2AlongBeam);
  EXPECT_NEAR(MspStoppingPressure(ion, 18.144), 1520, 1520 * 1e-6);
}

}  // namespace
