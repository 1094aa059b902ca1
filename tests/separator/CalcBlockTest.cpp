// The result-column map and the loss counters.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "separator/BlockExtras.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockWedge.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"

namespace {

using CalcBlockTest = FreshLine;

TEST_F(CalcBlockTest, TargetStripperDipoleAndCupGiveThirtyThreeColumns) {
  auto* dipole = new TestOpticBlock(kBlockDipole);
  auto* cup = new BLOCK_FC(nullptr, nullptr);
  const CalcBlock& map = Map();
  EXPECT_EQ(map.GetCount(), 9 + 9 + 8 + 5 + 2);
  EXPECT_EQ(map.GetFaradayCupColumn(), 31);
  EXPECT_EQ(map.GetBlockCount(), 4);
  EXPECT_EQ(map.GetColumnCounts(), (std::vector<std::uint8_t>{9, 9, 8, 5, 2}));
  EXPECT_EQ(dipole->GetFirstColumn(), 26);
  EXPECT_EQ(cup->GetColumnCount(), 2);
  EXPECT_STREQ(map.GetColumn(0).title, "Ion Production Rate    (pps)");
  EXPECT_EQ(map.GetColumn(0).blockName, "");
  EXPECT_STREQ(map.GetColumn(2).format, "%s");
  EXPECT_EQ(map.GetColumn(2).state, kColumnText);
  EXPECT_STREQ(map.GetColumn(17).title, "Secondary Reactions    (coef)");
  EXPECT_EQ(map.GetColumn(17).blockName, "Target");
  EXPECT_STREQ(map.GetColumn(28).title, "Y space transmission   (%)");
  EXPECT_EQ(map.GetColumn(28).blockName, "Dipole 1");
}

TEST_F(CalcBlockTest, DisabledBlockHasNoColumns) {
  auto* dipole = new TestOpticBlock(kBlockDipole);
  auto* drift = new TestOpticBlock(kBlockDrift);
  Map();
  dipole->SetAvailable(false);
  EXPECT_EQ(Map().GetCount(), 9 + 9 + 8 + 5);
  EXPECT_EQ(dipole->GetFirstColumn(), -1);
  EXPECT_EQ(drift->GetFirstColumn(), 26);
  EXPECT_EQ(Map().GetFaradayCupColumn(), -1);
}

TEST_F(CalcBlockTest, DelayColumnsUseTheirOwnTitles) {
  new TestOpticBlock(kBlockDelay);
  const CalcBlock& map = Map();
  EXPECT_EQ(map.GetCount(), 9 + 9 + 8 + 8);
  EXPECT_STREQ(map.GetColumn(26 + 4).title, "Y angular transmission (%)");
  EXPECT_STREQ(map.GetColumn(26 + 5).title, "Surviver coefficient   (%)");
  EXPECT_STREQ(map.GetColumn(26 + 7).title, "Efficiency from Rate   (%)");
}

TEST_F(CalcBlockTest, NameInTheMapIsTheNameWhenBuilt) {
  auto* dipole = new TestOpticBlock(kBlockDipole);
  Map();
  dipole->SetName("Renamed", true);
  EXPECT_EQ(BlockLine.columnMap->GetColumn(26).blockName, "Dipole 1");
  EXPECT_EQ(Map().GetColumn(26).blockName, "Renamed");
}

// States of the column `offset` of a block.
int StateOf(const BLOCK* b, int offset) {
  return BlockLine.columnMap->GetColumn(b->GetFirstColumn() + offset).state;
}

TEST_F(CalcBlockTest, SlitsAndAcceptancesInUseDecideTheirColumns) {
  auto* dipole = new TestOpticBlock(kBlockDipole);
  dipole->GetComponentY().slit.TurnOff();
  dipole->GetComponentX().angularAcceptanceInUse = true;
  Map();
  EXPECT_EQ(StateOf(dipole, 0), kColumnLeading);
  EXPECT_EQ(StateOf(dipole, 1), kColumnInUse);
  EXPECT_EQ(StateOf(dipole, 2), kColumnNotInUse);
  EXPECT_EQ(StateOf(dipole, 3), kColumnInUse);
  EXPECT_EQ(StateOf(dipole, 4), kColumnNotInUse);
}

TEST_F(CalcBlockTest, EmptyMaterialAndFitBlocksAreNotInUse) {
  auto* detector = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  auto* fit = new TestOpticBlock(kBlockFit);
  Map();
  for (int k = 0; k < 8; ++k) EXPECT_EQ(StateOf(detector, k), kColumnNotInUse) << k;
  EXPECT_EQ(StateOf(fit, 0), kColumnNotInUse);
  detector->SetThicknessInUnit(100, kMicron);
  Map();
  EXPECT_EQ(StateOf(detector, 0), kColumnLeading);
  EXPECT_EQ(StateOf(detector, 5), kColumnInUse);  // unreacted
  EXPECT_EQ(StateOf(detector, 7), kColumnInUse);  // unstopped
  EXPECT_EQ(StateOf(detector, 6), kColumnNotInUse);  // charge states are off
}

// A wedge crossed backwards (negative thickness, in a reversed line) acts on the beam: its rows
// show, the factors that the line's total transmission holds (once missing from the statistics
// window, whose rows then did not give the total), but it changes no charge state.
TEST_F(CalcBlockTest, WedgeCrossedBackwardsHasItsRowsButNoChargeRatio) {
  MechanismOptions.chargeStateOption = 1;
  auto* wedge = new BLOCK_Wedge(nullptr, 13, nullptr);
  wedge->SetThicknessInUnit(-200, kMicron);
  new TestOpticBlock(kBlockDipole);
  Map();
  EXPECT_EQ(StateOf(wedge, 0), kColumnLeading);
  EXPECT_EQ(StateOf(wedge, 5), kColumnInUse);     // unreacted
  EXPECT_EQ(StateOf(wedge, 7), kColumnInUse);     // unstopped
  EXPECT_EQ(StateOf(wedge, 6), kColumnNotInUse);  // charge ratio
}

TEST_F(CalcBlockTest, FaradayCupEndsThePass) {
  auto* cup = new BLOCK_FC(nullptr, nullptr);
  auto* dipole = new TestOpticBlock(kBlockDipole);
  Map();
  EXPECT_EQ(StateOf(cup, 0), kColumnLeading);
  EXPECT_EQ(StateOf(cup, 1), GetColumnDescriptor(1).initialState);
  EXPECT_EQ(StateOf(dipole, 0), GetColumnDescriptor(0).initialState);
}

TEST_F(CalcBlockTest, ChargeRatioOfTheLastMaterialBeforeASection) {
  BlockLine.target->SetThicknessInUnit(100, kMicron);
  Map();
  EXPECT_EQ(StateOf(LineTarget(), 6), kColumnNotInUse);  // the charge-state option is off
  MechanismOptions.chargeStateOption = 1;
  new TestOpticBlock(kBlockDipole);
  Map();
  EXPECT_EQ(StateOf(LineTarget(), 6), kColumnInUse);  // its charge state reaches the dipole
  BlockLine.stripper->SetThicknessInUnit(10, kMicron);
  Map();
  EXPECT_EQ(StateOf(LineTarget(), 6), kColumnNotInUse);  // the stripper changes it again
  EXPECT_EQ(StateOf(LineStripper(), 6), kColumnInUse);
  EXPECT_EQ(BlockLine.columnMap->GetColumn(kColumnReactionTotal).state, kColumnInUse);
  EXPECT_EQ(BlockLine.columnMap->GetColumn(kColumnCrossSectionStripper).state, kColumnInUse);
}

// Without gas the beam crosses no matter in the separator: no reaction, stopping or charge
// state of its own, whatever thickness the gas layer kept.
TEST_F(CalcBlockTest, AGasFilledSeparatorWithoutGasHasNoMatterColumns) {
  MechanismOptions.chargeStateOption = 1;
  auto* gasFilled = new BLOCK_GFS(nullptr, nullptr);
  for (const bool gasOn : {true, false}) {
    SCOPED_TRACE(gasOn);
    gasFilled->SetGasMode(gasOn ? 1 : 0);
    Map();
    const int expected = gasOn ? kColumnInUse : kColumnNotInUse;
    for (const int column : {kColumnUnreacted, kColumnChargeRatio, kColumnUnstopped})
      EXPECT_EQ(StateOf(gasFilled, column), expected) << column;
  }
}

TEST_F(CalcBlockTest, ChargeRatioOfTheTargetWhenNoSectionFollows) {
  MechanismOptions.chargeStateOption = 1;
  BlockLine.target->SetThicknessInUnit(100, kMicron);
  Map();
  // No section start after the target: no charge ratio is shown by the walk, so the
  // target's (the stripper has no material) is put in use.
  EXPECT_EQ(StateOf(LineTarget(), 6), kColumnInUse);
  EXPECT_EQ(BlockLine.columnMap->GetColumn(kColumnCrossSectionStripper).state,
            kColumnNotInUse);
}

TEST_F(CalcBlockTest, SecondaryReactionColumnFollowsTheOption) {
  BlockLine.target->SetThicknessInUnit(100, kMicron);
  Map();
  EXPECT_EQ(StateOf(LineTarget(), 8), kColumnNotInUse);
  TransportServices.secondaryReactionsOption = 1;
  Map();
  EXPECT_EQ(StateOf(LineTarget(), 8), kColumnInUse);
}

class RotationStandIn : public TestOpticBlock, public BeamRotationBlock {
 public:
  explicit RotationStandIn(double degrees) : TestOpticBlock(kBlockRotate), degrees_(degrees) {}
  double GetRotationAngle() const override { return degrees_; }

 private:
  double degrees_;
};

TEST_F(CalcBlockTest, RotationsAddUpAlongTheLine) {
  new RotationStandIn(90);
  auto* dipole = new TestOpticBlock(kBlockDipole);
  auto* back = new RotationStandIn(-45);
  Map();
  EXPECT_DOUBLE_EQ(dipole->GetCumulativeRotation(), 90);
  EXPECT_DOUBLE_EQ(back->GetCumulativeRotation(), 45);
}

TEST(LossCounters, LossAtOneStageRemovesTheIonFromLaterStages) {
  LossCounters counters;
  counters.Enter();
  EXPECT_EQ(counters.Lose(2), 1);
  EXPECT_EQ(counters.Entered(0), 1);
  EXPECT_EQ(counters.Entered(1), 0);
  EXPECT_EQ(counters.Entered(2), 1);
  for (int k = 3; k < LossCounters::kStages; ++k) EXPECT_EQ(counters.Entered(k), 0) << k;
  EXPECT_EQ(counters.Lost(0), 1);
  EXPECT_EQ(counters.Lost(1), 1);
  EXPECT_EQ(counters.Lost(2), 1);
  EXPECT_DOUBLE_EQ(counters.Percent(1), 0);
  EXPECT_DOUBLE_EQ(counters.Percent(2), 0);
  EXPECT_DOUBLE_EQ(counters.Percent(5), 100);  // no loss at stage 5
  EXPECT_DOUBLE_EQ(counters.Percent(0), 0);
}

TEST(LossCounters, NothingToLoseAndUnknownStages) {
  LossCounters counters;
  EXPECT_EQ(counters.Lose(3), -2);
  EXPECT_EQ(counters.Lost(0), 0);
  for (int i = 0; i < 4; ++i) counters.Enter();
  EXPECT_EQ(counters.Lose(1), -1);  // a loss of the block only
  EXPECT_EQ(counters.Lose(4), 1);
  EXPECT_DOUBLE_EQ(counters.Percent(1), 50);
  EXPECT_DOUBLE_EQ(counters.Percent(4), 75);
  counters.Clear();
  EXPECT_EQ(counters.Entered(0), 0);
}

TEST_F(CalcBlockTest, ResetLossCountersClearsTheLineAndTheGates) {
  auto* dipole = new TestOpticBlock(kBlockDipole);
  dipole->GetLossCounters().Enter();
  BlockLine.target->GetGateCounters(3).Enter();
  ResetLossCounters();
  EXPECT_EQ(dipole->GetLossCounters().Entered(0), 0);
  EXPECT_EQ(BlockLine.target->GetGateCounters(3).Entered(0), 0);
}

}  // namespace
