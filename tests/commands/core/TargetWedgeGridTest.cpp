// The target-wedge grid: its axes, rectangle and scaled angles, the report against a fixture,
// and the run on a stand-in transport whose rates depend on the two thicknesses.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "commands/core/TargetWedgeGrid.h"
#include "commands/core/TargetWedgeMaps.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/BlockWedge.h"
#include "settings/DistributionSizes.h"
#include "settings/OptimisationSettings.h"
#include "tests/transport/engine/TransportLineSupport.h"
#include "tests/transport/wedge/WedgeLineFixture.h"
#include "tests/transport/wedge/WedgeSlopes.h"
#include "transport/SecondaryReactionTables.h"
#include "transport/records/CalcList.h"
#include "transport/wedge/WedgeAngles.h"

namespace {

TEST(TargetWedgeGridAxes, StepsAndSinglePoints) {
  struct Row {
    ScanGrid grid;
    bool exists;
    double maximum;
    int points;
    double step;
  };
  const Row rows[] = {
      {{10.0, 11.0, 15}, true, 11.0, 15, 1.0 / 14},
      {{5.0, 5.0, 1}, true, 5.0, 1, 1.0},      // a step below 1e-10 is 1.0
      {{5.0, 9.0, 0}, true, 9.0, 1, 4.0},      // a count below 1 is 1: the whole range
      {{5.0, 9.0, 7}, false, 5.0, 1, 1.0},     // a missing wedge: one point at its minimum
  };
  for (const Row& row : rows) {
    const GridAxis axis = GridAxisOf(row.grid, row.exists);
    EXPECT_DOUBLE_EQ(axis.maximum, row.maximum);
    EXPECT_EQ(axis.points, row.points);
    EXPECT_DOUBLE_EQ(axis.step, row.step);
  }
}

TEST(TargetWedgeGridAxes, RectangleIsClippedAtOneAndBeyondTheReference) {
  const NuclideRectangle r = RectangleAroundFragment(3, 4, 3, 3, 4, 5, 2);
  EXPECT_EQ(r.zLow, 1);
  EXPECT_EQ(r.zHigh, 6);
  EXPECT_EQ(r.nLow, 1);
  EXPECT_EQ(r.nHigh, 7);
  const NuclideRectangle fusion = RectangleAroundFragment(50, 60, 3, 3, 52, 61, 0);
  EXPECT_EQ(fusion.zHigh, 52);
  EXPECT_EQ(fusion.nHigh, 61);
}

TEST(TargetWedgeGridAxes, ScaledAngleFollowsTheThicknessOfAnAchromaticWedge) {
  EXPECT_DOUBLE_EQ(ScaledWedgeAngle(5.0, 10.0, 20.0, true), 10.0);
  EXPECT_DOUBLE_EQ(ScaledWedgeAngle(5.0, 10.0, 20.0, false), 5.0);
  EXPECT_DOUBLE_EQ(ScaledWedgeAngle(5.0, 0.0, 20.0, true), 5.0);
}

// A 2 x 2 grid with rates at three points.
TargetWedgeResults SmallGrid() {
  TargetWedgeResults r = MakeTargetWedgeGrid(kTargetAndWedge, {100.0, 200.0, 2, 100.0}, {50.0, 150.0, 2, 100.0});
  const double rates[] = {10.0, 100.0, -777.0, 1000.0};
  const double totals[] = {100.0, 200.0, -777.0, 4000.0};
  for (int k = 0; k < 4; ++k) {
    TargetWedgePoint& p = r.points[static_cast<std::size_t>(k)];
    p.wedgeAngle = 2.5;
    p.total = totals[k];
    if (rates[k] < 0) continue;
    p.rate = rates[k];
    p.purity = p.rate / p.total;
    r.rateTracker.Update(p.rate, p.x, p.y, k);
    r.purityTracker.Update(p.purity, p.x, p.y, k);
    r.totalTracker.Update(p.total, p.x, p.y, k);
  }
  return r;
}

TEST(TargetWedgeReport, MatchesTheFixture) {
  TargetWedgeResults r = SmallGrid();
  ApplyTargetWedgeMerit(r, {1.0, 1.0, 0.1});
  const char* expected =
      "N\tTarget       \tWedge          \tRate        \tTotal        \tPurity       \tRateN       \tPurityN      "
      "\tIP_N      \tCombined  \tWedgeAngle\n"
      "0\t1.000e+02 \t5.000e+01 \t1.000e+01 \t1.000e+02 \t1.000e-01 \t-1.000e+00\t2.000e-01 \t-2.000e-01\t"
      "-8.200e-01\t2.500e+00 \n"
      "1\t1.000e+02 \t1.500e+02 \t1.000e+02 \t2.000e+02 \t5.000e-01 \t0.000e+00 \t1.000e+00 \t0.000e+00 \t"
      "1.000e+00 \t2.500e+00 \n"
      "3\t2.000e+02 \t1.500e+02 \t1.000e+03 \t4.000e+03 \t2.500e-01 \t1.000e+00 \t5.000e-01 \t5.000e-01 \t"
      "1.550e+00 \t2.500e+00 \n"
      "\n=============== statistics ==================\n\n"
      "model    \tmaximum     \tTarget    \tWedge      \tindex\n"
      "Intensity\t1.000e+03 \t2.000e+02 \t1.500e+02 \t3\n"
      "Purity   \t5.000e-01 \t1.000e+02 \t1.500e+02 \t1\n"
      "IP       \t5.000e-01 \t2.000e+02 \t1.500e+02 \t3\n"
      "Combined \t1.550e+00 \t2.000e+02 \t1.500e+02 \t3\n"
      "\n\n=============== for combined plot ==================\n\n"
      "model    \tIntensity     \tPurity     \tIP\n"
      "Combined \t1.000e+03 \t2.500e-01 \t5.000e-01 \n";
  EXPECT_EQ(TargetWedgeReport(r), expected);
  EXPECT_DOUBLE_EQ(r.points[2].combined, -777.0);
  EXPECT_DOUBLE_EQ(r.points[2].total, -777.0);  // a skipped point is not drawn on the total map
}

// A stopped grid's report says where it was stopped; its statistics hold the points calculated,
// and the figures no point has (no merit was formed) are no values, not the trackers' empty state.
TEST(TargetWedgeReport, AfterAStopItSaysWhereAndWritesNoPlaceholder) {
  TargetWedgeResults r = SmallGrid();
  r.aborted = true;
  r.pointsDone = 3;
  ApplyTargetWedgeMerit(r, {1.0, 1.0, 0.1});
  const std::string report = TargetWedgeReport(r);
  EXPECT_EQ(report.rfind("Stopped at point 4 of 4 (75% done): the points from there on were not calculated; the "
                         "statistics hold the points calculated, and no merit (IP, Combined) was formed.\n",
                         0),
            0u)
      << report;
  EXPECT_EQ(report.find("N\tTarget"), std::string::npos);
  EXPECT_NE(report.find("Intensity\t1.000e+03 \t2.000e+02 \t1.500e+02 \t3\n"), std::string::npos);
  EXPECT_NE(report.find("IP       \t-\t-\t-\t-\n"), std::string::npos);
  EXPECT_NE(report.find("Combined \t-\t-\t-\t-\n"), std::string::npos);
  EXPECT_EQ(report.find("e+50"), std::string::npos);
  EXPECT_EQ(report.find("\t-1\n"), std::string::npos);
  EXPECT_EQ(report.find("for combined plot"), std::string::npos);
}

TEST(TargetWedgeMaps, FiveMapsFramedAroundTheGridWithTheTotalOnThePositiveScale) {
  TargetWedgeResults r = SmallGrid();
  ApplyTargetWedgeMerit(r, {1.0, 1.0, 0.1});
  TwoWedgeSettingsRecord record;
  TargetWedgeHeaderFacts facts;
  facts.reaction = "T & W optimization: 48Ca +Be -> 44S";
  facts.letters = "DWD";
  facts.momentumAcceptance = 2.5;
  facts.wedgeName = "W1";
  const auto header = TargetWedgeHeader(r, record, facts);
  EXPECT_EQ(header[0], "T & W optimization: 48Ca +Be -> 44S    Config: DWD");
  EXPECT_EQ(header[1], "NofT=2;  NofW=2;      dP=3;  dN=3;      Weights: 1.00  1.00  0.10");
  EXPECT_EQ(header[2], "dp/p=2.50%   SecReact: \"off\"    Wedge: W1");
  const std::vector<GridCellMap> maps = BuildTargetWedgeMaps(r, header);
  ASSERT_EQ(maps.size(), 5u);
  EXPECT_EQ(maps[0].title, "Target & Wedge plot: Intensity");
  EXPECT_EQ(maps[4].title, "Target & Wedge plot: Total Rate");
  EXPECT_TRUE(maps[4].positiveScale);
  EXPECT_FALSE(maps[3].positiveScale);
  EXPECT_DOUBLE_EQ(maps[0].xLow, 50.0);
  EXPECT_DOUBLE_EQ(maps[0].yLow, 0.0);  // never below 0
  EXPECT_DOUBLE_EQ(maps[0].yHigh, 200.0);
  EXPECT_DOUBLE_EQ(maps[3].markX, 200.0);
  EXPECT_EQ(maps[0].xTitle, "Target thickness (mg/cm2)");
  r.aborted = true;
  EXPECT_TRUE(BuildTargetWedgeMaps(r, header).empty());
}

TEST(TargetWedgeReport, NothingWithoutRates) {
  TargetWedgeResults r = MakeTargetWedgeGrid(kWedgeAndWedge, {1, 2, 2, 1}, {1, 2, 2, 1});
  ApplyTargetWedgeMerit(r, {1.0, 1.0, 0.1});
  EXPECT_TRUE(TargetWedgeReport(r).empty());
  EXPECT_FALSE(r.meritDone);
}

// The line: target, stripper, dipole, wedge (aluminium), dipole.
class TargetWedgeRunTest : public ShortLine {
 protected:
  void SetUp() override {
    ShortLine::SetUp();
    BLOCK_D* first = Dipole(2.0);
    wedge_ = new BLOCK_Wedge("W1", 13, first);
    wedge_->SetShapeKind(kWedgeSlope);
    wedge_->SetDesiredProfile(0);
    wedge_->SetSlopeAngle(5.0);
    wedge_->SetThicknessInUnit(10.0, kMgCm2AlongBeam);
    Finish();
    MechanismOptions.reaction = 0;
    CurrentNucleus = Creglage(6, 6);
    SettingFragment = Creglage(8, 8);

    user_ = Nucleus(20, 20, 1.0);
    user_.SetResult(kColumnRate, 42.0);
    StoreCalcRecord(user_);

    request_.mode = kTargetAndWedge;
    request_.x = {100.0, 300.0, 3, 100.0};
    request_.y = {10.0, 30.0, 3, 10.0};
    request_.wedge1 = wedge_;
    request_.rectangle = RectangleAroundFragment(6, 6, 1, 1, 18, 22, 2);
    request_.primaryBeam = false;

    services_.retune = [] { return true; };
    services_.retuneAroundBlock = [](BLOCK*) {};
    services_.optimiseChargeStates = [] { return 1.0; };
    services_.resetFragment = [] {};
    services_.enableChargeStates = [] {};
    services_.opticsWedgeAngles = [](BLOCK_Wedge&) { return std::array<double, 2>{-777.0, 3.0}; };
    services_.setupChanged = [] {};
    services_.pause = [](unsigned) {};
    services_.calculateArea = [this](const NuclideRectangle& r) { CalculateArea(r); };
    services_.calculateBeam = [] {};
    services_.clockSeconds = [] { return 0.0; };
    services_.progress = [](int, const std::string&) {};
  }
  void TearDown() override {
    win::SetEscapeKeyPoller({});
    ShortLine::TearDown();
  }

  // Every nucleus of the rectangle with rate 1, the fragment with the stand-in's rate.
  void CalculateArea(const NuclideRectangle& r) {
    ++areas_;
    if (areas_ == stopAtArea_) StopRequested = true;
    const double t = BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
    const double w = wedge_->GetThicknessInUnit(kMgCm2AlongBeam);
    thicknesses_.push_back({t, w});
    angles_.push_back(wedge_->GetSlopeAngle());
    for (int Z = r.zHigh; Z >= r.zLow; --Z) {
      for (int N = r.nHigh; N >= r.nLow; --N) {
        Ccalc record = Nucleus(Z, N, 1.0);
        const double rate = Z == 6 && N == 6 ? fragmentRate_(t, w) : 1.0;
        record.SetResult(kColumnRate, rate);
        record.SetResult(kColumnAllReactionsTotal, rate);
        StoreCalcRecord(record);
      }
    }
  }

  BLOCK_Wedge* wedge_ = nullptr;
  Ccalc user_{20, 20};
  TargetWedgeRequest request_;
  TargetWedgeServices services_;
  std::function<double(double, double)> fragmentRate_ = [](double t, double w) { return t * 0.01 + w; };
  int areas_ = 0;
  int stopAtArea_ = -1;
  std::vector<std::array<double, 2>> thicknesses_;
  std::vector<double> angles_;
};

TEST_F(TargetWedgeRunTest, VisitsThePointsTargetOuterAndPutsEverythingBack) {
  const TargetWedgeResults r = RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  ASSERT_EQ(thicknesses_.size(), 9u);
  EXPECT_DOUBLE_EQ(thicknesses_[1][0], 100.0);
  EXPECT_DOUBLE_EQ(thicknesses_[1][1], 20.0);
  EXPECT_DOUBLE_EQ(thicknesses_[3][0], 200.0);
  EXPECT_DOUBLE_EQ(angles_[1], 10.0);  // 5 mrad at 10 mg/cm2 scaled to 20 mg/cm2
  EXPECT_FALSE(r.aborted);
  EXPECT_TRUE(r.meritDone);
  // The fragment is best at the thickest point; the rectangle holds 8 nuclei of rate 1 more.
  EXPECT_EQ(r.rateTracker.largest.index, 8);
  EXPECT_DOUBLE_EQ(r.points[8].rate, 33.0);
  EXPECT_DOUBLE_EQ(r.points[8].total, 41.0);
  EXPECT_DOUBLE_EQ(r.points[8].wedgeAngle, 15.0);
  // Put back: thicknesses, angle, setting fragment, the user's results.
  EXPECT_DOUBLE_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2), 100.0);
  EXPECT_DOUBLE_EQ(wedge_->GetThicknessInUnit(kMgCm2AlongBeam), 10.0);
  EXPECT_DOUBLE_EQ(wedge_->GetSlopeAngle(), 5.0);
  EXPECT_TRUE(SettingFragment.IsSameNuclide(Creglage(8, 8)));
  ASSERT_EQ(CalcList.Last(), 0);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 42.0);
}

TEST_F(TargetWedgeRunTest, OneWedgePointKeepsTheWedgeAtItsMinimum) {
  request_.y = GridAxisOf({12.0, 30.0, 1}, true);
  RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  ASSERT_EQ(thicknesses_.size(), 3u);
  for (const auto& t : thicknesses_) EXPECT_DOUBLE_EQ(t[1], 12.0);
}

TEST_F(TargetWedgeRunTest, CalculatedAnglesTakeTheAchromaticOneOrZero) {
  request_.angleHandling = kCalculateWedgeAngle;
  RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  for (double angle : angles_) EXPECT_DOUBLE_EQ(angle, 0.0);  // -777 counts as 0
  wedge_->SetDesiredProfile(1);
  angles_.clear();
  RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  for (double angle : angles_) EXPECT_DOUBLE_EQ(angle, 3.0);
}

TEST_F(TargetWedgeRunTest, EscInsideTheAreaStopsAndStillPutsBack) {
  stopAtArea_ = 4;
  const TargetWedgeResults r = RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  EXPECT_EQ(areas_, 4);
  EXPECT_TRUE(r.aborted);
  EXPECT_FALSE(r.meritDone);
  EXPECT_FALSE(StopRequested);
  EXPECT_DOUBLE_EQ(wedge_->GetSlopeAngle(), 5.0);
  EXPECT_DOUBLE_EQ(BlockLine.target->GetThicknessInUnit(kMgCm2), 100.0);
  EXPECT_DOUBLE_EQ(CalcList.RateSum(), 42.0);
  EXPECT_EQ(r.pointsDone, 3);
  const std::string report = TargetWedgeReport(r);
  EXPECT_EQ(report.rfind("Stopped at point 4 of 9 (33% done)", 0), 0u) << report;
  EXPECT_EQ(report.find("for combined plot"), std::string::npos);
}

TEST_F(TargetWedgeRunTest, AFragmentNeverAboveTheThresholdGivesNoReport) {
  fragmentRate_ = [](double, double) { return 1e-3; };
  services_.rateThreshold = 1.0;
  const TargetWedgeResults r = RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  EXPECT_FALSE(r.HasRates());
  EXPECT_TRUE(TargetWedgeReport(r).empty());
}

// With secondary reactions the grid computes the batch table once, at the thickest target and
// with at least 64 points, without a question that would stop an unattended grid; the table
// serves every point, the thinnest too (with the transport's check of its settings); the user's
// table and point count are as they were afterwards.
TEST_F(TargetWedgeRunTest, SecondaryReactionsUseTheBatchTableAtEveryPoint) {
  CreateSecondaryReactionTables();
  DistributionSizes.secondaryReactions = 16;
  Base_SR* user = SecondaryReactionTable;
  const int userRows = user->GetCount();
  request_.secondaryReactions = true;
  std::vector<const Base_SR*> tables;
  std::vector<int> points;
  services_.calculateArea = [&](const NuclideRectangle& r) {
    Base_SR* table = ActiveSecondaryReactionTable();
    tables.push_back(table);
    points.push_back(DistributionSizes.secondaryReactions);
    if (tables.size() == 1) {
      const double thickness = table->GetRecordedMaterial().GetBeamThicknessMgCm2();
      // Made for 300 mg/cm2 x the factor of 64 points (recorded with that factor once more).
      const double f = SecondaryReactionThicknessFactor(64);
      EXPECT_NEAR(thickness, 300.0 * f * f, 1e-6) << "the thickest target";
    }
    table->Validate();  // as the transport does before it reads a factor
    EXPECT_EQ(table->GetStatus(), kTableFits) << "target " << BlockLine.target->GetThicknessInUnit(kMgCm2AlongBeam);
    EXPECT_GT(table->GetCount(), 0);
    CalculateArea(r);
  };
  win::ScriptedMessageBox box;
  RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  ASSERT_EQ(tables.size(), 9u);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(tables[i], BatchSecondaryReactionTable) << i;
    EXPECT_EQ(points[i], 64) << i;
  }
  EXPECT_TRUE(box.Messages().empty());
  EXPECT_EQ(ActiveSecondaryReactionTable(), user);
  EXPECT_EQ(user->GetCount(), userRows);
  EXPECT_EQ(DistributionSizes.secondaryReactions, 16);
}

TEST_F(TargetWedgeRunTest, AFailedRetuneSkipsThePoint) {
  int calls = 0;
  services_.retune = [&calls] { return ++calls != 2; };
  const TargetWedgeResults r = RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  EXPECT_EQ(areas_, 8);
  EXPECT_DOUBLE_EQ(r.points[1].rate, -777.0);
  EXPECT_DOUBLE_EQ(r.points[1].total, -777.0);
}

TEST_F(TargetWedgeRunTest, AStopRequestLeftByAnEarlierCommandStopsNothing) {
  StopRequested = true;  // an Esc in a command before
  const TargetWedgeResults r = RunTargetWedgeGrid(request_, services_, {1.0, 1.0, 0.1});
  EXPECT_EQ(thicknesses_.size(), 9u);
  EXPECT_FALSE(r.aborted);
  EXPECT_FALSE(StopRequested);
}

// The angles the grid takes from the optics ("Calculate") for a wedge 1 mm thick between slits at
// +-10 mm, behind a dipole of 20 mm/% dispersion. A wedge that names no setting block has its
// monochromatic angle all the same (the optics to the setting block are the unit matrix, so no
// achromatic one): the material that brings every ion to the central ion's energy, whose slope
// at the axis is the range's by momentum over the dispersion (0.2 % from the fit over the
// window). The monochromatic angle does not depend on the setting block.
class TargetWedgeOpticsAngles : public WedgeLine {};

TEST_F(TargetWedgeOpticsAngles, MonochromaticAngleAlsoWithoutASettingBlock) {
  wedge->SetCalculateForBlock(nullptr);  // a document's "CalculateForBlock = NULL"
  const std::array<double, 2> none = DefaultTargetWedgeServices().opticsWedgeAngles(*wedge);
  const BLOCK_Wedge_Dlg record(wedge);
  const double byHand = SlopeAsAngle(wedge->GetMaterial(),
                                     RangeSlope(wedge->GetMaterial(), record.GetEnergyBefore(), 0.01 / kDispersion));
  ASSERT_GT(byHand, 0.0);
  EXPECT_EQ(none[0], kAngleNotFound) << "no achromatic angle without optics to a setting block";
  EXPECT_NEAR(none[1], byHand, 2e-3 * byHand);

  wedge->SetCalculateForBlock(second);
  const std::array<double, 2> named = DefaultTargetWedgeServices().opticsWedgeAngles(*wedge);
  EXPECT_NEAR(named[1], none[1], 1e-9 * byHand);
}

}  // namespace
