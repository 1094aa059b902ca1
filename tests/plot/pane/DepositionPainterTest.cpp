// The energy-deposition legend and runs, and the envelope runs, on scripted trackers.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "distributions/distribution.h"
#include "montecarlo/MonteCarloSettings.h"
#include "plot/pane/ColourScale.h"
#include "plot/pane/LegendMode29.h"
#include "separator/BlockFactory.h"
#include "separator/BlockTypes.h"
#include "settings/MechanismOptions.h"
#include "tests/plot/pane/PaneRendering.h"
#include "tests/plot/pane/ScriptedTracker.h"
#include "tests/separator/LineTestSupport.h"

namespace {

TEST(LegendMode29, AxisTextByMode) {
  ClassLegendMode29 legend("Edeposition", "MeV/particle", "X", "mm", "Z", "mm");
  const struct {
    int mode;
    const char* text;
  } cases[] = {{2, "dd( Edeposition [MeV/particle] ) / d( X [mm] ) / d( Z [mm] ) "},
               {0, "d( Edeposition [MeV/particle] ) / d( X [mm] ) "},
               {1, "d( Edeposition [MeV/particle] ) / d( Z [mm] ) "}};
  for (const auto& c : cases) {
    legend.mode = c.mode;
    EXPECT_EQ(legend.AxisText(), c.text) << c.mode;
  }
  TMyPlot pane(nullptr);
  pane.SetLegend29(ClassLegendMode29("Edeposition", "MeV/particle", "X", "mm", "Z", "mm"));
  EXPECT_EQ(pane.subtitle, "dd( Edeposition [MeV/particle] ) / d( X [mm] ) / d( Z [mm] ) ");
}

// A deposition pane over depth 0..10 mm on x (or y) and a transverse 0..10 mm.
class DepositionRun : public testing::Test {
 protected:
  void Start(bool depthAlongX, double transverse) {
    MechanismOptions = {};
    pane_.InitColourScalePane(kPaneEnergyDeposition);
    pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, 0, 10, false, false, false);
    pane_.SetLegend29(ClassLegendMode29("Edeposition", "MeV/particle", "X", "mm", "Z", "mm"));
    pane_.InitMcTrackers(1);
    tracker_ = new ScriptedTracker;
    tracker_->codeX = depthAlongX ? kMonteCarloDepthCode : 0;
    tracker_->codeY = depthAlongX ? 0 : kMonteCarloDepthCode;
    // A flat profile: 2 MeV/mm over the depth at the transverse value.
    auto flat = [](double v) {
      auto d = std::make_unique<distribution>(0, 10, 10);
      for (int i = 0; i <= 10; ++i) d->SetBinValue(i, v);
      return d;
    };
    tracker_->profileA = depthAlongX ? flat(2.0) : flat(transverse);
    tracker_->profileB = depthAlongX ? flat(transverse) : flat(2.0);
    tracker_->script = {{1, 1.0, 1.0}};
    pane_.AddMcTracker(tracker_);
    pane_.mcState = 0;
    RenderPane(pane_);
    pane_.BeginLiveRun();
  }
  int FilledCells() const {
    return static_cast<int>(std::count_if(pane_.channelsF.begin(), pane_.channelsF.end(), [](float v) { return v > 0; }));
  }
  void TearDown() override { pane_.FreeMcTrackers(); }
  TMyPlot pane_{nullptr};
  ScriptedTracker* tracker_ = nullptr;
};

TEST_F(DepositionRun, DepthAlongYFillsOneCellPerRowWithoutSplitting) {
  // A transverse value exactly on a cell border would be split if the depth ran along x.
  Start(false, 5.0);
  pane_.RunLiveEvents(1);
  EXPECT_EQ(FilledCells(), pane_.gridRows);
}

TEST_F(DepositionRun, DepthAlongXFillsEveryColumnOnce) {
  Start(true, 4.3);
  pane_.RunLiveEvents(1);
  EXPECT_GE(FilledCells(), pane_.gridColumns);
  EXPECT_LE(FilledCells(), 2 * pane_.gridColumns);
  // The cells hold the mean deposit per ion: a second identical ion changes nothing.
  const std::vector<float> once = pane_.channelsF;
  pane_.RunLiveEvents(1);
  for (std::size_t i = 0; i < once.size(); ++i) ASSERT_NEAR(pane_.channelsF[i], once[i], 1e-4 * once[i]);
}

TEST_F(DepositionRun, ScaleIsFittedAtTheFirstAndEveryHundredthIon) {
  Start(false, 5.0);
  pane_.RunLiveEvents(1);
  const double fitted = pane_.logFloor;
  EXPECT_GT(fitted, 0.0);
  EXPECT_NE(fitted, 1.0);
  for (int ion : {101, 201}) {
    pane_.logFloor = 123.0;  // any change is undone only by a fit
    pane_.RunLiveEvents(ion - 1 - pane_.mcAccepted);
    EXPECT_EQ(pane_.logFloor, 123.0) << ion;
    pane_.RunLiveEvents(1);
    EXPECT_NE(pane_.logFloor, 123.0) << ion;
  }
}

TEST_F(DepositionRun, ValueOnAThresholdReachesItsLevelOnlyInTheLoop) {
  Start(false, 5.0);
  pane_.RunLiveEvents(1);
  const float value = *std::max_element(pane_.channelsF.begin(), pane_.channelsF.end());
  // Put level 3's threshold on the cell value: the set-up repaint (strict) stays below it.
  pane_.colourScale[kValueColours][3].threshold = value;
  pane_.colourScale[kValueColours][4].threshold = 2.0 * value;
  pane_.mcCellLevels.assign(pane_.mcCellLevels.size(), -1);
  pane_.BeginLiveRun();
  EXPECT_EQ(*std::max_element(pane_.mcCellLevels.begin(), pane_.mcCellLevels.end()), 2);
}

// An envelope pane over 0..10 m of line (x) and -10..10 mm (y), on a line of two drifts.
class EnvelopeRun : public FreshLine {
 protected:
  void Start(bool lengthAlongX) {
    FreshLine::SetUp();
    MechanismOptions = {};
    MonteCarloOptions = {};
    MonteCarloOptions.envelopeShow = 1;
    first_ = CreateBlock(kBlockDrift, "D1", nullptr);
    first_->SetLength(4.0, false);
    second_ = CreateBlock(kBlockDrift, "D2", nullptr);
    second_->SetLength(6.0, false);
    Map();
    pane_.InitColourScalePane(kPaneEnvelope);
    if (lengthAlongX)
      pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, 0, 10, -10, 10, false, false, false);
    else
      pane_.SetFrameAndRanges(0, 1000, 900, 0, 2, -10, 10, 0, 10, false, false, false);
    pane_.InitMcTrackers(1);
    tracker_ = new ScriptedTracker;
    tracker_->codeX = lengthAlongX ? kMonteCarloLengthCode : 0;
    tracker_->codeY = lengthAlongX ? 0 : kMonteCarloLengthCode;
    pane_.AddMcTracker(tracker_);
    pane_.mcState = 0;
    RenderPane(pane_);
    pane_.BeginLiveRun();
  }
  void TearDown() override {
    pane_.FreeMcTrackers();
    FreshLine::TearDown();
  }
  int Counted() const {
    int n = 0;
    for (short c : pane_.channels16) n += c;
    return n;
  }
  void SetUp() override {}
  TMyPlot pane_{nullptr};
  ScriptedTracker* tracker_ = nullptr;
  BLOCK* first_ = nullptr;
  BLOCK* second_ = nullptr;
};

TEST_F(EnvelopeRun, IonEndingInsideTheLineCountsUpToItsEnd) {
  Start(true);
  ScriptedEvent ion;
  ion.status = -23;
  ion.lastReached = first_;  // lost at 4 m
  ion.trajectory[{first_, 0}] = {3.0, 0.0};
  tracker_->script = {ion};
  pane_.RunLiveEvents(1);
  EXPECT_EQ(pane_.mcAccepted, 1);
  const int counted = Counted();
  EXPECT_GT(counted, 0);
  EXPECT_LT(counted, pane_.gridColumns / 2 + 2);  // only the columns of the first 4 m
}

TEST_F(EnvelopeRun, LengthAlongYAddsOneCountPerRowAtTheIonsX) {
  Start(false);
  ScriptedEvent ion;
  ion.lastReached = second_;
  ion.trajectory[{first_, 0}] = {-6.0, 0.0};
  ion.trajectory[{second_, 0}] = {-6.0, 0.0};
  tracker_->script = {ion};
  pane_.RunLiveEvents(1);
  EXPECT_EQ(Counted(), pane_.gridRows);
  const int column = (pane_.XToLogical(-6.0) - pane_.mcGridArea.left) / pane_.mcCellSize;
  for (int row = 0; row < pane_.gridRows; ++row)
    ASSERT_EQ(pane_.channels16[static_cast<std::size_t>(row * pane_.gridColumns + column)], 1) << row;
  // Image: the counted column lies in the left half of the rendered pane.
  const QImage image = RenderPane(pane_);
  const TColor c = ScaleColours[0];
  int left = 0, right = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(c.Red(), c.Green(), c.Blue())) (x < image.width() / 2 ? left : right)++;
  EXPECT_GT(left, 0);
  EXPECT_EQ(right, 0);
}

}  // namespace
