// Coulomb orbits of the Rutherford plot and the axis titles of the kinematics plots.

#include <cmath>

#include <gtest/gtest.h>

#include "physics/Angles.h"
#include "tools/kinematics/ScatteringGeometry.h"

namespace {

// r_min(theta, b(theta)) = a (1 + 1 / sin(theta / 2)), to rounding.
TEST(ScatteringGeometry, ClosestApproachOfTheImpactParameter) {
  const double a = 3.7;  // [fm]
  for (double theta : {0.05, 1.0, 30.0, 90.0, 150.0, 179.0}) {
    SCOPED_TRACE(theta);
    const double expected = a * (1 + 1 / std::sin(DegToRad(theta) / 2));
    EXPECT_NEAR(ClosestApproach(theta, ImpactParameter(theta, a)), expected, 1e-9 * expected);
  }
  EXPECT_TRUE(std::isfinite(ImpactParameter(0, a)));
  EXPECT_TRUE(std::isfinite(ClosestApproach(180, 1.0)));
}

// A long name is shortened: the title keeps its template's length and its unit.
TEST(ScatteringGeometry, AngleTitlesKeepTheirUnit) {
  struct Case {
    const char* name;
    int room;
    const char* unit;
    const char* title;
  };
  for (const Case& c : {Case{"42S", 8, "[CMS-deg]", "Angle of 42S     [CMS-deg]"},
                        Case{"$208$Pb$82+$", 7, "[Lab-deg]", "Angle of $208$P [Lab-deg]"}}) {
    const std::string title = ProductAngleTitle(c.name, c.room, c.unit);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(title.size(), 9u + c.room + std::string(c.unit).size());
  }
}

}  // namespace
