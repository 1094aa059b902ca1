// The isomer list: records of calculated nuclei with isomeric states in the isomer database,
// and the gammas counted per arriving fragment. The database is a small fixture written through
// the database library.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/NuclideDatabase.h"
#include "separator/CalcBlock.h"
#include "settings/CalculatorSettings.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/IsomerList.h"
#include "transport/records/CalcList.h"

namespace {

// One isomeric state: key fields and the four fields the list reads (texts as stored).
struct StateRow {
  int A;
  int Z;
  int k;
  std::string gammaKeV;   // field 4
  std::string share6;     // field 6 [%]
  std::string halfLife;   // field 8 [microseconds]
  std::string share13;    // field 13 [%]
};

class IsomerListTest : public TransportLine {
 protected:
  // Writes and opens an isomer database of 13 text fields holding the rows.
  void OpenDatabase(const std::vector<StateRow>& rows) {
    std::vector<DbfFieldSpec> fields;
    for (int i = 1; i <= 13; ++i) fields.push_back({"F" + std::to_string(i), 'C', 12, 0});
    IsomerDatabase.filename = (folder_ / "isomers.dbf").string();
    ASSERT_EQ(d_create(IsomerDatabase, fields), kDbfOk);
    for (const StateRow& row : rows) {
      ASSERT_EQ(d_addrec(IsomerDatabase), kDbfOk);
      d_blank(IsomerDatabase);
      d_putfld(IsomerDatabase, 1, std::to_string(row.A * 1000000 + row.Z * 10000 + row.k));
      d_putfld(IsomerDatabase, 4, row.gammaKeV);
      d_putfld(IsomerDatabase, 6, row.share6);
      d_putfld(IsomerDatabase, 8, row.halfLife);
      d_putfld(IsomerDatabase, 13, row.share13);
      ASSERT_EQ(d_putrec(IsomerDatabase, IsomerDatabase.current_record), kDbfOk);
    }
  }

  static Ccalc Calculated(int Z, int N, double total) {
    Ccalc record(Z, N);
    record.SetResult(kColumnAllReactionsTotal, total);
    return record;
  }

  TemporaryFolder folder_;
};

TEST_F(IsomerListTest, ClosedDatabaseGivesMinusTwo) {
  EXPECT_EQ(AddIsomerRecord(Calculated(50, 80, 1.0)), -2);
  EXPECT_EQ(CountIsomerStatesInDatabase(Celement(50, 80)), -1);
}

TEST_F(IsomerListTest, RecordsOnlyForProducedNucleiWithStates) {
  OpenDatabase({{130, 50, 1, "1946.9", "96", "1.7e6", "100"}});
  EXPECT_EQ(AddIsomerRecord(Calculated(50, 80, 0.0)), -1);
  EXPECT_EQ(AddIsomerRecord(Calculated(50, 81, 1.0)), -3);
  EXPECT_EQ(FindIsomerRecord(Celement(50, 80)), -1);
  EXPECT_EQ(AddIsomerRecord(Calculated(50, 80, 1.0)), 0);
  EXPECT_EQ(AddIsomerRecord(Calculated(50, 80, 2.0)), 0);
  EXPECT_EQ(IsomerList.Last(), 0);
  EXPECT_EQ(FindIsomerRecord(Celement(50, 81)), -2);
  EXPECT_EQ(CountIsomerStatesInDatabase(Celement(50, 80)), 1);
  EXPECT_EQ(CountIsomerStatesInDatabase(Celement(201, 80)), -2);
}

TEST_F(IsomerListTest, StatesReadTheirGammasAndCountInTheWindow) {
  GammaDetector.start = 0.0;
  GammaDetector.gate = 10.0;
  SetGammaDetectionEfficiency([](double keV) { return keV > 1000 ? 20.0 : 40.0; });
  OpenDatabase({
      {130, 50, 1, "1946.9", "96", "5", "50"},  // 5 microseconds
      {130, 50, 2, "500", "", "0", ""},         // empty shares: 100 %; no half-life
  });
  ASSERT_EQ(AddIsomerRecord(Calculated(50, 80, 1.0)), 0);
  const Cisomer& record = *IsomerList.records[0];
  ASSERT_EQ(record.GetCount(), 2);
  const IsomericState& first = record.States()[0];
  EXPECT_DOUBLE_EQ(first.gammaEnergy, 1946.9);
  EXPECT_DOUBLE_EQ(first.yield, 0.96 * 0.5);
  EXPECT_DOUBLE_EQ(first.efficiency, 0.2);
  // Flight time 0 here (the line has no optical block): window 0 .. 10 microseconds.
  const double share = 1.0 - std::exp(-0.693 / 5.0 * 10.0);
  EXPECT_NEAR(first.decayShare, share, 1e-12);
  EXPECT_NEAR(first.detected, 0.2 * 0.48 * share, 1e-12);

  const IsomericState& second = record.States()[1];
  EXPECT_DOUBLE_EQ(second.percentage6, 1.0);
  EXPECT_DOUBLE_EQ(second.percentage13, 1.0);
  EXPECT_DOUBLE_EQ(second.halfLife, 0.001);
  EXPECT_NEAR(SumListRates(record), first.detected + second.detected, 1e-15);

  // A window that opens after a flight of 0.3 microseconds sees nothing of a 1 ns state.
  GammaDetector.start = 0.3;
  EXPECT_LT(ReadIsomericState(second.record, 0.0).decayShare, 1e-80);
}

TEST_F(IsomerListTest, FiftyStatesOrMoreKeepNone) {
  std::vector<StateRow> rows;
  for (int k = 1; k <= 50; ++k) rows.push_back({100, 40, k, "100", "100", "1", "100"});
  rows.push_back({101, 40, 1, "100", "100", "1", "100"});
  OpenDatabase(rows);
  ASSERT_EQ(AddIsomerRecord(Calculated(40, 60, 1.0)), 0);
  EXPECT_EQ(IsomerList.records[0]->GetCount(), 0);
  EXPECT_TRUE(IsomerList.records[0]->States().empty());
  ASSERT_EQ(AddIsomerRecord(Calculated(40, 61, 1.0)), 1);
  EXPECT_EQ(IsomerList.records[1]->GetCount(), 1);
  EXPECT_EQ(IsomerList.records[1]->GetFirstRecord(), 51);
}

TEST_F(IsomerListTest, RebuildFollowsTheResultList) {
  OpenDatabase({{130, 50, 1, "100", "100", "1", "100"}, {132, 50, 1, "100", "100", "1", "100"}});
  CalcList.Append(Calculated(50, 82, 1.0));
  CalcList.Append(Calculated(50, 81, 1.0));
  CalcList.Append(Calculated(50, 80, 1.0));
  IsomerList.records.push_back(std::make_unique<Cisomer>(Celement(10, 10), 1, 0, 0.0));
  EXPECT_EQ(RebuildIsomerList(), 1);
  EXPECT_EQ(IsomerList.records[0]->GetN(), 82);
  EXPECT_EQ(IsomerList.records[1]->GetN(), 80);
}

TEST_F(IsomerListTest, GammaBackgroundScalesWithTheGateAndEfficiency) {
  EXPECT_EQ(GammaBackgroundLevel(), 0.0);
  Ccalc record(50, 80);
  record.SetResult(kColumnRate, 1000.0);
  CalcList.Append(record);
  GammaDetector.gate = 10.0;
  GammaDetector.GammaPerFragment = 0.01;
  // Efficiency 100 % everywhere: 0.00025 x 1000 x 0.01 x 10 x 1e-6 x 100 x 4000 keV / 1000.
  EXPECT_NEAR(GammaBackgroundLevel(), 0.00025 * 0.01 * 10.0 * 1e-6 * 100.0 * 4000.0, 1e-12);
}

}  // namespace
