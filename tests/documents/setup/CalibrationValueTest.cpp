// The text of a detector calibration in set-up documents: the pair set last, then the unit.

#include <gtest/gtest.h>

#include "documents/setup/BlockValueTypes.h"
#include "documents/setup/SetupEntry.h"
#include "separator/Calibration.h"

namespace {

// The pair is written with four digits where that gives it back, and with all it needs otherwise.
TEST(CalibrationValue, InversePairSetLastSurvivesWritingAndReading) {
  Calibration written("mm");
  written.SetInverseCoefficients(0.123456, -7.654);
  const auto text = CalibrationValue(written).write();
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->value, "0,0.123456,-7.654,mm");
  Calibration read("ns");
  CalibrationValue(read).read(text->value.c_str(), 0);
  EXPECT_FALSE(read.IsDirect());
  EXPECT_EQ(read.GetInverseSlope(), 0.123456);
  EXPECT_EQ(read.GetInverseOffset(), -7.654);
  EXPECT_EQ(read.GetUnit(), "mm");
}

TEST(CalibrationValue, DirectPairAndZeroSlope) {
  Calibration read;
  CalibrationValue(read).read("1,0,2.5,MeV trailing", 0);
  EXPECT_TRUE(read.IsDirect());
  EXPECT_EQ(read.GetSlope(), Calibration::kSmallestSlope);
  EXPECT_EQ(read.GetOffset(), 2.5);
  EXPECT_EQ(read.GetUnit(), "MeV");
}

}  // namespace
