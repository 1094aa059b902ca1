// The figures of the transmission statistics on a short line: the block walk, the factors and
// their products, the rates and their shares, the record lists of a nucleus, which rows a block
// has, the distribution figures behind a block.

#include <gtest/gtest.h>

#include "commands/core/TransmissionStatistics.h"
#include "distributions/distribution2.h"
#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/NucleusTransmission.h"
#include "transport/Rates.h"
#include "transport/RunState.h"
#include "transport/TransportDriver.h"
#include "transport/records/CalcList.h"

namespace {

class TransmissionStatisticsTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    wedge_ = Material(50.0);
    dipole_ = Dipole(3.0);
    Finish();
  }
  // 40Ar calculated with the user's cross section [mb] for the mechanism and stored.
  static int Calculate(int mechanism, double sigma = 1.0) {
    CurrentNucleus = Creglage(18, 22);
    SetIsoTableCode(CurrentNucleus, 3);
    UserCrossSectionList.AddRow(CurrentNucleus, sigma, 0.0, mechanism);
    MechanismOptions.reaction = mechanism;
    CalcNucleusTransmission(nullptr, 0, false);
    return FindCalcRecord(CurrentNucleus, kSameNuclideAndMechanism, mechanism);
  }
  BLOCK_M* wedge_ = nullptr;
  BLOCK_D* dipole_ = nullptr;
};

TEST(RateShareText, FormatsBySizeAndEmptySum) {
  struct Row {
    double rate, all;
    const char* text;
  };
  const Row rows[] = {
      {1.0, 1.0, "100"},       {0.5, 100.0, "0.5"},  {0.05, 100.0, "5e-2"},
      {2.0, 1.0, "100"},       {1.0, 1e-81, "---"},  {0.0, 1.0, "0e+0"},
  };
  for (const Row& row : rows) EXPECT_EQ(RateShareText(row.rate, row.all), row.text) << row.rate << " of " << row.all;
}

TEST_F(TransmissionStatisticsTest, BlockListStartsWithTheFirstBlockAndSkipsDisabledOnes) {
  const std::vector<BLOCK*> blocks = StatisticsBlocks();
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0], BlockLine.first);
  EXPECT_EQ(StatisticsBlockAt(2), wedge_);
  EXPECT_EQ(StatisticsBlockAt(3), dipole_);
  EXPECT_EQ(StatisticsBlockAt(4), nullptr);
}

TEST_F(TransmissionStatisticsTest, FirstBlockAccumulatesToItsOwnFactorsAndLaterBlocksMultiply) {
  Ccalc record = Nucleus(18, 22, 1.0);
  const auto set = [&](const BLOCK* b, int offset, double v) { record.SetResult(b->GetFirstColumn() + offset, v); };
  const BLOCK* target = BlockLine.first;
  set(target, kColumnBlockTransmission, 0.8);
  set(target, kColumnXSpace, 0.5);
  set(target, kColumnUnreacted, 0.9);
  set(target, kColumnUnstopped + 1, 0.7);  // secondary reactions
  set(wedge_, kColumnBlockTransmission, 0.5);
  set(wedge_, kColumnUnreacted, 0.5);
  set(dipole_, kColumnXAngular, 0.25);

  const AccumulatedFactors first = AccumulateFactors(record, target);
  const BlockFactors own = FactorsOfBlock(record, target);
  EXPECT_DOUBLE_EQ(first.total, own.total);
  EXPECT_DOUBLE_EQ(first.spatial, own.xSpace * own.ySpace);
  EXPECT_DOUBLE_EQ(first.unreacted, own.unreacted);
  EXPECT_DOUBLE_EQ(first.secondary, 0.7);

  const AccumulatedFactors last = AccumulateFactors(record, dipole_);
  EXPECT_DOUBLE_EQ(last.total, 0.4);
  EXPECT_DOUBLE_EQ(last.spatial, 0.5);
  EXPECT_DOUBLE_EQ(last.angular, 0.25);
  EXPECT_DOUBLE_EQ(last.unreacted, 0.45);  // the dipole is no block of matter
  EXPECT_DOUBLE_EQ(last.secondary, 0.7);   // the target only
}

TEST_F(TransmissionStatisticsTest, RowsOfEachKindOfBlock) {
  struct Row {
    const char* name;
    const BLOCK* block;
    bool matter, secondary, energyLoss;
  };
  const Row rows[] = {
      {"target", BlockLine.first, true, true, false},
      {"stripper", LineStripper(), true, false, false},
      {"wedge", wedge_, true, false, true},
      {"dipole", dipole_, false, false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(HasMatterRows(row.block), row.matter) << row.name;
    EXPECT_EQ(HasSecondaryReactionRow(row.block), row.secondary) << row.name;
    EXPECT_EQ(HasEnergyLossGroup(row.block), row.energyLoss) << row.name;
  }
}

TEST_F(TransmissionStatisticsTest, RatesSharesAndRecordListsOfTheNucleus) {
  const int fragmentation = Calculate(0, 1.0);
  ASSERT_EQ(fragmentation, 0);
  EXPECT_GT(StatisticsRate(dipole_, 0, true), 0.0);
  EXPECT_DOUBLE_EQ(RateOfAllRecords(dipole_), StatisticsRate(dipole_, 0, true));  // one record: 100 %
  EXPECT_EQ(RateShareText(StatisticsRate(dipole_, 0, true), RateOfAllRecords(dipole_)), "100");

  const int fusion = Calculate(1, 2.0);
  ASSERT_GT(fusion, 0);
  const NucleusRecordLists lists = CollectNucleusRecords(Ccalc(18, 22), 1);
  EXPECT_EQ(lists.reactions, (std::vector<int>{0, fusion}));
  EXPECT_EQ(lists.chargeStates, (std::vector<int>{fusion}));
  const RateSums sums = SumRates(dipole_, lists.reactions);
  EXPECT_NEAR(sums.after, RateOfAllRecords(dipole_), 1e-12 * sums.after);
  EXPECT_GE(sums.into, sums.after);
}

TEST_F(TransmissionStatisticsTest, RateBelowTheSmallestCountsAsNone) {
  CalcList.Append(Nucleus(18, 22, 1e-90));  // about 4e-86 pps
  ASSERT_GT(RateUpToBlock(dipole_, 0, true), 0.0);
  ASSERT_LT(RateUpToBlock(dipole_, 0, true), 1e-80);
  EXPECT_EQ(StatisticsRate(dipole_, 0, true), 0.0);
  EXPECT_EQ(RateShareText(1.0, RateOfAllRecords(dipole_)), "---");
}

TEST_F(TransmissionStatisticsTest, QuantitiesWithAndWithoutDistribution) {
  ASSERT_EQ(Calculate(0), 0);
  ScratchCalc.Assign(*CalcList.At(0));
  ScratchCalc.SetReactionMechanism(0);
  RunTransport(ScratchCalc, true);  // the blocks hold the nucleus's distributions
  const Ccalc& record = *CalcList.At(0);
  for (int quantity : {5, 6, 11, 12, 13, 14}) EXPECT_FALSE(QuantityFigures(dipole_, record, quantity)) << quantity;
  EXPECT_STREQ(StatisticsQuantities()[5].entry, "Radial [mm]");
  EXPECT_STREQ(StatisticsQuantities()[5].unit, "mm");

  const auto momentum = QuantityFigures(dipole_, record, 9);
  const auto energy = QuantityFigures(dipole_, record, 7);
  const auto tke = QuantityFigures(dipole_, record, 8);
  const auto dpp = QuantityFigures(dipole_, record, 4);
  const auto brho = QuantityFigures(dipole_, record, 10);
  ASSERT_TRUE(momentum && energy && tke && dpp && brho);
  EXPECT_GT(momentum->mean, 0);
  EXPECT_GT(momentum->fwhm, 0);
  EXPECT_NEAR(tke->mean / energy->mean, record.GetBareIonMass(), 1e-6 * record.GetBareIonMass());
  // percent about the dipole's reference momentum
  const double p0 = dipole_->ReferenceMomentum2(record, record.GetResult(kColumnEnergyAfterTarget), false);
  EXPECT_NEAR(dpp->mean, 100.0 * (momentum->mean - p0) / p0, 0.01 * std::abs(dpp->mean) + 1e-3);
  // Brho [T m] = p [MeV/c] / (299.792458 q)
  EXPECT_NEAR(brho->mean, momentum->mean / (299.792458 * 18), 1e-3 * brho->mean);
  // The X image of a beam on the axis is centred: its mean is 0, not the rounding of the sum.
  const auto x = QuantityFigures(dipole_, record, 0);
  ASSERT_TRUE(x);
  EXPECT_GT(x->sigma, 0);
  EXPECT_EQ(x->mean, 0.0);
}

TEST_F(TransmissionStatisticsTest, EnergyLossOnlyInTheWedge) {
  ASSERT_EQ(Calculate(0), 0);
  ScratchCalc.Assign(*CalcList.At(0));
  RunTransport(ScratchCalc, true);
  const Ccalc& record = *CalcList.At(0);
  EXPECT_EQ(EnergyLossInBlock(LineStripper(), record), nullptr);
  EXPECT_EQ(EnergyLossInBlock(dipole_, record), nullptr);
  const auto loss = EnergyLossInBlock(wedge_, record);
  ASSERT_NE(loss, nullptr);
  EXPECT_GT(loss->GetMean(), 0.0);  // [MeV] lost in 50 mg/cm2 of carbon
  EXPECT_LT(loss->GetMean(), 40.0 * record.GetResult(kColumnEnergyAfterTarget));
}

}  // namespace
