// The optimum-target scan on a stand-in transport with a known rate against the target
// thickness: its axis, its peak, where it stops, what it puts back.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/core/OptimumTargetScan.h"
#include "commands/core/SearchState.h"
#include "models/NuclideCodeTables.h"
#include "physics/CalculationRun.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockWalk.h"
#include "settings/DistributionSizes.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/records/CalcList.h"

namespace {

constexpr double kT = 1000.0;  // mg/cm2: the largest thickness of the stand-in

class OptimumTargetScanTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    Dipole(2.0);
    Material(5.0);
    Dipole(2.5);
    Finish();
    MechanismOptions.reaction = 0;
    CurrentNucleus = Creglage(50, 70);
    SetIsoTableCode(CurrentNucleus, 3);
    services_.retune = [this] {
      ++retunes_;
      return retuneAnswer_;
    };
    services_.calculate = [this] { Calculate(); };
    services_.maxThickness = [] { return kT; };
    services_.status = [](const std::string&) {};
    services_.pause = [](unsigned) {};
    services_.showChargeStateResults = [](const Creglage&, const Creglage&, int&, double, double) {};
  }
  void TearDown() override {
    win::SetEscapeKeyPoller({});
    ResetSearchState();
    ShortLine::TearDown();
  }

  static double Thickness() { return BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam); }

  // One record of the setting fragment with the stand-in's rate at the target's thickness.
  void Calculate() {
    ++calculations_;
    if (throwAt_ == calculations_) throw std::runtime_error("transport failed");
    Ccalc record(SettingFragment);
    record.SetResultsToOne();
    record.SetReactionMechanism(MechanismOptions.reaction);
    const double x = Thickness();
    record.SetResult(kColumnRate, rate_(x));
    record.SetResult(kColumnAllReactionsTotal, 2.0 * rate_(x));
    record.SetResult(BlockLine.target->GetFirstColumn() + kColumnUnstopped, dead_(x));
    CalcList.Append(record);
  }

  OptimumTargetServices services_;
  std::function<double(double)> rate_ = [](double x) { return std::exp(-std::pow((x - 400.0) / 150.0, 2)); };
  std::function<double(double)> dead_ = [](double) { return 1.0; };
  bool retuneAnswer_ = true;
  int retunes_ = 0;
  int calculations_ = 0;
  int throwAt_ = -1;
};

TEST(OptimumTargetAxis, PointsAndRanges) {
  struct Row {
    int setting;
    int kind;
    double T;
    std::size_t points;
    double first;
    double last;
  };
  const Row rows[] = {
      {2, kThicknessScan, 500.0, 33, 0.5, 499.5},  // below 4: 32 intervals
      {32, kThicknessScan, 1000.0, 33, 1.0, 999.0},
      {8, kAngleScan, 500.0, 9, 0.0, 75.0},  // 0 to 75 degrees whatever the target
  };
  for (const Row& row : rows) {
    DistributionSizes.optimalTargetPlot = row.setting;
    const std::vector<double> x = OptimumTargetAxis(row.kind, row.T, ScanIntervalCount());
    ASSERT_EQ(x.size(), row.points) << row.setting;
    EXPECT_NEAR(x.front(), row.first, 1e-9);
    EXPECT_NEAR(x.back(), row.last, 1e-9);
  }
  DistributionSizes.optimalTargetPlot = 32;
}

TEST_F(OptimumTargetScanTest, PeakOfTheRateIsTheOptimumKeptInMgPerCm2) {
  BlockLine.target->SetThicknessInUnit(300.0, kMicron);  // a target held in micron
  const double before = Thickness();
  const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
  EXPECT_EQ(calculations_, 34);  // 33 points and the optimum
  EXPECT_EQ(retunes_, 34);
  EXPECT_EQ(scan.pointsDone, 33);
  EXPECT_NEAR(scan.optimum, 400.0, 10.0);
  EXPECT_NEAR(OptimumTargetThickness, scan.optimum, 1e-9);
  EXPECT_NEAR(Thickness(), before, 1e-9);  // the target is back
  EXPECT_NEAR(scan.rates[kCurveSetting].factor, 1.0, 0.01);
  // Without the charge-state option "All" is hidden, without secondary reactions both of theirs.
  for (const int hidden : {kCurveAll, kCurveSettingSecondary, kCurveAllSecondary}) {
    EXPECT_EQ(scan.rates[static_cast<std::size_t>(hidden)].factor, 0.0) << hidden;
  }
  EXPECT_NE(scan.header[2].find("Searching Mode : Reglage;  Events : 0.998; Optimum : Be 398.6 mg/cm$2$"), std::string::npos)
      << scan.header[2];
  EXPECT_EQ(scan.header[2].find("Primary CS=0"), std::string::npos);
}

TEST_F(OptimumTargetScanTest, FirstValueIsRaisedToAThousandthOfTheSecond) {
  rate_ = [](double x) { return x < 10.0 ? 0.0 : x; };
  const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
  const distribution& all = scan.rates[kCurveAll].values;
  EXPECT_NEAR(all.GetValue(0), 0.001 * all.GetValue(1), 1e-12);
}

TEST_F(OptimumTargetScanTest, ScanStopsWhereTheFragmentNoLongerLeavesOrCannotBeTuned) {
  struct Row {
    const char* name;
    std::function<double(double)> dead;
    double lastBrho;
    int pointsDone;
  };
  const Row rows[] = {
      {"dead target below 3.4 %", [](double x) { return x > 520.0 ? 0.03 : 1.0; }, 2.5, 17},
      {"last rigidity vanished", [](double) { return 1.0; }, 1e-6, 0},
  };
  for (const Row& row : rows) {
    dead_ = row.dead;
    BLOCK_D* last = dynamic_cast<BLOCK_D*>(FindLastSectionStart());
    last->SetBrho(row.lastBrho);
    services_.retune = [] { return true; };
    const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
    EXPECT_EQ(scan.pointsDone, row.pointsDone) << row.name;
    for (int i = row.pointsDone; i < scan.points; ++i) {
      EXPECT_EQ(scan.rates[kCurveSetting].values.GetValue(i), 0.0) << row.name << " " << i;
    }
    last->SetBrho(2.5);
  }
}

TEST_F(OptimumTargetScanTest, EscAtTheFirstPointLeavesNoValueAndNoFinalCalculation) {
  for (const int mode : {kOptimumTargetInteractive, kOptimumTargetBatch}) {
    calculations_ = 0;
    OptimumTargetMode = mode;
    win::SetEscapeKeyPoller([] { return true; });
    std::optional<CalculationRun> batch;  // a batch run calls the search inside its own calculation
    if (mode == kOptimumTargetBatch) batch.emplace();
    const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
    EXPECT_EQ(calculations_, 0) << mode;
    EXPECT_TRUE(scan.aborted);
    EXPECT_FALSE(scan.HasOptimum());
    for (const ScanCurve& curve : scan.rates)
      for (int i = 0; i < scan.points; ++i) EXPECT_EQ(curve.values.GetValue(i), kScanPointNotCalculated) << i;
    // The batch caller sees the stop; the menu command's run ends without it.
    EXPECT_EQ(StopRequested, mode == kOptimumTargetBatch) << mode;
    batch.reset();
    EXPECT_FALSE(StopRequested);
  }
}

// A stop (Esc heard at a point, or a stop request during a point's calculation) leaves the points
// from there on out of every curve (gaps, not zeros) and says so in the header: where the scan
// was stopped and that the optimum is that of the points calculated; before the first point there
// is no optimum, and none is kept.
TEST_F(OptimumTargetScanTest, AStopLeavesTheRestAsGapsAndSaysWhere) {
  struct Row {
    const char* how;
    int escAtPoll;          // the search polls once before the scan, then once per point; -1: none
    int stopInCalculation;  // -1: none
    int pointsDone;
    const char* header;
  };
  // 33 points from 1 to 999 mg/cm2, 31.1875 apart.
  const Row rows[] = {
      {"Esc before the first point", 2, -1, 0, "Stopped before the first point: nothing was calculated, no optimum"},
      {"Esc at the eleventh point", 12, -1, 10, "   Stopped at 312.9 mg/cm$2$ (30% done): the optimum of the points "
                                                "calculated"},
      {"a stop during the fifth point", -1, 5, 4, "   Stopped at 125.8 mg/cm$2$ (12% done): the optimum of the "
                                                  "points calculated"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    OptimumTargetThickness = 77.0;
    calculations_ = 0;
    int polls = 0;
    win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    services_.calculate = [this, &row] {
      Calculate();
      if (calculations_ == row.stopInCalculation) StopRequested = true;
    };
    const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
    EXPECT_TRUE(scan.aborted);
    EXPECT_EQ(scan.pointsDone, row.pointsDone);
    std::vector<const ScanCurve*> curves;
    for (const ScanCurve& c : scan.rates) curves.push_back(&c);
    for (const ScanCurve& c : scan.transmission) curves.push_back(&c);
    for (const ScanCurve& c : scan.rigidity) curves.push_back(&c);
    for (const ScanCurve& c : scan.energy) curves.push_back(&c);
    for (const ScanCurve* curve : curves) {
      for (int i = 0; i < scan.points; ++i)
        EXPECT_EQ(curve->values.GetValue(i) == kScanPointNotCalculated, i >= row.pointsDone) << curve->name << " " << i;
    }
    EXPECT_NE(scan.header[2].find(row.header), std::string::npos) << scan.header[2];
    EXPECT_EQ(scan.HasOptimum(), row.pointsDone > 0);
    if (row.pointsDone == 0) {
      EXPECT_EQ(OptimumTargetThickness, 77.0) << "no optimum kept";
    }
    EXPECT_FALSE(StopRequested);
  }
}

// A stop ends the whole command: the charge-state steps that follow a finished scan do not run.
TEST_F(OptimumTargetScanTest, AStopSkipsTheChargeStateSteps) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.sectionElectrons = {0, 0};
  ChargeStateStepFlag = 1;
  int shown = 0;
  services_.showChargeStateResults = [&shown](const Creglage&, const Creglage&, int&, double, double) { ++shown; };
  int polls = 0;
  win::SetEscapeKeyPoller([&polls] { return ++polls == 6; });
  const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
  EXPECT_TRUE(scan.aborted);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(ChargeStateStepFlag, 0);
  EXPECT_EQ(MechanismOptions.chargeStateOption, 1);
}

TEST_F(OptimumTargetScanTest, EveryExitPutsTheSettingsTheLineAndTheUserResultsBack) {
  MechanismOptions.minimalRate = 1e-3;
  MechanismOptions.fission.excitationFunctionPoints = 7;
  DistributionSizes.secondaryReactions = 16;
  SettingFragment = Creglage(20, 28);
  BlockLine.target->SetThicknessInUnit(250.0, kMgCm2);
  BlockLine.target->SetAngle(10.0);
  BLOCK_D* first = dynamic_cast<BLOCK_D*>(FindFirstSectionStart(true));
  first->SetZmQ(2);
  CalcList.Append(Ccalc(6, 6));
  CalcList.Append(Ccalc(7, 7));
  const double userSum = CalcList.RateSum();
  enum Exit { kEnd, kEsc, kFailedRetune, kThrow };
  for (const Exit exit : {kEnd, kEsc, kFailedRetune, kThrow}) {
    calculations_ = 0;
    throwAt_ = exit == kThrow ? 3 : -1;
    retuneAnswer_ = exit != kFailedRetune;
    int polls = 0;
    win::SetEscapeKeyPoller([&] { return exit == kEsc && ++polls == 5; });
    services_.retune = [&] {
      first->SetBrho(7.7);
      first->SetZmQ(5);
      return retuneAnswer_;
    };
    if (exit == kThrow) {
      EXPECT_THROW(RunOptimumTargetSearch({}, services_), std::runtime_error);
    } else {
      RunOptimumTargetSearch({}, services_);
    }
    EXPECT_EQ(MechanismOptions.minimalRate, 1e-3) << exit;
    EXPECT_EQ(MechanismOptions.fission.excitationFunctionPoints, 7) << exit;
    EXPECT_EQ(DistributionSizes.secondaryReactions, 16) << exit;
    EXPECT_FALSE(UseBatchSecondaryReactionTable) << exit;
    EXPECT_FALSE(OptimumTargetRunning) << exit;
    EXPECT_TRUE(SettingFragment.IsSameState(Creglage(20, 28))) << exit;
    EXPECT_DOUBLE_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2), 250.0) << exit;
    EXPECT_DOUBLE_EQ(BlockLine.target->GetAngle(), 10.0) << exit;
    EXPECT_DOUBLE_EQ(first->GetBrho(), 2.0) << exit;
    EXPECT_EQ(first->GetZmQ(), 2) << exit;
    ASSERT_EQ(CalcList.Last(), 1) << exit;  // the user's two records, and their sum
    EXPECT_EQ(CalcList.At(0)->GetZ(), 6);
    EXPECT_EQ(CalcList.RateSum(), userSum);
    StopRequested = false;
  }
}

TEST_F(OptimumTargetScanTest, BeamAsFragmentAsksToContinueInInteractiveUseOnly) {
  CurrentNucleus = Creglage(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  SetIsoTableCode(CurrentNucleus, 3);
  struct Row {
    int mode;
    int answer;
    std::size_t messages;
    bool scanned;
  };
  const Row rows[] = {{kOptimumTargetInteractive, win::IDCANCEL, 1, false},
                      {kOptimumTargetInteractive, win::IDOK, 1, true},
                      {kOptimumTargetBatch, win::IDCANCEL, 0, true}};
  for (const Row& row : rows) {
    win::ScriptedMessageBox box;
    box.Answer(row.answer);
    calculations_ = 0;
    OptimumTargetMode = row.mode;
    RunOptimumTargetSearch({}, services_);
    ASSERT_EQ(box.Messages().size(), row.messages) << row.mode;
    if (row.messages > 0) {
      EXPECT_EQ(box.Messages()[0].text, "You have chosen the beam for optimal target calculation!");
      EXPECT_EQ(box.Messages()[0].caption, "Continue?");
    }
    EXPECT_EQ(calculations_ > 0, row.scanned) << row.mode;
  }
}

}  // namespace

namespace {

// What the search does with its windows, in order: "plot hidden" / "plot shown" (the
// transmission window), "close side", "pause <ms>", "close main".
class OptimumTargetWindowsTest : public OptimumTargetScanTest {
 protected:
  void SetUp() override {
    OptimumTargetScanTest::SetUp();
    services_.plot = [this](const OptimumTargetScan& scan) {
      events_.push_back(scan.transmissionHidden ? "plot hidden" : "plot shown");
    };
    services_.closeSideWindows = [this] { events_.push_back("close side"); };
    services_.closeMainWindow = [this] { events_.push_back("close main"); };
    services_.pause = [this](unsigned ms) {
      if (ms == 2000) events_.push_back("pause 2000");
    };
  }
  std::vector<std::string> events_;
};

// In a batch run every nucleus shows its curves for two seconds, then its windows close.
TEST_F(OptimumTargetWindowsTest, BatchUseClosesItsWindowsAfterTheTwoSecondPause) {
  OptimumTargetMode = kOptimumTargetBatch;
  RunOptimumTargetSearch({}, services_);
  EXPECT_EQ(events_, (std::vector<std::string>{"plot hidden", "close side", "pause 2000", "close main"}));
  EXPECT_EQ(OptimumTargetMode, kOptimumTargetInteractive);
}

// The windows open before the first point is calculated, and the points go on the gauge the
// command gives them (its rate window's), not on a progress window of their own.
TEST_F(OptimumTargetWindowsTest, WindowsOpenBeforeTheScanAndCarryItsGauge) {
  struct StartCounter final : win::ProgressSink {
    int starts = 0;
    void Start(const std::string&) override { ++starts; }
    void SetPercent(int) override {}
    void SetStatusText(const std::string&) override {}
    void Close() override {}
  };
  const auto sink = std::make_shared<StartCounter>();
  const std::shared_ptr<win::ProgressSink> previous = win::SetProgressSink(sink);
  int calculationsWhenOpened = -1;
  std::vector<int> percents;
  services_.openWindows = [&](const OptimumTargetScan& scan) {
    calculationsWhenOpened = calculations_;
    events_.push_back("open " + scan.title);
  };
  services_.progress = [&percents](int percent) { percents.push_back(percent); };
  RunOptimumTargetSearch({}, services_);
  win::SetProgressSink(previous);
  EXPECT_EQ(calculationsWhenOpened, 0);
  EXPECT_EQ(events_, (std::vector<std::string>{"open Optimal target plot", "plot shown"}));
  ASSERT_EQ(percents.size(), 33u);
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_EQ(sink->starts, 0) << "no progress window";
}

// "Accept && Repeat": the first step's side windows close, and the third step shows its
// transmission window and keeps its windows open.
TEST_F(OptimumTargetWindowsTest, ThirdStepShowsItsTransmissionWindow) {
  MechanismOptions.chargeStateOption = 1;
  MechanismOptions.sectionElectrons = {0, 0};
  ChargeStateStepFlag = 1;
  services_.showChargeStateResults = [](const Creglage&, const Creglage&, int& code, double, double) {
    code = 2;
  };
  const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
  EXPECT_EQ(scan.title, "Optimal target plot -- Charge state optimization: 3rd step");
  EXPECT_EQ(events_, (std::vector<std::string>{"plot hidden", "close side", "plot shown"}));
  EXPECT_EQ(OptimumTargetMode, kOptimumTargetInteractive);
}

TEST_F(OptimumTargetScanTest, ChargeStateStepsKeepAnAppliedCombinationOnly) {
  MechanismOptions.sectionElectrons = {0, 0};
  for (const int answer : {0, 1}) {
    MechanismOptions.chargeStateOption = 1;
    MechanismOptions.sectionElectrons = {0, 0};
    ChargeStateStepFlag = 1;
    int shown = 0;
    services_.showChargeStateResults = [&](const Creglage&, const Creglage&, int& code, double, double) {
      ++shown;
      EXPECT_EQ(MechanismOptions.chargeStateOption, 1);  // back on for the second step
      if (answer == 1) MechanismOptions.sectionElectrons = {1, 2};  // as "Accept" applies it
      code = answer;
    };
    const OptimumTargetScan scan = RunOptimumTargetSearch({}, services_);
    EXPECT_EQ(scan.yTitle, "Rate (pps) / ChargeStateSigma");
    EXPECT_EQ(scan.title, "Optimal target plot -- Charge state optimization: 1st step");
    ASSERT_EQ(shown, 1);  // the best combination was transmitted
    EXPECT_EQ(MechanismOptions.sectionElectrons, (answer == 1 ? std::vector<int>{1, 2} : std::vector<int>{0, 0}))
        << answer;
    EXPECT_EQ(ChargeStateStepFlag, 0);
  }
}

}  // namespace
