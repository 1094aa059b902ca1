// The transport driver through the pass-through steps: where the walk stops, the section-change
// rule, the minimal-rate cut, the secondary-target starts and records, the restored record.

#include <gtest/gtest.h>

#include <vector>

#include "physics/Kinematics.h"
#include "separator/BlockCompound.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TargetComponentSets.h"
#include "transport/TransportDriver.h"
#include "transport/TransportHooks.h"
#include "transport/distrFour.h"
#include "transport/records/CalcList.h"

namespace {

class TransportDriverTest : public ShortLine {};

TEST_F(TransportDriverTest, FaradayCupEndsTheWalkAfterItsSlits) {
  BLOCK_D* dipole = Dipole();
  BLOCK_Drift* drift = Drift();
  BLOCK_FC* cup = FaradayCup();
  BLOCK_Drift* behind = Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 1.0);
  record.SetResult(behind->GetFirstColumn(), 0.5);
  EXPECT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  EXPECT_NEAR(Column0(record, dipole), 1.0, 1e-9);
  EXPECT_NEAR(Column0(record, drift), 1.0, 1e-9);
  EXPECT_NEAR(Column0(record, cup), 1.0, 1e-9);
  EXPECT_EQ(Column0(record, behind), 0.5);  // not walked, not zeroed
  EXPECT_TRUE(record.HoldsFigure(cup->GetFirstColumn()));
  EXPECT_FALSE(record.HoldsFigure(behind->GetFirstColumn())) << "the 0.5 is no figure of the nucleus";
  EXPECT_TRUE(record.HoldsFigure(kColumnTotalTransmission));
  // Target and stripper lose what reacts in them.
  EXPECT_NEAR(record.GetResult(kColumnTotalTransmission),
              Column0(record, BlockLine.target) * Column0(record, BlockLine.stripper), 1e-9);
}

TEST_F(TransportDriverTest, RateIsIntensityTimesProductionTimesTransmission) {
  Dipole();
  Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 2.0);
  record.SetResult(kColumnCrossSectionStripper, 3.0);
  ASSERT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  const double expected = GlobalProjectile.GetIntensity(kIntensityPps) *
                          (BlockLine.target->GetAtomsPerMillibarn() * 2.0 +
                           BlockLine.stripper->GetAtomsPerMillibarn() * 3.0) *
                          record.GetResult(kColumnTotalTransmission);
  EXPECT_DOUBLE_EQ(record.GetResult(kColumnRate), expected);
  EXPECT_DOUBLE_EQ(record.GetResult(kColumnReactionTotal), expected);
}

struct SectionCase {
  const char* name;
  int firstCharge;
  int secondCharge;
  bool matterBetween;
  bool lost;
};
PRINT_CASE_AS_NAME(SectionCase)

class SectionChangeRule : public TransportDriverTest,
                          public testing::WithParamInterface<SectionCase> {};

TEST_P(SectionChangeRule, ChargeChangesOnlyInMatter) {
  const SectionCase& c = GetParam();
  MechanismOptions.chargeStateOption = 1;
  // Every charge counts, however rare behind the matter: the rule is about where it changes.
  ChargeSuppression.fragmentIndividual = 0;
  BLOCK_D* first = Dipole();
  if (c.matterBetween) Material(20.0);
  BLOCK_D* second = Dipole();
  BLOCK_Drift* drift = Drift();
  Finish();
  ASSERT_EQ(MechanismOptions.GetSectionCount(), 2);
  Ccalc record = Nucleus(18, 26, 1.0);
  record.SetStageCharge(0, c.firstCharge);
  record.SetStageCharge(1, c.secondCharge);
  const double transmission = TransportNucleus(record, nullptr, nullptr, true, true);
  EXPECT_NEAR(Column0(record, first), 1.0, 1e-9);
  if (c.lost) {
    EXPECT_EQ(transmission, 0.0);
    EXPECT_EQ(Column0(record, second), 0.0);
    EXPECT_EQ(Column0(record, drift), 0.0);
    EXPECT_EQ(second->GetComponentX().spaceFactor, 0.0);
  } else {
    EXPECT_GT(transmission, 0.0);
    EXPECT_NEAR(Column0(record, second), 1.0, 1e-9);
  }
}

const SectionCase kSectionCases[] = {
    {"SameCharge", 18, 18, false, false},
    {"ChargeChangesWithoutMatter", 18, 17, false, true},
    {"ChargeChangesInMatter", 18, 17, true, false},
};
INSTANTIATE_TEST_SUITE_P(Sections, SectionChangeRule, testing::ValuesIn(kSectionCases), CaseName());

TEST_F(TransportDriverTest, RatesBelowTheMinimumAreKeptOnlyInBatchRuns) {
  Dipole();
  Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 1e-40);  // about 1e-35 pps
  EXPECT_FALSE(RunTransport(record, false));
  EXPECT_EQ(CalcList.Last(), -1);
  EXPECT_EQ(record.GetResult(kColumnRate), 0.0);

  SkipMinimalRateCut = true;
  Ccalc batch = Nucleus(18, 26, 1e-40);
  EXPECT_TRUE(RunTransport(batch, false));
  ASSERT_EQ(CalcList.Last(), 0);
  EXPECT_GT(CalcList.At(0)->GetResult(kColumnRate), 0.0);
  EXPECT_LT(CalcList.At(0)->GetResult(kColumnRate), 1e-30);
}

TEST_F(TransportDriverTest, WithoutStoreTheRecordIsUnchangedButTheBlocksShowTheNucleus) {
  BLOCK_D* dipole = Dipole();
  Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 1.0);
  record.SetResult(kColumnTotalTransmission, 0.25);
  record.SetResult(dipole->GetFirstColumn() + 1, 0.75);
  const Ccalc before(record);
  EXPECT_EQ(TransportNucleus(record, nullptr, nullptr, false, true), 0.25);
  for (int i = 0; i < record.GetColumnCount(); ++i) {
    EXPECT_EQ(record.GetResult(i), before.GetResult(i)) << "column " << i;
  }
  // The dipole's correlation record holds the fragment's momenta behind the stripper.
  const double p = BlockLine.stripper->GetExitMomentum()->GetMean();
  EXPECT_LT(dipole->CorrelationRecord()[4], p);
  EXPECT_GT(dipole->CorrelationRecord()[5], p);
  EXPECT_TRUE(TargetComponentSet(kFirstTargetSet).HasIntensity());
}

TEST_F(TransportDriverTest, SnapshotStopsAtItsBlockAndKeepsTheHeadColumns) {
  BLOCK_D* dipole = Dipole();
  BLOCK_Drift* drift = Drift();
  Finish();
  distrFour snapshot;
  snapshot.SetOwnerBlock(dipole);
  Ccalc record = Nucleus(18, 26, 1.0);
  record.SetResult(kColumnRate, 9.0);
  record.SetResult(drift->GetFirstColumn(), 0.5);
  EXPECT_EQ(TransportNucleus(record, nullptr, &snapshot, true, true), 0.0);
  EXPECT_EQ(record.GetResult(kColumnRate), 9.0);
  EXPECT_NEAR(Column0(record, drift), 1.0, 1e-9);  // the row was opened, the walk stopped before it
}

TEST_F(TransportDriverTest, HookAndEnvelopeSeeEveryBlock) {
  struct Hook : TransportPlotHook {
    std::vector<BLOCK*> blocks;
    void AtBlock(BLOCK* block) override { blocks.push_back(block); }
  } hook;
  struct Envelope : EnvelopeRecorder {
    int recorded = 0;
    int cleared = 0;
    void Record(BLOCK*, const Ccalc&) override { ++recorded; }
    void Clear(BLOCK*) override { ++cleared; }
  } envelope;
  SetEnvelopeRecorder(&envelope);
  EnvelopeRun = true;
  BLOCK_D* dipole = Dipole();
  BLOCK_Drift* drift = Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 1.0);
  TransportNucleus(record, &hook, nullptr, true, false);
  EXPECT_EQ(hook.blocks, (std::vector<BLOCK*>{dipole, drift}));
  // Target and stripper (twice: after the stripper step and before the walk), the two blocks.
  EXPECT_EQ(envelope.recorded, 4);
  EXPECT_EQ(envelope.cleared, 4);
}

TEST_F(TransportDriverTest, SecondaryReactionsMakeUpATooSmallTargetCrossSection) {
  struct Table : Base_SR {
    Table() : Base_SR(1) { mechanism_ = 0; }
    double CorrectionFactor(const Celement&, bool) override { return 50.0; }
  } table;
  SecondaryReactionTable = &table;
  SecondaryReactionsOn = 1;
  Dipole();
  Finish();
  Ccalc record = Nucleus(18, 26, 1e-100);
  TransportNucleus(record, nullptr, nullptr, true, true);  // still far below the minimal rate
  EXPECT_DOUBLE_EQ(record.GetResult(kColumnCrossSectionTarget), 5e-99);
  EXPECT_EQ(record.GetResult(BlockLine.target->GetFirstColumn() + 8), 1.0);
  EXPECT_TRUE(record.GetSecondaryReactionFlag());
}

TEST_F(TransportDriverTest, DelayBlockTakesItsFactorsFromTheSetsOfTheMassRegion) {
  Dipole();
  BLOCK_Delay* delay = Delay();
  BLOCK_Drift* drift = Drift();
  Finish();
  delay->EfficiencySet().Available = 1;
  delay->EfficiencySet().Region(0).v = 40.0;   // A up to 50
  delay->EfficiencySet().Region(1).v = 250.0;  // limited to 1
  const TemporaryFolder folder;
  const auto curve = folder.WriteFile("rate.eff", "2 0 0\n0 0.5\n1e30 0.5\n");
  delay->RateSet().Available = 1;
  ASSERT_EQ(delay->RateSet().Region(0).file.SetFileName(curve.string().c_str(), true), 1);
  Ccalc argon = Nucleus(18, 26, 1.0);
  ASSERT_GT(TransportNucleus(argon, nullptr, nullptr, true, false), 0.0);
  EXPECT_DOUBLE_EQ(argon.GetResult(delay->GetFirstColumn() + 6), 0.4);
  EXPECT_DOUBLE_EQ(argon.GetResult(delay->GetFirstColumn() + 7), 0.5);
  EXPECT_DOUBLE_EQ(Column0(argon, delay), 0.2);

  Ccalc tin = Nucleus(50, 70, 1.0);
  delay->RateSet().Available = 0;
  TransportNucleus(tin, nullptr, nullptr, true, false);
  EXPECT_DOUBLE_EQ(Column0(tin, delay), 1.0);

  // Without a half-life (no database) nothing survives the delay.
  delay->TimeSet().Available = 1;
  Ccalc lost = Nucleus(50, 70, 1.0);
  EXPECT_EQ(TransportNucleus(lost, nullptr, nullptr, true, false), 0.0);
  EXPECT_EQ(Column0(lost, delay), 0.0);
  EXPECT_EQ(Column0(lost, drift), 0.0);
}

TEST_F(TransportDriverTest, GasFilledDipoleTakesItsChargeFactorAndNeedsARigidity) {
  MechanismOptions.chargeStateOption = 1;
  BLOCK_GFS* gfs = GasFilled(2.0);
  BLOCK_Drift* drift = Drift();
  Finish();
  ASSERT_TRUE(gfs->IsGasOn());
  Ccalc record = Nucleus(18, 26, 1.0);
  record.SetResult(gfs->GetFirstColumn() + 6, 0.3);
  ASSERT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  // The charge factor from the record, with the gas's reaction and stopping losses.
  EXPECT_DOUBLE_EQ(gfs->GetLossFactor(1), 0.3);
  EXPECT_DOUBLE_EQ(Column0(record, gfs), 0.3 * gfs->GetLossFactor(0) * gfs->GetLossFactor(2));
  EXPECT_NEAR(Column0(record, drift), 1.0, 1e-9);

  gfs->SetBrho(0.0);
  Ccalc lost = Nucleus(18, 26, 1.0);
  EXPECT_EQ(TransportNucleus(lost, nullptr, nullptr, true, false), 0.0);
  EXPECT_EQ(Column0(lost, gfs), 0.0);
  EXPECT_EQ(Column0(lost, drift), 0.0);
}

TEST_F(TransportDriverTest, SolenoidIsTunedOnTheNucleusForTheTransport) {
  BLOCK_Sol* solenoid = Solenoid();
  Drift();
  Finish();
  struct SettingSeen : EnvelopeRecorder {
    std::vector<int> Z;
    void Record(BLOCK*, const Ccalc&) override { Z.push_back(SettingFragment.GetZ()); }
    void Clear(BLOCK*) override {}
  } seen;
  SetEnvelopeRecorder(&seen);
  EnvelopeRun = true;
  SettingFragment = Creglage(16, 26);
  Ccalc record = Nucleus(18, 26, 1.0);
  RunTransport(record, false);
  ASSERT_FALSE(seen.Z.empty());
  for (const int Z : seen.Z) EXPECT_EQ(Z, 18);
  EXPECT_EQ(SettingFragment.GetZ(), 16);
  EXPECT_GE(solenoid->GetFirstColumn(), 0);
}

class SecondaryTargetTransport : public TransportDriverTest {
 protected:
  void SetUp() override {
    TransportDriverTest::SetUp();
    // The fragment's momentum behind the stripper, at the beam's energy.
    const double p = MomentumFromEnergy(Celement(18, 26), GlobalProjectile.GetEnergy(), 0.0);
    BlockLine.stripper->GetExitMomentum()->SetGaussian(-0.01 * p, 0.01 * p, p, 0.002 * p);
  }
};

TEST_F(SecondaryTargetTransport, MomentumPassesRotationsToTheNextBlock) {
  Dipole();
  Rotation();
  BLOCK_Drift* drift = Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 1.0);
  ASSERT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  EXPECT_NEAR(drift->GetEntranceMomentum()->GetMean(), BlockLine.stripper->GetExitMomentum()->GetMean(),
              1e-9);
}

TEST_F(SecondaryTargetTransport, EachOfThreeProductionTargetsRecordsTheNucleusOnce) {
  Dipole();
  std::vector<BLOCK_M*> targets;
  for (int i = 0; i < 4; ++i) targets.push_back(Material(50.0, true));
  Drift();
  Finish();
  Ccalc record = Nucleus(18, 26, 1.0);
  ASSERT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  // The nucleus reaches the first production target with its energy behind the stripper and
  // every further one slowed down by the layers before it.
  double previousEnergy = GlobalProjectile.GetEnergy();
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(SecondaryArrivals[static_cast<std::size_t>(k)].Count(), 1) << k;
    const P2calc& arrival = SecondaryArrivals[static_cast<std::size_t>(k)].At(0);
    EXPECT_GT(arrival.rate, 0.0);
    if (k == 0) {
      EXPECT_NEAR(arrival.E0, record.GetResult(kColumnEnergyAfterTarget), 0.5);
    }
    EXPECT_LT(arrival.E0, previousEnergy) << k;
    previousEnergy = arrival.E0;
    EXPECT_EQ(arrival.mechanism, 0);
  }
  // Again: no second record of the same nucleus, mechanism and charges.
  Ccalc again = Nucleus(18, 26, 1.0);
  TransportNucleus(again, nullptr, nullptr, true, false);
  EXPECT_EQ(SecondaryArrivals[0].Count(), 1);
  // Not while charge states are optimised.
  ClearSecondaryTargetLists();
  ChargeOptimizationRunning = true;
  TransportNucleus(again, nullptr, nullptr, true, false);
  EXPECT_EQ(SecondaryArrivals[0].Count(), 0);
}

// A nucleus followed into a production target leaves its lists calculated, also when it arrives
// below the threshold and nothing is kept: the statistics of the target are then a calculated 0.
// Each pass and the clearing of the lists count as changes of them.
TEST_F(SecondaryTargetTransport, APassLeavesTheTargetCalculatedAlsoBelowTheThreshold) {
  Dipole();
  Material(50.0, true);
  Drift();
  Finish();
  SecTarget.threshold = 1e30;
  const unsigned before = SecondaryTargetListsChangeCount();
  Ccalc record = Nucleus(18, 26, 1.0);
  ASSERT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  EXPECT_TRUE(SecondaryArrivals[0].IsCalculated());
  EXPECT_EQ(SecondaryArrivals[0].Count(), 0);
  EXPECT_FALSE(SecondaryArrivals[1].IsCalculated()) << "the line has one production target";
  const unsigned after = SecondaryTargetListsChangeCount();
  EXPECT_GT(after, before);
  ClearSecondaryTargetLists();
  EXPECT_FALSE(SecondaryArrivals[0].IsCalculated());
  EXPECT_GT(SecondaryTargetListsChangeCount(), after);
}

TEST_F(SecondaryTargetTransport, WithoutTertiaryRecordsProductsAreNotRecordedAgain) {
  SecTarget.tertiary = 0;
  Dipole();
  BLOCK_M* first = Material(50.0, true);
  Material(50.0, true);
  Drift();
  Finish();
  MechanismOptions.reaction = 9;
  P2calc& parent = SecondaryArrivals[0].Add(P2calc(Creglage(20, 28), 0, 0));
  D2calc& product = SecondaryProducts[0].Add(D2calc(18, 26));
  product.AddParent(P2D(&parent, 100.0, 1.0, 1e6, 5.0));
  product.BuildMatrix(true);
  Ccalc record = Nucleus(18, 26, 5.0);
  TransportNucleus(record, nullptr, nullptr, true, false);
  EXPECT_EQ(SecondaryArrivals[1].Count(), 0);
  EXPECT_GE(first->GetFirstColumn(), 0);
}

TEST_F(SecondaryTargetTransport, MissingProductRecordTransportsNothing) {
  Dipole();
  Drift();
  Finish();
  MechanismOptions.reaction = 9;
  Ccalc record = Nucleus(18, 26, 1.0);
  EXPECT_EQ(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);  // no production target
  Material(50.0, true);
  Finish();
  Ccalc again = Nucleus(18, 26, 1.0);
  EXPECT_EQ(TransportNucleus(again, nullptr, nullptr, true, false), kNoProductRecord);
}

TEST_F(SecondaryTargetTransport, NarrowRecordedPositionsStartFromTheProductsWidth) {
  SecTarget.method = 0;
  Dipole();
  BLOCK_M* pt = Material(50.0, true);
  Drift();
  Finish();
  MechanismOptions.reaction = 9;
  P2calc& parent = SecondaryArrivals[0].Add(P2calc(Creglage(20, 28), 0, 0));
  parent.widthX = 5.0;
  parent.widthY = 5.0;
  D2calc& product = SecondaryProducts[0].Add(D2calc(18, 26));
  P2D entry(&parent, 100.0, 1.0, 1e6, 5.0);
  auto gaussian = [](double mean, double sigma) {
    distribution d(0, 1, 40);
    d.SetGaussian(-4 * sigma, 4 * sigma, mean, sigma);
    return d;
  };
  Trans2block& carried = entry.Distributions();
  StoreDistributionInTrans2block(carried, gaussian(0.0, 2.0), kSlotAngleX);
  StoreDistributionInTrans2block(carried, gaussian(0.0, 2.0), kSlotAngleY);
  StoreDistributionInTrans2block(carried, gaussian(0.0, 1.0), kSlotX);   // narrower than 5 mm
  StoreDistributionInTrans2block(carried, gaussian(0.0, 10.0), kSlotY);  // wider
  StoreDistributionInTrans2block(carried, gaussian(100.0, 1.0), kSlotEnergy);
  product.AddParent(entry);
  product.BuildMatrix(true);
  Ccalc record = Nucleus(18, 26, product.GetMeanCrossSection());
  EXPECT_GT(TransportNucleus(record, nullptr, nullptr, true, false), 0.0);
  EXPECT_NEAR(pt->GetComponentX().oc_S->GetSigma(), 5.0, 0.3);
  EXPECT_NEAR(pt->GetComponentY().oc_S->GetSigma(), 10.0, 0.5);
  EXPECT_EQ(pt->GetComponentX().spread[0], 5.0);
  // The fragment starts at the product's energy.
  const distrFour& set = TargetComponentSet(kFirstTargetSet);
  EXPECT_EQ(set.GetComponentIndex(), kFourMomentum);
  EXPECT_NEAR(set.Component(kFourEnergy).GetValue(set.GetLastIndex() / 2), 100.0, 1.0);
  // The rate counts the atoms of the production target.
  EXPECT_DOUBLE_EQ(record.GetResult(kColumnRate),
                   GlobalProjectile.GetIntensity(kIntensityPps) * pt->GetAtomsPerMillibarn() *
                       product.GetMeanCrossSection() * record.GetResult(kColumnTotalTransmission));
}

}  // namespace
