#include "tools/utilities/foil/FoilPlots.h"

#include <gtest/gtest.h>

#include <cmath>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilCalculation.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

// The dialog's state after a recalculation: 40Ar at 10 MeV/u, 1000 pnA on 50 ug/cm2 carbon,
// Gaussian spot of half sizes 1 mm.
class FoilPlots : public FreshMatterState {
 protected:
  FoilPlotInputs Recalculate() {
    target.SetFromCompound(foil);
    RunFoilCalculation(calculation, projectile, foil, target, spot, settings);
    return {projectile, foil, target, calculation, settings};
  }
  Cproj projectile{18, 22, 18, 10, 1000, kIntensityPnA};
  Compound foil = ElementLayer(6, 0.05);
  Celement target;
  BeamSpotHalfSizes spot{1, 1};
  FoilSettingsRecord settings;
  FoilCalculation calculation;
};

TEST_F(FoilPlots, RadiationDamageHasTheStandardProjectilesAndTheDialogs) {
  struct Row {
    int Z, N;
    std::size_t curves;
  };
  for (const Row row : {Row{18, 22, 5}, Row{6, 6, 6}}) {
    projectile.SetNuclide(row.Z, row.N, row.Z);
    RecordedPlot damage;
    BuildRadiationDamagePlot(Recalculate(), damage);
    ASSERT_EQ(damage.panes.size(), 2u);
    EXPECT_EQ(damage.panes[0].curves.size(), row.curves);
    EXPECT_EQ(damage.panes[1].curves.size(), row.curves);
    const std::string own = projectile.GetName(10);
    EXPECT_EQ(damage.panes[0].curves[row.curves == 6 ? 5 : 2].name, own);
    EXPECT_EQ(damage.title, "Influence of radiation damages");
    EXPECT_FALSE(damage.busy);
  }
}

TEST_F(FoilPlots, PulsedBeamLifetimesAreDrawnHigherByTheOnOffRatio) {
  RecordedPlot steady;
  BuildRadiationDamagePlot(Recalculate(), steady);
  EXPECT_EQ(steady.panes[0].curves[0].weight, 1);
  settings.fluxStructure = 1;  // 10 ms at 5 Hz: r = 0.05
  RecordedPlot pulsed;
  BuildRadiationDamagePlot(Recalculate(), pulsed);
  EXPECT_DOUBLE_EQ(pulsed.panes[0].curves[0].weight, 20);
  EXPECT_EQ(pulsed.panes[1].curves[0].weight, 1) << "temperatures unweighted";
  EXPECT_EQ(pulsed.header[1].rfind("Left plot:   Pulsed beam;   On-off Ratio=5.00%    Red.PulseLength=0.01sec", 0), 0u);
  EXPECT_EQ(steady.header[2], "epsilon=0.80      Displacement Energy=25.0      k1_reduced=14.2    k2=870.0");
}

TEST_F(FoilPlots, RadiationDamageTemperatureFollowsTheEquilibrium) {
  RecordedPlot damage;
  BuildRadiationDamagePlot(Recalculate(), damage);
  const RecordedCurve& argon = damage.panes[1].curves[2];
  ASSERT_EQ(argon.name, projectile.GetName(10));
  for (std::size_t i = 1; i < argon.y.size(); ++i) EXPECT_GE(argon.y[i], argon.y[i - 1]);
  EXPECT_GT(argon.y[60], argon.y[0]);
  EXPECT_NEAR(damage.panes[0].xMarks->centre, std::log10(calculation.results.centreDensity), 1e-12);
}

TEST_F(FoilPlots, StationarySublimationCurrentSweepClampsLifetimes) {
  RecordedPlot sublimation;
  BuildStationarySublimationPlot(Recalculate(), sublimation);
  ASSERT_EQ(sublimation.panes.size(), 3u);
  const RecordedCurve& byCurrent = sublimation.panes[2].curves[0];
  EXPECT_EQ(byCurrent.name, "j = beam power");
  // Low current densities: no sublimation at all (drawn at 0), then lifetimes of 1e30 s or
  // more (drawn at 30), then finite lifetimes falling with the current.
  EXPECT_EQ(byCurrent.y.front(), 0);
  EXPECT_EQ(byCurrent.y[96], 30) << "j = 10 puA/cm2";
  for (std::size_t i = 97; i < byCurrent.y.size(); ++i) EXPECT_LE(byCurrent.y[i], byCurrent.y[i - 1]);
  EXPECT_LT(byCurrent.y.back(), 0) << "below a second at 1e6 puA/cm2";
  EXPECT_LT(byCurrent.y[128], 30) << "finite at 100 puA/cm2";
  for (const RecordedPane& pane : sublimation.panes) EXPECT_TRUE(pane.symbols);
}

TEST_F(FoilPlots, StationarySublimationWithoutLifetimeDrawsZero) {
  projectile.SetEnergy(0);  // no power: no finite lifetime anywhere
  RecordedPlot sublimation;
  BuildStationarySublimationPlot(Recalculate(), sublimation);
  for (double y : sublimation.panes[2].curves[0].y) EXPECT_EQ(y, 0);
  EXPECT_EQ(sublimation.panes[0].xMarks->centre, 0) << "no lifetime mark";
}

TEST_F(FoilPlots, PulsedRunWithoutHalfLifeHasNoMarks) {
  settings.fluxStructure = 1;
  settings.plotMode = 0;
  RecordedPlot pulsed;
  ASSERT_TRUE(BuildPulsedSublimationPlot(Recalculate(), pulsed));
  ASSERT_EQ(pulsed.panes.size(), 2u);
  EXPECT_FALSE(pulsed.panes[0].xMarks.has_value());
  EXPECT_FALSE(pulsed.panes[1].xMarks.has_value());
  EXPECT_EQ(pulsed.header[2].find("Lifetime"), std::string::npos);
  EXPECT_GE(pulsed.panes[0].yMax, 110);
  EXPECT_EQ(pulsed.panes[0].curves.size(), 2u);
  EXPECT_EQ(pulsed.panes[0].curves[1].name, "Power Lost (% to t=0)");
  EXPECT_FALSE(pulsed.panes[0].symbols);
}

TEST_F(FoilPlots, PulsedRunOfAHotFoilMarksItsHalfLife) {
  projectile.SetIntensity(3e5, kIntensityPnA);  // hundreds of kW/cm2 on a thin foil
  settings.fluxStructure = 1;
  settings.plotMode = 0;
  RecordedPlot pulsed;
  ASSERT_TRUE(BuildPulsedSublimationPlot(Recalculate(), pulsed));
  ASSERT_TRUE(pulsed.panes[0].xMarks.has_value());
  EXPECT_NE(pulsed.header[2].find("Lifetime  = "), std::string::npos);
  EXPECT_GT(pulsed.panes[0].yMax, 2000);
}

TEST_F(FoilPlots, PulsedPlotRefusesAStructureWithoutSteps) {
  settings.fluxStructure = 1;
  settings.pulseDuration = 0;
  RecordedPlot pulsed;
  EXPECT_FALSE(BuildPulsedSublimationPlot(Recalculate(), pulsed));
  EXPECT_TRUE(pulsed.panes.empty());
  EXPECT_NE(pulsed.header[0].find("no time steps"), std::string::npos);
}

}  // namespace
