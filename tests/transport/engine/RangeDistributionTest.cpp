// Depth distributions of the ions of a record in a block of matter on the short line: a thin
// layer they pass, a thick one that stops them, the two straggling methods.

#include <gtest/gtest.h>

#include "distributions/DistributionDefaults.h"
#include "distributions/distribution.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/RangeDistribution.h"
#include "transport/Rates.h"

namespace {

class RangeDistributionTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    thin_ = Material(50.0);
    dipole_ = Dipole();
    thick_ = Material(40000.0);
    Finish();
    ScratchCalc = Nucleus(16, 18, 1.0);
  }

  double Share(BLOCK* block, distribution& depth, int method, double& rate) {
    return RangeDistributionInBlock(block, -1, depth, rate, false, false, method);
  }

  BLOCK_M* thin_ = nullptr;
  BLOCK* dipole_ = nullptr;
  BLOCK_M* thick_ = nullptr;
};

TEST_F(RangeDistributionTest, StartsWithTheMethodOfAWidthPerPoint) { EXPECT_EQ(rangeStragglingMode, 1); }

TEST_F(RangeDistributionTest, IonsPassingAThinLayerStopNone) {
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(thin_, depth, 1, rate), 0.0);
  EXPECT_DOUBLE_EQ(rate, RateUpToBlock(thin_, -1, false));
  EXPECT_GT(rate, 0.0);
}

TEST_F(RangeDistributionTest, IonsStopEntirelyInAThickLayer) {
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(thick_, depth, 0, rate), 1.0);
  EXPECT_GT(depth.GetXLow(), 0.0);
  EXPECT_LT(depth.GetXHigh(), thick_->GetBeamPathThickness());
  EXPECT_GT(depth.Integral(), 0.0);
}

TEST_F(RangeDistributionTest, StragglingFoldsKeepTheContent) {
  // The beam itself: a narrow energy spread, so that the range straggling shapes the depths.
  ScratchCalc = Nucleus(GlobalProjectile.GetZ(), GlobalProjectile.GetN(), 0.0);
  GetDistributionDefaults().pointCount = 256;
  distribution one(-1, 1, -1), perPoint(-1, 1, -1);
  double rate = 0;
  ASSERT_EQ(Share(thick_, one, 0, rate), 1.0);
  ASSERT_EQ(Share(thick_, perPoint, 1, rate), 1.0);
  EXPECT_NEAR(perPoint.Integral(), one.Integral(), 1e-3 * one.Integral());
  EXPECT_NE(perPoint.GetMaxValue(), one.GetMaxValue()) << "a width per point differs from one width";
}

TEST_F(RangeDistributionTest, BlockWithoutMatterGivesNoShare) {
  distribution depth(-1, 1, -1);
  double rate = 0;
  EXPECT_EQ(Share(dipole_, depth, 1, rate), 0.0);
}

}  // namespace
