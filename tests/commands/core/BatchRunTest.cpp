// The batch rate and transmission loop on a stand-in transport: the order and count of its rows,
// the corners, the switches, the head lines and what it puts back.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "commands/core/BatchRun.h"
#include "commands/core/SearchState.h"
#include "models/NuclideCodeTables.h"
#include "platform/win/EscapeKey.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/records/CalcList.h"

namespace {

// With the flag set, the far corner lies two beyond the projectile in both numbers: Z 20 + 2 = 22
// and N 28 + 2 = 30. Without it, Z stays at 20.
TEST(BatchCorners, AFirstRunStartsAtZOneAndEndsBeyondTheProjectile) {
  BatchSettingsRecord s;
  SetUpBatchCorners(s, 20, 28, true);
  EXPECT_EQ(s.corner1Z, 1);
  EXPECT_EQ(s.corner1N, 0);
  EXPECT_EQ(s.corner2Z, 22);
  EXPECT_EQ(s.corner2N, 30);
  BatchSettingsRecord fusion;
  SetUpBatchCorners(fusion, 20, 28, false);
  EXPECT_EQ(fusion.corner2Z, 20);
  // 7 is neither 22 nor 20, so the second call shows whether the corner was kept or derived again.
  s.corner2Z = 7;
  SetUpBatchCorners(s, 20, 28, true);  // set before: kept
  EXPECT_EQ(s.corner2Z, 7);
}

// The names and the units must stay column for column: 19 fields in each line, with the units of
// A, Z and AZQ left empty. Rows() below relies on there being exactly three head lines.
TEST(BatchHead, TheTwoHeadLinesAfterTheReaction) {
  const std::string head = BatchHeadLines("48Ca (140 MeV/u)", "Be");
  EXPECT_EQ(head,
            "48Ca (140 MeV/u) + Be\n"
            "Target,A,Z,AZQ,Rate(one),ReactionsSum,ChargeStates Sum,Cross section,Total trans.,Q(charge),"
            "X-Angular,Y-Angular,X-space,Y-space,UnReacted,Unstopped('Dead'),SecondaryReactions,"
            "Energy after stripper,dEnergy\n"
            "mg/cm2,,,,pps,pps,pps,mb,%,%,%,%,%,%,%,%,coef,MeV/u,MeV/u\n");
}

// Runs RunBatch with lambdas for its services. They talk to the loop through globals, as the loop
// expects: SettingFragment and CurrentNucleus are read, and OptimumTargetThickness and CalcList
// are written.
class BatchRunTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    Dipole(2.0);
    Dipole(2.5);
    Finish();
    MechanismOptions.reaction = 0;
    // The corners below span Z 5 to 6 and N 5 to 7, six nuclides. Only 13C, 11C and 11B get a code
    // here, so a run has three nuclei.
    for (auto [Z, N] : {std::pair{6, 7}, std::pair{6, 5}, std::pair{5, 6}}) SetIsoTableCode(Celement(Z, N), 3);
    settings_.corner1Z = 6;
    settings_.corner1N = 5;
    settings_.corner2Z = 5;
    settings_.corner2N = 7;
    settings_.optimumTarget = 0;
    // This fragment lies outside the corners, and the stored rate of 42 differs from the 1e3 of
    // the calculated records, so a value left over from the run is noticed.
    SettingFragment = Creglage(8, 8);
    Ccalc user = Nucleus(20, 20, 1.0);
    user.SetResult(kColumnRate, 42.0);
    StoreCalcRecord(user);

    services_.optimumTarget = [] { OptimumTargetThickness = 250.0; };
    services_.optimiseChargeStates = [] { return 0.0; };
    services_.resetFragment = [] {};
    // Fails for 11C alone until a test sets tunes_. It looks at SettingFragment, so the loop has
    // to set the nucleus there before it retunes.
    services_.retune = [this] { return !(SettingFragment.GetZ() == 6 && SettingFragment.GetN() == 5) || tunes_; };
    // Like a transport, it leaves its result as a record in CalcList for the current nucleus and
    // returns nothing.
    services_.calculate = [this] {
      ++calculations_;
      Ccalc record = Nucleus(CurrentNucleus.GetZ(), CurrentNucleus.GetN(), 2.0);
      record.AssignState(CurrentNucleus);
      record.SetResult(kColumnRate, 1e3);
      StoreCalcRecord(record);
    };
    services_.ensureSecondaryReactions = [](const Celement&, const Celement&) { return true; };
    services_.clockSeconds = [] { return 0.0; };
    services_.progress = [this](int percent, const std::string&) { percents_.push_back(percent); };
  }

  // The rows after the three head lines.
  static std::vector<std::string> Rows(const BatchRunResult& r) {
    std::vector<std::string> rows;
    std::istringstream in(r.text);
    std::string line;
    // Skips the three head lines by count. The stop line of an aborted run is not skipped and
    // comes back as the last entry.
    for (int i = 0; std::getline(in, line); ++i)
      if (i >= 3) rows.push_back(line);
    return rows;
  }

  BatchSettingsRecord settings_;
  BatchServices services_;
  bool tunes_ = false;
  int calculations_ = 0;
  std::vector<int> percents_;
};

// The first corner has the higher Z but the lower N, so the loop must order each number by itself:
// 13C, 11C, then 11B.
TEST_F(BatchRunTest, KnownNuclidesZThenNDescendingWhateverTheCornerOrder) {
  const BatchRunResult r = RunBatch(settings_, services_, "12C");
  const std::vector<std::string> rows = Rows(r);
  ASSERT_EQ(rows.size(), 3u);
  // 17 characters cover the target thickness, A, Z and the beginning of the fourth field.
  EXPECT_EQ(rows[0].substr(0, 17), "1.000e+02,13,6,13");
  EXPECT_EQ(rows[1].substr(0, 17), "1.000e+02,11,6,11");
  EXPECT_EQ(rows[1].substr(rows[1].size() - 6), ",kv=-1");  // its tuning fails
  EXPECT_NE(rows[0].find(", "), std::string::npos);      // a calculated row goes on
  EXPECT_EQ(rows[2].substr(0, 17), "1.000e+02,11,5,11");
  // 66 is two of three nuclei, 66.7 cut to a whole number.
  EXPECT_EQ(percents_, (std::vector<int>{66, 100}));  // the unknown nuclides do not count
  std::swap(settings_.corner1Z, settings_.corner2Z);
  std::swap(settings_.corner1N, settings_.corner2N);
  EXPECT_EQ(RunBatch(settings_, services_, "12C").text, r.text);
}

// A row without calculation carries the same ending as one whose tuning failed.
TEST_F(BatchRunTest, WithoutTheCalculationEveryRowEndsAfterItsFirstFourFields) {
  settings_.calculate = 0;
  for (const std::string& row : Rows(RunBatch(settings_, services_, "12C")))
    EXPECT_EQ(row.substr(row.size() - 6), ",kv=-1");
  EXPECT_EQ(calculations_, 0);
}

TEST_F(BatchRunTest, TheOptimumTargetIsReportedAndSetInMilligramsAlongTheBeam) {
  settings_.optimumTarget = 1;
  // The thickness has to be caught inside the calculation, because the loop puts the target back
  // to 100 before it returns.
  double thicknessDuringCalculation = 0.0;
  services_.calculate = [&thicknessDuringCalculation] {
    thicknessDuringCalculation = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
  };
  const std::vector<std::string> rows = Rows(RunBatch(settings_, services_, "12C"));
  EXPECT_EQ(rows[0].substr(0, 10), "2.500e+02,");
  EXPECT_DOUBLE_EQ(thicknessDuringCalculation, 250.0);
  EXPECT_DOUBLE_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam), 100.0);
  EXPECT_EQ(OptimumTargetMode, kOptimumTargetInteractive);
}

// Last() is an index, so 0 means one record: the user's own. Any record left by the batch would
// add its 1e3 to the sum of 42.
TEST_F(BatchRunTest, PutsBackTheUsersResultsTheFragmentAndTheThreshold) {
  MechanismOptions.minimalRate = 1e-5;
  RunBatch(settings_, services_, "12C");
  ASSERT_EQ(CalcList.Last(), 0);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 42.0);
  EXPECT_TRUE(SettingFragment.IsSameNuclide(Creglage(8, 8)));
  EXPECT_DOUBLE_EQ(MechanismOptions.minimalRate, 1e-5);
}

TEST_F(BatchRunTest, EscKeepsTheRowsWrittenSoFar) {
  services_.calculate = [this] {
    ++calculations_;
    // The stop comes during the calculation of 11C, so its row is not written and only that of 13C
    // remains. tunes_ must be true, or 11C would be passed over and the second calculation would
    // be 11B's.
    if (calculations_ == 2) StopRequested = true;
  };
  tunes_ = true;
  const BatchRunResult r = RunBatch(settings_, services_, "12C");
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(r.rows, 1);
  EXPECT_FALSE(StopRequested);
}

// Esc in the k-th nucleus: the rows of those before it, then a line saying where the table
// stopped and that the nuclei from there on are missing.
TEST_F(BatchRunTest, EscEndsTheTableWithWhereItStopped) {
  struct Row {
    int escAtPoll;  // three polls per nucleus: before it, after its calculation, before its row
    std::size_t rows;
    const char* stop;
  };
  // With three polls per nucleus, poll 5 is 3 + 2, after the calculation of the second, and poll 9
  // is 6 + 3, before the row of the third. The percentage counts finished nuclei: 1 of 3 gives 33.
  const Row rows[] = {
      {1, 0, "Stopped at 13C (nucleus 1 of 3; 0% done): the nuclei from there on were not calculated"},
      {5, 1, "Stopped at 11C (nucleus 2 of 3; 33% done): the nuclei from there on were not calculated"},
      {9, 2, "Stopped at 11B (nucleus 3 of 3; 66% done): the nuclei from there on were not calculated"},
  };
  tunes_ = true;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.escAtPoll);
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    const BatchRunResult r = RunBatch(settings_, services_, "12C");
    // The poller refers to polls, which ends with this pass, so it must be taken out here.
    win::SetEscapeKeyPoller(previous);
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.rows, static_cast<int>(row.rows));
    const std::vector<std::string> lines = Rows(r);
    // The stop line is one more line of text but is not counted in r.rows.
    ASSERT_EQ(lines.size(), row.rows + 1);
    EXPECT_EQ(lines.back(), row.stop);
  }
  EXPECT_EQ(Rows(RunBatch(settings_, services_, "12C")).back().substr(0, 17), "1.000e+02,11,5,11")
      << "a whole table ends with its last nucleus";
}

// The loop obeys this flag while it runs, so it has to clear an old one before the first nucleus.
TEST_F(BatchRunTest, AStopRequestLeftByAnEarlierCommandStopsNothing) {
  StopRequested = true;  // an Esc in a command before
  const BatchRunResult r = RunBatch(settings_, services_, "12C");
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(Rows(r).size(), 3u);
  EXPECT_FALSE(StopRequested);
}

}  // namespace
