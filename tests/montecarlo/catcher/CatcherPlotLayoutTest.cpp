/*
 * Checks how the catcher plot's layout is built from the settings: a display map from real to
 * shown z, axis titles and ranges, header lines, and the marks that draw each piece. Each test
 * changes a few fields of a fresh settings record, calls BuildCatcherPlotLayout and compares the
 * result with numbers worked out from the default geometry. The last test hands the map to a
 * MonteCarloIsolPlot, so that traced events and drawn marks are compared on one scale.
 */
#include "montecarlo/catcher/CatcherPlotLayout.h"

#include <gtest/gtest.h>

#include "montecarlo/catcher/IsolCatcher.h"
#include "montecarlo/catcher/MonteCarloIsolPlot.h"
#include "tests/physics/FreshPhysicsState.h"

namespace {

class CatcherPlotLayoutTest : public FreshPhysicsState {
 protected:
  // The map's displayed z at a real z.
  static double Shown(const CatcherPlotLayout& layout, double z) { return layout.displayMap->ValueAtX(z, 2); }
  // The defaults matter, as the expected numbers rest on them: target at 20 mm and 2 mm thick,
  // then a 30 mm gap and a 10 mm long catcher.
  o_isol_catcher settings;
};

TEST_F(CatcherPlotLayoutTest, WithoutMinimumSizeTheScaleIsTheRealOne) {
  settings.minimumSize = 0.0;
  const CatcherPlotLayout layout = BuildCatcherPlotLayout(settings);
  const distribution2& map = *layout.displayMap;
  for (int i = 0; i <= map.GetLastIndex(); ++i) EXPECT_NEAR(map.GetValue(i), map.GetX(i), 1e-12) << i;
  EXPECT_EQ(layout.xTitle, "Z  [mm]");
  EXPECT_EQ(layout.yTitle, "R(XY) [mm]");
  // The pieces and gaps add up to 62 mm; the last 2 mm are a margin behind the catcher.
  EXPECT_NEAR(layout.xMax, 20 + 2 + 30 + 10 + 2, 1e-9);
}

TEST_F(CatcherPlotLayoutTest, ThinPiecesAreWidenedToTheMinimumSize) {
  settings.minimumSize = 5.0;  // the target is 2 mm
  const CatcherPlotLayout layout = BuildCatcherPlotLayout(settings);
  EXPECT_EQ(layout.xTitle, "Z* [mm]");
  // No front layer is in use here, so the target's mark comes first.
  const CatcherMark& target = layout.marks[0];
  EXPECT_EQ(target.label, "T");
  EXPECT_EQ(target.colour, kCatcherTargetColour);
  EXPECT_NEAR(target.x2 - target.x1, 5.0, 1e-12);
  EXPECT_NEAR(layout.targetHalfWidth, 2.5, 1e-12);
  // The front stays at 20 mm and the shown target is 5 mm wide, so its centre is 20 + 2.5.
  EXPECT_NEAR(layout.targetCentre, 22.5, 1e-12);
  // Each z here lies behind the real back face at 22 mm, so it moves by the whole widening, 5 - 2
  // = 3 mm: 30 is shown at 33.
  for (double z : {22.5, 30.0, 40.0, 52.0}) EXPECT_NEAR(Shown(layout, z), z + 3.0, 1e-9) << z;
  EXPECT_NEAR(Shown(layout, 10.0), 10.0, 1e-9) << "in front of the target nothing moves";
}

TEST_F(CatcherPlotLayoutTest, MarksOfLayersTargetAndCatcherSlices) {
  settings.layerInUse = {1, 1, 0, 1, 0, 0};
  settings.layers[0] = Compound(13, 10.0, kMgCm2AlongBeam);
  settings.layers[1] = Compound(13, 0.0, kMgCm2AlongBeam);  // in use, thickness 0: no mark
  settings.layers[3] = Compound(79, 5.0, kMgCm2AlongBeam);
  const CatcherPlotLayout layout = BuildCatcherPlotLayout(settings);
  EXPECT_EQ(layout.displayMap->GetLastIndex() + 1, 2 + 11);
  // Marks follow the beam: layer 1, the target, layer 4, then seven catcher slices carrying one
  // letter each. Layer numbers count from 1, so layers[3] is "4".
  const char* labels[] = {"1", "T", "4", "C", "A", "T", "C", "H", "E", "R"};
  ASSERT_EQ(layout.marks.size(), std::size(labels));
  for (std::size_t i = 0; i < layout.marks.size(); ++i) EXPECT_EQ(layout.marks[i].label, labels[i]) << i;
  EXPECT_EQ(layout.marks[0].colour, kCatcherLayerColour);
  EXPECT_EQ(layout.marks[3].colour, kCatcherSliceColour);
  // The radius grows from 25 to 30 mm over seven slices, 5/7 mm each, so the first middle is at 25
  // + 5/14 = 25.357 mm and the last at 29.643 mm.
  EXPECT_NEAR(layout.marks[3].y2, 25.0 + 5.0 / 14.0, 1e-9) << "the radius at the slice's middle";
  EXPECT_NEAR(layout.marks[9].y2, 30.0 - 5.0 / 14.0, 1e-9);

  settings.plotOption = 4;
  const CatcherPlotLayout xy = BuildCatcherPlotLayout(settings);
  EXPECT_TRUE(xy.marks.empty()) << "X and Y show no marks";
  EXPECT_EQ(xy.xTitle, "X  [mm]");
  EXPECT_EQ(xy.yTitle, "Y  [mm]");
}

TEST_F(CatcherPlotLayoutTest, TitlesAndHeaderLines) {
  settings.mode = kCatcherProjectileStop;
  settings.reaction = kCatcherFusionResidue;
  const CatcherPlotLayout layout = BuildCatcherPlotLayout(settings);
  EXPECT_EQ(layout.title, "Projectile stopping place");
  EXPECT_NE(layout.header[0].find("7Li (35 MeV/u);"), std::string::npos) << layout.header[0];
  EXPECT_NE(layout.header[0].find(";   Fragment: "), std::string::npos) << layout.header[0];
  EXPECT_NE(layout.header[0].find(";   Reaction: Fusion -> Residual"), std::string::npos);
  EXPECT_NE(layout.header[1].find(",  Radius : 20.0 mm;  Source-Target distance: 20.0 mm"), std::string::npos)
      << layout.header[1];
  EXPECT_NE(layout.header[2].find(",  Radius : 25.0-30.0 mm;  Target-Catcher distance: 30.0 mm"), std::string::npos)
      << layout.header[2];
}

TEST_F(CatcherPlotLayoutTest, EventPointsUseTheDisplayedScale) {
  settings.mode = kCatcherReactionPlace;
  settings.minimumSize = 5.0;
  CatcherPlotLayout layout = BuildCatcherPlotLayout(settings);
  IsolCatcherPhysics physics = IsolCatcherPhysics::Models();
  // A constant cross section keeps the points from depending on the production models.
  physics.productionCrossSection = [](const o_isol_catcher&, double) { return 1.0; };
  MonteCarloIsolPlot plot(settings, physics);
  // The plot takes over the map here, so from now on only the layout's plain target numbers may be
  // read.
  plot.SetDisplayMap(std::move(layout.displayMap));
  int points = 0;
  for (int event = 0; event < 50; ++event) {
    double z = 0, r = 0;
    if (plot.TraceIsolParticle(z, r) != kIsolPoint) continue;
    ++points;
    // On the shown scale the target spans 20 to 25 mm, though it really ends at 22 mm.
    EXPECT_GE(z, layout.targetCentre - layout.targetHalfWidth - 1e-6);
    EXPECT_LE(z, layout.targetCentre + layout.targetHalfWidth + 1e-6);
  }
  // Events without a point are skipped above, so this makes sure that the bounds were tested at
  // all.
  EXPECT_GT(points, 0);
}

}  // namespace
