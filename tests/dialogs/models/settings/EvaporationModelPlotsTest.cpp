// The level-density and decay-width plots as recorded plots: the pairing and limiting-
// temperature marks, the settings put back, the curves of the open channels, the header of
// the width plot in both modes and the case without any open channel.

#include <gtest/gtest.h>

#include "dialogs/models/settings/EvaporationModelPlots.h"
#include "models/FissionDynamics.h"
#include "plot/recording/RecordedPlot.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/reactions/ReactionTestSupport.h"

namespace {

// Lets the plot builders draw into a RecordedPlot and reads back its panes, curves, marks and
// header lines. The builders are handed only the plot and the nucleus, so each test first puts its
// choices into the global EvaporationSettings and MechanismOptions and then builds. TearDown
// resets the mechanism options before the base fixture cleans up, so that a changed diffuseness
// does not reach the next test.
class EvaporationModelPlotsTest : public EvaluatedMasses {
 protected:
  void TearDown() override {
    ResetMechanismOptions();
    EvaluatedMasses::TearDown();
  }
  // Closes every channel before opening the listed ones, so a channel that was already open cannot
  // add a curve; an empty list leaves all of them closed.
  void OnlyChannels(std::initializer_list<int> channels) {
    EvaporationSettings.channels.fill(0);
    for (int c : channels) EvaporationSettings.channels[static_cast<std::size_t>(c)] = 1;
  }
};

TEST_F(EvaporationModelPlotsTest, OddOddNucleusMarksAndLimitingTemperatureAndSettingsBack) {
  // Both modes get known values here because they are compared again after the build, which must
  // leave them as they were.
  EvaporationSettings.stateDensityMode = 1;
  EvaporationSettings.modeManual = 0;
  MechanismOptions.breakupDiffuseness = 0.05;
  const Celement nucleus(25, 31, -1, 1);  // 56Mn, odd-odd
  RecordedPlot plot;
  BuildLevelDensityPlot(plot, nucleus);
  EXPECT_EQ(EvaporationSettings.stateDensityMode, 1);
  EXPECT_EQ(EvaporationSettings.modeManual, 0);
  ASSERT_EQ(plot.panes.size(), 3u);
  for (const RecordedPane& pane : plot.panes) {
    ASSERT_TRUE(pane.xMarks);
    EXPECT_DOUBLE_EQ(pane.xMarks->centre, 0);
    EXPECT_DOUBLE_EQ(pane.xMarks->halfWidth, 0.001);
    EXPECT_EQ(pane.curves.size(), 3u);
    EXPECT_EQ(pane.curves[0].x.size(), 601u);
    EXPECT_DOUBLE_EQ(pane.xMax, 606);
  }
  const RecordedPane& temperature = plot.panes[2];
  ASSERT_TRUE(temperature.yMarks);
  // With the diffuseness of 0.05 set above, the band reaches 0.1 to either side of the limiting
  // temperature, twice the diffuseness.
  EXPECT_NEAR(temperature.yMarks->halfWidth, 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(temperature.yMarks->centre, LimitingTemperature(56));
  EXPECT_GE(temperature.yMarks->centre, 2);
  EXPECT_EQ(plot.panes[1].curves[1].name, "[B]- as [A] + fission option");
  EXPECT_EQ(plot.title.find("level density and temperature") != std::string::npos, true);
}

TEST_F(EvaporationModelPlotsTest, WidthPlotHasTheOpenChannelsAndTheAutomaticHeader) {
  OnlyChannels({kChannel1n, kChannel1p, kChannelAlpha});
  EvaporationSettings.modeManual = 0;
  RecordedPlot plot;
  ASSERT_TRUE(BuildDecayWidthPlot(plot, Celement(50, 62, -1, 1)));
  ASSERT_EQ(plot.panes.size(), 2u);
  for (const RecordedPane& pane : plot.panes) {
    // One curve for each of the three opened channels, in both panes and in the same order.
    ASSERT_EQ(pane.curves.size(), 3u);
    EXPECT_EQ(pane.curves[0].name, "1n");
    EXPECT_EQ(pane.curves[1].name, "1p");
    EXPECT_EQ(pane.curves[2].name, "a");
  }
  EXPECT_NE(plot.header[1].find("St.Density: auto;"), std::string::npos) << plot.header[1];
  EXPECT_NE(plot.header[1].find("Tunnelling: auto"), std::string::npos);
  // The radius belongs to the manual header only, so in automatic mode it must not appear at all.
  EXPECT_EQ(plot.header[1].find("dR="), std::string::npos);
}

TEST_F(EvaporationModelPlotsTest, ManualWidthHeaderEndsWithTheRadiusWhenTunnelling) {
  EvaporationSettings.modeManual = 1;
  EvaporationSettings.tunnelling = 1;
  EvaporationSettings.stateDensityMode = 2;
  RecordedPlot plot;
  ASSERT_TRUE(BuildDecayWidthPlot(plot, Celement(50, 62, -1, 1)));
  const std::string& header = plot.header[1];
  EXPECT_NE(header.find("St.Density: C;"), std::string::npos) << header;
  // The expected ending is exactly 12 characters long, so this also proves that nothing follows
  // the radius.
  EXPECT_EQ(header.substr(header.size() - 12), ";  dR=5.7 fm");
}

TEST_F(EvaporationModelPlotsTest, NoOpenChannelBuildsNothing) {
  OnlyChannels({});
  RecordedPlot plot;
  EXPECT_FALSE(BuildDecayWidthPlot(plot, Celement(50, 62, -1, 1)));
  EXPECT_TRUE(plot.panes.empty());
}

}  // namespace
