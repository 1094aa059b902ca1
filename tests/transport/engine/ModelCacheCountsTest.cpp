// The cache counters of the setup panel: a cached model run counts only while it fits the
// present reaction.

#include <gtest/gtest.h>

#include "models/FissionFragmentCrossSections.h"
#include "physics/Globals.h"
#include "separator/BlockLine.h"
#include "settings/MechanismOptions.h"
#include "tests/models/fission/FissionTestSupport.h"
#include "transport/ModelCacheCounts.h"

namespace {

constexpr int kCoulombFission = 3;

class ModelCacheCountsTest : public FissionTest {
 protected:
  void SetUp() override {
    FissionTest::SetUp();
    CreateLineHead();
    GlobalProjectile.SetNuclide(92, 146, 92);
    GlobalProjectile.SetEnergy(500);
    MechanismOptions.reaction = kCoulombFission;
    CreateFissionComparisonTables();
  }
};

TEST_F(ModelCacheCountsTest, ACalculatorCountsItsFragmentsOnlyWhileItFitsTheBeam) {
  EXPECT_TRUE(ModelCacheCounts(kCoulombFission).empty()) << "no calculator yet";
  ASSERT_GT(CoulombFissionCrossSection(nullptr, 90, 38, 0), 0);
  const int fragments = FissionRuns.coulombFission.calculator->GetFragmentCount();
  ASSERT_GT(fragments, 0);
  const std::vector<ModelCacheCount> counts = ModelCacheCounts(kCoulombFission);
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].label, "EMfis");
  EXPECT_EQ(counts[0].count, fragments);
  EXPECT_TRUE(ModelCacheCounts(0).empty()) << "another mechanism shows other caches";

  GlobalProjectile.SetEnergy(1000);  // beyond the 10 % the calculator is kept for
  EXPECT_TRUE(ModelCacheCounts(kCoulombFission).empty());
}

}  // namespace
