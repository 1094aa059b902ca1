// The fusion table through the production target and its averages over the three depths.

#include <gtest/gtest.h>

#include "models/fusion/FusionTable.h"
#include "numerics/NoValue.h"
#include "physics/ChargeStates.h"
#include "physics/Globals.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "tests/models/FreshModelsState.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// 48Ca on the 9Be target of the line head, above the fusion barrier.
class FusionTableTest : public EvaluatedMasses {
 protected:
  void SetUp() override {
    ResetModelsState();
    EvaluatedMasses::SetUp();
    CreateLineHead();
    GlobalProjectile.SetEnergy(8.0);
  }
  void TearDown() override {
    EvaluatedMasses::TearDown();
    ResetModelsState();
  }
  static void SetTargetThickness(double mgcm2) {
    BlockLine.target->SetThicknessInUnit(mgcm2, kMgCm2);
  }
  static void SetStripperThickness(double mgcm2) {
    BlockLine.stripper->SetThicknessInUnit(mgcm2, kMgCm2);
  }
  // 56Fe, the compound nucleus 57Fe after one neutron.
  static void SetSettingFragment() { SettingFragment.SetFullyStripped(26, 30, 26); }
  static double Value(int row, int column) {
    return FusionTableRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};

TEST_F(FusionTableTest, RowsFollowTheBeamThroughTheTarget) {
  SetTargetThickness(5);
  ComputeFusionThroughTarget();
  const auto& rows = FusionTableRows;
  EXPECT_EQ(rows[kFusionEntrance][kFusionBeamEnergy], 8.0);
  EXPECT_LT(rows[kFusionMiddle][kFusionBeamEnergy], rows[kFusionEntrance][kFusionBeamEnergy]);
  EXPECT_LT(rows[kFusionExit][kFusionBeamEnergy], rows[kFusionMiddle][kFusionBeamEnergy]);
  // Each row is the two-body reaction at the row's beam energy.
  for (int row = 0; row < kFusionTableRows; ++row) {
    const FusionTableValues& values = FusionTableRows[static_cast<std::size_t>(row)];
    ReactionNew reaction(GlobalProjectile, Celement(4, 5), values[kFusionBeamEnergy], false);
    EXPECT_NEAR(values[kFusionCmEnergy], reaction.cmEnergy, 1e-9) << row;
    EXPECT_NEAR(values[kFusionExcitationEnergy], reaction.cmEnergy + reaction.Q, 1e-9) << row;
    EXPECT_GT(values[kFusionCaptureCS], 0.0) << row;
    EXPECT_DOUBLE_EQ(values[kFusionFusionCS],
                     values[kFusionCaptureCS] * values[kFusionFormationProbability]);
  }
}

TEST_F(FusionTableTest, TargetWithoutThicknessGivesThreeEqualRowsAndKeepsTheFirstStep) {
  for (FusionTableValues& row : FusionTableRows) row[kFusionFirstFissionCS] = 3.5;
  SetTargetThickness(0);
  ComputeFusionThroughTarget();
  for (int row = 1; row < kFusionTableRows; ++row)
    for (int column : {kFusionBeamEnergy, kFusionExcitationEnergy, kFusionFusionCS})
      EXPECT_EQ(FusionTableRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                FusionTableRows[kFusionEntrance][static_cast<std::size_t>(column)]);
  for (const FusionTableValues& row : FusionTableRows) EXPECT_EQ(row[kFusionFirstFissionCS], 3.5);
  // A thin target: the common value and the common excitation energy.
  const double fusion = FusionTableRows[kFusionEntrance][kFusionFusionCS];
  EXPECT_DOUBLE_EQ(FusionTableAverage(0), fusion);
  EXPECT_DOUBLE_EQ(FusionTableAverage(11),
                   FusionTableRows[kFusionEntrance][kFusionExcitationEnergy]);
}

TEST_F(FusionTableTest, ResidueLeavesTheTargetWithTheCompoundNucleusVelocity) {
  SetTargetThickness(5);
  SetStripperThickness(0);
  SetSettingFragment();
  ComputeFusionThroughTarget();
  // Made at the exit, the residue crosses nothing: the compound nucleus' energy per nucleon,
  // E * (m_projectile / (m_projectile + m_target))^2, within 0.2 % (masses against A).
  const double share = 48.0 / 57.0;
  const double compound = Value(kFusionExit, kFusionBeamEnergy) * share * share;
  EXPECT_NEAR(Value(kFusionExit, kFusionResidueEnergy), compound, 2e-3 * compound);
  // Made at the entrance, it crosses the whole target.
  const double atEntrance = Value(kFusionEntrance, kFusionBeamEnergy) * share * share;
  EXPECT_LT(Value(kFusionEntrance, kFusionResidueEnergy), atEntrance - 0.05);
  // Without stripper the charge is the one behind the target material.
  for (int row = 0; row < kFusionTableRows; ++row)
    EXPECT_DOUBLE_EQ(Value(row, kFusionResidueCharge),
                     ChargeStateDistribution(SettingFragment, Value(row, kFusionResidueEnergy),
                                             BlockLine.target->GetMaterial(), false))
        << row;
}

TEST_F(FusionTableTest, StripperSlowsTheResidueAndSetsItsCharge) {
  SetTargetThickness(5);
  SetSettingFragment();
  SetStripperThickness(0);
  ComputeFusionThroughTarget();
  const double behindTarget = Value(kFusionMiddle, kFusionResidueEnergy);
  SetStripperThickness(2);
  ComputeFusionThroughTarget();
  const Compound& stripper = BlockLine.stripper->GetMaterial();
  const double behindStripper = EnergyAfterThickness(SettingFragment, behindTarget, stripper, 2);
  EXPECT_LT(behindStripper, behindTarget);
  EXPECT_NEAR(Value(kFusionMiddle, kFusionResidueEnergy), behindStripper, 1e-9);
  EXPECT_DOUBLE_EQ(Value(kFusionMiddle, kFusionResidueCharge),
                   ChargeStateDistribution(SettingFragment, behindStripper, stripper, false));
}

TEST_F(FusionTableTest, BeamStoppedInTheTargetFusesNoMore) {
  SetTargetThickness(2000);
  SetSettingFragment();
  ComputeFusionThroughTarget();
  EXPECT_GT(Value(kFusionEntrance, kFusionCaptureCS), 0.0);
  for (int row : {kFusionMiddle, kFusionExit}) {
    EXPECT_EQ(Value(row, kFusionBeamEnergy), 0.0001) << row;
    EXPECT_EQ(Value(row, kFusionCaptureCS), 0.0) << row;
    EXPECT_EQ(Value(row, kFusionFusionCS), 0.0) << row;
  }
}

TEST_F(FusionTableTest, SelectorsThatNameNoColumnGiveZero) {
  for (FusionTableValues& row : FusionTableRows) {
    row[kFusionExcitationEnergy] = 20 + (&row - FusionTableRows.data());
    row[kFusionFusionCS] = 5;
    row[kFusionFirstFissionCS] = 5;
    row[kFusionBreakupCS] = 5;
  }
  for (int selector : {3, 9, 13, -1, -10, -11}) EXPECT_EQ(FusionTableAverage(selector), 0.0) << selector;
  EXPECT_GT(FusionTableAverage(0), 0.0);
}

TEST_F(FusionTableTest, WithoutTargetBlockTheReactionColumnsAreZero) {
  FusionTableRows[kFusionMiddle][kFusionFusionCS] = 7;
  FusionTableRows[kFusionMiddle][kFusionBreakupCS] = 2;
  ResetBlockLine();
  ComputeFusionThroughTarget();
  EXPECT_EQ(FusionTableRows[kFusionMiddle][kFusionFusionCS], 0.0);
  EXPECT_EQ(FusionTableRows[kFusionMiddle][kFusionBreakupCS], 2.0);
}

// Averages over hand-made rows: E* and the selected column per depth.
struct AverageCase {
  const char* name;
  double excitation[3];  // [MeV]
  double values[3];      // [mb]
  int selector;
  double expected;
};

const AverageCase kAverageCases[] = {
    // Rising E* with depth or falling: the same result. Linear values average to the middle.
    {"falling E*, average", {30, 25, 20}, {10, 20, 30}, 0, 20},
    {"rising E*, average", {20, 25, 30}, {30, 20, 10}, 0, 20},
    {"weighted mean E*", {20, 25, 30}, {2, 8, 2}, 10, 25},
    {"fission column", {20, 25, 30}, {4, 4, 4}, 1, 4},
    {"break-up column, thin", {25, 25.005, 25.01}, {1, 3, 2}, 2, 3},
    {"thin target, middle E*", {25.01, 25.005, 25}, {1, 3, 2}, 12, 25.005},
    {"nothing fed, average", {20, 25, 30}, {0, 0, 0}, 0, 0},
    {"nothing fed, mean E*", {20, 25, 30}, {0, 0, 0}, 10, 0},
    {"unknown values left out of the sum", {20, 25, 30}, {kNoValue, 0, 0}, 0, 0},
};

class FusionTableAverageTest : public testing::TestWithParam<AverageCase> {
 protected:
  void TearDown() override { ResetFusionTable(); }
};

TEST_P(FusionTableAverageTest, OverTheThreeDepths) {
  const AverageCase& c = GetParam();
  const int column = c.selector % 10 == 1   ? kFusionFirstFissionCS
                     : c.selector % 10 == 2 ? kFusionBreakupCS
                                            : kFusionFusionCS;
  for (int row = 0; row < kFusionTableRows; ++row) {
    FusionTableValues& values = FusionTableRows[static_cast<std::size_t>(row)];
    values[kFusionExcitationEnergy] = c.excitation[row];
    values[static_cast<std::size_t>(column)] = c.values[row];
  }
  EXPECT_NEAR(FusionTableAverage(c.selector), c.expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, FusionTableAverageTest, testing::ValuesIn(kAverageCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

}  // namespace
