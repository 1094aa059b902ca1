#include "physics/HalfLifeInUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kYear_s = 365.2422 * 86400;  // NUBASE2020's year, the one of every half-life

struct UnitCase {
  const char* name;
  double seconds;
  double value;
  const char* unit;
};

// The rows of the readable half-life: the largest unit not above the time, with the two
// marks below the shortest unit and for stable nuclei.
constexpr UnitCase kUnitCases[] = {
    {"BelowZeptosecond", 9.99e-22, -776.0, "ys"},
    {"OneZeptosecond", 1e-21, 1.0, "zs"},
    {"HalfAMillisecond", 5e-4, 500.0, "us"},
    {"ThirtySeconds", 30.0, 30.0, "sec"},
    {"OneMinute", 60.0, 1.0, "m"},
    {"OneDay", 86400.0, 1.0, "d"},
    {"OneYear", kYear_s, 1.0, "y"},
    {"ThreeTerayears", 3e12 * kYear_s, 3.0, "Ty"},
    {"Stable", 1e20, -777.0, "stable"},
    {"LongerThanStable", 1e30, -777.0, "stable"},
};

TEST(HalfLifeInUnits, ChoosesTheLargestUnitNotAboveTheTime) {
  for (const UnitCase& c : kUnitCases) {
    SCOPED_TRACE(c.name);
    double value = 0.0;
    const std::string unit = HalfLifeInUnits(c.seconds, value);
    EXPECT_EQ(unit, c.unit);
    EXPECT_NEAR(value, c.value, 1e-12 * std::abs(c.value));
  }
}

}  // namespace
