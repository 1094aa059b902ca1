#pragma once
// The four values by which a magnetic dipole is set, and how each follows from another: the
// rigidity Brho [T m] = B x radius, the field B on the reference trajectory [T] ("B read",
// measured), the set field of the power supply [T] ("B set") and the magnet current [A]; the
// last two through the magnet's calibration table (current, measured field, set field).

#include "separator/MagnetCalibrationFile.h"

enum DipoleRow {
  kDipoleRowBrho = 0,
  kDipoleRowField = 1,
  kDipoleRowSetField = 2,
  kDipoleRowCurrent = 3,
};

// The field B from the value of a row; Brho with a radius of 0 gives 0.
double DipoleFieldFromRow(int row, double value, double radius, const MagnetCalibrationTable& calibration);
// The value of a row for the field B.
double DipoleRowFromField(int row, double field, double radius, const MagnetCalibrationTable& calibration);

// The smallest radius a dipole takes [m].
inline constexpr double kMinDipoleRadius = 0.001;
// True when the arc exceeds the block length by more than 1 %.
bool DipoleArcExceedsBlock(double arcLength, double blockLength);
