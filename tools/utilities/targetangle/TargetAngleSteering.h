#pragma once
// Steering the beam onto the production target at an angle, for the one beam line where two
// magnets, DP2 and 22 (M), bend the beam onto the target: their bending angles, fields and coil
// currents from the rigidity and the angle on the target. The numbers are empirical fits of
// that line, fixed constants of the tool.

struct TargetAngleSteering {
  double angleDP2 = 0;    // bending angle of DP2 [deg]
  double fieldDP2 = 0;    // [kG]
  double currentDP2 = 0;  // [A]
  double angle22M = 0;    // bending angle of 22 (M) [deg]
  double field22M = 0;    // [kG]
  double current22M = 0;  // [A]
};

// brho [T m], angleOnTarget [deg]. No range test: a rigidity above about 6.76 T m gives 22 (M)
// a negative radius and field, and angle 0 a field close to 0, shown as computed.
TargetAngleSteering SteerOntoTarget(double brho, double angleOnTarget);

// The rigidity [T m] of the first enabled optical element with a field of its own behind the
// stripper; 0 when the line has none.
double FirstSectionBrhoBehindStripper();
