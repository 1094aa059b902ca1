// Solid angles of cones and elliptical cones, momentum windows and the slider tick step.
// Reference values: the solid angle of a circular cone of half-angle t is 2 pi (1 - cos t) sr
// (a hemisphere 2 pi sr, the full sphere 4 pi sr).

#include <gtest/gtest.h>

#include <cmath>

#include "separator/AcceptanceGeometry.h"

namespace {

constexpr double kPi = 3.14159265358979;

TEST(AcceptanceGeometry, SliderTickStepAcrossItsThresholds) {
  const struct {
    double x;
    int step;
  } cases[] = {{0, 1},     {9.99, 1},  {10, 2},   {19.9, 2}, {20, 5},   {49.9, 5},  {50, 10},
               {99.9, 10}, {100, 20},  {199, 20}, {200, 50}, {499, 50}, {500, 100}, {5000, 100}};
  for (const auto& c : cases) EXPECT_EQ(SliderTickStep(c.x), c.step) << c.x;
}

TEST(AcceptanceGeometry, TenMilliradiansAsEllipseAndAsRectangle) {
  EXPECT_NEAR(AcceptanceSolidAngle(10, 10, 1), 0.31416, 5e-5);  // pi (0.01)^2 sr
  EXPECT_NEAR(AcceptanceSolidAngle(10, 10, 0), 0.40000, 5e-5);  // (0.02)^2 sr
  // Beyond pi / 4 the rectangle is not scaled.
  EXPECT_DOUBLE_EQ(AcceptanceSolidAngle(1000, 1000, 0), EllipticalSolidAngle(1000, 1000));
}

TEST(AcceptanceGeometry, ConesAgainstTheirClosedForms) {
  EXPECT_NEAR(ConeSolidAngle(kPi / 2), 2 * kPi * 1000, 1e-6);                      // hemisphere
  EXPECT_NEAR(AnnularSectorSolidAngle(kPi / 2, kPi / 2, kPi), 4 * kPi * 1000, 1e-6);  // sphere
  EXPECT_NEAR(EllipticalSolidAngle(300, 300), ConeSolidAngle(0.3), 1e-9);
  EXPECT_NEAR(ConeHalfAngle(ConeSolidAngle(0.3)), 0.3, 1e-9);
  // Half-angles beyond pi count as pi: the whole sphere.
  EXPECT_NEAR(EllipticalSolidAngle(5000, 5000), 4 * kPi * 1000, 1e-6);
  EXPECT_NEAR(ConeHalfAngle(1e9), kPi, 1e-12);
}

TEST(AcceptanceGeometry, MomentumWindowOfAnOpening) {
  const struct {
    const char* name;
    double opening;
    double dispersion;
    double window;
  } cases[] = {
      {"no dispersion", 40, 0, 100},
      {"negative dispersion", 10, -2, 5},
      {"positive dispersion", 10, 2, 5},
      {"angular acceptance 2 x 40 mrad at 0.5 mrad/% is clamped", 80, 0.5, 100},
      {"dispersion below 1e-10", 1, 1e-11, 100},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(MomentumWindow(c.opening, c.dispersion), c.window) << c.name;
}

}  // namespace
