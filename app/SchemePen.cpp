#include "app/SchemePen.h"

#include <cmath>

#include "physics/Angles.h"

void SchemePen::Update() {
  const double radians = DegToRad(theta);
  x = x0 + u * std::cos(radians) - v * std::sin(radians);
  y = y0 + u * std::sin(radians) + v * std::cos(radians);
}
