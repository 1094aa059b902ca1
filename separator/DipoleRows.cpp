#include "separator/DipoleRows.h"

namespace {

// Columns of a calibration table.
constexpr int kCurrentColumn = 0;
constexpr int kFieldColumn = 1;
constexpr int kSetFieldColumn = 2;

}  // namespace

double DipoleFieldFromRow(int row, double value, double radius, const MagnetCalibrationTable& calibration) {
  switch (row) {
    case kDipoleRowBrho: return radius != 0.0 ? value / radius : 0.0;
    case kDipoleRowSetField: return CalibrationLookup(calibration, kSetFieldColumn, kFieldColumn, value);
    case kDipoleRowCurrent: return CalibrationLookup(calibration, kCurrentColumn, kFieldColumn, value);
    default: return value;
  }
}

double DipoleRowFromField(int row, double field, double radius, const MagnetCalibrationTable& calibration) {
  switch (row) {
    case kDipoleRowBrho: return field * radius;
    case kDipoleRowSetField: return CalibrationLookup(calibration, kFieldColumn, kSetFieldColumn, field);
    case kDipoleRowCurrent: return CalibrationLookup(calibration, kFieldColumn, kCurrentColumn, field);
    default: return field;
  }
}

bool DipoleArcExceedsBlock(double arcLength, double blockLength) { return arcLength > 1.01 * blockLength; }
