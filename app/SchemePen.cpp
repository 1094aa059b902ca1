#include "app/SchemePen.h"

#include <algorithm>
#include <cmath>

#include "physics/Angles.h"

namespace {

constexpr double kFarthestScreenCoordinate = 1e7;  // [pixels]

}  // namespace

int ScreenCoordinate(double pixels) {
  if (!(pixels > -kFarthestScreenCoordinate)) return static_cast<int>(-kFarthestScreenCoordinate);
  return static_cast<int>(std::min(pixels, kFarthestScreenCoordinate));
}

void SchemePen::SetDirection(double degrees) { theta = std::fmod(degrees, 360.0); }

void SchemePen::Update() {
  const double radians = DegToRad(theta);
  x = x0 + u * std::cos(radians) - v * std::sin(radians);
  y = y0 + u * std::sin(radians) + v * std::cos(radians);
}
