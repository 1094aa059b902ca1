// The rigidity scan and the gas-pressure scan on stand-in calculations with a known rate
// against Brho or pressure: limits, grids, where the fragment points stop, what is put back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commands/core/BrhoScan.h"
#include "commands/core/GasPressureScan.h"
#include "commands/core/SearchGuards.h"
#include "models/NuclideCodeTables.h"
#include "physics/FormatText.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockWalk.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "transport/records/CalcList.h"

namespace {

class ScanLine : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    MechanismOptions.reaction = 0;
    CurrentNucleus = Creglage(50, 70);
    SetIsoTableCode(CurrentNucleus, 3);
  }
  void TearDown() override {
    win::SetEscapeKeyPoller({});
    BrhoScanParameters = {};
    GasPressureScanParameters = {};
    ShortLine::TearDown();
  }
  // A record of the setting fragment with the given rate.
  static void Store(double rate) {
    if (!(rate > 0)) return;
    Ccalc record(SettingFragment);
    record.SetResultsToOne();
    record.SetReactionMechanism(MechanismOptions.reaction);
    record.SetResult(kColumnRate, rate);
    record.SetResult(kColumnAllReactionsTotal, 2.0 * rate);
    CalcList.Append(record);
  }
};

class BrhoScanTest : public ScanLine {
 protected:
  void SetUp() override {
    ScanLine::SetUp();
    first_ = Dipole(2.0);
    Material(5.0);
    second_ = Dipole(2.5);
    Finish();
    services_ = DefaultBrhoScanServices();
    services_.calculate = [this] {
      ++calculations_;
      Store(rate_(first_->GetBrho()));
    };
    BrhoScanParameters.brhoMin = 1.0;
    BrhoScanParameters.brhoMax = 5.0;
  }
  BLOCK_D* first_ = nullptr;
  BLOCK_D* second_ = nullptr;
  BrhoScanServices services_;
  std::function<double(double)> rate_ = [](double b) { return std::max(0.0, 1.0 - std::abs(b - 3.0)); };
  int calculations_ = 0;
};

TEST(BrhoScanLimits, SwappedAndWidenedInTheRecord) {
  struct Row {
    double min, max, storedMin, storedMax;
  };
  for (const Row& row : {Row{2, 2, 2, 3}, Row{5, 1, 1, 5}, Row{1, 4, 1, 4}}) {
    BrhoScanParametersRecord p;
    p.brhoMin = row.min;
    p.brhoMax = row.max;
    OrderBrhoLimits(p);
    EXPECT_EQ(p.brhoMin, row.storedMin);
    EXPECT_EQ(p.brhoMax, row.storedMax);
  }
}

TEST(BrhoScanLimits, RectangleCornersInEitherOrder) {
  BrhoScanParametersRecord p;
  p.corner1Z = 82;
  p.corner1N = 126;
  p.corner2Z = 20;
  p.corner2N = 28;
  EXPECT_TRUE(IsInBrhoScanRectangle(p, 48, 82));  // the beam counts as inside
  EXPECT_TRUE(IsInBrhoScanRectangle(p, 20, 126));  // edges included
  EXPECT_FALSE(IsInBrhoScanRectangle(p, 83, 82));
}

TEST_F(BrhoScanTest, PeakAndHeaderAndEverythingPutBack) {
  MechanismOptions.minimalRate = 1e-3;
  SettingFragment = Creglage(20, 28);
  CalcList.Append(Ccalc(6, 6));
  const auto scan = RunBrhoScan(BrhoScanParameters, services_);
  ASSERT_TRUE(scan.has_value());
  ASSERT_TRUE(scan->optimum.has_value());
  const double optimum = *scan->optimum;
  EXPECT_NEAR(optimum, 3.0, 0.05);
  EXPECT_NEAR(scan->events, 1.0, 0.05);
  // The settings summary tells the line set at the optimum rigidity (the second dipole retuned
  // from the first), not the rigidities the scan tried last, nor the line it gives back.
  EXPECT_EQ(scan->header[1].find("Brho(Tm): 2.0000, 2.5000"), std::string::npos) << scan->header[1];
  EXPECT_NE(scan->header[1].find(FormatText("Brho(Tm): %.4f, ", optimum)), std::string::npos) << scan->header[1];
  EXPECT_EQ(scan->header[2], FormatText("Optimum brho: %.4f Tm;    Events: %.3g", optimum, scan->events));
  EXPECT_EQ(scan->note, "");
  EXPECT_NEAR(OptimumBrho, optimum, 1e-12);
  EXPECT_EQ(first_->GetBrho(), 2.0);
  EXPECT_EQ(second_->GetBrho(), 2.5);
  EXPECT_EQ(MechanismOptions.minimalRate, 1e-3);
  EXPECT_TRUE(SettingFragment.IsSameState(Creglage(20, 28)));
  ASSERT_EQ(CalcList.Last(), 0);
  EXPECT_EQ(CalcList.At(0)->GetZ(), 6);
}

// The background curve is drawn and named only when it was calculated.
TEST_F(BrhoScanTest, AnUncalculatedBackgroundIsLeftOutOfThePlot) {
  BrhoScanParameters.background = 0;
  const auto scan = RunBrhoScan(BrhoScanParameters, services_);
  ASSERT_TRUE(scan.has_value());
  EXPECT_EQ(scan->curves[2].factor, 0.0) << "a curve of weight 0 is skipped, legend and all";
  EXPECT_GT(scan->curves[0].factor, 0.0);
}

TEST_F(BrhoScanTest, FragmentPointsStopPastThePeakOnlyForNarrowMechanisms) {
  struct Row {
    int mechanism;
    int calculations;
  };
  // 33 points from 1 to 5 Tm, the rate from 2 to 4 Tm: with mechanism 1 the point after the
  // peak without a record ends the fragment points (points 0 to 24, then the optimum).
  for (const Row& row : {Row{1, 26}, Row{2, 34}}) {
    calculations_ = 0;
    MechanismOptions.reaction = row.mechanism;
    RunBrhoScan(BrhoScanParameters, services_);
    EXPECT_EQ(calculations_, row.calculations) << row.mechanism;
  }
}

// The area calculation skips the nuclei the result list holds already (as the main window's
// does): past the fragment's peak the list must still start empty at every rigidity, or the
// background repeats the sum of the previous point for the rest of the scan.
TEST_F(BrhoScanTest, BackgroundFollowsTheRigidityPastTheFragmentsPeak) {
  MechanismOptions.reaction = 1;
  BrhoScanParameters.background = 1;
  services_.calculateArea = [this] {
    if (FindCalcRecord(Creglage(6, 6), kSameNuclide, MechanismOptions.reaction) >= 0) return;
    Ccalc record(6, 6);
    record.SetResultsToOne();
    record.SetReactionMechanism(MechanismOptions.reaction);
    record.SetResult(kColumnRate, first_->GetBrho());  // a background that grows with Brho
    CalcList.Append(record);
  };
  const auto scan = RunBrhoScan(BrhoScanParameters, services_);
  ASSERT_TRUE(scan.has_value());
  const distribution2& background = scan->curves[2].values;
  const double factor = scan->curves[2].factor;
  // 33 points from 1 to 5 Tm; the fragment's rate ends at 4 Tm (point 24).
  ASSERT_EQ(scan->points, 33);
  for (int i = 26; i <= 32; ++i) {
    EXPECT_NEAR(background.GetValue(i) * factor, background.GetX(i), 1e-9) << "point " << i;
  }
}

// A stop (Esc heard at a point, or a stop request during a point's calculation: the plot window's
// Esc or close) ends the calculations. The points from there on are gaps of every curve (their
// rigidities kept), no optimum is sought, and the header says where the scan was stopped; the
// settings summary tells the line as the user tuned it.
TEST_F(BrhoScanTest, AStopLeavesGapsAndSaysWhereTheScanWasStopped) {
  struct Row {
    const char* how;
    int escAtPoll;          // -1: none
    int stopInCalculation;  // the calculation during which a stop is requested; -1: none
    int calculated;         // points with values
    const char* where;
  };
  // 33 points from 1 to 5 Tm, 0.125 Tm apart; one poll per point. The fragment arrives at every
  // rigidity (a scan that finds no rate before its stop is a case of its own).
  rate_ = [](double b) { return std::exp(-0.5 * (b - 3.0) * (b - 3.0)); };
  const Row rows[] = {
      {"Esc before the first point", 1, -1, 0, "1.0000 Tm (0% done)"},
      {"Esc at the third point", 3, -1, 2, "1.2500 Tm (6% done)"},
      {"Esc half way", 17, -1, 16, "3.0000 Tm (50% done)"},
      {"a stop during the sixth point", -1, 6, 5, "1.6250 Tm (15% done)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    OptimumBrho = 7.0;
    calculations_ = 0;
    int polls = 0;
    win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    services_.calculate = [this, &row] {
      if (++calculations_ == row.stopInCalculation) StopRequested = true;
      Store(rate_(first_->GetBrho()));
    };
    const auto scan = RunBrhoScan(BrhoScanParameters, services_);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(calculations_, row.calculated + (row.stopInCalculation > 0 ? 1 : 0));
    EXPECT_TRUE(scan->aborted);
    EXPECT_FALSE(scan->optimum.has_value());
    ASSERT_EQ(scan->points, 33);
    for (const BrhoScanCurve& curve : scan->curves) {
      for (int i = 0; i < scan->points; ++i) {
        EXPECT_NEAR(curve.values.GetX(i), 1.0 + 0.125 * i, 1e-12) << curve.name << " " << i;
        EXPECT_EQ(curve.values.GetValue(i) == kScanPointNotCalculated, i >= row.calculated) << curve.name << " " << i;
      }
    }
    EXPECT_EQ(scan->header[2], FormatText("Scan stopped at %s: the points after the stop were not calculated; no "
                                          "optimum was sought", row.where));
    EXPECT_NE(scan->header[1].find("Brho(Tm): 2.0000, 2.5000"), std::string::npos) << scan->header[1];
    EXPECT_EQ(OptimumBrho, 7.0) << "no optimum stored";
    EXPECT_FALSE(StopRequested);
    EXPECT_EQ(first_->GetBrho(), 2.0);
  }
}

// A fragment that no rigidity transmits has no optimum: the header says so instead of a
// rigidity and a rate, and so does the pane, of the rigidities calculated: all of them, those
// before a stop, or none when the stop came before the first. Its curve keeps every rigidity,
// with no value at any (its table writes "-"), at a factor that draws it; the background asked
// for likewise.
TEST_F(BrhoScanTest, AFragmentNeverTransmittedHasNoOptimum) {
  rate_ = [](double) { return 0.0; };
  services_.calculateArea = [] {};
  const struct {
    const char* how;
    int escAtPoll;  // -1: none
    const char* header;
    const char* note;
  } rows[] = {{"to the end", -1, "No rate at any rigidity from 1.0000 to 5.0000 Tm: no optimum",
               "No rate at any rigidity"},
              {"stopped", 5,
               "Scan stopped at 1.5000 Tm (12% done): the points after the stop were not calculated; no optimum was "
               "sought",
               "No rate at the rigidities calculated (stopped at 1.5000 Tm)"},
              {"stopped before the first rigidity", 1,
               "Scan stopped at 1.0000 Tm (0% done): the points after the stop were not calculated; no optimum was "
               "sought",
               "Stopped at 1.0000 Tm, before the first rigidity: nothing was calculated"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    BrhoScanParameters.background = 1;
    int polls = 0;
    win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    const auto scan = RunBrhoScan(BrhoScanParameters, services_);
    ASSERT_TRUE(scan.has_value());
    EXPECT_EQ(scan->aborted, row.escAtPoll > 0);
    EXPECT_FALSE(scan->optimum.has_value());
    EXPECT_EQ(scan->header[2], row.header);
    EXPECT_EQ(scan->note, row.note);
    ASSERT_EQ(scan->points, 33);
    for (const std::size_t c : {0u, 2u}) {
      const BrhoScanCurve& curve = scan->curves[c];
      EXPECT_GT(curve.factor, 0.0) << curve.name;
      for (int i = 0; i < scan->points; ++i) {
        EXPECT_NEAR(curve.values.GetX(i), 1.0 + 0.125 * i, 1e-12) << curve.name << " " << i;
        EXPECT_EQ(curve.values.GetValue(i), kScanPointNotCalculated) << curve.name << " " << i;
      }
    }
  }
}

// A peak narrower than the even grid's step: the grid alone would draw a point or two on its
// flanks and report a rigidity off the peak; the scan samples the peak and reports its top.
TEST_F(BrhoScanTest, APeakNarrowerThanTheGridIsSampled) {
  struct Row {
    double centre, sigma;  // [Tm]
  };
  // 33 points from 1 to 5 Tm (steps of 0.125 Tm); 1.5 Tm lies on the grid.
  for (const Row& row : {Row{3.0137, 0.01}, Row{1.5, 0.002}, Row{2.71, 0.4}}) {
    rate_ = [row](double b) { return std::exp(-0.5 * std::pow((b - row.centre) / row.sigma, 2)); };
    const auto scan = RunBrhoScan(BrhoScanParameters, services_);
    ASSERT_TRUE(scan.has_value());
    ASSERT_TRUE(scan->optimum.has_value());
    const distribution2& rate = scan->curves[0].values;
    int aboveHalf = 0;
    for (int i = 0; i <= rate.GetLastIndex(); ++i) {
      if (i > 0) {
        EXPECT_LT(rate.GetX(i - 1), rate.GetX(i)) << "rigidities drawn in rising order";
      }
      aboveHalf += rate.GetValue(i) >= 0.5;
    }
    EXPECT_GE(aboveHalf, 3) << row.centre;
    EXPECT_NEAR(*scan->optimum, row.centre, 0.25 * row.sigma) << row.centre;
    EXPECT_GT(scan->events, 0.97) << row.centre;
    if (row.sigma > 0.125) {
      EXPECT_EQ(scan->points, 33) << "a peak the grid samples is not refined";
    }
  }
}

TEST(BrhoScanPeak, RefinedBetweenTheNeighboursOfTheHighestPointUntilSampled) {
  struct Row {
    std::vector<double> values;
    std::optional<std::pair<double, double>> bracket;
  };
  const std::vector<double> brho = {1.0, 2.0, 3.0, 4.0};
  const Row rows[] = {
      {{0.0, 0.2, 1.0, 0.3}, std::make_pair(2.0, 4.0)},
      {{0.0, 0.5, 1.0, 0.5}, std::nullopt},              // three points above half the peak
      {{1.0, 0.2, 0.0, 0.0}, std::make_pair(1.0, 2.0)},  // at the range's end: only inward
      {{0.0, 0.0, 0.0, 0.0}, std::nullopt},              // nothing arrived
  };
  for (const Row& row : rows) EXPECT_EQ(UnsampledBrhoPeak(brho, row.values), row.bracket);
  // Steps below the rigidities' shown precision are not calculated.
  EXPECT_EQ(UnsampledBrhoPeak({4.99996, 5.0, 5.00004}, {0.0, 1.0, 0.0}), std::nullopt);
}

// Each progress window the scan shows: its title and the percents it was set to.
struct ProgressWindows : win::ProgressSink {
  std::vector<std::string> titles;
  std::vector<int> percents;
  std::vector<std::string> texts;
  void Start(const std::string& title) override { titles.push_back(title); }
  void SetPercent(int percent) override { percents.push_back(percent); }
  void SetStatusText(const std::string& text) override { texts.push_back(text); }
  void Close() override {}
};

// The plot window opens before the first point, once; its gauge starts at 0 and follows the
// points up to 100 without going back (the points refined around the peak hold it). From the
// second point on a progress window, made anew at every point, tells the time that remains.
TEST_F(BrhoScanTest, TheWindowOpensBeforeTheFirstPointAndItsGaugeFollowsThePoints) {
  int opened = 0;
  int calculationsBeforeOpening = -1;
  std::vector<int> gauge;
  services_.openWindow = [&] {
    ++opened;
    calculationsBeforeOpening = calculations_;
  };
  services_.progress = [&](int percent) {
    EXPECT_EQ(opened, 1) << "the gauge belongs to the window on the screen";
    gauge.push_back(percent);
  };
  const auto sink = std::make_shared<ProgressWindows>();
  const auto previous = win::SetProgressSink(sink);
  rate_ = [](double b) { return std::exp(-0.5 * std::pow((b - 3.0137) / 0.01, 2)); };  // refined
  const auto scan = RunBrhoScan(BrhoScanParameters, services_);
  win::SetProgressSink(previous);
  ASSERT_TRUE(scan.has_value());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(calculationsBeforeOpening, 0);
  ASSERT_GT(scan->points, 33);
  ASSERT_EQ(gauge.size(), static_cast<std::size_t>(scan->points));
  EXPECT_EQ(gauge.front(), 0);
  EXPECT_EQ(gauge[16], 50) << "point 16 of 32";
  EXPECT_EQ(gauge[32], 100);
  EXPECT_TRUE(std::is_sorted(gauge.begin(), gauge.end()));
  EXPECT_EQ(sink->titles, std::vector<std::string>(gauge.size() - 1, "Brho Scanning Plot"));
  EXPECT_EQ(sink->percents, std::vector<int>(gauge.begin() + 1, gauge.end()));
  ASSERT_FALSE(sink->texts.empty());
  EXPECT_EQ(sink->texts.front().rfind("it remains ", 0), 0u) << sink->texts.front();
}

TEST_F(BrhoScanTest, BeamAsFragmentEndsWithTheStopMessage) {
  CurrentNucleus = Creglage(GlobalProjectile.GetZ(), GlobalProjectile.GetN());
  win::ScriptedMessageBox box;
  bool opened = false;
  services_.openWindow = [&opened] { opened = true; };
  EXPECT_FALSE(RunBrhoScan(BrhoScanParameters, services_).has_value());
  EXPECT_FALSE(opened) << "no window for a scan that does not run";
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "You have chosen the beam for optimal target calculation!");
  EXPECT_EQ(box.Messages()[0].caption, "Error!");
  EXPECT_EQ(calculations_, 0);
}

// The line retuned at every rigidity retunes a Wien filter behind the scanned section too; the
// scan puts back the filter's fields, not only the dipoles' rigidities.
TEST_F(ScanLine, BrhoScanPutsBackTheFieldsOfAWienFilter) {
  BLOCK_D* first = Dipole(2.0);
  BLOCK_Wien* wien = Wien();
  wien->E_F = 0.01;
  wien->B_F = 0.00089;
  Finish();
  bool retuned = false;
  BrhoScanServices services = DefaultBrhoScanServices();
  services.calculate = [&] {
    retuned = retuned || wien->B_F != 0.00089;
    Store(first->GetBrho() > 2.5 ? 1.0 : 0.5);
  };
  BrhoScanParameters.brhoMin = 1.0;
  BrhoScanParameters.brhoMax = 4.0;
  ASSERT_TRUE(RunBrhoScan(BrhoScanParameters, services).has_value());
  EXPECT_TRUE(retuned) << "the scan retunes the filter";
  EXPECT_EQ(wien->E_F, 0.01);
  EXPECT_EQ(wien->B_F, 0.00089);
  EXPECT_EQ(first->GetBrho(), 2.0);
}

// A guard inside another (a charge-state search inside the optimum-target scan) puts back the
// fields it found, and the outer one then those the scan started with.
TEST_F(ScanLine, NestedSectionGuardsPutBackTheirOwnWienFields) {
  Dipole(2.0);
  BLOCK_Wien* wien = Wien();
  wien->E_F = 0.01;
  wien->B_F = 0.00089;
  Finish();
  {
    const SectionStartsGuard outer;
    wien->B_F = 0.00080;  // the scan's retune
    {
      const SectionStartsGuard inner;
      wien->B_F = 0.00070;
    }
    EXPECT_EQ(wien->B_F, 0.00080);
  }
  EXPECT_EQ(wien->E_F, 0.01);
  EXPECT_EQ(wien->B_F, 0.00089);
}

TEST(GasPressureLimits, StoredLimitsAndGeometricGrid) {
  struct Row {
    double min, max, storedMin, storedMax;
  };
  for (const Row& row : {Row{0, 5, 1e-5, 5}, Row{5, 5, 5, 10}, Row{20, 2, 2, 20}}) {
    GasPressureScanParametersRecord p;
    p.pMin = row.min;
    p.pMax = row.max;
    OrderGasPressureLimits(p);
    EXPECT_EQ(p.pMin, row.storedMin);
    EXPECT_EQ(p.pMax, row.storedMax);
    const std::vector<double> grid = GasPressureGrid(p.pMin, p.pMax, 32);
    ASSERT_EQ(grid.size(), 33u);
    EXPECT_DOUBLE_EQ(grid.front(), row.storedMin);
    EXPECT_NEAR(grid.back(), row.storedMax, 1e-9 * row.storedMax);
    for (std::size_t i = 2; i < grid.size(); ++i) {
      EXPECT_NEAR(grid[i] / grid[i - 1], grid[1] / grid[0], 1e-12);
    }
  }
}

TEST_F(ScanLine, GasFilledDipolesCountFromTheStripper) {
  Dipole();
  BLOCK_GFS* first = GasFilled(2.0);
  BLOCK_GFS* second = GasFilled(2.5);
  Finish();
  EXPECT_EQ(FindGasFilledDipole(0), first);
  EXPECT_EQ(FindGasFilledDipole(1), second);
  EXPECT_EQ(FindGasFilledDipole(2), nullptr);
}

TEST_F(ScanLine, GasPressurePointsAfterThePassageKeepNoValueAndTheDipoleIsBack) {
  Dipole(2.0);
  BLOCK_GFS* gfs = GasFilled(1.5);
  Drift();
  Finish();
  gfs->SetGasMode(0);
  gfs->SetPressure(3.0);
  const double brho = gfs->GetBrho();
  GasPressureScanParameters.pMin = 0.1;
  GasPressureScanParameters.pMax = 10.0;
  GasPressureServices services = DefaultGasPressureServices();
  int calculations = 0;
  services.calculate = [&] {
    ++calculations;
    const double p = gfs->GetPressure();
    Store(p > 0.5 && p < 2.0 ? 1.0 : 0.0);
  };
  const GasPressureScan scan = RunGasPressureScan(GasPressureScanParameters, *gfs, services);
  int calculated = 0;
  for (std::size_t i = 0; i < scan.pressure.size(); ++i) {
    const bool inside = scan.pressure[i] > 0.5 && scan.pressure[i] < 2.0;
    EXPECT_EQ(scan.values[kAllChargeStates][i] != -777.0, inside) << scan.pressure[i];
    calculated += inside ? 1 : 0;
  }
  // Up to the first point past the window, nothing after it.
  EXPECT_EQ(scan.transports, static_cast<int>(std::count_if(scan.pressure.begin(), scan.pressure.end(),
                                                            [](double p) { return p < 2.0; })) + 1);
  EXPECT_GT(calculated, 0);
  EXPECT_EQ(gfs->GetPressure(), 3.0);
  EXPECT_EQ(gfs->GetGasFill(), 0);
  EXPECT_EQ(gfs->GetBrho(), brho);
  EXPECT_EQ(MechanismOptions.chargeStateOption, 0);
}

// A stop (Esc heard at a point, or a stop request during a point's calculation) leaves that
// pressure and the later ones without a value, and the header says where the scan was stopped.
TEST_F(ScanLine, GasPressureStopLeavesTheRestWithoutValueAndSaysWhere) {
  Dipole(2.0);
  BLOCK_GFS* gfs = GasFilled(1.5);
  Drift();
  Finish();
  struct Row {
    int escAtPoll;          // -1: none
    int stopInCalculation;  // -1: none
    std::size_t calculated;
  };
  for (const Row& row : {Row{5, -1, 4}, Row{-1, 3, 2}}) {
    int polls = 0;
    win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    int calculations = 0;
    GasPressureServices services = DefaultGasPressureServices();
    services.calculate = [&] {
      if (++calculations == row.stopInCalculation) StopRequested = true;
      Store(1.0);
    };
    const GasPressureScan scan = RunGasPressureScan(GasPressureScanParameters, *gfs, services);
    EXPECT_TRUE(scan.aborted);
    ASSERT_EQ(scan.pressure.size(), 33u);
    for (std::size_t i = 0; i < scan.pressure.size(); ++i)
      EXPECT_EQ(scan.values[kAllChargeStates][i] == -777.0, i >= row.calculated) << i;
    const std::string stop = FormatText("    Stopped at %.3g Torr (%d%% done): the pressures from there on were not "
                                        "calculated",
                                        scan.pressure[row.calculated], static_cast<int>(100 * row.calculated / 33));
    ASSERT_GE(scan.header[2].size(), stop.size());
    EXPECT_EQ(scan.header[2].substr(scan.header[2].size() - stop.size()), stop);
    EXPECT_FALSE(StopRequested);
  }
}

TEST_F(ScanLine, GasPressureScanAfterAStopRequestLeftByAnEarlierCommandRunsEveryPoint) {
  Dipole(2.0);
  BLOCK_GFS* gfs = GasFilled(1.5);
  Drift();
  Finish();
  GasPressureServices services = DefaultGasPressureServices();
  int calculations = 0;
  services.calculate = [&] {
    ++calculations;
    Store(1.0);
  };
  StopRequested = true;  // an Esc in a command before
  const GasPressureScan scan = RunGasPressureScan(GasPressureScanParameters, *gfs, services);
  EXPECT_FALSE(scan.aborted);
  EXPECT_EQ(calculations, static_cast<int>(scan.pressure.size()));
  EXPECT_FALSE(StopRequested);
}

}  // namespace
