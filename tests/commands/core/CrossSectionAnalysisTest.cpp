// The abrasion-ablation parameter analysis: the comparison of one model state with a small
// measured list, the grid on a stand-in model whose cross sections follow <E*> and sigma (it
// must find the parameters the measured set was made with), the log and statistics texts
// against fixtures, a stop by Esc and the settings put back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "commands/core/CrossSectionAnalysis.h"
#include "models/CSfile.h"
#include "physics/EscapeKeyCheck.h"
#include "settings/MechanismOptions.h"
#include "settings/OptimisationSettings.h"

namespace {

// Runs the grid analysis without any real model calculation, through a fixture that replaces the
// services the analysis calls. For a grid point the analysis writes <E*> and sigma into the global
// MechanismOptions and calls recalculate, which copies them into the fixture; the model service
// then answers from those copies through the function a test put into model_. Measured values come
// from the global UserCrossSectionList, so a test fills the list and sets model_ before it starts
// a run. The results are then checked as numbers, as log text and as maps. Settings, list and
// StopRequested are shared by the whole program, hence the reset on both sides of a test.
constexpr int kProjectileA = 18;

class CrossSectionAnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMechanismOptions();
    ResetUserCrossSectionList();
    StopRequested = false;
    // The parameters are taken over only here, so model_ sees the state of the last recalculation
    // and not the current settings. An analysis that changed a parameter without recalculating
    // would get the old cross sections, as it would from a model with stored runs.
    services_.recalculate = [this] {
      ++runs_;
      // The stop is raised inside the run, as if Esc came while the model was working; the point
      // of that run is then already under way.
      if (runs_ == stopAtRun_) StopRequested = true;
      const ExcitationEnergySettings& c = MechanismOptions.excitation.cModel;
      energy_ = c.abrasionMean.c1;
      sigma_ = c.abrasionSigma.c1;
    };
    // The model takes (A, Z), while known and Celement take (Z, N): 13C is model(13, 6) but
    // Celement(6, 7).
    services_.model = [this](int A, int Z) { return model_(A, Z, energy_, sigma_); };
    services_.known = [](int Z, int N) { return Z >= 1 && Z <= 10 && N >= 0 && N <= 12 ? 1 : 0; };
    // Rows with Z below 4 are left out of the comparison, which removes the 6Li row of SmallList.
    services_.lowestZ = [] { return 4; };
    services_.pause = [](unsigned) {};
    // A clock that stands still and a pause that returns at once keep the run free of real time.
    services_.clockSeconds = [] { return 0.0; };
    services_.progress = [](int, const std::string&) {};
    request_.line = {0, 6};  // the carbon isotopes
  }
  void TearDown() override {
    ResetMechanismOptions();
    ResetUserCrossSectionList();
    StopRequested = false;
  }

  // Measured values of mechanism 0 (Z, N, value [mb]).
  static void AddRows(const std::vector<std::array<double, 3>>& rows, int tag = 0) {
    for (const auto& r : rows)
      UserCrossSectionList.AddRow(Celement(static_cast<int>(r[0]), static_cast<int>(r[1])), r[2], 0.0, tag);
  }

  CrossSectionAnalysisServices services_;
  CrossSectionAnalysisRequest request_;
  // Must be set before RunCrossSectionAnalysis: calling an empty std::function throws
  // std::bad_function_call.
  std::function<double(int A, int Z, double E, double s)> model_;
  double energy_ = 0.0, sigma_ = 0.0;
  int runs_ = 0;
  // Runs count from 1, so -1 is never reached and the run is not stopped.
  int stopAtRun_ = -1;
};

// A model independent of the parameters, with known sums against the list of SmallList.
double FixedModel(int A, int Z, double, double) {
  // The keys are (A, Z). Against SmallList only 12C (11 for 10) and 13C (16 for 20) differ; 14C,
  // 14N and 6Li agree exactly.
  static const std::map<std::pair<int, int>, double> values = {
      {{12, 6}, 11.0}, {{13, 6}, 16.0}, {{14, 6}, 5.0}, {{14, 7}, 8.0}, {{6, 3}, 4.0}};
  const auto it = values.find({A, Z});
  return it == values.end() ? 0.0 : it->second;
}

// Because the model agrees exactly with the last three rows, a row let in by mistake adds nothing
// to the chi2 sum. It shows only in the counts and in the means divided by them, so the tests
// check the counts as well.
void SmallList() {
  UserCrossSectionList.AddRow(Celement(6, 6), 10.0, 0.0, 0);
  UserCrossSectionList.AddRow(Celement(6, 7), 20.0, 0.0, 0);
  UserCrossSectionList.AddRow(Celement(6, 8), 5.0, 0.0, 1);  // another mechanism
  UserCrossSectionList.AddRow(Celement(3, 3), 4.0, 0.0, 0);  // below the model's lowest Z
  UserCrossSectionList.AddRow(Celement(7, 7), 8.0, 0.0, 0);  // off the line, matched exactly
}

TEST_F(CrossSectionAnalysisTest, ComparesTheLineAndTheWholeList) {
  SmallList();
  CrossSectionFitSources sources;
  sources.model = [](int A, int Z) { return FixedModel(A, Z, 0, 0); };
  sources.known = services_.known;
  sources.lowestZ = 4;
  sources.measured = &UserCrossSectionList;
  // The logarithmic difference counts as a magnitude: 11/10 gives +0.0414, and 16/20 gives
  // -0.0969, taken here with its sign turned.
  const double lod12 = std::log10(1.1), lod13 = -std::log10(0.8);
  const std::optional<CrossSectionFitFigures> f = EvaluateCrossSectionFit({0, 6}, sources);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->localCount, 2);
  // The squared difference is divided by the measured value: (11 - 10)^2 / 10 = 0.1 and (16 -
  // 20)^2 / 20 = 0.8.
  EXPECT_NEAR(f->localChi2, 0.1 + 0.8, 1e-12);
  EXPECT_NEAR(f->localLod, (lod12 + lod13) / 2, 1e-12);
  // 14N joins the two carbon rows with a difference of zero, so the sum stays 0.9 while the mean
  // logarithmic difference is now taken over 3 rows.
  EXPECT_EQ(f->totalCount, 3);
  EXPECT_NEAR(f->totalChi2, 0.9, 1e-12);
  EXPECT_NEAR(f->totalLod, (lod12 + lod13) / 3, 1e-12);
  // The isobar A = 14 meets 14C (measured only for mechanism 1) and 14N.
  const std::optional<CrossSectionFitFigures> isobar = EvaluateCrossSectionFit({1, 14}, sources);
  ASSERT_TRUE(isobar.has_value());
  // 14C would also give chi2 = 0, so the count of 1 is what proves that its row was skipped.
  EXPECT_EQ(isobar->localCount, 1);
  EXPECT_DOUBLE_EQ(isobar->localChi2, 0.0);

  sources.wholeList = false;
  EXPECT_FALSE(EvaluateCrossSectionFit({0, 6}, sources).has_value());
  // Switched on again first, so that the empty result below can come only from the mechanism.
  sources.wholeList = true;
  sources.mechanism = 2;  // no row of this mechanism: nothing to compare
  EXPECT_FALSE(EvaluateCrossSectionFit({0, 6}, sources).has_value());
}

TEST_F(CrossSectionAnalysisTest, LogAndStatisticsMatchTheFixtures) {
  SmallList();
  model_ = FixedModel;
  request_.energy = GridAxisOf({10.0, 11.0, 2});
  request_.sigma = GridAxisOf({5.0, 5.0, 1});
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  EXPECT_EQ(r.log,
            "N\tEnergy\tSigma\tNlocal\tChi2_Local\tLogDif_this\tNtotal\tCh2_Total\tLogDif_total\tCombine\n"
            "1\t10.00\t5.00\t2\t-7.9851e-01\t6.9151e-02\t3\t-1.2040e+00\t4.6101e-02\t-2.8131e+00\n"
            "2\t11.00\t5.00\t2\t-7.9851e-01\t6.9151e-02\t3\t-1.2040e+00\t4.6101e-02\t-2.8131e+00\n");
  // Both points are equal: the first one scanned stays the smallest.
  EXPECT_EQ(CrossSectionAnalysisStatistics(r),
            "model    minimum\tEnergy\tSigma\tmaximum\n"
            "Chi2 L   -2.396e+00\t10.00\t5.00\t-2.396e+00\n"
            "LD   L   1.383e-01\t10.00\t5.00\t1.383e-01\n"
            "Chi2 T   -6.020e-01\t10.00\t5.00\t-6.020e-01\n"
            "LD   T   4.610e-02\t10.00\t5.00\t4.610e-02\n"
            "comb T   -2.813e+00\t10.00\t5.00\t-2.813e+00\n");
  EXPECT_EQ(r.trackers[kFitCombined].smallest.index, 0);
}

TEST_F(CrossSectionAnalysisTest, WithoutTheCorrectionTheChi2FiguresAreLnChi2) {
  SmallList();
  model_ = FixedModel;
  request_.energy = GridAxisOf({10.0, 10.0, 1});
  request_.sigma = GridAxisOf({5.0, 5.0, 1});
  // Weights of 1 leave the logarithms unscaled, so the figures can be compared with std::log
  // directly.
  request_.weights = {1.0, 1.0, 1.0, 1.0};
  for (const bool divide : {true, false}) {
    request_.divide = divide;
    const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
    // The correction divides chi2 by the number of compared rows before the logarithm: 2 on the
    // line, 3 in the whole list.
    EXPECT_NEAR(r.points[0].figures[kFitChi2Local], std::log(divide ? 0.9 / 2 : 0.9), 1e-12);
    EXPECT_NEAR(r.points[0].figures[kFitChi2Total], std::log(divide ? 0.9 / 3 : 0.9), 1e-12);
  }
}

// The measured set is the model at <E*> = 12 MeV and sigma = 7 MeV, 3 % up and down; the grid of
// 9 x 13 points (steps 1 and 0.5 MeV) must find it within half a step in every figure.
TEST_F(CrossSectionAnalysisTest, TheGridFindsTheParametersOfTheMeasuredSet) {
  // <E*> sets how fast the yield falls with the nucleons removed, sigma how narrow it is in N
  // around Z + 1, so the two leave different traces in the data. For 13C at 12 and 7 MeV: 100 x
  // exp(-5 x 12 / 40) x 1 = 22.3.
  model_ = [](int A, int Z, double E, double s) {
    const int N = A - Z;
    return 100.0 * std::exp(-(kProjectileA - A) * E / 40.0) * std::exp(-(N - Z - 1) * (N - Z - 1) * s / 20.0);
  };
  // 25 rows. The sign of the 3 % follows the parity of A, so neighbours scatter in opposite
  // directions and chi2, whose logarithm is taken, stays above zero at the right parameters.
  for (int Z = 4; Z <= 8; ++Z)
    for (int N = Z - 1; N <= Z + 3; ++N)
      UserCrossSectionList.AddRow(Celement(Z, N), model_(Z + N, Z, 12.0, 7.0) * ((Z + N) % 2 ? 1.03 : 0.97), 0.0, 0);
  ExcitationEnergySettings& c = MechanismOptions.excitation.cModel;
  // Neither 13.3 nor 9.6 lies on the grid, so a grid value left behind in the settings cannot pass
  // for the restored one.
  c.abrasionMean.c1 = 13.3;
  c.abrasionSigma.c1 = 9.6;
  UserCrossSectionList.ShowCSinPlot = 0;
  UserCrossSectionList.Chi2 = 0;
  const DataFitSettingsRecord defaults;
  request_.energy = GridAxisOf(defaults.first);
  request_.sigma = GridAxisOf(defaults.second);

  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  // One recalculation per grid point and none besides.
  EXPECT_EQ(runs_, 9 * 13);
  EXPECT_FALSE(r.aborted);
  for (int figure : {kFitChi2Local, kFitChi2Total, kFitCombined}) {
    EXPECT_NEAR(r.trackers[figure].smallest.x, 12.0, 0.5) << figure;
    EXPECT_NEAR(r.trackers[figure].smallest.y, 7.0, 0.25) << figure;
  }
  // Sigma outer, <E*> inner; the point index runs <E*> outer.
  const CrossSectionFitPoint& best = r.points[static_cast<std::size_t>(r.trackers[kFitCombined].smallest.index)];
  // The tracker's index refers to points, not to the scan order; with the two mixed up, the energy
  // and sigma found here would differ from the tracker's.
  EXPECT_DOUBLE_EQ(best.energy, r.trackers[kFitCombined].smallest.x);
  EXPECT_DOUBLE_EQ(best.sigma, r.trackers[kFitCombined].smallest.y);
  // Index = energy index x 13 + sigma index, so 13 is the second energy (9 MeV) with the first
  // sigma (4 MeV).
  EXPECT_DOUBLE_EQ(r.points[13].energy, 9.0);
  EXPECT_DOUBLE_EQ(r.points[13].sigma, 4.0);
  // Put back: the parameters and the list's switches.
  EXPECT_DOUBLE_EQ(c.abrasionMean.c1, 13.3);
  EXPECT_DOUBLE_EQ(c.abrasionSigma.c1, 9.6);
  EXPECT_EQ(UserCrossSectionList.ShowCSinPlot, 0);
  EXPECT_EQ(UserCrossSectionList.Chi2, 0);

  const auto header = CrossSectionFitHeader(request_, "18O", "Be", "Z", "line");
  EXPECT_EQ(header[0], "ABRASION-ABLATION   -   18O + Be");
  EXPECT_EQ(header[1], "Local \"Z=6\"     Weights: 3.00  2.00  0.50  1.00       Correction: Yes");
  const std::vector<GridCellMap> maps = BuildCrossSectionFitMaps(r, header);
  ASSERT_EQ(maps.size(), 5u);
  EXPECT_EQ(maps[4].title, "Fit plot: Combined");
  EXPECT_EQ(maps[0].values.size(), 9u * 13u);
  EXPECT_DOUBLE_EQ(maps[4].markX, r.trackers[kFitCombined].smallest.x);
  // Map edges lie half a step outside the outer points: 8 - 0.5 = 7.5 for <E*>, and 10 + 0.25 =
  // 10.25 for sigma.
  EXPECT_DOUBLE_EQ(maps[0].xLow, 7.5);
  EXPECT_DOUBLE_EQ(maps[0].yHigh, 10.25);
  EXPECT_EQ(maps[0].yTitle, "sigma (MeV)");
}

TEST_F(CrossSectionAnalysisTest, OneEnergyPointGivesCellsOneMeVWide) {
  SmallList();
  model_ = FixedModel;
  request_.energy = GridAxisOf({8.0, 8.0, 1});
  request_.sigma = GridAxisOf({4.0, 5.0, 2});
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  ASSERT_EQ(r.points.size(), 2u);
  for (const CrossSectionFitPoint& p : r.points) {
    EXPECT_DOUBLE_EQ(p.energy, 8.0);
    // With a single point there is no distance to a neighbour to take the cell width from; the
    // half width is then 0.5 MeV.
    EXPECT_DOUBLE_EQ(p.halfEnergy, 0.5);
  }
}

TEST_F(CrossSectionAnalysisTest, InvalidPointsWriteNoLineButAreCounted) {
  SmallList();
  // Zero cross sections at <E*> = 9 leave nothing to compare at that energy, for either sigma.
  model_ = [](int A, int Z, double E, double s) { return E == 9.0 ? 0.0 : FixedModel(A, Z, E, s); };
  request_.energy = GridAxisOf({8.0, 10.0, 3});
  request_.sigma = GridAxisOf({4.0, 5.0, 2});
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  std::vector<int> numbers;  // the first field of every line after the head line
  for (std::size_t end = r.log.find('\n'); end + 1 < r.log.size(); end = r.log.find('\n', end + 1))
    numbers.push_back(std::atoi(r.log.c_str() + end + 1));
  // <E*> runs fastest in the scan, so 9 MeV is the second of three points in each sigma row:
  // numbers 2 and 5 are used up but not written.
  EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4, 6}));
  // The same points in storage order: energy index 1 times 2 sigmas, plus sigma index 0.
  for (double value : r.points[1 * 2 + 0].figures) EXPECT_DOUBLE_EQ(value, kNoFitValue);
  EXPECT_TRUE(r.HasValidPoint());
}

TEST_F(CrossSectionAnalysisTest, WithoutAValidPointThereIsNoMap) {
  SmallList();
  model_ = [](int, int, double, double) { return 0.0; };
  request_.energy = GridAxisOf({8.0, 10.0, 3});
  request_.sigma = GridAxisOf({4.0, 4.0, 1});
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  EXPECT_FALSE(r.aborted);
  EXPECT_FALSE(r.HasValidPoint());
  // The head line is written even when no point is valid.
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), '\n'), 1);
  EXPECT_TRUE(BuildCrossSectionFitMaps(r, {}).empty());
}

TEST_F(CrossSectionAnalysisTest, EscKeepsTheLinesSoFarAndPutsTheSettingsBack) {
  SmallList();
  model_ = FixedModel;
  stopAtRun_ = 3;
  request_.energy = GridAxisOf({8.0, 10.0, 3});
  request_.sigma = GridAxisOf({4.0, 5.0, 2});
  const double energy = MechanismOptions.excitation.cModel.abrasionMean.c1;
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  EXPECT_TRUE(r.aborted);
  // The run takes the stop request down itself, so the next command does not inherit it.
  EXPECT_FALSE(StopRequested);
  EXPECT_EQ(runs_, 3);
  EXPECT_EQ(std::count(r.log.begin(), r.log.end(), '\n'), 3);  // the head line and two points
  // Two valid points are in the log, yet an aborted run gives no maps.
  EXPECT_TRUE(BuildCrossSectionFitMaps(r, {}).empty());
  EXPECT_DOUBLE_EQ(MechanismOptions.excitation.cModel.abrasionMean.c1, energy);
}

TEST_F(CrossSectionAnalysisTest, AStopRequestLeftByAnEarlierCommandStopsNothing) {
  SmallList();
  model_ = FixedModel;
  request_.energy = GridAxisOf({8.0, 10.0, 3});
  request_.sigma = GridAxisOf({4.0, 5.0, 2});
  StopRequested = true;  // an Esc in a command before
  const CrossSectionAnalysisResults r = RunCrossSectionAnalysis(request_, services_);
  EXPECT_FALSE(r.aborted);
  // All 3 x 2 points are run, so the old request is cleared before the first point and not merely
  // ignored at the end.
  EXPECT_EQ(runs_, 6);
  EXPECT_FALSE(StopRequested);
}

}  // namespace
