// The result row of a calculated nuclide.

#include <gtest/gtest.h>

#include "physics/Globals.h"
#include "separator/BlockMaterial.h"
#include "settings/MechanismOptions.h"
#include "tests/separator/LineTestSupport.h"
#include "transport/records/Ccalc.h"

namespace {

using CcalcTest = FreshLine;

TEST_F(CcalcTest, NewRecordHasARowOfTheMapsLengthAndTheSettingsMechanism) {
  MechanismOptions.reaction = 5;
  const Ccalc record(16, 26);
  EXPECT_EQ(record.GetColumnCount(), BlockLine.columnMap->GetCount());
  EXPECT_EQ(record.Row().size(), static_cast<std::size_t>(9 + 9 + 8));
  EXPECT_EQ(record.GetReactionMechanism(), 5);
  EXPECT_EQ(record.GetQ(), 16);
  EXPECT_FALSE(record.GetSecondaryReactionFlag());
}

TEST_F(CcalcTest, RowFollowsTheMapLazily) {
  Ccalc record(16, 26);
  record.SetResult(7, 90.0);
  EXPECT_TRUE(record.EnsureResultRow());
  new TestOpticBlock(kBlockDipole);
  BlockLine.columnMap->Refresh();
  EXPECT_FALSE(record.EnsureResultRow());
  EXPECT_EQ(record.Row().size(), static_cast<std::size_t>(9 + 9 + 8 + 5));
  EXPECT_DOUBLE_EQ(record.GetResult(7), 0.0);
}

TEST_F(CcalcTest, RowWithoutMapHasOneColumnAndNoMechanism) {
  ResetBlockLine();
  Ccalc record(16, 26);
  EXPECT_EQ(record.Row().size(), 1u);
  EXPECT_EQ(record.GetReactionMechanism(), -1);
  record.SetReactionMechanism(3);  // ignored
  EXPECT_EQ(record.GetResult(0), 0.0);
  EXPECT_EQ(record.GetResult(40), 0.0);
  record.SetResult(40, 1.0);  // outside the row: ignored
}

TEST_F(CcalcTest, BeamFlagMeansMechanismZero) {
  Ccalc beam(20, 28);  // the projectile's nuclide, 48Ca
  beam.SetReactionMechanism(5);
  beam.SetBeamFlag(1);
  EXPECT_EQ(beam.GetReactionMechanism(), 0);
  EXPECT_EQ(beam.GetBeamFlag(), 1);
  beam.SetReactionMechanism(5);
  EXPECT_EQ(beam.GetBeamFlag(), 0);  // a beam flag with another mechanism is cleared
  EXPECT_EQ(beam.Creglage::GetBeamFlag(), 0);

  Ccalc fragment(16, 26);
  fragment.SetBeamFlag(1);
  EXPECT_EQ(fragment.GetBeamFlag(), 0);  // not the projectile's nuclide
}

TEST_F(CcalcTest, CopiesCarryRowFlagAndBeamFlag) {
  Ccalc source(20, 28);
  source.SetBeamFlag(1);
  source.SetResult(4, 3.5);
  source.SetSecondaryReactionFlag(true);
  const Ccalc copy(source);
  EXPECT_DOUBLE_EQ(copy.GetResult(4), 3.5);
  EXPECT_TRUE(copy.GetSecondaryReactionFlag());
  EXPECT_EQ(copy.GetBeamFlag(), 1);

  Ccalc fromState{Creglage(source)};
  EXPECT_EQ(fromState.GetReactionMechanism(), 0);  // the state's beam flag
  EXPECT_DOUBLE_EQ(fromState.GetResult(4), 0.0);

  Ccalc changed(source);
  changed.SetNuclide(16, 26);
  EXPECT_FALSE(changed.GetSecondaryReactionFlag());
  EXPECT_EQ(changed.GetBeamFlag(), 0);
}

TEST_F(CcalcTest, StateMatchesOverTheFirstStages) {
  MechanismOptions.sectionElectrons = {0, 2, 3};
  Ccalc record(16, 26);
  record.SetReactionMechanism(0);
  Creglage other(16, 26);
  other.SetStageCharge(2, 13);
  EXPECT_TRUE(record.MatchesState(other, 0, 2));
  EXPECT_FALSE(record.MatchesState(other, 0, 0));  // every stage
  EXPECT_FALSE(record.MatchesState(other, 1, 2));
  EXPECT_TRUE(record.MatchesNuclideAndMechanism(Celement(16, 26), 0));
}

TEST_F(CcalcTest, TotalTransmissionStopsBehindTheLastOpticalBlock) {
  auto* d1 = new TestOpticBlock(kBlockDipole);
  auto* d2 = new TestOpticBlock(kBlockDipole);
  auto* detector = new BLOCK_M(kBlockMaterial, nullptr, 14, nullptr);
  BlockLine.columnMap->Refresh();
  Ccalc record(16, 26);
  record.SetResult(LineTarget()->GetFirstColumn(), 0.5);
  record.SetResult(LineStripper()->GetFirstColumn(), 0.8);
  record.SetResult(d1->GetFirstColumn(), 0.25);
  record.SetResult(d2->GetFirstColumn(), 0.9);
  record.SetResult(detector->GetFirstColumn(), 0.1);
  EXPECT_DOUBLE_EQ(record.ComputeTotalTransmission(), 0.5 * 0.8 * 0.25 * 0.9);
  EXPECT_DOUBLE_EQ(record.GetResult(kColumnTotalTransmission), 0.5 * 0.8 * 0.25 * 0.9);
}

TEST_F(CcalcTest, ResetsOfTheRow) {
  Ccalc record(16, 26);
  record.SetResultsToOne();
  EXPECT_DOUBLE_EQ(record.GetResult(20), 1.0);
  EXPECT_TRUE(record.HoldsFigure(20)) << "a row never marked holds figures";
  record.ClearResults();
  EXPECT_DOUBLE_EQ(record.GetResult(20), 0.0);
  EXPECT_FALSE(record.HoldsFigure(20));
}

// What a transport reached travels with the record; a new state holds no figure of it.
TEST_F(CcalcTest, FiguresEndWhereTheTransportStopped) {
  Ccalc record(16, 26);
  record.NoteTransportReach(18, false);
  EXPECT_TRUE(record.HoldsFigure(9));
  EXPECT_TRUE(record.HoldsFigure(17));
  EXPECT_FALSE(record.HoldsFigure(18));
  EXPECT_FALSE(record.HoldsFigure(kColumnTotalTransmission)) << "the walk was cut short";
  EXPECT_TRUE(record.HoldsFigure(kColumnEnergyAfterTarget));
  EXPECT_TRUE(record.HoldsFigure(kColumnCrossSectionTarget));
  const Ccalc copy(record);
  EXPECT_FALSE(copy.HoldsFigure(18));
  EXPECT_TRUE(copy.HoldsFigure(17));
  record.AssignState(Creglage(16, 27));
  EXPECT_FALSE(record.HoldsFigure(9));
  EXPECT_FALSE(record.HoldsFigure(kColumnEnergyAfterTarget));
  EXPECT_TRUE(record.HoldsFigure(kColumnRate));
}

}  // namespace
