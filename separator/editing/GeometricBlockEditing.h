#pragma once
// What the rotation and shift editors do without windows: the angles a rotation block offers,
// and the units of a shift vector's positions.

#include <array>

class BEAM;

// The rotation angles offered [deg], in the order of the editor's list.
inline constexpr std::array<int, 4> kRotationAngles{0, -90, 90, 180};
// The entry equal to the angle; 0 (the entry "0") for any other angle.
int RotationAngleEntry(double degrees);

// Shift vector units: positions in mm (0) or cm (1); angles always mrad.
inline constexpr int kShiftMillimetre = 0;
inline constexpr int kShiftCentimetre = 1;
// Converts the positions of the shift vector to the unit (nothing when already in it).
void SetShiftUnit(BEAM& shift, int unit);
// An angle of the shift vector [mrad] in degrees.
double ShiftAngleDegrees(double mrad);
