// The rare neutron-rich fragments of 48Ca + 9Be at 140 MeV/u, those that users plan beam time
// for, with the default 32 points per excitation axis ("NPevaporation") within 15 % of a run
// with 256 points, where they have converged (42S 0.085 mb, 40P 0.0114 mb, 38Si 0.0048 mb). They
// are decided by how much of each evaporation step ends below the daughter's particle
// thresholds: 32 points once gave 42S 1.5 times, 40P 2.6 times and 38Si 4.5 times these values.

#include <gtest/gtest.h>

#include <cmath>

#include "models/ManagementAbrationAblation.h"
#include "physics/Globals.h"
#include "settings/EvaporationSettings.h"
#include "tests/models/abrasionrun/AbrasionRunSupport.h"

namespace {

constexpr int kDefaultPoints = 32;
constexpr int kConvergedPoints = 256;
constexpr double kTolerance = 0.15;  // relative

struct RareFragment {
  int Z, A;
};

class PointCountConvergence : public AbrasionRunTest {};

TEST_F(PointCountConvergence, RareFragmentsWithTheDefaultPointsAgreeWithAFineGrid) {
  EvaporationSettings.pointCount = kConvergedPoints;
  const ManagementAbrationAblation fine(GlobalProjectile, {.runMode = kRunPrefragments, .lowestZ = 14});
  EvaporationSettings.pointCount = kDefaultPoints;
  const ManagementAbrationAblation usual(GlobalProjectile, {.runMode = kRunPrefragments, .lowestZ = 14});
  for (const RareFragment f : {RareFragment{16, 42}, {15, 40}, {14, 38}}) {
    const double converged = fine.FragmentCrossSection(f.A, f.Z);
    ASSERT_GT(converged, 0.0) << f.Z << " " << f.A;
    EXPECT_NEAR(usual.FragmentCrossSection(f.A, f.Z) / converged, 1.0, kTolerance) << f.Z << " " << f.A;
  }
}

}  // namespace
