// What the RF separator, RF buncher and delay block editors compute without a window: the RF
// phase reduction, the separator's table, the buncher's criteria, the optimisation's input
// rules, analysis, log and scan (over fake services), and the efficiency-file messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "physics/EscapeKeyCheck.h"
#include "physics/Globals.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockKicker.h"
#include "separator/BlockLine.h"
#include "separator/BuncherScan.h"
#include "separator/EfficiencyRegions.h"
#include "separator/LineTrace.h"
#include "separator/RFOptimisation.h"
#include "separator/RFSeparatorTable.h"
#include "separator/RFTiming.h"
#include "settings/OptimisationSettings.h"
#include "tests/separator/LineTestSupport.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// --- RF phase ---

struct PhaseCase {
  const char* name;
  double radians;
  double expected;
};

class RFPhaseInTurnTest : public testing::TestWithParam<PhaseCase> {};

TEST_P(RFPhaseInTurnTest, OneStepIntoOneTurn) {
  EXPECT_NEAR(RFPhaseInTurn(GetParam().radians), GetParam().expected, 1e-9) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Phases, RFPhaseInTurnTest,
    testing::Values(PhaseCase{"inside", 1.0, 1.0}, PhaseCase{"oneTurnUp", kTwoPi + 1.0, 1.0},
                    PhaseCase{"negative", -1.0, kTwoPi - 1.0}, PhaseCase{"manyTurnsDown", -1000 * kTwoPi - 1.0, kTwoPi - 1.0},
                    PhaseCase{"exactTurn", 3 * kTwoPi, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RFPhaseInTurnTest, HugeAndUnknownPhasesEndAtOnce) {
  // A time of -777 ns at GHz-scale omega or an infinite time: no loop, a result at once.
  const double huge = RFPhaseInTurn(-1e30);
  EXPECT_GE(huge, 0.0);
  EXPECT_LT(huge, kTwoPi);
  EXPECT_FALSE(std::isfinite(RFPhaseInTurn(kNaN)));
  EXPECT_FALSE(std::isfinite(RFPhaseInTurn(INFINITY)));
}

// --- RF separator table ---

TEST(RFSeparatorColumnsTest, SlowerColumnTakesTheLongerTimeAndNothingGoesBelowZero) {
  const RFSeparatorColumns c = RFSeparatorColumnsOf(50.0, 2.0, 100.0, 3.0);
  EXPECT_EQ(c.energy, (std::array<double, 3>{48.0, 50.0, 52.0}));
  EXPECT_EQ(c.time, (std::array<double, 3>{103.0, 100.0, 97.0}));
  const RFSeparatorColumns clipped = RFSeparatorColumnsOf(1.0, 2.0, 2.0, 3.0);
  EXPECT_EQ(clipped.energy[0], 0.0);
  EXPECT_EQ(clipped.time[2], 0.0);
}

using RFSeparatorTableTest = FreshLine;

TEST_F(RFSeparatorTableTest, PhasesStayInOneTurnAndUnknownTimesShowQuestionMarks) {
  BLOCK_Kicker k(nullptr, nullptr);
  k.RFmode = 1;
  SettingFragment.SetFullyStripped(50, 82, 50);
  for (double shift : {-725.0, 0.0, 359.9, 1000.0}) {
    k.PhaseShift = shift;
    const RFSeparatorTable t = ComputeRFSeparatorTable(k, SettingFragment, RFSeparatorColumnsOf(100, 1, 1e6, 2));
    for (double phase : t.phase) {
      EXPECT_GE(phase, 0.0);
      EXPECT_LT(phase, 360.0);
    }
    EXPECT_TRUE(std::isfinite(t.reducedDispersion));
  }
  RFSeparatorColumns unknown = RFSeparatorColumnsOf(100, 1, 200, 2);
  unknown.time[1] = kNotTraced;
  const RFSeparatorTable t = ComputeRFSeparatorTable(k, SettingFragment, unknown);
  EXPECT_EQ(RFTableNumber(t.phase[1]), kNotReachedCell);
  EXPECT_EQ(RFTableNumber(t.position[1]), kNotReachedCell);
  EXPECT_NE(RFTableNumber(t.phase[0]), kNotReachedCell);
  EXPECT_FALSE(std::isfinite(t.reducedDispersion));
}

TEST_F(RFSeparatorTableTest, SlitTextsOfTheSeparationPlane) {
  BLOCK_Kicker k(nullptr, nullptr);
  k.DeflectionSlit().SetInterval(-2.5, 7.5, false, 0);
  EXPECT_EQ(RFSlitTexts(k), (std::array<std::string, 2>{"2.5", "5"}));
  k.XYdirection = 0;  // the x slit is not in use
  EXPECT_EQ(RFSlitTexts(k), (std::array<std::string, 2>{"no slits", "no slits"}));
}

TEST_F(RFSeparatorTableTest, BeamProfileLeavesOutNeighboursTheTableDoesNotHold) {
  BLOCK_Kicker k(nullptr, nullptr);
  k.PhaseShift = 42.0;
  SettingFragment.SetFullyStripped(50, 82, 50);
  const RFSeparatorColumns columns = RFSeparatorColumnsOf(100, 1, 200, 2);
  struct Case {
    int lighterCode, heavierCode;
    std::size_t curves;
  };
  for (const Case& c : {Case{0, 15, 1}, Case{3, 15, 2}, Case{3, 4, 3}}) {
    const RFBeamProfilePlot plot = BuildRFBeamProfilePlot(
        k, SettingFragment, columns, [&](int, int N) { return N < 82 ? c.lighterCode : c.heavierCode; }, nullptr);
    EXPECT_EQ(plot.curves[0].size(), 5u);
    EXPECT_EQ(plot.curves[1].size(), c.curves);
    EXPECT_EQ(plot.names[1].back(), SettingFragment.GetName(0));
    EXPECT_EQ(plot.curves[0][0]->GetLastIndex(), 36);
    EXPECT_DOUBLE_EQ(plot.curves[0][0]->GetBinX(1), 10.0);
  }
  EXPECT_DOUBLE_EQ(k.PhaseShift, 42.0);
  // The slit (in use on the deflection plane) widens both panes' ranges and is marked.
  k.DeflectionSlit().SetInterval(-30.0, 40.0, false, 0);
  const RFBeamProfilePlot plot = BuildRFBeamProfilePlot(k, SettingFragment, columns, [](int, int) { return 0; }, nullptr);
  EXPECT_LE(plot.yLow[1], -31.0);
  EXPECT_GE(plot.yHigh[0], 41.0);
  EXPECT_DOUBLE_EQ(plot.slitMark, 5.0);
  EXPECT_DOUBLE_EQ(plot.slitHalf, 35.0);
  EXPECT_EQ(plot.header[2].substr(0, 28), "RFseparator: U=100.0kV  Gap=");
}

// --- Buncher ---

TEST(BuncherCoreTest, FiveIonsAndTheirCriteria) {
  const BuncherIons ions = BuncherIonsOf(10.0, 1.0, 100.0, 2.0);
  EXPECT_EQ(ions.energy, (std::array<double, 5>{9.0, 10.0, 11.0, 9.5, 10.5}));
  EXPECT_NEAR(ions.time[3], 101.0, 1e-9);  // on the line through the three points
  EXPECT_NEAR(ions.time[4], 99.0, 1e-9);
  // F = ion 1..5; d3 uses ions 2, 4, 5 only, d5 measures from ion 2.
  const auto c = BuncherCriteria({100.0, 10.0, -100.0, 10.0, 13.0});
  EXPECT_NEAR(c[0], std::sqrt((0 + 9 + 9) / 3.0), 1e-12);
  EXPECT_NEAR(c[1], std::sqrt((1 + 1 + 4) / 3.0), 1e-12);
  EXPECT_NEAR(c[2], std::sqrt((8100 + 12100 + 0 + 9) / 4.0), 1e-12);
  const double m5 = 33.0 / 5;
  EXPECT_NEAR(c[3],
              std::sqrt((std::pow(100 - m5, 2) + std::pow(10 - m5, 2) + std::pow(-100 - m5, 2) +
                         std::pow(10 - m5, 2) + std::pow(13 - m5, 2)) / 5),
              1e-12);
  EXPECT_STREQ(BuncherCriterionLegend(2), "delta5 ");
}

using BuncherScanTest = FreshLine;

TEST_F(BuncherScanTest, OptimumIsTheCriterionMinimumAndTheMapRestoresTheVoltage) {
  BLOCK_Buncher b(nullptr, nullptr);
  b.RFmode = 1;
  b.PhaseShift = 17.0;
  SettingFragment.SetFullyStripped(50, 82, 50);
  const BuncherIons ions = BuncherIonsOf(5.0, 0.05, 300.0, 1.5);
  const BuncherPhaseScan scan = ScanBuncherPhase(b, SettingFragment, ions);
  EXPECT_DOUBLE_EQ(b.PhaseShift, 17.0);
  const distribution& chosen = *scan.criteria[b.tuning_mode];
  EXPECT_EQ(chosen.GetLastIndex(), 90);
  const double lowestPoint = chosen.GetBinX(chosen.IndexOfMin());
  EXPECT_NEAR(scan.optimumPhase, lowestPoint, 4.0);  // within one phase step of the lowest point

  // The table's phase is that in the middle of the gap: T + (gap / 2 + La) / beta / c.
  const BuncherTable table = ComputeBuncherTable(b, SettingFragment, ions);
  EXPECT_GT(table.timeToMiddle[1], ions.time[1]);
  EXPECT_GE(table.phase[0], 0.0);
  EXPECT_LT(table.phase[0], 360.0);

  b.SetVoltageMode(0);
  const double U0 = b.GetVoltage();
  const BuncherPhaseVoltageMap map = ScanBuncherPhaseAndVoltage(b, SettingFragment, ions, nullptr);
  EXPECT_EQ(map.cells.size(), 9100u);
  EXPECT_DOUBLE_EQ(map.cells.front().voltage, 0.001);
  EXPECT_NEAR(map.cells.back().voltage, 3 * U0, 1e-9);
  EXPECT_EQ(map.cells[91].voltage, map.cells[91 + 90].voltage);  // cell i + 91 x voltage index
  EXPECT_EQ(b.GetVoltageMode(), 0);
  EXPECT_NEAR(b.GetVoltage(), U0, 1e-9);
  for (const BuncherMapCell& cell : map.cells) EXPECT_GE(cell.value, map.minimum.value);
}

// --- Efficiency files ---

TEST(EfficiencyFileMessageTest, EveryCodeHasItsMessage) {
  const std::pair<int, const char*> cases[] = {
      {kEfficiencyFileCannotOpen, "File  open error!\nCheck path"},
      {kEfficiencyFileNoCount, "wrong 1-st string (first arguments)"},
      {kEfficiencyFileNoLogFlag, "wrong 1-st string (last arguments)"},
      {kEfficiencyFileShort, "n_row parameter > actual row number"},
      {kEfficiencyFileNoValue, "wrong data"},
  };
  for (const auto& [code, message] : cases) EXPECT_STREQ(EfficiencyFileMessage(code), message) << code;
  EXPECT_NE(std::string(EfficiencyFileMessage(kEfficiencyFileTooFewPoints)).find("number of rows"), std::string::npos);
}

TEST(EfficiencyClassTest, SecondLimitBelongsToTheMediumClass) {
  EfficiensyStruct set;
  set.Region(0).A = 50;
  set.Region(1).A = 150;
  EXPECT_EQ(set.RegionOf(50), 0);
  EXPECT_EQ(set.RegionOf(51), 1);
  EXPECT_EQ(set.RegionOf(150), 1);
  EXPECT_EQ(set.RegionOf(151), 2);
}

// --- Optimisation: the dialog's input ---

class RFOptimisationInputTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetOptimisationSettings();
    ResetRFOptimisationLastMode();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(RFOptimisationInputTest, RangesAndCountsAreMadeUsable) {
  struct Case {
    const char* name;
    RFOptimisationInput in;
    double min1, max1;
    int n1;
    double min2, max2;
    int n2;
  };
  auto grid = [](const char* lo1, const char* hi1, const char* n1, const char* lo2, const char* hi2, const char* n2) {
    RFOptimisationInput in;
    in.min1 = lo1;
    in.max1 = hi1;
    in.points1 = n1;
    in.min2 = lo2;
    in.max2 = hi2;
    in.points2 = n2;
    return in;
  };
  const Case cases[] = {
      {"plain", grid("0", "90", "10", "2", "8", "4"), 0, 90, 10, 2, 8, 4},
      {"reversed", grid("90", "0", "10", "8", "2", "4"), 0, 90, 10, 2, 8, 4},
      {"equal", grid("5", "5", "3", "4", "4", "2"), 5, 6, 3, 4, 5, 2},
      {"singlePoint", grid("10", "20", "1", "3", "9", "1"), 10, 10, 1, 3, 3, 1},
      {"badCounts", grid("0", "1", "0", "0", "1", "abc"), 0, 0, 1, 0, 0, 1},
      {"negativeCount", grid("0", "1", "-4", "0", "1", "2"), 0, 0, 1, 0, 1, 2},
  };
  for (const Case& c : cases) {
    TwoWedgeSettingsRecord r;
    RFOptimisationInput in = c.in;
    in.dP = "2";
    in.dN = "4";
    in.WI = "1";
    in.WP = "0.5";
    in.WIP = "0.25";
    in.primaryBeam = false;
    ApplyRFOptimisationInput(r, in);
    EXPECT_EQ(r.target.minimum, c.min1) << c.name;
    EXPECT_EQ(r.target.maximum, c.max1) << c.name;
    EXPECT_EQ(r.target.points, c.n1) << c.name;
    EXPECT_EQ(r.wedge1.minimum, c.min2) << c.name;
    EXPECT_EQ(r.wedge1.maximum, c.max2) << c.name;
    EXPECT_EQ(r.wedge1.points, c.n2) << c.name;
    EXPECT_EQ(r.dP, 2);
    EXPECT_EQ(r.dN, 4);
    EXPECT_EQ(r.primaryBeam, 0);
    EXPECT_EQ(r.coefficients, (std::array<double, 3>{1, 0.5, 0.25}));
  }
}

TEST_F(RFOptimisationInputTest, DefaultRangesByModeAndFirstUse) {
  TwoWedgeSettingsRecord& r = TwoWedgeSettings;
  SetDefaultRFRanges(r, 12.0, 1);
  EXPECT_EQ(r.target.minimum, -12.0);
  EXPECT_EQ(r.target.maximum, 12.0);
  EXPECT_EQ(r.wedge1.minimum, 2.0);
  EXPECT_EQ(r.wedge1.maximum, 12.0);
  EXPECT_EQ(r.target.points, 20);
  EXPECT_EQ(r.wedge1.points, 5);
  RFOptimisationLastMode = 1;
  r.target.points = 7;
  SetDefaultRFRanges(r, 12.0, 0);
  EXPECT_EQ(r.target.minimum, 0.0);
  EXPECT_EQ(r.target.maximum, 180.0);
  EXPECT_EQ(r.target.points, 7);  // counts kept after the first use
}

TEST(RFOptimisationTextTest, RemainingTime) {
  EXPECT_EQ(RemainingTimeText(1, 100, 40.0), "it remains 01:06:40");
  EXPECT_EQ(RemainingTimeText(50, 100, 10.0), "it remains 00:00:10");
}

// --- Optimisation: analysis and log ---

RFOptimisationResults ResultsWithRates(const std::vector<double>& rates, const std::vector<double>& purities) {
  TwoWedgeSettingsRecord record;
  record.target = {0.0, 10.0, 1};
  record.wedge1 = {2.0, 2.0 + rates.size() - 1, static_cast<int>(rates.size())};
  RFOptimisationResults r(RFOptimisationGridOf(record));
  for (std::size_t k = 0; k < rates.size(); ++k) {
    r.parameter[k] = 0.0;
    r.width[k] = 2.0 + k;
    r.rate[k] = rates[k];
    r.purity[k] = purities[k];
    if (rates[k] > 0) {
      r.rateTracker.Update(rates[k], 0.0, r.width[k], static_cast<int>(k));
      r.purityTracker.Update(purities[k], 0.0, r.width[k], static_cast<int>(k));
    }
  }
  return r;
}

TEST(RFOptimisationAnalysisTest, ScaledRateAndCombinedValue) {
  RFOptimisationResults r = ResultsWithRates({1000.0, 50.0, -777.0, 1000.0}, {0.5, 0.25, -777.0, 0.5});
  const double weights[3] = {1.0, 2.0, 0.5};
  const std::string log = AnalyseRFOptimisation(r, weights, 0);
  EXPECT_DOUBLE_EQ(r.combined[0], 1.0 + 2.0 + 0.5);  // RateN = PurityN = 1
  EXPECT_LT(r.IP[1], 0.0);                          // below a tenth of the largest rate
  EXPECT_EQ(r.combined[2], -777.0);
  EXPECT_EQ(r.combinedTracker.largest.index, 0);    // tie with point 3: the first stays

  std::istringstream lines(log);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "N\tPhase(deg)   \tSlits Width \tRate        \tPurity       \tRateN       \tPurityN      \tIP_N      \tCombined");
  std::getline(lines, line);
  EXPECT_EQ(line, "0\t0.000e+00 \t2.000e+00 \t1.000e+03 \t5.000e-01 \t1.000e+00 \t1.000e+00 \t1.000e+00 \t3.500e+00 ");
  std::getline(lines, line);
  EXPECT_EQ(line.substr(0, 2), "1\t");
  std::getline(lines, line);
  EXPECT_EQ(line.substr(0, 2), "3\t");  // point 2 has no rate: no line
  EXPECT_NE(log.find("\n=============== statistics ==================\n\nmodel    \tmaximum     \tPhase(deg)   \tSlits size  \tindex\n"
                     "Intensity\t1.000e+03 \t0.000e+00 \t2.000e+00 \t0\n"),
            std::string::npos);
  EXPECT_NE(log.find("\n\n=============== for combined plot ==================\n\nmodel    \tIntensity     \tPurity     \tIP\n"
                     "Combined \t1.000e+03 \t5.000e-01 \t1.000e+00 \n"),
            std::string::npos);
}

TEST(RFOptimisationAnalysisTest, NothingToAnalyseWithoutRates) {
  RFOptimisationResults r = ResultsWithRates({-777.0}, {-777.0});
  const double weights[3] = {1, 1, 1};
  EXPECT_EQ(AnalyseRFOptimisation(r, weights, 1), "");
  EXPECT_FALSE(r.analysed);
}

// --- Optimisation: the scan over fake services ---

class RFOptimisationScanTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetOptimisationSettings();
    kicker_ = new BLOCK_Kicker("RF sep", LineStripper());
    kicker_->TuningMode = 0;
    ref_.SetStart(LineTarget());
    ref_.Set(kicker_);
    services_.setupChanged = [] {};
    services_.retune = [](BLOCK_Kicker&) {};
    services_.pause = [this](int) {
      if (onPause_) onPause_();
    };
    services_.calculateArea = [this](int Zh, int Nh, int Zl, int Nl) {
      corners_.push_back({Zh, Nh, Zl, Nl});
      phases_.push_back(kicker_->PhaseShift);
      if (onArea_) onArea_();
    };
    services_.calculatePrimaryBeam = [] {};
    services_.fragmentRate = [this] { return 100.0 + kicker_->PhaseShift; };
    services_.sumOfRates = [] { return 1000.0; };
    services_.escapeWaiting = [] { return false; };
    services_.clockSeconds = [] { return 0.0; };
    services_.blockGone = [this] { ++goneMessages_; };
    services_.fragmentZ = 2;
    services_.fragmentN = 5;
  }
  void TearDown() override {
    StopRequested = false;
    ResetOptimisationSettings();
    FreshLine::TearDown();
  }

  BLOCK_Kicker* kicker_ = nullptr;
  BlockRef ref_;
  RFOptimisationServices services_;
  std::vector<std::array<int, 4>> corners_;
  std::vector<double> phases_;
  std::function<void()> onPause_, onArea_;
  int goneMessages_ = 0;
};

TEST_F(RFOptimisationScanTest, SinglePointCalculatesTheMinimumOnlyWithCornersAboveZero) {
  TwoWedgeSettingsRecord record;
  record.target = {30.0, 30.0, 1};
  record.wedge1 = {4.0, 4.0, 1};
  const RFOptimisationResults r = RunRFOptimisation(ref_, record, services_);
  EXPECT_EQ(r.grid.step1, 1.0);
  EXPECT_EQ(r.grid.step2, 1.0);
  ASSERT_EQ(phases_.size(), 1u);
  EXPECT_EQ(phases_[0], 30.0);
  EXPECT_EQ(corners_[0], (std::array<int, 4>{5, 8, 1, 2}));  // Z - dP = -1 becomes 1
  EXPECT_DOUBLE_EQ(r.rate[0], 130.0);
  EXPECT_DOUBLE_EQ(r.purity[0], 0.13);
  EXPECT_FALSE(StopRequested);
}

TEST_F(RFOptimisationScanTest, EscConfirmedEndsTheGridAtOnce) {
  TwoWedgeSettingsRecord record;
  record.target = {0.0, 90.0, 4};
  record.wedge1 = {2.0, 8.0, 3};
  onArea_ = [this] {
    if (phases_.size() == 2) StopRequested = true;  // the area calculation's Esc, answered Yes
  };
  RFOptimisationResults r = RunRFOptimisation(ref_, record, services_);
  EXPECT_EQ(phases_.size(), 2u);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.rate[1], -777.0);  // the stopped point is not recorded
  const double weights[3] = {1, 1, 1};
  EXPECT_EQ(AnalyseRFOptimisation(r, weights, 0), "");
  EXPECT_FALSE(StopRequested);
}

TEST_F(RFOptimisationScanTest, BlockDeletedDuringAPauseStopsTheScan) {
  TwoWedgeSettingsRecord record;
  record.target = {0.0, 90.0, 4};
  record.wedge1 = {2.0, 8.0, 3};
  onPause_ = [this] {
    delete kicker_;
    kicker_ = nullptr;
    onPause_ = nullptr;
  };
  const RFOptimisationResults r = RunRFOptimisation(ref_, record, services_);
  EXPECT_TRUE(r.stopped);
  EXPECT_TRUE(corners_.empty());
  EXPECT_EQ(goneMessages_, 1);
  EXPECT_FALSE(StopRequested);
}

TEST_F(RFOptimisationScanTest, EscWaitingAtTheStartCalculatesNothing) {
  TwoWedgeSettingsRecord record;
  record.target = {0.0, 90.0, 2};
  record.wedge1 = {2.0, 8.0, 2};
  services_.escapeWaiting = [] { return true; };
  const RFOptimisationResults r = RunRFOptimisation(ref_, record, services_);
  EXPECT_TRUE(r.stopped);
  EXPECT_TRUE(corners_.empty());
  EXPECT_FALSE(StopRequested);
}

}  // namespace
