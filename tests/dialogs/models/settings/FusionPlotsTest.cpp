// The fusion diagnostic plots as recorded plots: the partial cross sections with their shown
// channels and header, the barrier and probability plots over L, the potentials over the
// distance, the Bass plot and the potential map.

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/models/settings/FusionPlots.h"
#include "physics/FormatText.h"
#include "physics/reactions/FusionBarrier.h"
#include "physics/reactions/TwoBodyReaction.h"
#include "plot/recording/RecordedPlot.h"
#include "settings/MechanismOptions.h"
#include "tests/dialogs/models/settings/SyntheticPartialCrossSections.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// Builds the fusion plots into a RecordedPlot and checks the recorded panes, curves, ranges and
// header texts without drawing anything; the potential map is checked as plain arrays. Each test
// makes a 48Ca + 208Pb reaction at its own energy. Where the limits come from the reaction,
// ComputeAngularMomenta runs first and its results are copied into FusionAngularLimits. The
// options are global, so the fixture resets them and then lets the base class clean up.
class FusionPlotTest : public EvaluatedMasses {
 protected:
  void TearDown() override {
    ResetMechanismOptions();
    EvaluatedMasses::TearDown();
  }
};

TEST_F(FusionPlotTest, PartialCrossSectionPlotDrawsTheShownChannelsOnly) {
  ReactionNew reaction(Celement(20, 28, -1, 1), Celement(82, 126, -1, 1), 4.4, false);
  PartialCrossSections partial = SyntheticPartial();
  // Only the flag is cleared and the values stay, so a missing curve can come from the flag alone.
  partial.shown[kPartialDeepInelastic] = false;
  RecordedPlot plot;
  BuildPartialCrossSectionPlot(plot, reaction, {30.5, 20, 25, 28, 20}, partial);
  EXPECT_EQ(plot.title, "Partial cross sections");
  ASSERT_EQ(plot.panes.size(), 1u);
  const RecordedPane& pane = plot.panes[0];
  std::vector<std::string> names;
  for (const RecordedCurve& curve : pane.curves) names.push_back(curve.name);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Capture"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Deep Inelastic"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Interaction"), 1);
  EXPECT_NE(plot.header[1].find("Intr="), std::string::npos);
  EXPECT_EQ(plot.header[1].find("Capt="), std::string::npos);
  // The header writes the mass number between dollar signs: 20 protons and 28 neutrons give 48.
  EXPECT_EQ(plot.header[0].rfind("$48$Ca", 0), 0u) << plot.header[0];
  EXPECT_NE(plot.header[2].find("L~B_fis=0~=25"), std::string::npos);
  ASSERT_TRUE(pane.xMarks);
  // The marks are centred halfway between the critical 20 and the maximum 30.5, at 25.25.
  EXPECT_DOUBLE_EQ(pane.xMarks->centre, (20 + 30.5) / 2);
  EXPECT_DOUBLE_EQ(pane.xMax, partial.lEnd + 5);
  EXPECT_EQ(pane.yMin, 0);  // sums of 1 mb or more: no floor, linear
  EXPECT_EQ(pane.rangeFlags[0], 0);
}

// The last argument sets how much the line tells: 0 gives the limits only, 1 adds the name of the
// potential and 2 also its parameters. The parameters belong to the Woods-Saxon potential, so with
// the other one they are missing even at level 2.
TEST_F(FusionPlotTest, LimitsLineLevels) {
  ReactionNew reaction(Celement(20, 28, -1, 1), Celement(82, 126, -1, 1), 4.4, false);
  MechanismOptions.nuclearPotential = 1;
  EXPECT_EQ(FormatFusionLimitsLine(reaction, 12, 0).find("Nuclear potential"), std::string::npos);
  EXPECT_NE(FormatFusionLimitsLine(reaction, 12, 1).find(";  Nuclear potential: WoodSaxon"), std::string::npos);
  // Nothing here sets these three numbers, so they are the values that the options start with;
  // changing those defaults means changing this text.
  EXPECT_NE(FormatFusionLimitsLine(reaction, 12, 2).find(";   WS params: 105.0,1.12,0.75"), std::string::npos);
  MechanismOptions.nuclearPotential = 0;
  EXPECT_EQ(FormatFusionLimitsLine(reaction, 12, 2).find("WS params"), std::string::npos);
  EXPECT_EQ(FormatFusionLimitsLine(reaction, 12, 0).rfind("L~crit~=12;", 0), 0u);
}

// WithParamInterface adds only the parameter. The fixture already derives from testing::Test, and
// TestWithParam would bring in a second copy of that base.
class FusionLPlotTest : public FusionPlotTest, public testing::WithParamInterface<double> {};

TEST_P(FusionLPlotTest, BarrierAndProbabilityPlotsSpanTheirAngularMomenta) {
  ReactionNew reaction(Celement(20, 28, -1, 1), Celement(82, 126, -1, 1), GetParam(), false);
  reaction.ComputeAngularMomenta();
  FusionAngularLimits limits;
  limits.lMax = reaction.GetMaxAngularMomentum();
  limits.lCritical = reaction.lCritical;
  RecordedPlot barrier;
  BuildBarrierVersusLPlot(barrier, reaction, limits);
  ASSERT_EQ(barrier.panes.size(), 2u);
  // The axis runs 15 beyond the maximum but to 20 at least: a maximum of 0 would give 15 and is
  // raised to 20.
  EXPECT_DOUBLE_EQ(barrier.panes[0].xMax, std::max(limits.lMax + 15, 20.0));
  EXPECT_EQ(barrier.panes[0].curves.size(), 3u);
  EXPECT_EQ(barrier.panes[1].curves.size(), 4u);
  // One point for each whole L from 0 on, hence the truncated end plus one. An axis to 20 has 21
  // points.
  EXPECT_EQ(barrier.panes[0].curves[0].x.size(), static_cast<std::size_t>(barrier.panes[0].xMax) + 1);
  for (double v : barrier.panes[0].curves[1].y) EXPECT_GE(v, 0);  // a negative barrier is drawn at 0
  EXPECT_LE(barrier.panes[0].yMin, barrier.panes[0].yMax);

  DeexcitationChannels channels;
  channels.lastL = 10;
  // Made by hand, so this plot is tested without a de-excitation calculation. The vectors hold
  // lastL + 1 = 11 entries, and the minima have to match them because the axis range is taken from
  // the minima.
  channels.probability = {std::vector<double>(11, 0.5), std::vector<double>(11, 0.4), std::vector<double>(11, 0.1)};
  channels.minimum = {0.5, 0.4, 0.1};
  RecordedPlot probabilities;
  BuildProbabilitiesVersusLPlot(probabilities, reaction, limits, channels);
  ASSERT_EQ(probabilities.panes.size(), 2u);
  EXPECT_DOUBLE_EQ(probabilities.panes[0].xMax, limits.lMax + 20);
  EXPECT_EQ(probabilities.panes[1].curves.size(), 3u);
  // The axis starts 10 % below the smallest of the three minima: 0.9 * 0.1 = 0.09.
  EXPECT_DOUBLE_EQ(probabilities.panes[1].yMin, 0.9 * 0.1);
  EXPECT_EQ(probabilities.panes[1].curves[2].name, "Breakup");
}

// Far below the barrier, near it and above it, so both ends of the range rule for the axis can
// come up.
INSTANTIATE_TEST_SUITE_P(Energies, FusionLPlotTest, testing::Values(3.0, 4.4, 10.0));

TEST_F(FusionPlotTest, PotentialsOverTheDistanceRange) {
  ReactionNew reaction(Celement(20, 28, -1, 1), Celement(82, 126, -1, 1), 4.4, false);
  reaction.ComputeAngularMomenta();
  FusionAngularLimits limits;
  limits.lMax = reaction.GetMaxAngularMomentum();
  limits.lCritical = reaction.lCritical;
  RecordedPlot plot;
  BuildPotentialsPlot(plot, reaction, limits);
  ASSERT_EQ(plot.panes.size(), 2u);
  EXPECT_EQ(plot.panes[0].curves.size(), 5u);
  EXPECT_EQ(plot.panes[1].curves.size(), 6u);
  EXPECT_EQ(plot.panes[1].curves[0].x.size(), 129u);
  EXPECT_DOUBLE_EQ(plot.panes[0].xMin, 0.75 * reaction.sumCs);
  EXPECT_DOUBLE_EQ(plot.panes[0].xMax, 1.5 * reaction.barrierRadius);
  // The top lies at least 1 MeV above the centre-of-mass energy, so that energy fits into the
  // pane.
  EXPECT_GE(plot.panes[1].yMax, reaction.cmEnergy + 1);
}

TEST_F(FusionPlotTest, BassPlotDrawsOneCurveWhenBothCrossSectionsAgree) {
  for (double E : {4.4, 3.0}) {  // near and far below the barrier (both cross sections 0)
    ReactionNew reaction(Celement(20, 28, -1, 1), Celement(82, 126, -1, 1), E, false);
    RecordedPlot plot;
    BuildBassFusionPlot(plot, reaction);
    ASSERT_EQ(plot.panes.size(), 2u);
    double sigma[3];
    double b, rf, rb;
    // Repeats the calculation with the inputs of the plot, so the expected number of curves and
    // the barrier in the header follow from the physics and are not fixed here.
    BassFusion(*reaction.projectile, *reaction.target, reaction.cmEnergy, b, rf, rb, sigma, reaction.Q,
               kBarrierWong, false);
    // Exact equality is meant: a second curve is left out only when it would coincide with the
    // first, as when both cross sections are 0.
    const bool same = sigma[kFusionSharpCutoff] == sigma[kFusionWong];
    EXPECT_EQ(plot.panes[0].curves.size(), same ? 1u : 2u) << E;
    ASSERT_EQ(plot.panes[1].curves.size(), 1u);
    const RecordedCurve& potential = plot.panes[1].curves[0];
    EXPECT_EQ(potential.y[0], potential.y[1]);
    EXPECT_NE(plot.header[1].find(FormatText("B~ fusion~=%.1f MeV", b)), std::string::npos);
  }
}

TEST_F(FusionPlotTest, PotentialMapRowsColumnsAndTheSlopeWithoutFirstColumn) {
  ReactionNew reaction(Celement(20, 28, -1, 1), Celement(82, 126, -1, 1), 4.4, false);
  reaction.ComputeAngularMomenta();
  FusionAngularLimits limits;
  limits.lMax = 3.2;  // below 10: the rows still reach L = 11
  limits.lCritical = 2;
  const FusionPotentialMap map = BuildFusionPotentialMap(reaction, limits);
  EXPECT_DOUBLE_EQ(map.lEnd, 11);
  // Rows are L = 0 to 11, thus 12, stored one after the other with kPotentialMapColumns values
  // each.
  ASSERT_EQ(map.potential.size(), 12u * kPotentialMapColumns);
  for (std::size_t row = 0; row < 12; ++row) {
    // The slope is the difference from the left neighbour, which the first column does not have;
    // -777 marks it as empty.
    EXPECT_EQ(map.slope[row * kPotentialMapColumns], -777);
    // Column 7 stands for the ordinary columns: its slope is the potential of column 7 minus that
    // of column 6 in the same row.
    const std::size_t i = row * kPotentialMapColumns + 7;
    EXPECT_NEAR(map.slope[i], map.potential[i] - map.potential[i - 1], 1e-9);
  }
  EXPECT_DOUBLE_EQ(map.x[kPotentialMapColumns - 1], map.rMax);
  // The step has a lower bound, so a map with hardly any spread still gets a usable colour scale.
  EXPECT_GE(map.scaleStep, 1.0 / kColourSteps);
}

}  // namespace
