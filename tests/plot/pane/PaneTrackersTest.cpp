// The pane's tracker set (capacity, weights, preparation under its progress and messages) and
// the envelope one traced ion fills along the line.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/MonteCarloSettings.h"
#include "platform/win/Progress.h"
#include "platform/win/ScriptedMessageBox.h"
#include "platform/win/StatusText.h"
#include "plot/pane/PlotPane.h"
#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"
#include "tests/plot/pane/ScriptedTracker.h"
#include "tests/separator/LineTestSupport.h"

namespace {

// A tracker that notes its destruction and its preparations in shared logs.
class LoggedTracker : public ScriptedTracker {
 public:
  LoggedTracker(bool* destroyed, std::vector<std::string>* log = nullptr, int initResult = 1)
      : ScriptedTracker(nullptr, initResult), destroyed_(destroyed), log_(log) {}
  // Raising the flag here lets a test see which tracker the pane has deleted.
  ~LoggedTracker() override {
    if (destroyed_) *destroyed_ = true;
  }
  // The entry is written before the scripted preparation runs, so a preparation that fails is
  // logged as well.
  int InitIsotope() override {
    if (log_) log_->push_back("init");
    return ScriptedTracker::InitIsotope();
  }

 private:
  bool* destroyed_;
  std::vector<std::string>* log_;
};

// Writes the progress calls into the same log as the trackers' "init" entries, so that one list
// shows how the texts and the preparations follow each other. Percentages are dropped: the
// expected list holds texts only.
class GaugeRecorder : public win::ProgressSink {
 public:
  explicit GaugeRecorder(std::vector<std::string>& log) : log_(log) {}
  void Start(const std::string& title) override { log_.push_back("start " + title); }
  void SetPercent(int) override {}
  void SetStatusText(const std::string& text) override { log_.push_back("gauge " + text); }
  void Close() override { log_.push_back("close"); }

 private:
  std::vector<std::string>& log_;
};

// Gives each test a pane with no tracker set yet, on top of the line fixture. The Monte Carlo
// options are global, so SetUp resets them; otherwise an option set by one test would reach the
// next.
class PaneTrackers : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    MonteCarloOptions = {};
  }
  void TearDown() override {
    // The pane owns its trackers; they are freed while the line fixture is still set up, before
    // the base class takes it down.
    pane_.FreeMcTrackers();
    FreshLine::TearDown();
  }
  TMyPlot pane_{nullptr};
};

// AddMcTracker takes ownership even when it refuses: with a capacity of 1 the second tracker is
// deleted and -1 returned, so a caller must not touch the pointer afterwards. GetMcPlot answers an
// index outside 0..count-1 with null.
TEST_F(PaneTrackers, FullSetDestroysTheNewTrackerAndKeepsItsCount) {
  ASSERT_EQ(pane_.InitMcTrackers(1), 1);
  bool firstDestroyed = false, secondDestroyed = false;
  EXPECT_EQ(pane_.AddMcTracker(new LoggedTracker(&firstDestroyed)), 1);
  EXPECT_EQ(pane_.AddMcTracker(new LoggedTracker(&secondDestroyed)), -1);
  EXPECT_TRUE(secondDestroyed);
  EXPECT_FALSE(firstDestroyed);
  EXPECT_EQ(pane_.GetMcPlotCount(), 1);
  EXPECT_EQ(pane_.GetMcPlot(1), nullptr);
  EXPECT_EQ(pane_.GetMcPlot(-1), nullptr);
  EXPECT_NE(pane_.GetMcPlot(0), nullptr);
}

// A size that is not positive comes back as the result, 0 or -3 here, while a usable size gives 1.
// A null tracker gets its own code, -2, and takes no place in the set.
TEST_F(PaneTrackers, NullTrackerAndEmptySize) {
  EXPECT_EQ(pane_.InitMcTrackers(0), 0);
  EXPECT_EQ(pane_.InitMcTrackers(-3), -3);
  ASSERT_EQ(pane_.InitMcTrackers(2), 1);
  EXPECT_EQ(pane_.AddMcTracker(nullptr), -2);
  EXPECT_EQ(pane_.GetMcPlotCount(), 0);
}

TEST_F(PaneTrackers, TrackerWithoutRecordWeighsOneWithUnitCrossSections) {
  pane_.InitMcTrackers(3);
  auto* tracker = new ScriptedTracker;
  ASSERT_EQ(pane_.AddMcTracker(tracker), 1);
  EXPECT_DOUBLE_EQ(tracker->TargetCrossSection(), 1.0);
  EXPECT_DOUBLE_EQ(tracker->StripperCrossSection(), 1.0);
  EXPECT_DOUBLE_EQ(pane_.mcWeightSum, 1.0);
  // Weights are stored one place up: tracker i has its weight at point i + 1, so the first tracker
  // is read at 1.
  EXPECT_DOUBLE_EQ(pane_.mcWeights->GetValue(1), 1.0);
}

TEST_F(PaneTrackers, RecordWeightIsItsRateShareBehindTheTarget) {
  Map();
  pane_.mcInitMode = 1;  // no transport at adding
  pane_.InitMcTrackers(2);
  auto record = std::make_unique<Ccalc>(50, 82);
  record->EnsureResultRow();
  // The factor 0.8 goes into a column counted from the target's first one, so its index depends on
  // the line and cannot be a fixed number.
  const int c = BlockLine.target->GetFirstColumn();
  record->SetResult(0, 2e-3);
  record->SetResult(4, 12.5);
  record->SetResult(5, 0.25);
  record->SetResult(6, 0.5);
  record->SetResult(8 + c, 0.8);
  auto* tracker = new ScriptedTracker(std::move(record));
  pane_.AddMcTracker(tracker);
  EXPECT_DOUBLE_EQ(tracker->TargetCrossSection(), 12.5);
  EXPECT_DOUBLE_EQ(tracker->StripperCrossSection(), 0.25);
  // The weight is result 0 times the target column's value, divided by result 6: 0.002 * 0.8 / 0.5
  // = 0.0032. With one tracker the sum is the same number.
  EXPECT_NEAR(pane_.mcWeights->GetValue(1), 2e-3 * 0.8 / 0.5, 1e-15);
  EXPECT_NEAR(pane_.mcWeightSum, 3.2e-3, 1e-15);
}

TEST_F(PaneTrackers, PreparationTextsBeforeTrackers0And25And50AndOneStatusText) {
  std::vector<std::string> log;
  const auto previousSink = win::SetProgressSink(std::make_shared<GaugeRecorder>(log));
  const auto previousShower = SetStatusTextShower([&](const std::string& text) { log.push_back("status " + text); });
  pane_.InitMcTrackers(60);
  for (int i = 0; i < 60; ++i) pane_.AddMcTracker(new LoggedTracker(nullptr, &log));
  EXPECT_EQ(pane_.InitializeMcTrackers(nullptr), 60);
  // The sink and the shower are process-wide and write into this test's local log, so the previous
  // ones must be back before the log goes out of scope.
  win::SetProgressSink(previousSink);
  SetStatusTextShower(previousShower);

  std::vector<std::string> marks;  // texts with the number of preparations before them
  int inits = 0;
  for (const std::string& entry : log) {
    if (entry == "init")
      ++inits;
    else
      marks.push_back(std::to_string(inits) + ": " + entry);
  }
  // The gauge text comes before trackers 0, 25 and 50 and counts from 1, hence "26 from 60" after
  // 25 preparations. The status text comes once, before tracker 49, the fiftieth.
  const std::vector<std::string> expected = {
      "0: start Isotopes for MC",
      "0: gauge Initialization: 1 from 60",
      "25: gauge Initialization: 26 from 60",
      "49: status Initialization 50. Sometimes the Counter is stocked. Do not panic! Check CPU for speed",
      "50: gauge Initialization: 51 from 60",
      "60: close"};
  EXPECT_EQ(marks, expected);
}

TEST_F(PaneTrackers, FailedPreparationStopsWithItsCode) {
  win::ScriptedMessageBox box;
  pane_.InitMcTrackers(3);
  pane_.AddMcTracker(new ScriptedTracker);
  pane_.AddMcTracker(new ScriptedTracker(nullptr, -102));
  pane_.AddMcTracker(new ScriptedTracker);
  // The tracker's own code, -102, goes into the message caption; the caller gets -2. The loop ends
  // there, so the third tracker is never prepared.
  EXPECT_EQ(pane_.InitializeMcTrackers(nullptr), -2);
  ASSERT_EQ(box.Messages().size(), 1u);
  EXPECT_EQ(box.Messages()[0].text, "MC array initialization error! Please contact ORSO++ authors. Sorry");
  EXPECT_EQ(box.Messages()[0].caption, "Error = -102");
  EXPECT_EQ(static_cast<ScriptedTracker*>(pane_.GetMcPlot(2))->initCalls, 0);
}

TEST_F(PaneTrackers, TrackersChosenInTurnWithoutWeights) {
  pane_.InitMcTrackers(3);
  for (int i = 0; i < 3; ++i) pane_.AddMcTracker(new ScriptedTracker);
  pane_.mcSettingsWord = 0;
  pane_.mcGenerated = 7;
  // The number of ions generated so far picks the tracker, modulo the size of the set: 7 % 3 = 1.
  EXPECT_EQ(pane_.ChooseMcTracker(), 1);
}

TEST_F(PaneTrackers, WeightedChoiceNeverPicksAWeightlessTracker) {
  pane_.mcInitMode = 1;
  pane_.InitMcTrackers(3);
  for (int i = 0; i < 3; ++i) pane_.AddMcTracker(new ScriptedTracker);
  // Adding a tracker writes its weight, so the zero has to be set after the adding, and before the
  // preparation and the draws that must respect it.
  pane_.mcWeights->SetBinValue(2, 0.0);  // tracker 1 weighs nothing
  pane_.InitializeMcTrackers(nullptr);
  pane_.mcSettingsWord = 1;
  // With equal weights tracker 1 would come up in about a third of the draws, so 2000 draws
  // without it cannot be luck.
  for (int k = 0; k < 2000; ++k) {
    const int i = pane_.ChooseMcTracker();
    ASSERT_TRUE(i == 0 || i == 2) << i;
  }
}

TEST_F(PaneTrackers, RayFileFlagReachesEveryTracker) {
  pane_.InitMcTrackers(2);
  pane_.AddMcTracker(new ScriptedTracker);
  pane_.AddMcTracker(new ScriptedTracker);
  pane_.SetTrackersRayFileFlag(true);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(pane_.GetMcPlot(i)->WritesRays());
}

TEST_F(PaneTrackers, EnvelopeFromZeroStartsAtTenMicrometres) {
  pane_.CreateEnvelope(0, 10, 100);
  ASSERT_TRUE(pane_.envelope);
  // A start of 0 is raised to 1e-5 m, so the points lie slightly off the multiples of 0.1 m. The
  // envelope tests below therefore compute with GetBinX(i) and not with i * 0.1.
  EXPECT_DOUBLE_EQ(pane_.envelope->GetXMin(), 1e-5);
  EXPECT_STREQ(pane_.envelope->GetUnit(), "Env");
  EXPECT_STREQ(pane_.envelope->GetDim(), "m");
}

// A line of two drifts of 2 m and 3 m behind the stripper.
class EnvelopeLine : public PaneTrackers {
 protected:
  // D1 covers 0 to 2 m and D2 2 to 5 m. Both blocks are created and given their lengths before
  // Map, and the envelope is made last.
  void SetUp() override {
    PaneTrackers::SetUp();
    first_ = CreateBlock(kBlockDrift, "D1", nullptr);
    first_->SetLength(2.0, false);
    second_ = CreateBlock(kBlockDrift, "D2", nullptr);
    second_->SetLength(3.0, false);
    Map();
    pane_.CreateEnvelope(0, 10, 100);  // points every 0.1 m
    tracker_.codeX = kMonteCarloLengthCode;
    tracker_.codeY = 0;
  }
  // A trajectory entry is keyed by block and coordinate code and holds the value at the block's
  // entrance and its slope per metre. In D1 the ion goes from 10 to 12, in D2 from 20 to 23; the
  // jump at 2 m shows which block a point was read from.
  ScriptedEvent IonStoppingInSecond() const {
    ScriptedEvent ion;
    ion.status = -23;
    ion.lastReached = second_;
    ion.trajectory[{first_, 0}] = {10.0, 1.0};
    ion.trajectory[{second_, 0}] = {20.0, 1.0};
    return ion;
  }
  BLOCK* first_ = nullptr;
  BLOCK* second_ = nullptr;
  ScriptedTracker tracker_;
};

TEST_F(EnvelopeLine, IonStoppingInTheSecondBlockEndsTheCurveThereWithoutOldPoints) {
  MonteCarloOptions.envelopeShow = 1;  // lost ions are shown too
  tracker_.script = {IonStoppingInSecond()};
  // The envelope is reused from ion to ion. Filling it with 999 reveals a point that the new ion
  // failed to overwrite.
  for (int i = 0; i <= 100; ++i) pane_.envelope->SetBinValue(i, 999.0);  // an earlier ion
  ASSERT_EQ(pane_.TraceEnvelopeRay(tracker_), 1);
  const distribution& env = *pane_.envelope;
  // The end of D2 lies at 5 m: n = 49, point 50 ends the curve.
  EXPECT_NEAR(env.GetValue(0), 10.0 + env.GetBinX(0), 1e-9);
  // The distance counts from the block's own entrance, so D2's start at 2 m is subtracted: point
  // 25, near 2.5 m, reads about 20.5.
  EXPECT_NEAR(env.GetValue(25), 20.0 + env.GetBinX(25) - 2.0, 1e-9);
  EXPECT_NEAR(env.GetValue(49), 20.0 + env.GetBinX(49) - 2.0, 1e-9);
  EXPECT_EQ(env.GetValue(50), kMonteCarloNoValue);
  for (int i = 0; i < 50; ++i) EXPECT_NE(env.GetValue(i), 999.0) << i;
}

TEST_F(EnvelopeLine, LostIonIsNotShownWithPassedIonsOnly) {
  MonteCarloOptions.envelopeShow = 0;
  tracker_.script = {IonStoppingInSecond()};
  // The same ion as in the test before, with status -23; only the option differs, and the result 0
  // says that no curve is to be shown.
  EXPECT_EQ(pane_.TraceEnvelopeRay(tracker_), 0);
}

TEST_F(EnvelopeLine, HalfTurnedBlockNegatesTheCoordinate) {
  MonteCarloOptions.envelopeShow = 1;
  second_->SetCumulativeRotation(180.0);
  ScriptedEvent ion = IonStoppingInSecond();
  // Turning the coordinates back mixes X with Y, so the partner must be scripted too. With Y at 0
  // a half turn leaves a plain change of sign: near 3 m, 21 becomes -21.
  ion.trajectory[{second_, 2}] = {0.0, 0.0};  // the partner Y
  tracker_.script = {ion};
  ASSERT_EQ(pane_.TraceEnvelopeRay(tracker_), 1);
  const distribution& env = *pane_.envelope;
  EXPECT_NEAR(env.GetValue(10), 10.0 + env.GetBinX(10), 1e-9);          // in D1, not turned
  EXPECT_NEAR(env.GetValue(30), -(20.0 + env.GetBinX(30) - 2.0), 1e-9);  // in D2, turned
}

TEST_F(EnvelopeLine, BoreStopsAPassedIonOutsideTheAperture) {
  MonteCarloOptions.useBore = 1;
  ScriptedEvent ion = IonStoppingInSecond();
  // The ion counts as passed, so a result of 0 can come from the bore check alone. That check
  // needs both coordinates, hence the zero Y in each block.
  ion.status = 1;
  ion.trajectory[{first_, 2}] = {0.0, 0.0};
  ion.trajectory[{second_, 2}] = {0.0, 0.0};
  tracker_.script = {ion};
  tracker_.boreRadius = 15.0;  // D1 passes (10..12 mm), D2 (20.. mm) does not
  EXPECT_EQ(pane_.TraceEnvelopeRay(tracker_), 0);
  // The same ion with a bore wider than its 23 mm at the end of D2 is shown, which ties the
  // refusal above to the radius.
  tracker_.boreRadius = 100.0;
  EXPECT_EQ(pane_.TraceEnvelopeRay(tracker_), 1);
}

}  // namespace
