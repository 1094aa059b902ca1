// Cross sections of an abrasion-ablation run held to the last bit. A change that moves any of
// them changes the physics and needs a reason of its own. Last moved when the evaporation grid
// took steps growing as the square root of the index (the former grid crowded its points below
// 1 MeV) and the evaporation spectrum of each channel was integrated over the grid's cells
// instead of read between its points along straight lines: with 32 points the run now comes
// within 15 % of 256 points for these fragments (it was 37 % off for 37Cl and 45 % for 40Cl).

#include <gtest/gtest.h>

#include "models/ManagementAbrationAblation.h"
#include "physics/Globals.h"
#include "settings/EvaporationSettings.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"

namespace {

struct Expected {
  int Z, A;
  double crossSection;  // [mb]
};

struct Case {
  int pointCount;   // "NPevaporation"
  double residual;  // [mb]
  Expected fragments[5];
};

constexpr Case kCases[] = {
    {8,
     0x1.184e691de6924p+9,
     {{19, 47, 0x1.b73d6a403e3f6p+4},
      {19, 46, 0x1.41d3d7df75b8ap+5},
      {18, 44, 0x1.c3926a7fc4cb2p+2},
      {17, 40, 0x1.d81544bf7958cp+0},
      {17, 37, 0x1.5a63dfd7fa59ap+2}}},
    {32,
     0x1.6ce6220a4e2d4p+9,
     {{19, 47, 0x1.f63556ab2e702p+4},
      {19, 46, 0x1.acf8e867a4e32p+5},
      {18, 44, 0x1.110d7ba11e0c9p+3},
      {17, 40, 0x1.37c6df856e12fp+2},
      {17, 37, 0x1.1936d9239d0f6p+4}}},
};

class ReferenceCrossSections : public AbrasionRunTest, public testing::WithParamInterface<Case> {};

// 48Ca fragmented down to Z = 17 on 9Be.
TEST_P(ReferenceCrossSections, OfFortyEightCalciumOnBeryllium) {
  const Case& c = GetParam();
  EvaporationSettings.pointCount = c.pointCount;
  const ManagementAbrationAblation run(GlobalProjectile,
                                       {.runMode = kRunPrefragments, .lowestZ = 17});
  EXPECT_EQ(run.ResidualSum(), c.residual);
  for (const Expected& f : c.fragments) {
    EXPECT_EQ(run.FragmentCrossSection(f.A, f.Z), f.crossSection) << f.Z << " " << f.A;
  }
}

INSTANTIATE_TEST_SUITE_P(PointCounts, ReferenceCrossSections, testing::ValuesIn(kCases));

}  // namespace
