/*
 * Evaluates the orbit formulas with the angle held off the ends of its range, and pads axis titles
 * to a fixed length.
 */
#include "tools/kinematics/ScatteringGeometry.h"

#include <algorithm>
#include <cmath>

#include "physics/Angles.h"

namespace {

constexpr double kSmallestAngle = 1e-5;   // [rad]
constexpr double kLargestAngle = 179.999;  // [deg]

}  // namespace

double ImpactParameter(double cmAngle, double a) {
  double theta = DegToRad(cmAngle);
  if (std::fabs(theta) < kSmallestAngle) theta = kSmallestAngle;
  return a / std::tan(theta / 2);
}

double ClosestApproach(double cmAngle, double b) {
  // At 180 degrees the cosine and 1 - sin both reach 0, and the quotient would be 0 / 0.
  const double half = DegToRad(std::min(cmAngle, kLargestAngle)) / 2;
  return b * std::cos(half) / (1 - std::sin(half));
}

std::string ProductAngleTitle(const std::string& name, int room, const std::string& unit) {
  // One place of room stays blank before the unit.
  const std::string shown = name.substr(0, static_cast<std::size_t>(std::max(room - 1, 0)));
  std::string title = "Angle of " + shown;
  title.append(static_cast<std::size_t>(room) - shown.size(), ' ');
  return title + unit;
}
