// Cross sections of an abrasion-ablation run held to the last bit: the values
// the run gave before its loops were reorganised for speed. A change that moves
// any of them changes the physics and needs a reason of its own.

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
     0x1.87fa51b8e272cp+9,
     {{19, 47, 0x1.6cb03dd696c96p+4},
      {19, 46, 0x1.5d6cb76e96866p+6},
      {18, 44, 0x1.520297a98b2d5p+4},
      {17, 40, 0x1.394a75aac4584p+3},
      {17, 37, 0x1.194c03accf54p+4}}},
    {32,
     0x1.a6dbaf48091c6p+9,
     {{19, 47, 0x1.0cd097c9946dp+5},
      {19, 46, 0x1.bad49623c3f29p+6},
      {18, 44, 0x1.ff34e3593acffp+4},
      {17, 40, 0x1.0702a45bd310ap+4},
      {17, 37, 0x1.8a8d5fd12471fp+3}}},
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
