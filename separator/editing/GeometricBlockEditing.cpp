/*
 * Supplies the rotation list's entry lookup and the shift vector's unit conversions.
 */
#include "separator/editing/GeometricBlockEditing.h"

#include "physics/Angles.h"
#include "separator/Beam.h"

int RotationAngleEntry(double degrees) {
  // The match is exact: 90.5 finds no entry and selects 0.
  for (int entry = 0; entry < static_cast<int>(kRotationAngles.size()); ++entry)
    if (kRotationAngles[entry] == degrees) return entry;
  return 0;
}

void SetShiftUnit(BEAM& shift, int unit) { shift.SetUnits(unit, FirstOrder, 0); }

double ShiftAngleDegrees(double mrad) { return RadToDeg(mrad * 0.001); }
