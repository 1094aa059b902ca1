#include "tools/utilities/foil/FoilPlots.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/foil/FoilCalculation.h"
#include "tests/physics/matter/FreshMatterState.h"
#include "tests/support/ParamCases.h"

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

// What keeps a pane from showing its values: a range not finite or not ordered, a logarithmic
// y axis reaching 0, nothing drawn inside the ranges without words after the pane's name.
std::vector<std::string> PaneFaults(const RecordedPane& pane) {
  for (double end : {pane.xMin, pane.xMax, pane.yMin, pane.yMax})
    if (!std::isfinite(end)) return {pane.subtitle + ": a range is not finite"};
  std::vector<std::string> faults;
  if (!(pane.xMin < pane.xMax) || !(pane.yMin < pane.yMax))
    faults.push_back(pane.subtitle + ": a range is not ordered");
  if (pane.rangeFlags[0] != 0 && !(pane.yMin > 0)) faults.push_back(pane.subtitle + ": a log range reaches 0");
  int drawn = 0;
  for (const RecordedCurve& curve : pane.curves)
    for (std::size_t i = 0; i < curve.x.size(); ++i) {
      const double y = curve.y[i] * curve.weight;
      drawn += y != 0 && curve.x[i] >= pane.xMin && curve.x[i] <= pane.xMax && y >= pane.yMin && y <= pane.yMax;
    }
  if (drawn == 0 && pane.subtitle.find(": ") == std::string::npos)
    faults.push_back(pane.subtitle + ": nothing is drawn and nothing says why");
  return faults;
}

// The words after a pane's name ("" when the subtitle is the name alone).
std::string Words(const RecordedPane& pane) {
  const std::size_t colon = pane.subtitle.find(": ");
  return colon == std::string::npos ? "" : pane.subtitle.substr(colon + 2);
}

// Values drawn (times their weights) beyond the y range inside the x range.
int ValuesBeyondTheRange(const RecordedPane& pane) {
  int beyond = 0;
  for (const RecordedCurve& curve : pane.curves)
    for (std::size_t i = 0; i < curve.x.size(); ++i) {
      const double y = curve.y[i] * curve.weight;
      beyond += curve.x[i] >= pane.xMin && curve.x[i] <= pane.xMax && (y < pane.yMin || y > pane.yMax);
    }
  return beyond;
}

// Beams, foils and settings the dialog's buttons and fields reach, under which the models give a
// pane nothing to draw; the words each pane then shows ("" for a pane that draws its values): the
// stationary sublimation plot's three panes, then the radiation-damage plot's two.
struct PlotWithoutValuesCase {
  const char* name;
  std::function<void(Cproj& projectile, Compound& foil, FoilSettingsRecord& settings)> set;
  std::array<const char*, 5> words;
};
PRINT_CASE_AS_NAME(PlotWithoutValuesCase)

const PlotWithoutValuesCase kPlotsWithoutValues[] = {
    // The beam on 0.008 % of the time (a 0.3 ms pass over the 2 mm rectangle, 0.25 times a
    // second): 0.0011 W/cm2 hold the foil at (1.7 P / (2 epsilon sigma_SB))^(1/4) = 121 K.
    {"PulsedBeamOnARotatingTarget",
     [](Cproj&, Compound&, FoilSettingsRecord& s) { s.fluxStructure = 3, s.beamShape = 2; },
     {"121 K under 0.0011 W/cm$2$, too cold to sublimate", "", "", "", ""}},
    {"NoEnergy", [](Cproj& p, Compound&, FoilSettingsRecord&) { p.SetEnergy(0); },
     {"the beam leaves no power in the foil", "the beam leaves no power in the foil",
      "the beam leaves no power in the foil", "no atom displaced at 0 MeV/u", ""}},
    {"EmissivityZero", [](Cproj&, Compound&, FoilSettingsRecord& s) { s.emissivity = 0; },
     {"epsilon = 0: the foil radiates no heat", "",
      "epsilon = 0: the foil radiates no heat", "", ""}},
    {"FoilWithoutThickness", [](Cproj&, Compound& foil, FoilSettingsRecord&) { foil = ElementLayer(6, 0); },
     {"the foil has no thickness", "the foil has no thickness", "the foil has no thickness", "", ""}},
    {"NoSublimationCoefficient", [](Cproj&, Compound&, FoilSettingsRecord& s) { s.alphaStationary = 0; },
     {"alpha = 0: no sublimation", "alpha = 0: no sublimation", "alpha = 0: no sublimation", "", ""}},
    {"NoDisplacementEnergy", [](Cproj&, Compound&, FoilSettingsRecord& s) { s.displacementEnergy = 0; },
     {"", "", "", "no atom displaced at Ed = 0 eV", ""}},
    {"K1Zero", [](Cproj&, Compound&, FoilSettingsRecord& s) { s.k1FromZ = 0, s.k1 = 0; },
     {"", "", "", "none positive, as k1 or T is not", ""}},
};

class FoilPlotsWithoutValues : public FoilPlots, public testing::WithParamInterface<PlotWithoutValuesCase> {};

TEST_P(FoilPlotsWithoutValues, EveryPaneKeepsOrderedRangesAndSaysWhyItDrawsNothing) {
  settings.plotMode = 0;  // the shortest pulsed run
  // A beam that thins the foil first: its curve must not stay for the next beam.
  Recalculate();
  ASSERT_GT(calculation.thicknessCurve.GetMaxValue(), 0);
  GetParam().set(projectile, foil, settings);
  const FoilPlotInputs inputs = Recalculate();
  RecordedPlot sublimation, damage, pulsed;
  BuildStationarySublimationPlot(inputs, sublimation);
  BuildRadiationDamagePlot(inputs, damage);
  std::vector<const RecordedPane*> panes;
  for (const RecordedPlot* plot : {&sublimation, &damage})
    for (const RecordedPane& pane : plot->panes) panes.push_back(&pane);
  ASSERT_EQ(panes.size(), 5u);
  for (std::size_t i = 0; i < panes.size(); ++i) {
    EXPECT_EQ(PaneFaults(*panes[i]), std::vector<std::string>{});
    EXPECT_EQ(Words(*panes[i]), GetParam().words[i]) << panes[i]->subtitle;
  }
  const bool thins = *GetParam().words[0] == '\0';
  EXPECT_EQ(sublimation.panes[0].curves.empty(), !thins) << "a thickness curve only of a beam that thins the foil";
  if (BuildPulsedSublimationPlot(inputs, pulsed)) {
    for (const RecordedPane& pane : pulsed.panes) EXPECT_EQ(PaneFaults(pane), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(States, FoilPlotsWithoutValues, testing::ValuesIn(kPlotsWithoutValues), CaseName{});

// A foil warm enough to thin, too cold to lose half of it within the curve's 1e15 times the
// first thinning time: the curve is drawn and the pane says that it ends before the half.
TEST_F(FoilPlots, ThicknessCurveOfAFoilNeverHalvedSaysSo) {
  projectile.SetIntensity(250, kIntensityPnA);  // 100 pnA do not thin it at all, 400 halve it
  RecordedPlot sublimation;
  BuildStationarySublimationPlot(Recalculate(), sublimation);
  ASSERT_EQ(calculation.results.sublimationLifetime, -1);
  const RecordedPane& thickness = sublimation.panes[0];
  ASSERT_EQ(thickness.curves.size(), 1u);
  EXPECT_EQ(thickness.subtitle, "Foil thickness: not halved by 1e" + std::to_string(std::lround(thickness.xMax)) + " s");
  EXPECT_EQ(PaneFaults(thickness), std::vector<std::string>{});
}

TEST_F(FoilPlots, PulsedPlotRefusesAFoilWithoutThickness) {
  foil = ElementLayer(6, 0);
  RecordedPlot pulsed;
  EXPECT_FALSE(BuildPulsedSublimationPlot(Recalculate(), pulsed));
  EXPECT_TRUE(pulsed.panes.empty());
  EXPECT_EQ(pulsed.header[0], "The foil has no thickness: nothing to simulate.");
}

// Lifetimes below a second have negative logarithms, and a pulsed beam's lifetimes are drawn 1 / r
// times the steady ones: the ranges hold every value drawn.
TEST_F(FoilPlots, LifetimePanesHoldEveryValueTheyDraw) {
  settings.fluxStructure = 1;  // 10 ms at 5 Hz: r = 0.05
  const FoilPlotInputs inputs = Recalculate();
  RecordedPlot sublimation, damage;
  BuildStationarySublimationPlot(inputs, sublimation);
  BuildRadiationDamagePlot(inputs, damage);
  ASSERT_LT(sublimation.panes[2].curves[0].y.back(), -5) << "well below a second at 1e6 puA/cm2";
  EXPECT_EQ(ValuesBeyondTheRange(sublimation.panes[1]), 0);
  EXPECT_EQ(ValuesBeyondTheRange(sublimation.panes[2]), 0);
  EXPECT_EQ(ValuesBeyondTheRange(damage.panes[0]), 0);
}

}  // namespace
