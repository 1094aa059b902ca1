#include "separator/AcceptanceGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kInverseTwoPi = 0.318309886183791 * 0.5;  // 1 / (2 pi)
constexpr double kRectangleFactor = 1.273239544735164;     // 4 / pi
constexpr double kRectangleLimit = 0.7853981633974475;     // pi / 4 [rad]
constexpr double kNoDispersion = 1e-10;
constexpr double kFullWindow = 100.0;  // [%]

}  // namespace

double EllipticalSolidAngle(double h, double v) {
  const double a = std::clamp(h * 0.001, 0.0, kAcceptancePi);
  const double b = std::clamp(v * 0.001, 0.0, kAcceptancePi);
  return kAcceptanceTwoPi * 1000 * std::sqrt((1 - std::cos(a)) * (1 - std::cos(b)));
}

double AnnularSectorSolidAngle(double t, double dt, double dp) {
  return std::fabs(std::cos(t + dt) - std::cos(t - dt)) * 2 * dp * 1000;
}

double ConeSolidAngle(double t) { return (1 - std::cos(t)) * kAcceptanceTwoPi * 1000; }

double ConeHalfAngle(double w) {
  const double x = std::clamp(1 - w * 0.001 * kInverseTwoPi, -1.0, 1.0);
  return std::fabs(std::acos(x));
}

double AcceptanceSolidAngle(double h, double v, int shape) {
  double omega = EllipticalSolidAngle(h, v);
  if (shape == 0 && h * 0.001 < kRectangleLimit && v * 0.001 < kRectangleLimit) omega *= kRectangleFactor;
  return omega;
}

double MomentumWindow(double opening, double dispersion) {
  if (std::fabs(dispersion) < kNoDispersion) return kFullWindow;
  return std::min(std::fabs(opening / dispersion), kFullWindow);
}

int SliderTickStep(double x) {
  constexpr struct {
    double below;
    int step;
  } kSteps[] = {{10, 1}, {20, 2}, {50, 5}, {100, 10}, {200, 20}, {500, 50}};
  for (const auto& s : kSteps)
    if (x < s.below) return s.step;
  return 100;
}
