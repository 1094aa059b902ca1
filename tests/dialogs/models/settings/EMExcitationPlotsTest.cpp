// The electromagnetic excitation plots of 238U at 140 MeV/u in the default target: the
// channel probabilities, the headers, the evaporation settings kept, and the cross sections
// against the projectile energy.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "dialogs/models/settings/EMExcitationPlots.h"
#include "distributions/distribution.h"
#include "physics/Globals.h"
#include "settings/EvaporationSettings.h"
#include "tests/models/fission/FissionTestSupport.h"

namespace {

TEST(EMCascadePointCount, DropsWithTheDistanceFromTheBarrier) {
  struct Case {
    double E;
    int points;
  };
  const double barrier = 30;
  const Case cases[] = {{31, 32}, {33, 32}, {33.5, 16}, {50, 16}, {50.5, 8}, {80, 8}, {80.5, 4}};
  for (const Case& c : cases) EXPECT_EQ(EMCascadePointCount(c.E, barrier), c.points) << c.E;
}

// With the evaluated masses, so that the cascades find their nuclei.
class EMExcitationPlotsTest : public FissionTest {
 protected:
  void SetUp() override {
    FissionTest::SetUp();
    CreateLineHead();
    GlobalProjectile.SetNuclide(92, 146, 92);  // 238U: fission is a main way out
    GlobalProjectile.SetEnergy(140);
  }
};

TEST_F(EMExcitationPlotsTest, ProbabilitiesAreFractionsOfTheExcitation) {
  const EvaporationSettingsRecord before = EvaporationSettings;
  RecordedPlot plot;
  BuildEMExcitationPlot(plot);
  EXPECT_EQ(EvaporationSettings.channels, before.channels);
  EXPECT_EQ(EvaporationSettings.pointCount, before.pointCount);
  EXPECT_FALSE(plot.busy);
  ASSERT_EQ(plot.panes.size(), 4u);
  const RecordedPane& channels = plot.panes[2];
  const RecordedPane& probabilities = plot.panes[3];
  ASSERT_EQ(channels.curves.size(), 6u);
  ASSERT_EQ(probabilities.curves.size(), 5u);
  EXPECT_EQ(probabilities.curves[0].name, "fission  ");
  EXPECT_EQ(plot.panes[1].curves[0].name, "E1   ");
  const std::vector<double>& S = channels.curves[5].y;  // "dSigma/dE"
  ASSERT_EQ(S.size(), 33u);
  double integralCheck = 0;  // the spectrum is not empty
  for (std::size_t i = 0; i < S.size(); ++i) {
    double sum = 0;
    for (const RecordedCurve& p : probabilities.curves) {
      EXPECT_GE(p.y[i], 0) << p.name << " " << i;
      EXPECT_LE(p.y[i], 1) << p.name << " " << i;
      if (S[i] == 0) {
        EXPECT_EQ(p.y[i], 0) << p.name << " " << i;
      }
      sum += p.y[i];
    }
    EXPECT_LE(sum, 1 + 1e-9) << i;
    integralCheck += S[i];
  }
  EXPECT_GT(integralCheck, 0);
  double fission = 0;
  for (double p : probabilities.curves[0].y) fission = std::max(fission, p);
  EXPECT_GT(fission, 0.1) << "238U fissions on a good part of its excitation";
  // Header 1 in barn although the curves are in mb.
  distribution spectrum(2, 38, 32);
  spectrum.SetValues(S.data());
  char expected[80];
  std::snprintf(expected, sizeof expected, "Total EM excitation cross section: %.3f barn", spectrum.Integral() * 0.001);
  EXPECT_EQ(plot.header[1], expected);
  EXPECT_EQ(plot.header[2].rfind("Fission ==>  CS: ", 0), 0u);
  EXPECT_DOUBLE_EQ(channels.xMin, 2);
  EXPECT_DOUBLE_EQ(channels.xMax, 38);
  ASSERT_TRUE(probabilities.yMarks);
  EXPECT_DOUBLE_EQ(probabilities.yMarks->centre, 1);
}

// Every pane names its curves in a legend box (names over the maxima were left out at the
// frame's edges: E1, M1 and E2 fall from the lowest X on); 48Ca does not fission, so the
// logarithmic channel pane leaves out the fission curve of 0 and says so instead of naming it.
TEST_F(EMExcitationPlotsTest, EveryPaneNamesWhatItDraws) {
  GlobalProjectile.SetNuclide(20, 28, 20);
  RecordedPlot plot;
  BuildEMExcitationPlot(plot);
  ASSERT_EQ(plot.panes.size(), 4u);
  for (const RecordedPane& pane : plot.panes) EXPECT_EQ(pane.drawing[0], 1) << pane.subtitle << ": a legend box";
  const RecordedPane& photons = plot.panes[1];
  ASSERT_EQ(photons.curves.size(), 3u);
  EXPECT_EQ(photons.curves[2].name, "E2   ");
  const RecordedPane& channels = plot.panes[2];
  EXPECT_EQ(channels.subtitle, "deexcitation channels: no fission");
  ASSERT_FALSE(channels.curves.empty());
  for (const RecordedCurve& curve : channels.curves) {
    EXPECT_NE(curve.name, "fission  ");
    EXPECT_GT(*std::max_element(curve.y.begin(), curve.y.end()), 0) << curve.name;
  }
  EXPECT_EQ(plot.panes[3].curves.size(), 5u) << "the probabilities, 0 included, on a linear axis";
}

TEST_F(EMExcitationPlotsTest, FissionNeverExceedsTheTotalAtAnyEnergy) {
  RecordedPlot plot;
  BuildEMCrossSectionsVersusEnergyPlot(plot);
  ASSERT_EQ(plot.panes.size(), 2u);
  const RecordedPane& cross = plot.panes[0];
  EXPECT_DOUBLE_EQ(cross.xMin, 0);
  EXPECT_DOUBLE_EQ(cross.xMax, 3100);
  ASSERT_EQ(cross.curves.size(), 2u);
  const RecordedCurve& total = cross.curves[0];
  const RecordedCurve& fission = cross.curves[1];
  ASSERT_EQ(total.x.size(), 7u);
  for (std::size_t k = 0; k < total.x.size(); ++k) {
    EXPECT_DOUBLE_EQ(total.x[k], kEMPlotEnergies[k]);
    EXPECT_LE(fission.y[k], total.y[k]) << total.x[k];
    EXPECT_GT(total.y[k], 0) << total.x[k];
    EXPECT_GT(fission.y[k], 0) << total.x[k];
  }
  EXPECT_EQ(plot.title, "Electromagnetic & EM Fission cross sections");
}

}  // namespace
