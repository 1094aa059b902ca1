// The comparison plot of the excitation-energy models on 48Ca, 40Ar and 2H beams on a 9Be
// target: the mass-number panes and their ranges, the two settings the plot changes and puts
// back, the unconfirmed hole depth, and a projectile too light for mass-number curves.

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/models/settings/PrefragmentExcitationPlot.h"
#include "models/Fireball.h"
#include "physics/Globals.h"
#include "plot/recording/RecordedPlot.h"
#include "settings/MechanismOptions.h"
#include "tests/models/CascadeTestSupport.h"

namespace {

class PrefragmentExcitationPlotTest : public PrefragmentTest {
 protected:
  void SetUp() override {
    PrefragmentTest::SetUp();
    ResetMechanismOptions();
  }
  void TearDown() override {
    ResetMechanismOptions();
    PrefragmentTest::TearDown();
  }
  RecordedPlot Build(const Celement& nucleus, const PrefragmentExcitationChoice& choice) {
    RecordedPlot plot;
    BuildPrefragmentExcitationPlot(plot, *AbrasionFireball(), nucleus, choice);
    return plot;
  }
  PrefragmentExcitationChoice choice_ = PrefragmentExcitationChoice::FromSettings(MechanismOptions.excitation);
};

TEST_F(PrefragmentExcitationPlotTest, MassPanesOfAnArgonBeamRunOverItsThirtyNineMasses) {
  GlobalProjectile.SetNuclide(18, 22, 18);
  GlobalProjectile.SetEnergy(100);
  MechanismOptions.excitation.geomAACorrection = 0;
  choice_.holeDepth = 33;  // typed, not confirmed
  const RecordedPlot plot = Build(Celement(16, 16, -1, 1), choice_);
  ASSERT_EQ(plot.panes.size(), 6u);
  EXPECT_EQ(plot.panes[0].curves.size(), 4u);
  for (std::size_t p = 1; p < 6; ++p) {
    ASSERT_FALSE(plot.panes[p].curves.empty()) << p;
    EXPECT_EQ(plot.panes[p].curves[0].x.size(), 39u) << p;
    EXPECT_DOUBLE_EQ(plot.panes[p].xMin, p == 2 ? 0.9 : 0.1);
    EXPECT_DOUBLE_EQ(plot.panes[p].xMax, 39.9);
  }
  EXPECT_NE(plot.panes[2].curves[0].y, plot.panes[2].curves[1].y);  // with and without corrections
  EXPECT_EQ(MechanismOptions.excitation.geomAACorrection, 0);
  EXPECT_DOUBLE_EQ(MechanismOptions.excitation.holeDepth, 40);
  EXPECT_NE(plot.header[1].find("33"), std::string::npos) << plot.header[1];
}

TEST_F(PrefragmentExcitationPlotTest, HoleDepthOfTheDialogChangesModelBOnly) {
  const RecordedPlot deep = Build(Celement(16, 26, -1, 1), choice_);
  choice_.holeDepth = 20;
  choice_.method = kExcitationTemperature;  // the selected model changes nothing
  const RecordedPlot shallow = Build(Celement(16, 26, -1, 1), choice_);
  EXPECT_NE(deep.panes[1].curves[1].y, shallow.panes[1].curves[1].y);
  EXPECT_EQ(deep.panes[1].curves[0].y, shallow.panes[1].curves[0].y);
  EXPECT_EQ(deep.panes[1].curves[3].y, shallow.panes[1].curves[3].y);
}

// The gauge: 10 at the start, 20 and 30 with the distributions, then 50, 75, 100 and 125 (full)
// after each model's mean excitation energies; nothing more for the cross sections.
TEST_F(PrefragmentExcitationPlotTest, GaugeMovesAfterEachModel) {
  GlobalProjectile.SetNuclide(18, 22, 18);
  GlobalProjectile.SetEnergy(100);
  RecordedPlot plot;
  std::vector<int> percents;
  plot.watcher = [&percents](const RecordedPlot& p) {
    if (p.busy && (percents.empty() || percents.back() != p.progress)) percents.push_back(p.progress);
  };
  BuildPrefragmentExcitationPlot(plot, *AbrasionFireball(), Celement(16, 16, -1, 1), choice_);
  EXPECT_EQ(percents, (std::vector<int>{0, 10, 20, 30, 50, 75, 100}));
  EXPECT_FALSE(plot.busy);
}

TEST_F(PrefragmentExcitationPlotTest, DeuteronBeamDrawsOnlyTheDistributions) {
  GlobalProjectile.SetNuclide(1, 1, 1);
  GlobalProjectile.SetEnergy(100);
  const RecordedPlot plot = Build(Celement(1, 0, -1, 1), choice_);
  ASSERT_EQ(plot.panes.size(), 6u);
  EXPECT_FALSE(plot.panes[0].curves.empty());
  for (std::size_t p = 1; p < 6; ++p) EXPECT_TRUE(plot.panes[p].curves.empty()) << p;
}

}  // namespace
