// A Monte Carlo transmission run started headless: the refusals, a run of outside rays through
// a short line with its ranges and contour, a closed line, the reuse of the previous window and
// the secondary-target question.

#include "dialogs/montecarlo/MonteCarloRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

#include "documents/setup/SetupDocument.h"
#include "documents/startup/FileNameTable.h"
#include "montecarlo/McRunPlan.h"
#include "montecarlo/OutsideRays.h"
#include "montecarlo/ParameterKinds.h"
#include "numerics/ScopedValue.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/EscapeKey.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/win/ScriptedMessageBox.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/BlockMaterial.h"
#include "settings/MechanismOptions.h"
#include "tests/montecarlo/MonteCarloTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/TransportSettings.h"
#include "transport/records/CalcList.h"

namespace {

class MonteCarloRunTest : public MonteCarloLine {
 protected:
  void SetUp() override {
    MonteCarloLine::SetUp();
    ResetFileNameTable();
    MonteCarloOptions.reactionLosses = 0;
    MonteCarloOptions.detectorResolution = 0;
    drift_ = new TestOpticBlock(kBlockDrift, "D1");
    drift_->SetLength(1.0, true);
    drift_->OwnMatrix()[0][1] = 1.0;
    drift_->SetOwnMomentum(1000.0);
    for (int plane : {0, 1}) {
      drift_->GetComponent(plane).slit.SetUse(true);
      drift_->GetComponent(plane).slit.SetInterval(-10, 10, false, 0);
    }
    drift_->GetSlits().SlitsShape = kShapeSlits;
    ResetLossCounters();
    ClearCalcList();
    OutsideRayCount = 0;
    request_.mode = kMcOutsideRays;
    request_.nucleus = &nucleus_;
    InitTransPlotComponent(request_.x, kKindX, drift_, LineStripper(), drift_);
    InitTransPlotComponent(request_.y, kKindY, drift_, LineStripper(), drift_);
  }
  void TearDown() override {
    CloseOpenPlotWindows();
    ClearCalcList();
    OutsideRayCount = 0;
    ResetFileNameTable();
    MonteCarloLine::TearDown();
  }
  void UseRays(const std::string& rays) {
    SetFileNameText(kSlotOutsideRaysFile, folder_.WriteFile("run.inrays", rays).string());
    OutsideRayCount = CountOutsideRays(FileNameText(kSlotOutsideRaysFile));
  }

  Ccalc nucleus_{18, 18};
  McRunRequest request_;
  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  TestOpticBlock* drift_ = nullptr;
};

TEST_F(MonteCarloRunTest, RefusalsShowTheirMessageAndOpenNoWindow) {
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "There are not rays in the file!\nCheck file!");
  request_.mode = kMcOneFragment;
  request_.x.kind = kKindDepth;
  request_.y.kind = kKindLength;
  request_.x.block = request_.y.block = drift_;
  messages_.Clear();
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  ASSERT_FALSE(messages_.Messages().empty());
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}

TEST_F(MonteCarloRunTest, FissionFragmentWithoutAPartnerIsRefused) {
  request_.mode = kMcOneFragment;
  request_.mechanism = 2;  // fusion-fission before the fission model has run
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "There is not a conjugate fission fragment for this case!");
}

TEST_F(MonteCarloRunTest, OutsideRaysRunSetsRangesAroundTheSpotAndStarts) {
  UseRays("18 18 18 1 0.5 0 0 -2 0.5 0 0 100 0\n");
  TGraph* graph = RunMonteCarloTransmission(nullptr, request_);
  ASSERT_NE(graph, nullptr);
  EXPECT_TRUE(messages_.Messages().empty());
  EXPECT_EQ(graph->kind, kMcPlotTransmission);
  TMyPlot& pane = *graph->panes[0];
  EXPECT_EQ(pane.GetMcPlotCount(), 1);
  EXPECT_LT(pane.xMin, 1.0);
  EXPECT_GT(pane.xMax, 1.0);
  EXPECT_LT(pane.yMin, -2.0);
  EXPECT_GT(pane.yMax, -2.0);
  EXPECT_GT(pane.xMin, -10.0);
  ASSERT_NE(pane.contour, nullptr);
  EXPECT_NEAR(pane.contour->GetX(0), pane.xMin + 0.005 * (pane.xMax - pane.xMin), 1e-9);
  EXPECT_NEAR(pane.contour->GetY(2), pane.yMax - 0.005 * (pane.yMax - pane.yMin), 1e-9);
  EXPECT_EQ(pane.xTitle, "after \"D1\": X [mm]");
  EXPECT_EQ(*graph->GetHeaderText(0), "Input rays file: \"run.inrays\";   Number of rays: 1;  Optics Order: 1");
  EXPECT_TRUE(graph->IsRunning());

  // Added to the previous window: the same window, its trackers replaced.
  request_.previous = graph;
  request_.addToPrevious = true;
  graph->StepLiveRun();
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), graph);
  EXPECT_EQ(graph->panes[0]->GetMcPlotCount(), 1);
  EXPECT_TRUE(graph->IsRunning());
  EXPECT_EQ(graph->panes[0]->mcGenerated, 0);
}

// Esc while the isotopes are prepared stops there: no run starts and no new window opens (a
// window of the previous run that was cleared for the run is left empty), nothing is prepared
// after the stop, and the user is told at which step and isotope it stopped.
TEST_F(MonteCarloRunTest, EscWhileTheIsotopesArePreparedStartsNoRun) {
  struct Row {
    int escAtPoll;  // one poll before each of the three isotopes of each step
    bool reuse;     // added to the previous window
    const char* told;
  };
  const Row rows[] = {
      {2, false, "construction of isotope 2 of 3 (33% done): no run was started."},
      {4, false, "transmission of isotope 1 of 3 (0% done): no run was started."},
      {9, false, "initialization of isotope 3 of 3 (66% done): no run was started."},
      {2, true, "construction of isotope 2 of 3 (33% done): no run was started."},
      {5, true, "transmission of isotope 2 of 3 (33% done): no run was started, and the window of the previous "
                "run is left empty."},
  };
  for (int z : {6, 7, 8}) CalcList.Append(Ccalc(z, 6));
  request_.mode = kMcIsotopeGroup;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.escAtPoll << (row.reuse ? " reused" : ""));
    request_.previous = nullptr;
    request_.addToPrevious = false;
    if (row.reuse) request_.previous = RunMonteCarloTransmission(nullptr, request_);
    request_.addToPrevious = row.reuse;
    ASSERT_EQ(request_.previous == nullptr, !row.reuse);
    const int windows = OpenPlotWindowCount();
    const int trackers = row.reuse ? request_.previous->panes[0]->GetMcPlotCount() : 0;
    messages_.Clear();
    int polls = 0;
    const win::EscapeKeyPoller previous = win::SetEscapeKeyPoller([&] { return ++polls == row.escAtPoll; });
    EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
    win::SetEscapeKeyPoller(previous);
    EXPECT_EQ(polls, row.escAtPoll) << "nothing prepared after the stop";
    EXPECT_EQ(OpenPlotWindowCount(), windows);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    const std::string& told = messages_.Messages()[0].text;
    EXPECT_EQ(told.substr(told.find(" at the ") + 8), row.told) << told;
    if (row.reuse) {
      const bool cleared = row.escAtPoll > 3;
      EXPECT_EQ(request_.previous->panes[0]->GetMcPlotCount(), cleared ? 0 : trackers);
    }
    EXPECT_FALSE(StopRequested);
    CloseOpenPlotWindows();
  }
}

// The envelope of Y along the line marks each optical block with its aperture limits (not its
// slit edges), in the laboratory's orientation behind a rotation unless "local" is chosen.
TEST_F(MonteCarloRunTest, EnvelopeRunMarksTheBlocksWithTheirApertureLimits) {
  UseRays("18 18 18 1 0.5 0 0 -2 0.5 0 0 100 0\n");
  request_.x.kind = kKindLength;
  drift_->GetComponent(0).slit.SetSymmetricLimits(30, kEdgeExchange);
  drift_->GetComponent(1).slit.SetSymmetricLimits(20, kEdgeExchange);
  struct Row {
    int orientation;
    double rotation;  // [deg] of the rotations before the block
    bool apertureUsed;
    double low, high;
  };
  const Row rows[] = {{0, 0, true, -20, 20},
                      {0, 90, true, -30, 30},
                      {1, 90, true, -20, 20},
                      {0, 0, false, -100000, 100000}};
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.orientation << " " << row.rotation << " " << row.apertureUsed);
    MonteCarloOptions.xyOrientation = row.orientation;
    drift_->SetCumulativeRotation(row.rotation);
    drift_->GetComponent(1).slit.SetUseAperture(row.apertureUsed);
    TGraph* graph = RunMonteCarloTransmission(nullptr, request_);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->kind, kMcPlotEnvelope);
    const TMyPlot& pane = *graph->panes[0];
    ASSERT_EQ(pane.blockPositions.size(), 1u);
    EXPECT_EQ(pane.blockPositions[0].name, "D1");
    EXPECT_NEAR(pane.blockPositions[0].y1, row.low, 1e-9);
    EXPECT_NEAR(pane.blockPositions[0].y2, row.high, 1e-9);
    EXPECT_EQ(pane.xMin, 0.0);
    EXPECT_NEAR(pane.xMax, 1.01 * 1.0, 1e-6);  // the drift's length from the stripper
    EXPECT_EQ(pane.xTitle, "Length [m]");
    CloseOpenPlotWindows();
  }
}

TEST_F(MonteCarloRunTest, ClosedLineOpensTheWindowWithTheDefaultRanges) {
  UseRays("18 18 18 50 0 0 0 0 0 0 0 100 0\n");  // outside the slits
  TGraph* graph = RunMonteCarloTransmission(nullptr, request_);
  ASSERT_NE(graph, nullptr);
  const TMyPlot& pane = *graph->panes[0];
  EXPECT_EQ(pane.xMin, -1000.0);
  EXPECT_EQ(pane.xMax, 1000.0);
}

TEST_F(MonteCarloRunTest, SecondaryTargetRunAsksForTheDispersionMethodAndStops) {
  Ccalc secondary(6, 6);
  secondary.SetReactionMechanism(9);
  CalcList.Append(secondary);
  request_.mode = kMcIsotopeGroup;
  SecTarget.method = 0;
  messages_.Answer(win::IDNO);
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Fragment production in materials");
  EXPECT_EQ(SecTarget.method, 0);
}

// Answering Yes sets the method, tells the main window and opens the secondary-target options.
// The main window hears of the method once it is set: it decides then whether the results still
// stand on the set-up.
TEST_F(MonteCarloRunTest, CorrectingTheMethodTellsTheMainWindowAndOpensTheOptions) {
  Ccalc secondary(6, 6);
  secondary.SetReactionMechanism(9);
  CalcList.Append(secondary);
  request_.mode = kMcIsotopeGroup;
  SecTarget.method = 0;
  messages_.Answer(win::IDYES);
  std::vector<std::pair<int, int>> told;  // each command with the method in force when it came
  const MainWindowCommandSink before =
      SetMainWindowCommandSink([&told](int id, CommandDelivery) { told.emplace_back(id, SecTarget.method); });
  bool optionsOpened = false;
  QTimer::singleShot(0, [&] {
    QWidget* options = QApplication::activeModalWidget();
    optionsOpened = options != nullptr;
    if (options) QTest::keyClick(options, Qt::Key_Escape);
  });
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  EXPECT_TRUE(optionsOpened);
  SetMainWindowCommandSink(before);
  EXPECT_EQ(SecTarget.method, 2);
  EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{kCmMechanismChanged, 2}, {kCmSetupChanged, 2}}));
}

// Without the product record of the lightest secondary product in its production target the run
// offers to calculate the area from the projectile to it without the minimal-rate cut, and
// stops when that made none.
TEST_F(MonteCarloRunTest, AMissingSecondaryYieldIsCalculatedOnTheUsersWord) {
  auto* production = new BLOCK_M(kBlockMaterial, "Be", 4, nullptr);
  production->SetThicknessInUnit(100, kMgCm2AlongBeam);
  production->SetProductionTarget(true);
  auto* drift = new TestOpticBlock(kBlockDrift, "D2");
  drift->SetLength(1.0, true);
  drift->SetOwnMomentum(1000.0);
  InitTransPlotComponent(request_.x, kKindX, drift, LineStripper(), drift);
  InitTransPlotComponent(request_.y, kKindY, drift, LineStripper(), drift);
  for (const auto& [Z, N] : {std::pair{7, 8}, std::pair{6, 7}, std::pair{6, 8}}) {
    Ccalc secondary(Z, N);
    secondary.SetReactionMechanism(9);
    CalcList.Append(secondary);
  }
  request_.mode = kMcIsotopeGroup;
  SecTarget.method = 2;
  const ScopedValue<double> rate(MechanismOptions.minimalRate, 1e-20);

  messages_.Answer(win::IDNO);
  CommandRecorder refused;
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "No yield for setting fragment!");
  EXPECT_TRUE(refused.Ids().empty());

  messages_.Clear();
  messages_.Answer(win::IDYES);
  std::vector<double> ratesSeen;
  const MainWindowCommandSink previous = SetMainWindowCommandSink([&](int id, CommandDelivery) {
    if (id == kCmPreviousArea) ratesSeen.push_back(MechanismOptions.minimalRate);
  });
  EXPECT_EQ(RunMonteCarloTransmission(nullptr, request_), nullptr);
  SetMainWindowCommandSink(previous);
  EXPECT_EQ(ratesSeen, std::vector<double>{0.0});
  EXPECT_EQ(MechanismOptions.minimalRate, 1e-20);
  EXPECT_EQ(SetupDocument.highestCorner.GetZ(), GlobalProjectile.GetZ());
  EXPECT_EQ(SetupDocument.lowestCorner.GetZ(), 6);
  EXPECT_EQ(SetupDocument.lowestCorner.GetN(), 7);
  ASSERT_EQ(messages_.Messages().size(), 2u);
  EXPECT_EQ(messages_.Messages()[1].text, "Check settings!");
  EXPECT_EQ(messages_.Messages()[1].caption, "No yield for setting fragment!");
  EXPECT_EQ(OpenPlotWindowCount(), 0);
  ResetSetupDocument();
}

}  // namespace
