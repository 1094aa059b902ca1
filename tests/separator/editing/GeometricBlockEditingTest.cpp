// The rotation angles offered and the units of a shift vector.
#include <gtest/gtest.h>

#include "separator/Beam.h"
#include "separator/editing/GeometricBlockEditing.h"

namespace {

TEST(GeometricBlockEditing, RotationAngleEntries) {
  const struct {
    double angle;
    int entry;
  } cases[] = {{0, 0}, {-90, 1}, {90, 2}, {180, 3}, {45, 0}, {270, 0}, {-180, 0}};
  for (const auto& c : cases) EXPECT_EQ(RotationAngleEntry(c.angle), c.entry) << c.angle;
}

TEST(GeometricBlockEditing, ShiftPositionsChangeUnitAnglesStay) {
  BEAM shift(12.5, 10.0, -4.0, 2.0, 0.0, 0.0);
  SetShiftUnit(shift, kShiftCentimetre);
  EXPECT_DOUBLE_EQ(shift[0][0], 1.25);
  EXPECT_DOUBLE_EQ(shift[2][0], -0.4);
  EXPECT_DOUBLE_EQ(shift[1][0], 10.0);
  EXPECT_DOUBLE_EQ(shift[3][0], 2.0);
  SetShiftUnit(shift, kShiftCentimetre);  // already in cm
  EXPECT_DOUBLE_EQ(shift[0][0], 1.25);
  SetShiftUnit(shift, kShiftMillimetre);
  EXPECT_DOUBLE_EQ(shift[0][0], 12.5);
  EXPECT_EQ(shift.GetUnits(), kShiftMillimetre);
  EXPECT_NEAR(ShiftAngleDegrees(10.0), 0.573, 5e-4);  // 10 mrad
}

}  // namespace
