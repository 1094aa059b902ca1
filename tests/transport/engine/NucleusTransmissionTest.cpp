// The per-nucleus driver: which nuclei are calculated, the abrasion-fission region chain, the
// walk over the charge-state combinations with its thresholds and prefix pruning, and the start
// of a secondary-target walk.

#include <gtest/gtest.h>

#include <optional>

#include "models/CSfile.h"
#include "models/NuclideCodeTables.h"
#include "platform/win/EscapeKey.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/ChargeStateOptimization.h"
#include "transport/ChargeStateWalk.h"
#include "transport/NucleusTransmission.h"
#include "transport/RunState.h"
#include "transport/SecondaryTargetLists.h"
#include "transport/TargetStep.h"
#include "transport/records/CalcList.h"

namespace {

// Keeps the statistics of the last walk.
struct StatisticsRecorder : ChargeStateStatisticsView {
  std::optional<ChargeStateOptimization> last;
  void Show(win::HWND, const ChargeStateOptimization& statistics) override { last = statistics; }
};

class NucleusTransmissionTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    SetChargeStateStatisticsView(&statistics_);
  }
  void TearDown() override {
    SetChargeStateStatisticsView(nullptr);
    win::SetEscapeKeyPoller({});
    InstallFissioningSourceProvider({});
    ShortLine::TearDown();
  }

  // The nucleus becomes the current one, known to the chart (class 3), with the cross section
  // of the mechanism in the user list [mb].
  static void Choose(int Z, int N, int chartClass = 3) {
    CurrentNucleus = Creglage(Z, N);
    SetIsoTableCode(CurrentNucleus, chartClass);
  }
  static void ListCrossSection(int mechanism, double sigma) {
    UserCrossSectionList.AddRow(CurrentNucleus, sigma, 0.0, mechanism);
  }
  // The fission mechanisms fission an excited 238U.
  static void FissionOfUranium() {
    static const Celement fissioning(92, 146);
    InstallFissioningSourceProvider(
        [](int, const Ccalc&, double) { return FissioningSource{&fissioning, 30.0}; });
  }
  static int Stored(int mechanism) {
    return FindCalcRecord(CurrentNucleus, kSameNuclideAndMechanism, mechanism);
  }

  StatisticsRecorder statistics_;
};

TEST_F(NucleusTransmissionTest, OnlyNucleiOfTheChartAreCalculated) {
  Dipole();
  Finish();
  struct Row {
    const char* name;
    int chartClass;
    int showUnbound;
    int showUnknown;
    bool calculated;
  };
  const Row rows[] = {
      {"not in the chart", 0, 1, 1, false},
      {"known", 3, 0, 0, true},
      {"unbound, hidden", kCodeUnbound, 0, 1, false},
      {"unbound, shown", kCodeUnbound, 1, 1, true},
      {"unknown, hidden", kCodeUnknown, 1, 0, false},
      {"unknown, shown", kCodeUnknown, 1, 1, true},
  };
  for (const Row& row : rows) {
    ClearAllCalculations();
    Choose(18, 26, row.chartClass);
    ListCrossSection(0, 1.0);
    MechanismOptions.showUnbound = row.showUnbound;
    MechanismOptions.showUnknown = row.showUnknown;
    DocumentModified = false;
    CalcNucleusTransmission(nullptr, 0, false);
    EXPECT_EQ(Stored(0) >= 0, row.calculated) << row.name;
    EXPECT_FALSE(DocumentModified) << row.name << ": results are no change of the set-up";
  }
  ClearAllCalculations();
  CalcNucleusTransmission(nullptr, kSkipCalculation, false);
  EXPECT_EQ(Stored(0), -1);
}

// A Wien filter without fields selects no velocity and lets the ions pass at their energy, as a
// drift with the filter's apertures does (the Monte Carlo tracer does so); the line used to end
// there for want of a rigidity, and the nucleus had no result.
TEST_F(NucleusTransmissionTest, WienFilterSwitchedOffLetsTheIonsPass) {
  Dipole();
  BLOCK_Wien* wien = Wien();
  wien->E_F = 0.0;
  wien->B_F = 0.0;
  for (int plane : {0, 1}) wien->GetComponent(plane).slit.TurnOff();
  Finish();
  Choose(18, 26);
  ListCrossSection(0, 1.0);
  CalcNucleusTransmission(nullptr, 0, false);
  ASSERT_GE(Stored(0), 0);
  const Ccalc& record = *CalcList.At(Stored(0));
  EXPECT_GT(record.GetResult(kColumnTotalTransmission), 0.0);
  EXPECT_DOUBLE_EQ(record.GetResult(wien->GetFirstColumn()), 1.0);
}

TEST_F(NucleusTransmissionTest, StoredNucleusIsSkippedExceptInAnEnvelopeRun) {
  Dipole();
  Finish();
  Choose(18, 26);
  ListCrossSection(0, 1.0);
  CalcNucleusTransmission(nullptr, 0, false);
  ASSERT_EQ(Stored(0), 0);
  ScratchCalc.SetResult(kColumnRate, -5.0);  // a mark: untouched by a skipped calculation
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_EQ(ScratchCalc.GetResult(kColumnRate), -5.0);
  EnvelopeRun = true;
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_GT(ScratchCalc.GetResult(kColumnRate), 0.0);
  EXPECT_EQ(CalcList.Last(), 0);
}

TEST_F(NucleusTransmissionTest, NucleusThatCannotBeMadeLeavesZerosAndNothingStored) {
  Dipole();
  Finish();
  Choose(18, 26);
  ListCrossSection(0, 1e-99);
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_EQ(CalcList.Last(), -1);
  for (int i = 0; i < kHeadColumns; ++i) {
    EXPECT_EQ(ScratchCalc.GetResult(i), i == kColumnMechanism ? 0.0 : 0.0) << i;
  }
  EXPECT_EQ(ScratchCalc.GetResult(LineTarget()->GetFirstColumn()), 1.0);
}

TEST_F(NucleusTransmissionTest, TotalsOfAllReactionsAndTheIsomerList) {
  Dipole();
  Finish();
  Choose(18, 26);
  ListCrossSection(0, 1.0);
  ListCrossSection(1, 3.0);
  CalcNucleusTransmission(nullptr, 0, false);
  MechanismOptions.reaction = 1;
  CalcNucleusTransmission(nullptr, 0, false);
  ASSERT_EQ(CalcList.Last(), 1);
  const double sum = CalcList.At(0)->GetResult(kColumnRate) + CalcList.At(1)->GetResult(kColumnRate);
  EXPECT_DOUBLE_EQ(CalcList.At(0)->GetResult(kColumnAllReactionsTotal), sum);
  EXPECT_DOUBLE_EQ(CalcList.At(1)->GetResult(kColumnAllReactionsTotal), sum);
}

TEST_F(NucleusTransmissionTest, RegionChainSkipsTheDisabledMiddleRegion) {
  Dipole();
  Finish();
  Choose(40, 60);
  for (int m = 4; m <= 6; ++m) ListCrossSection(m, 2.0);
  MechanismOptions.abrasionFissionRegions = 5;  // low and high
  MechanismOptions.reaction = 4;
  FissionOfUranium();
  SecondaryReactionsOn = 1;
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_GE(Stored(4), 0);
  EXPECT_EQ(Stored(5), -1);
  EXPECT_GE(Stored(6), 0);
  EXPECT_EQ(AbrasionFissionRegionState[0], kRegionStarted);
  EXPECT_EQ(AbrasionFissionRegionState[1], kRegionSkipped);
  EXPECT_EQ(AbrasionFissionRegionState[2], kRegionWithRate);
  EXPECT_EQ(MechanismOptions.reaction, 4);
  EXPECT_EQ(SecondaryReactionsOn, 1);

  // A stored region is calculated again within a chain.
  MechanismOptions.abrasionFissionRegions = 7;
  CalcList.At(Stored(6))->SetResult(kColumnRate, -1.0);
  MechanismOptions.reaction = 5;
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_GE(Stored(5), 0);
  EXPECT_EQ(MechanismOptions.reaction, 5);
}

TEST_F(NucleusTransmissionTest, EscInARegionChainRestoresTheMechanismAndSecondaryReactions) {
  MechanismOptions.chargeStateOption = 1;
  Dipole();
  Drift();
  Finish();
  Choose(40, 60);
  for (int m = 4; m <= 6; ++m) ListCrossSection(m, 2.0);
  MechanismOptions.reaction = 4;
  FissionOfUranium();
  SecondaryReactionsOn = 1;
  // Esc while the middle region walks its charge states.
  win::SetEscapeKeyPoller([] { return MechanismOptions.reaction == 5; });
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_TRUE(StopRequested);
  EXPECT_GE(Stored(4), 0);
  EXPECT_EQ(Stored(6), -1);
  EXPECT_EQ(MechanismOptions.reaction, 4);
  EXPECT_EQ(SecondaryReactionsOn, 1);
}

TEST_F(NucleusTransmissionTest, PrimaryBeamWalksWithTheBeamThresholds) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.chargeStateOptimizationDebug = 1;
  Dipole();
  Drift();
  Finish();
  struct Row {
    const char* name;
    double fragmentLimit;
    double beamLimit;
    bool walked;
  };
  // A limit above 1 lets no charge state through.
  const Row rows[] = {{"fragment limits closed", 2.0, 1e-9, true},
                      {"beam limits closed", 1e-3, 2.0, false}};
  for (const Row& row : rows) {
    ClearAllCalculations();
    ChargeSuppression = {};
    ChargeSuppression.fragmentIndividual = row.fragmentLimit;
    ChargeSuppression.beamIndividual = row.beamLimit;
    Choose(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
    CurrentNucleus.SetBeamFlag(1);
    MechanismOptions.chargeStateOptimizationDebug = 1;
    CalcNucleusTransmission(nullptr, 0, false);
    ASSERT_TRUE(statistics_.last.has_value()) << row.name;
    EXPECT_EQ(statistics_.last->nTried > 0, row.walked) << row.name;
    EXPECT_EQ(MechanismOptions.chargeStateOptimizationDebug, 0) << row.name;
  }
  // Once per switching-on: the next walk shows nothing.
  statistics_.last.reset();
  ClearAllCalculations();
  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_FALSE(statistics_.last.has_value());
  EXPECT_EQ(ChargeSuppression.beamTotal, 1e-11);
}

TEST_F(NucleusTransmissionTest, CombinationLostEarlyPrunesItsPrefix) {
  MechanismOptions.chargeStateOption = 1;
  Dipole();
  Material(10.0);
  Dipole();
  Material(10.0);
  BLOCK_D* third = Dipole();
  Material(10.0);
  Dipole();
  Material(10.0);
  BLOCK_D* fifth = Dipole();
  Drift();
  Finish();
  ASSERT_EQ(MechanismOptions.GetSectionCount(), 5);
  Ccalc rec = Nucleus(50, 70, 1.0);
  ChargeStateWalkArrays arrays(50, 5);
  ChargeStateOptimization stats(0, 5);
  // Transports the combination (or skips it); true when it was transported and lost at the
  // closed dipole (a skipped combination leaves the dipole's column open).
  auto complete = [&](BLOCK_D* closed, std::initializer_list<int> charges) {
    int s = 0;
    for (const int q : charges) rec.SetStageCharge(s++, q);
    CalcChargeStateCombinations(5, rec, 100.0, arrays, nullptr, 1.0, stats, nullptr);
    return rec.GetResult(closed->GetFirstColumn()) == 0.0;
  };

  // Lost at the start of section 2: it passed section 1, the last section it saw.
  third->SetBrho(0.0);
  EXPECT_TRUE(complete(third, {50, 49, 48, 47, 46}));
  EXPECT_EQ(stats.lostStage, 1);
  EXPECT_TRUE(stats.pruning);
  EXPECT_EQ(stats.failedPrefix, (std::vector<int>{50, 49, 48, kAnyCharge, kAnyCharge}));
  EXPECT_FALSE(complete(third, {50, 49, 48, 46, 45}));
  EXPECT_FALSE(complete(third, {50, 49, 48, 47, 47}));
  EXPECT_EQ(stats.nSkipped, 2);
  EXPECT_TRUE(complete(third, {50, 49, 47, 47, 46}));  // another charge in section 2
  EXPECT_EQ(stats.nSkipped, 2);
  EXPECT_EQ(stats.nTried, 4);

  MechanismOptions.chargeStateOptimization = 0;
  EXPECT_TRUE(complete(third, {50, 49, 47, 46, 45}));
  EXPECT_EQ(stats.nSkipped, 2);

  // Lost in one of the last two sections: counted, no pruning.
  MechanismOptions.chargeStateOptimization = 1;
  third->SetBrho(3.0);
  fifth->SetBrho(0.0);
  EXPECT_TRUE(complete(fifth, {50, 48, 47, 46, 45}));
  EXPECT_EQ(stats.lostStage, 3);
  EXPECT_EQ(stats.nLostLate, 1);
  EXPECT_FALSE(stats.pruning);
  EXPECT_EQ(stats.nTransmitted, 0);
  EXPECT_EQ(stats.percentTransmitted, 0.0);

  // A transmitted combination.
  fifth->SetBrho(3.0);
  EXPECT_FALSE(complete(fifth, {50, 49, 47, 46, 44}));
  EXPECT_EQ(stats.nTransmitted, 1);
  EXPECT_DOUBLE_EQ(stats.percentTransmitted, 100.0 / 7.0);
}

TEST_F(NucleusTransmissionTest, SecondaryTargetWalkStartsFromTheBuiltProductRecord) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.chargeStateOptimizationDebug = 1;
  SecTarget.method = 1;
  Dipole();
  Material(50.0, true);
  Dipole();
  Drift();
  Finish();
  Choose(18, 26);
  MechanismOptions.reaction = 9;
  P2calc& parent = SecondaryArrivals[0].Add(P2calc(Creglage(20, 28), 0, 0));
  parent.widthX = parent.widthY = 2.0;
  P2D entry(&parent, 0.0, 0.0, 1e6, 5.0);
  Trans2block& carried = entry.Distributions();
  SetSummaryCellRange(carried.Cell(kSlotEnergy), 100.0, 1.0, 97.0, 103.0);
  for (int k = kSlotAngleX; k <= kSlotY; ++k) SetSummaryCellRange(carried.Cell(k), 0.0, 2.0, -6.0, 6.0);
  D2calc& product = SecondaryProducts[0].Add(D2calc(CurrentNucleus));
  product.AddParent(entry);
  product.RefreshSums();  // as the products step leaves it: never built
  ASSERT_EQ(product.GetEnergy(), 0.0);

  CalcNucleusTransmission(nullptr, 0, false);
  EXPECT_NEAR(product.GetEnergy(), 100.0, 1e-9);
  ASSERT_TRUE(statistics_.last.has_value());
  EXPECT_EQ(statistics_.last->firstStage, 1);
  EXPECT_GT(statistics_.last->nTried, 0);
  EXPECT_GE(Stored(9), 0);
}

}  // namespace
