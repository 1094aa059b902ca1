#include "separator/Calibration.h"

#include <gtest/gtest.h>

namespace {

struct PairCase {
  const char* name;
  bool inverse;  // the inverse pair is set
  double a, b;
  double slope, offset, inverseSlope, inverseOffset;
  bool direct;
};

const PairCase kPairCases[] = {
    {"directPairGivesInverse", false, 2, 10, 2, 10, 0.5, -5, true},
    {"zeroInverseSlopeStoredAsSmallest", true, 0, 3, 1e20, -3e20, 1e-20, 3, false},
    {"zeroSlopeStoredAsSmallest", false, 0, 1, 1e-20, 1, 1e20, -1e20, true},
    {"inversePairGivesDirect", true, 4, -8, 0.25, 2, 4, -8, false},
};

class CalibrationPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(CalibrationPairTest, BothPairsDescribeOneLine) {
  const PairCase& c = GetParam();
  Calibration calibration("ns");
  if (c.inverse)
    calibration.SetInverseCoefficients(c.a, c.b);
  else
    calibration.SetCoefficients(c.a, c.b);
  EXPECT_DOUBLE_EQ(calibration.GetSlope(), c.slope);
  EXPECT_DOUBLE_EQ(calibration.GetOffset(), c.offset);
  EXPECT_DOUBLE_EQ(calibration.GetInverseSlope(), c.inverseSlope);
  EXPECT_DOUBLE_EQ(calibration.GetInverseOffset(), c.inverseOffset);
  EXPECT_EQ(calibration.IsDirect(), c.direct);
  EXPECT_EQ(calibration.GetUnit(), "ns");
}

INSTANTIATE_TEST_SUITE_P(Calibration, CalibrationPairTest, ::testing::ValuesIn(kPairCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Calibration, NewCalibrationMapsAValueToTheSameChannelNumber) {
  const Calibration calibration;
  EXPECT_EQ(calibration.GetUnit(), "PhysValue");
  EXPECT_TRUE(calibration.IsDirect());
  for (const double v : {-3.5, 0.0, 1234.5}) EXPECT_EQ(calibration.ValueToChannel(v), v);
}

TEST(Calibration, ValueToChannelUsesTheInversePair) {
  Calibration calibration;
  calibration.SetCoefficients(2, 10);  // value = 2 channel + 10
  EXPECT_DOUBLE_EQ(calibration.ValueToChannel(30), 10);
}

TEST(Calibration, AssignCopiesPairsDirectionAndUnit) {
  Calibration source("mm");
  source.SetInverseCoefficients(4, 1);
  Calibration target("MeV");
  target.Assign(source);
  EXPECT_FALSE(target.IsDirect());
  EXPECT_EQ(target.GetUnit(), "mm");
  EXPECT_EQ(target.GetSlope(), 0.25);
  EXPECT_EQ(target.GetInverseOffset(), 1);
}

}  // namespace
