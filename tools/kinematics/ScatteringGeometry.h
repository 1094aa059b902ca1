#pragma once
// Classical Coulomb orbits of the Rutherford plot and the axis titles of the kinematics plots.
// Angles in the centre of mass [deg], lengths [fm].

#include <string>

// b = a / tan(theta / 2) for the Coulomb half-distance a; |theta| below 1e-5 rad counts as
// 1e-5 rad.
double ImpactParameter(double cmAngle, double a);
// r_min = b cos(theta / 2) / (1 - sin(theta / 2)), theta limited to 179.999 degrees; for
// b = ImpactParameter(theta, a) this is a (1 + 1 / sin(theta / 2)).
double ClosestApproach(double cmAngle, double b);

// "Angle of <name> [Lab-deg]": the name is shortened so that the title keeps the length of its
// template (9 + room + the unit) with the unit intact.
std::string ProductAngleTitle(const std::string& name, int room, const std::string& unit);
