// The result list: storing, the searches by criterion, the index by nuclide, counts, removal,
// both sorts, the second list and the per-nucleus summary.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "physics/Globals.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockCible.h"
#include "separator/BlockLine.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/CalcListOperations.h"
#include "transport/Rates.h"

namespace {

class CalcListTest : public TransportLine {
 protected:
  // A record of (Z, N) with the mechanism and rate given, its section charge 0 set to q.
  static Ccalc Record(int Z, int N, int mechanism, double rate, int q = -1) {
    Ccalc record(Z, N);
    record.SetReactionMechanism(mechanism);
    record.SetResult(kColumnRate, rate);
    if (q > 0) record.SetStageCharge(0, q);
    return record;
  }

  // Stores with the record's own mechanism as the current one.
  static int Store(const Ccalc& record) {
    MechanismOptions.reaction = record.GetReactionMechanism();
    return StoreCalcRecord(record);
  }
};

TEST_F(CalcListTest, StoringAMatchingRecordKeepsItsValuesAndSnapsTransmissionsToOne) {
  Ccalc first = Record(16, 26, 0, 5.0);
  const int column = BlockLine.target->GetFirstColumn();
  first.SetResult(kColumnTotalTransmission, 0.9995);
  first.SetResult(column, 1.0001);
  first.SetResult(column + 1, 0.5);
  first.SetResult(kColumnCrossSectionTarget, 0.9995);  // column 4: not snapped
  ASSERT_EQ(Store(first), 0);
  const Ccalc& stored = *CalcList.At(0);
  EXPECT_EQ(stored.GetResult(kColumnTotalTransmission), 1.0);
  EXPECT_EQ(stored.GetResult(column), 1.0001);
  EXPECT_EQ(stored.GetResult(column + 1), 0.5);
  EXPECT_EQ(stored.GetResult(kColumnCrossSectionTarget), 0.9995);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 5.0);

  Ccalc again = Record(16, 26, 0, 7.0);
  again.SetResult(column + 1, 0.25);
  EXPECT_EQ(Store(again), 0);
  EXPECT_EQ(CalcList.Last(), 0);
  EXPECT_EQ(stored.GetResult(kColumnRate), 5.0);
  EXPECT_EQ(stored.GetResult(column + 1), 0.5);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 5.0);
}

// A stored new result is unsaved until the document holds the list; a record already there, or
// a list read from a document, is not; an emptied list has nothing left to lose; a list set
// aside takes its flag with it.
TEST_F(CalcListTest, NewResultsAreUnsavedUntilTheDocumentHoldsThem) {
  CalcList.Append(Record(6, 6, 0, 1.0));  // as a document's list is read
  EXPECT_FALSE(CalcList.HasUnsavedResults());
  Store(Record(16, 26, 0, 5.0));
  EXPECT_TRUE(CalcList.HasUnsavedResults());
  CalcList.NoteResultsSaved();
  Store(Record(16, 26, 0, 7.0));  // the same state: kept as it was
  EXPECT_FALSE(CalcList.HasUnsavedResults());

  Store(Record(16, 27, 0, 2.0));
  CalcResultList aside(kCalcListCapacity);
  CalcList.Swap(aside);
  EXPECT_FALSE(CalcList.HasUnsavedResults());
  CalcList.Swap(aside);
  EXPECT_TRUE(CalcList.HasUnsavedResults());
  CalcList.Clear();
  EXPECT_FALSE(CalcList.HasUnsavedResults());
}

// Where a stop left the list goes with it when a command sets it aside, and is gone with its
// records.
TEST_F(CalcListTest, TheStopNoteGoesWithTheRecords) {
  Store(Record(16, 26, 0, 5.0));
  const std::vector<Celement> intended = {Celement(16, 26), Celement(16, 25), Celement(16, 24)};
  CalcList.NoteStoppedRun(intended, 1);
  const std::vector<std::string> note = {
      "Stopped at 41S (nucleus 2 of 3; 33% done): the nuclei from there on were not calculated"};
  EXPECT_EQ(CalcList.StopNotes(), note);
  CalcResultList aside(kCalcListCapacity);
  CalcList.Swap(aside);
  EXPECT_EQ(CalcList.StopNotes(), std::vector<std::string>{});
  CalcList.Swap(aside);
  EXPECT_EQ(CalcList.StopNotes(), note);
  ClearCalcList();
  EXPECT_EQ(CalcList.StopNotes(), std::vector<std::string>{});
}

// A note counts the nuclei its stop left out that are still not calculated: a nucleus counts as
// calculated when the rate calculation ran for it or a record of it was stored, and again as not
// calculated when its records are removed. Each row follows the one before.
TEST_F(CalcListTest, AStopNoteCountsTheNucleiStillNotCalculated) {
  const std::vector<Celement> intended = {Celement(16, 26), Celement(16, 25), Celement(16, 24), Celement(16, 23)};
  CalcList.NoteStoppedRun(intended, 1);
  struct Row {
    const char* step;
    std::function<void()> act;
    const char* note;  // "" for none
  };
  const Row rows[] = {
      {"the stop", [] {}, "Stopped at 41S (nucleus 2 of 4; 25% done): the nuclei from there on were not calculated"},
      {"a record stored", [] { Store(Record(16, 25, 0, 5.0)); },
       "Stopped at 41S (nucleus 2 of 4; 25% done): 2 of the 3 nuclei from there on were not calculated"},
      {"a nucleus calculated without a record", [] { CalcList.NoteNucleusCalculated(Celement(16, 24)); },
       "Stopped at 41S (nucleus 2 of 4; 25% done): 1 of the 3 nuclei from there on were not calculated"},
      {"its records removed", [] { RemoveCalcRecordsOfNuclide(Celement(16, 25)); },
       "Stopped at 41S (nucleus 2 of 4; 25% done): 2 of the 3 nuclei from there on were not calculated"},
      {"a nucleus outside the stop's", [] { CalcList.NoteNucleusCalculated(Celement(15, 25)); },
       "Stopped at 41S (nucleus 2 of 4; 25% done): 2 of the 3 nuclei from there on were not calculated"},
      {"the last ones calculated",
       [] {
         CalcList.NoteNucleusCalculated(Celement(16, 25));
         CalcList.NoteNucleusCalculated(Celement(16, 23));
       },
       ""},
  };
  for (const Row& row : rows) {
    row.act();
    const std::vector<std::string> notes = CalcList.StopNotes();
    EXPECT_EQ(notes.empty() ? "" : notes.front(), std::string(row.note)) << row.step;
    EXPECT_LE(notes.size(), 1u) << row.step;
  }
}

TEST_F(CalcListTest, StoredRecordTakesTheCurrentMechanismInColumnTwo) {
  MechanismOptions.reaction = 3;
  Ccalc record = Record(16, 26, 3, 1.0);
  record.SetResult(kColumnMechanism, 9);  // a stale mechanism column: matched by mechanism 3
  ASSERT_EQ(StoreCalcRecord(record), 0);
  EXPECT_EQ(CalcList.At(0)->GetReactionMechanism(), 3);
}

TEST_F(CalcListTest, StoringSwitchesTheDistributionLogOff) {
  GetDistributionDefaults().debugLog = true;
  Store(Record(16, 26, 0, 1.0));
  EXPECT_FALSE(GetDistributionDefaults().debugLog);
}

TEST_F(CalcListTest, SearchCriteria) {
  Store(Record(16, 26, 0, 1.0, 16));
  Store(Record(16, 26, 0, 3.0, 15));
  Store(Record(16, 26, 5, 3.0, 15));
  Store(Record(17, 26, 0, 9.0));
  const Ccalc query = Record(16, 26, 5, 0.0, 15);
  struct Row {
    const char* name;
    int criterion;
    int mechanism;
    int index;
  };
  const Row rows[] = {
      {"same nuclide", kSameNuclide, 0, 0},
      {"same state", kSameState, 0, 1},
      {"nuclide and mechanism", kSameNuclideAndMechanism, 5, 2},
      {"state and mechanism", kSameStateAndMechanism, 0, 1},
      {"state, other mechanism", kSameStateAndMechanism, 5, 2},
      {"no record of the mechanism", kSameNuclideAndMechanism, 7, -1},
      {"largest rate, the earlier of two equal", kLargestRateOfNuclide, 0, 1},
      {"unknown criterion", 5, 0, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(FindCalcRecord(query, row.criterion, row.mechanism), row.index) << row.name;
  }
  EXPECT_EQ(CountCalcRecords(query, kSameNuclide, 0), 3);
  EXPECT_EQ(CountCalcRecords(query, kSameStateAndMechanism, 0), 1);
  EXPECT_EQ(FindCalcRecordDiffering(query, kSameState, 0), 0);
  EXPECT_EQ(FindCalcRecordDiffering(query, kSameNuclideAndMechanism, 0), 2);
  EXPECT_EQ(FindCalcRecordOfNuclide(Celement(17, 26)), 3);
  EXPECT_EQ(FindCalcRecordOfNuclide(Celement(18, 26)), -1);
}

TEST_F(CalcListTest, EmptyListFindsNothingAndCountsMinusOne) {
  const Ccalc query = Record(16, 26, 0, 0.0);
  for (int criterion = 0; criterion <= 4; ++criterion) {
    EXPECT_EQ(FindCalcRecord(query, criterion, 0), -1);
  }
  EXPECT_EQ(CountCalcRecords(query, kSameNuclide, 0), -1);
}

TEST_F(CalcListTest, FullListRefusesTheNextRecordAndSaysSoOnce) {
  win::ScriptedMessageBox messages;
  for (int i = 0; i < kCalcListCapacity; ++i) {
    ASSERT_EQ(CalcList.Append(Record(1 + i / 200, i % 200, 0, 1.0)), i);
  }
  const double sum = CalcList.RateSum();
  EXPECT_EQ(Store(Record(150, 250, 0, 1.0)), -1);
  EXPECT_EQ(Store(Record(150, 251, 0, 1.0)), -1);
  EXPECT_EQ(CalcList.Last(), kCalcListCapacity - 1);
  EXPECT_EQ(CalcList.RateSum(), sum);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, "Warning!");

  // A stored record is still confirmed; a new calculation is told again.
  EXPECT_EQ(Store(Record(1, 5, 0, 1.0)), 5);
  ResetCalcListFullNotice();
  EXPECT_EQ(Store(Record(150, 252, 0, 1.0)), -1);
  EXPECT_EQ(messages.Messages().size(), 2u);
}

TEST_F(CalcListTest, RemovingANuclideMovesTheLastRecordsIntoTheGaps) {
  Store(Record(10, 10, 0, 1.0));
  Store(Record(20, 20, 0, 2.0));
  Store(Record(10, 10, 1, 4.0));
  Store(Record(30, 30, 0, 8.0));
  EXPECT_EQ(RemoveCalcRecordsOfNuclide(Celement(10, 10)), 2);
  ASSERT_EQ(CalcList.Last(), 1);
  EXPECT_EQ(CalcList.At(0)->GetZ(), 30);
  EXPECT_EQ(CalcList.At(1)->GetZ(), 20);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 10.0);
  EXPECT_EQ(FindCalcRecordOfNuclide(Celement(30, 30)), 0);
  EXPECT_EQ(FindCalcRecordOfNuclide(Celement(10, 10)), -1);
}

TEST_F(CalcListTest, SortPutsHeavyNucleiAndHighMechanismsFirst) {
  Store(Record(8, 8, 0, 1.0));
  Store(Record(92, 146, 0, 1.0));
  Store(Record(8, 8, 8, 1.0));
  Store(Record(92, 146, 0, 1.0, 90));
  SortCalcList();
  struct Expected {
    int Z;
    int q;
    int mechanism;
  };
  const Expected order[] = {{92, 92, 0}, {92, 90, 0}, {8, 8, 8}, {8, 8, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(CalcList.At(i)->GetZ(), order[i].Z) << i;
    EXPECT_EQ(CalcList.At(i)->GetStageCharge(0), order[i].q) << i;
    EXPECT_EQ(CalcList.At(i)->GetReactionMechanism(), order[i].mechanism) << i;
  }
  EXPECT_EQ(FindCalcRecord(Record(8, 8, 0, 0.0), kSameNuclideAndMechanism, 0), 3);
}

TEST_F(CalcListTest, IndexAgreesWithALinearSearchAfterStoresRemovalsAndSorts) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, 11);
  auto linearFind = [](const Creglage& query, int mechanism) {
    for (int i = 0; i <= CalcList.Last(); ++i) {
      if (CalcList.At(i)->MatchesNuclideAndMechanism(query, mechanism)) return i;
    }
    return -1;
  };
  for (int round = 0; round < 300; ++round) {
    const int Z = 10 + pick(random);
    const int mechanism = pick(random) % 3;
    Store(Record(Z, Z, mechanism, pick(random)));
    if (round % 50 == 49) RemoveCalcRecordsOfNuclide(Celement(10 + pick(random), 10));
    if (round % 70 == 69) SortCalcList();
    for (int q = 10; q <= 21; ++q) {
      for (int m = 0; m < 3; ++m) {
        const Ccalc query = Record(q, q, m, 0.0);
        ASSERT_EQ(FindCalcRecord(query, kSameNuclideAndMechanism, m), linearFind(query, m));
      }
    }
  }
}

TEST_F(CalcListTest, SortByRateUpToABlockPutsTheCurrentNucleusFirst) {
  GlobalProjectile.SetIntensity(1.0, kIntensityPps);
  BlockLine.target->SetThicknessInUnit(100.0, kMgCm2);
  auto withRate = [](int Z, int mechanism, double sigma) {
    Ccalc record = Record(Z, Z, mechanism, 0.0);
    record.SetResultsToOne();
    record.SetReactionMechanism(mechanism);
    record.SetResult(kColumnCrossSectionTarget, sigma);
    record.SetResult(kColumnCrossSectionStripper, 0.0);
    return record;
  };
  MechanismOptions.reaction = 1;
  CalcList.Append(withRate(10, 0, 1.0));
  CalcList.Append(withRate(12, 0, 3.0));
  CalcList.Append(withRate(14, 1, 5.0));
  CalcList.Append(withRate(11, 0, 2.0));
  CalcList.Append(withRate(14, 0, 9.0));
  CurrentNucleus = Creglage(14, 14);
  SortCalcListByRateUpToBlock(LineStripper(), false);
  const int order[] = {14, 14, 12, 11, 10};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(CalcList.At(i)->GetZ(), order[i]) << i;
  EXPECT_EQ(CalcList.At(0)->GetReactionMechanism(), 1);
  EXPECT_EQ(CalcList.At(1)->GetReactionMechanism(), 0);
}

TEST_F(CalcListTest, SecondListKeepsAtMostThirtyThousandCopies) {
  for (int i = 0; i < 3; ++i) Store(Record(10 + i, 10, 0, 1.0));
  CopyCalcListToSecondList();
  EXPECT_EQ(SecondCalcList.Last(), 2);
  EXPECT_NE(SecondCalcList.At(0), CalcList.At(0));
  for (int i = 3; i < kSecondCalcListCapacity + 5; ++i) AppendToSecondCalcList(Record(1, 1, 0, 1.0));
  EXPECT_EQ(SecondCalcList.Last(), kSecondCalcListCapacity - 1);
  ClearSecondCalcList();
  EXPECT_EQ(SecondCalcList.Last(), -1);
}

TEST_F(CalcListTest, SummaryComparesTheTotalWithTheProductionRates) {
  auto record = [](int mechanism, double rate, double transmission, double sigma, double total) {
    Ccalc r = Record(40, 60, mechanism, rate);
    r.SetResult(kColumnReactionTotal, rate);
    r.SetResult(kColumnTotalTransmission, transmission);
    r.SetResult(kColumnCrossSectionTarget, sigma);
    r.SetResult(kColumnAllReactionsTotal, total);
    return r;
  };
  // Fragmentation: 10 pps at 10 % (production 100); abrasion-fission low: 5 pps at 50 %
  // (production 10, 2 mb); a record below 1e-10 transmission does not count.
  CalcList.Append(record(0, 10.0, 0.1, 1.0, 15.0));
  CalcList.Append(record(4, 5.0, 0.5, 2.0, 15.0));
  CalcList.Append(record(5, 1.0, 1e-11, 3.0, 15.0));
  EXPECT_DOUBLE_EQ(SummarizeNucleusRates(Celement(40, 60), false), 100.0 * 15.0 / 110.0);

  // The middle region is selected but not calculated: estimated from its cross section.
  struct Regions : FissionCrossSectionEntries {
    double CoulombFissionCrossSection(int, int) override { return 0; }
    double FusionFissionCrossSection(int, int) override { return 0; }
    double AbrasionFissionCrossSection(int, int, int region) override {
      return region == 1 ? 4.0 : 0.0;
    }
  } regions;
  SetFissionEntries(&regions);
  MechanismOptions.reactionSelection = (1 << 4) | (1 << 5);
  EXPECT_DOUBLE_EQ(SummarizeNucleusRates(Celement(40, 60), true),
                   100.0 * 15.0 / (110.0 + 4.0 * 10.0 / 2.0));
  EXPECT_EQ(SummarizeNucleusRates(Celement(41, 60), true), -777.0);
}

TEST_F(CalcListTest, ClearingKeepsTheSideListsDuringTheBlockPlot) {
  Store(Record(10, 10, 0, 1.0));
  StartupIsomerTable.push_back({10010, 0, 0});
  IsomerList.records.push_back(std::make_unique<Cisomer>(Celement(10, 10), 1, 0, 0.0));
  BlockPlotRunning = true;
  ClearAllCalculations();
  EXPECT_EQ(CalcList.Last(), -1);
  EXPECT_EQ(IsomerList.Last(), 0);
  BlockPlotRunning = false;
  ClearAllCalculations();
  EXPECT_EQ(IsomerList.Last(), -1);
}

}  // namespace
