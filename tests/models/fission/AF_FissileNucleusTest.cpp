// The fissioning nucleus of an abrasion-fission region: its defaults below the projectile and
// the comparison of two regions.

#include <gtest/gtest.h>

#include "models/AF_FissileNucleus.h"
#include "physics/Globals.h"
#include "tests/models/FreshModelsState.h"

namespace {

class FissileRegionTest : public FreshModelsState {};

struct RegionCase {
  const char* name;
  int projectileZ, projectileN;
  int region;
  int Z, N;
  double crossSection, excitation;
};

// Region defaults: cross section [mb], excitation [MeV] and the nucleus dZ, dN below the
// projectile (at least Z 4, N 8); an unknown region is region 0.
const RegionCase kRegionCases[] = {
    {"UraniumLow", 92, 146, 0, 92, 145, 300, 25},
    {"UraniumMiddle", 92, 146, 1, 90, 142, 1000, 100},
    {"UraniumHigh", 92, 146, 2, 88, 138, 800, 250},
    {"UraniumExtraClass", 92, 146, 3, 92, 146, 1800, 15},
    {"UnknownRegionIsLow", 92, 146, 7, 92, 145, 300, 25},
    {"CarbonHighStopsAtBeryllium", 6, 6, 2, 4, 8, 800, 250},
};

TEST_F(FissileRegionTest, DefaultsFollowTheProjectile) {
  for (const RegionCase& c : kRegionCases) {
    GlobalProjectile.SetNuclide(c.projectileZ, c.projectileN, c.projectileZ);
    const AF_FissileNucleus nucleus(c.region);
    EXPECT_EQ(nucleus.GetZ(), c.Z) << c.name;
    EXPECT_EQ(nucleus.GetN(), c.N) << c.name;
    EXPECT_EQ(nucleus.GetCrossSection(), c.crossSection) << c.name;
    EXPECT_EQ(nucleus.GetExcitationEnergy(), c.excitation) << c.name;
    EXPECT_EQ(nucleus.GetWidth(), 5) << c.name;
    EXPECT_TRUE(nucleus.HasRegionDefaults()) << c.name;
  }
}

TEST_F(FissileRegionTest, SameRegionWithinOnePercent) {
  const AF_FissileNucleus a(92, 146, 1000, 20, 3);
  EXPECT_TRUE(AF_FissileNucleus::IsSameRegion(a, AF_FissileNucleus(92, 146, 1009, 20.19, 9)));
  EXPECT_FALSE(AF_FissileNucleus::IsSameRegion(a, AF_FissileNucleus(92, 146, 1011, 20, 3)));
  EXPECT_FALSE(AF_FissileNucleus::IsSameRegion(a, AF_FissileNucleus(92, 146, 1000, 19.7, 3)));
  EXPECT_FALSE(AF_FissileNucleus::IsSameRegion(a, AF_FissileNucleus(92, 145, 1000, 20, 3)));
  AF_FissileNucleus copy(1);
  copy.CopyFrom(&a);
  EXPECT_TRUE(AF_FissileNucleus::IsSameRegion(copy, a));
  EXPECT_FALSE(copy.HasRegionDefaults());
}

}  // namespace
