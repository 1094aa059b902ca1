// The beam snapshot at a block: only its own block updates it, and the update copies the
// beam's intensity, positions and momentum bounds per momentum point and the block's widths.

#include <gtest/gtest.h>

#include "plot/window/BeamSnapshot.h"
#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/TargetComponentSets.h"
#include "transport/distrFour.h"

namespace {

// Gives the tests two drift blocks and a beam with known contents in the first target set. That
// set is shared state reached through a free function, so it is reset both before and after each
// test.
class BeamSnapshot : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetTargetComponentSets();
    bound_ = CreateBlock(kBlockDrift, "D1", nullptr);
    other_ = CreateBlock(kBlockDrift, "D2", nullptr);
    bound_->GetComponentX().slit.SetWidth(30.0);
    bound_->GetComponentY().slit.SetWidth(12.0);
    bound_->GetComponentX().spread = {2.5, -1.5};
    distrFour& beam = TargetComponentSet(kFirstTargetSet);
    // The components filled here follow different formulas, so a copy from the wrong one shows: at
    // i = 2 the intensity is 3, x is 1, the momentum 902 and its upper bound 1002.
    for (int i = 0; i <= beam.Component(0).GetLastIndex(); ++i) {
      beam.Component(kFourIntensity).SetBinValue(i, 1.0 + i);
      beam.Component(kFourX).SetBinValue(i, 0.5 * i);
      beam.Component(kFourMomentum).SetBinValue(i, 900.0 + i);
      beam.Component(kFourMomentumHigh).SetBinValue(i, 1000.0 + i);
    }
    // Starts the set on a component other than the momentum, so the index tells whether an update
    // ran: it stays at kFourX for a foreign block and becomes kFourMomentum for the snapshot's
    // own.
    beam.SetComponentIndex(kFourX);
  }
  void TearDown() override {
    ResetTargetComponentSets();
    FreshLine::TearDown();
  }
  BLOCK* bound_ = nullptr;
  BLOCK* other_ = nullptr;
};

TEST_F(BeamSnapshot, AnotherBlockChangesNothing) {
  ObmenStruct snapshot(bound_);
  EXPECT_EQ(snapshot.Update(other_), 0);
  EXPECT_EQ(TargetComponentSet(kFirstTargetSet).GetComponentIndex(), kFourX);
  // The bound block is 30 wide, so a zero here shows that nothing was copied from it either.
  EXPECT_EQ(snapshot.widthX, 0.0);
  EXPECT_EQ(snapshot.deltaX[0], 0.0);
  EXPECT_EQ(snapshot.momentumDistribution->GetMaxValue(), 0.0);
  EXPECT_EQ(snapshot.xByMomentum->GetMaxValue(), 0.0);
}

TEST_F(BeamSnapshot, OwnBlockCopiesTheBeamPerMomentumPoint) {
  ObmenStruct snapshot(bound_);
  // Calling through the base reference checks that the hook itself leads to the update.
  TransportPlotHook& hook = snapshot;
  hook.AtBlock(bound_);
  EXPECT_EQ(TargetComponentSet(kFirstTargetSet).GetComponentIndex(), kFourMomentum);
  EXPECT_DOUBLE_EQ(snapshot.widthX, 30.0);
  EXPECT_DOUBLE_EQ(snapshot.widthY, 12.0);
  EXPECT_DOUBLE_EQ(snapshot.deltaX[0], 2.5);
  EXPECT_DOUBLE_EQ(snapshot.deltaX[1], -1.5);
  const int last = snapshot.xByMomentum->GetLastIndex();
  // Stops the test on a mismatch, because the loop below uses last as an index into both.
  ASSERT_EQ(last, TargetComponentSet(kFirstTargetSet).Component(0).GetLastIndex());
  // The copies follow the set as the update left it (on the momentum grid).
  const distrFour& beam = TargetComponentSet(kFirstTargetSet);
  for (int i : {0, last / 2, last}) {
    EXPECT_DOUBLE_EQ(snapshot.momentumDistribution->GetValue(i), beam.Component(kFourIntensity).GetValue(i));
    EXPECT_DOUBLE_EQ(snapshot.xByMomentum->GetValue(i), beam.Component(kFourIntensity).GetValue(i));
    // Each point pairs the position as its abscissa with the intensity as its value, so GetX is
    // compared with the position component.
    EXPECT_DOUBLE_EQ(snapshot.xByMomentum->GetX(i), beam.Component(kFourX).GetValue(i));
    EXPECT_DOUBLE_EQ(snapshot.yByMomentum->GetX(i), beam.Component(kFourY).GetValue(i));
    EXPECT_DOUBLE_EQ(snapshot.lowByMomentum->GetX(i), beam.Component(kFourMomentumLow).GetValue(i));
    EXPECT_DOUBLE_EQ(snapshot.highByMomentum->GetX(i), beam.Component(kFourMomentumHigh).GetValue(i));
  }
}

}  // namespace
