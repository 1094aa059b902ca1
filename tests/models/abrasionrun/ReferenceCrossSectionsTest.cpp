// Cross sections of an abrasion-ablation run held to the last bit. A change that moves any of
// them changes the physics and needs a reason of its own. Last moved when the channels were
// carried to the daughters' excitation interval by interval: the spline of the inverse mapping
// had piled most of every channel at the daughter's lowest excitation, where it survived.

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
     0x1.93e8cf2a2b0f4p+9,
     {{19, 47, 0x1.6cb03dd696c96p+4},
      {19, 46, 0x1.0d1c23d9f3306p+6},
      {18, 44, 0x1.faf5b31c82d02p+3},
      {17, 40, 0x1.a2502d0e0aebap+3},
      {17, 37, 0x1.4ba3e4546e512p+4}}},
    {32,
     0x1.879c6a15a81fcp+9,
     {{19, 47, 0x1.0cd097c9946dp+5},
      {19, 46, 0x1.def23e7f67ee6p+5},
      {18, 44, 0x1.e3ae8f9d2d72bp+2},
      {17, 40, 0x1.e9210a3a044dep+2},
      {17, 37, 0x1.c30abdb19288dp+4}}},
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
