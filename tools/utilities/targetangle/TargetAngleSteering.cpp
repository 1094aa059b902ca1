#include "tools/utilities/targetangle/TargetAngleSteering.h"

#include <algorithm>
#include <numbers>

#include "separator/BlockLine.h"
#include "separator/BlockOptic.h"
#include "separator/BlockWalk.h"

namespace {

constexpr double kDegree = std::numbers::pi / 180;  // [rad]
constexpr double kFieldUpperFitFrom = 14.9;         // [kG]: DP2's current fit changes here

// DP2's coil current [A] over its field [kG]: two fits of the magnet's excitation curve.
double CurrentDP2(double B) {
  return B >= kFieldUpperFitFrom ? 79.26568 * B * B - 2291.50675 * B + 17346.1061
                                 : -0.057552 * B * B + 56.206913 * B - 25.124;
}

}  // namespace

TargetAngleSteering SteerOntoTarget(double brho, double angleOnTarget) {
  TargetAngleSteering s;
  s.angleDP2 = 0.395 * angleOnTarget + 30;
  s.angle22M = 1.395 * angleOnTarget;
  // DP2: a radius of 60 / angle m; the angle floor of 1 degree keeps the field finite.
  s.fieldDP2 = 10 * brho * std::max(s.angleDP2, 1.0) / 60;
  s.currentDP2 = CurrentDP2(s.fieldDP2);
  // 22 (M): its radius [m] shrinks with the rigidity (the beam enters it off axis).
  const double radius22M = (0.452961 - 0.067 * brho) / std::max(s.angle22M * kDegree, 1e-6);
  s.field22M = 10 * brho / radius22M;
  s.current22M = 0.108544 * s.field22M * s.field22M + 30.38395 * s.field22M - 0.76498;
  return s;
}

double FirstSectionBrhoBehindStripper() {
  for (BLOCK* b = LineStripper() ? NextActiveBlock(LineStripper()) : nullptr; b; b = NextActiveBlock(b))
    if (b->IsOpticKind()) return static_cast<BLOCK_Optic*>(b)->GetBrho();
  return 0.0;
}
