// The matter curves against direct calls of the energy-loss and straggling library: the
// micron factor, the range plot's methods back afterwards, gaps for zero equilibrium
// thicknesses, and the logarithmic grids.

#include "plot/chains/MatterCurves.h"

#include <gtest/gtest.h>

#include "physics/EquilibriumThickness.h"
#include "physics/matter/AngularStraggling.h"
#include "physics/matter/RangeEnergy.h"
#include "physics/matter/RangeEnergyGrid.h"
#include "physics/matter/StoppingPower.h"
#include "settings/MechanismOptions.h"
#include "tests/physics/matter/FreshMatterState.h"

namespace {

using MatterCurvesTest = FreshMatterState;

// 40Ar: Z = 18, N = 22.
const Celement kArgon(18, 22, 18);

}  // namespace

TEST_F(MatterCurvesTest, RangesOfEveryMethodAndTheMethodsBackAfterwards) {
  // The range plot draws curves for several methods, while the library reads the method from these
  // globals. The builder has to put both back, or later calculations would run with the method of
  // its last curve.
  MechanismOptions.energyLossMethod = 2;
  MechanismOptions.energyStragglingModel = 1;
  const Compound aluminium = ElementLayer(13);
  const MatterPlot areal = BuildRangePlot(kArgon, aluminium, false);
  EXPECT_EQ(MechanismOptions.energyLossMethod, 2);
  EXPECT_EQ(MechanismOptions.energyStragglingModel, 1);
  ASSERT_EQ(areal.curves.size(), 9u);
  const int row = 60;
  const double E = RangeEnergyGrid()[row];
  // Curve 1 belongs to energy-loss method 1, so the direct call needs the same global setting. It
  // goes back to 2 afterwards, so that the micron plot is built from the same state as the areal
  // one.
  MechanismOptions.energyLossMethod = 1;
  EXPECT_DOUBLE_EQ(areal.curves[1]->GetValue(row), RangeFromEnergy(kArgon, E, aluminium));
  EXPECT_DOUBLE_EQ(areal.curves[1]->GetX(row), E);
  MechanismOptions.energyLossMethod = 2;
  EXPECT_EQ(areal.yTitle, "Range, mg/cm2");
  // Micron: 10 / density [g/cm3] times the areal lengths.
  const MatterPlot micron = BuildRangePlot(kArgon, aluminium, true);
  // 1 mg/cm2 is 1e-3 g/cm2; divided by the density this is a length in cm, and 1e4 micron per cm
  // leaves 10 / density. At about 2.7 g/cm3, 1 mg/cm2 of aluminium is some 3.7 micron.
  const double factor = 10 / aluminium.GetDensity();
  for (std::size_t k = 0; k < 9; ++k)
    EXPECT_NEAR(micron.curves[k]->GetValue(row), factor * areal.curves[k]->GetValue(row),
                1e-9 * std::abs(factor * areal.curves[k]->GetValue(row)))
        << k;
  EXPECT_EQ(micron.yTitle, "Range, micron");
}

TEST_F(MatterCurvesTest, StoppingPowersPerMicronAndAnotherMaterial) {
  const Compound aluminium = ElementLayer(13);
  const Compound gold = ElementLayer(79);
  const MatterPlot al = BuildStoppingPowerPlot(kArgon, aluminium, false);
  const MatterPlot au = BuildStoppingPowerPlot(kArgon, gold, false);
  const MatterPlot alMicron = BuildStoppingPowerPlot(kArgon, aluminium, true);
  ASSERT_EQ(al.curves.size(), 6u);
  const int row = 100;
  const double E = RangeEnergyGrid()[row];
  // The curve order is part of the contract: index 0 is the Hubert stopping power and index 3 the
  // ATIMA one.
  EXPECT_DOUBLE_EQ(al.curves[0]->GetValue(row), HubertCompoundStopping(kArgon, E, aluminium));
  EXPECT_DOUBLE_EQ(al.curves[3]->GetValue(row), AtimaCompoundStopping(kArgon, E, aluminium, 0));
  for (std::size_t k = 0; k < 6; ++k) {
    // A curve that ignored the material passed in would give the same value for gold and
    // aluminium.
    EXPECT_NE(au.curves[k]->GetValue(row), al.curves[k]->GetValue(row)) << k;
    // The inverse of the range factor: a micron holds density / 10 mg/cm2, so a loss per mg/cm2 is
    // multiplied by it, about 0.27 for aluminium.
    EXPECT_NEAR(alMicron.curves[k]->GetValue(row), al.curves[k]->GetValue(row) * aluminium.GetDensity() / 10,
                1e-12)
        << k;
  }
}

TEST_F(MatterCurvesTest, EquilibriumThicknessAndAngularStraggling) {
  const Compound carbon = ElementLayer(6);
  const Celement uranium(92, 146, 92);
  const MatterPlot plot = BuildEquilibriumThicknessPlot(uranium, carbon, false);
  ASSERT_EQ(plot.curves.size(), 2u);
  const distribution2& global = *plot.curves[0];
  int gaps = 0;
  for (int i = 0; i <= global.GetLastIndex(); ++i) {
    const double direct = EquilibriumThickness(0, uranium, global.GetX(i), carbon);
    // A thickness of zero or less is no result, so the curve must hold the "no value" mark -777
    // there and not the number itself.
    if (direct <= 0) {
      EXPECT_EQ(global.GetValue(i), -777);
      ++gaps;
    } else {
      EXPECT_DOUBLE_EQ(global.GetValue(i), direct);
    }
  }
  EXPECT_NEAR(global.GetX(0), 1, 1e-12);
  EXPECT_NEAR(global.GetX(global.GetLastIndex()), 2000, 1e-9);

  const MatterPlot angles = BuildAngularStragglingPlot(kArgon, carbon);
  ASSERT_EQ(angles.curves.size(), 3u);
  const distribution2& moliere = *angles.curves[1];
  // The energy is read back from the curve, so the comparison does not depend on how the builder
  // spaces its grid.
  EXPECT_DOUBLE_EQ(moliere.GetValue(10), AngularStraggling(kArgon, moliere.GetX(10), carbon, 1, 1));
  EXPECT_EQ(angles.yScaleMode, 0);
}

TEST(LogarithmicEnergies, EqualRatiosFromLowToHigh) {
  // 64 counts intervals, hence 65 points with both ends included. Each step multiplies by (1000 /
  // 0.03)^(1/64), about 1.177.
  const std::vector<double> grid = LogarithmicEnergies(0.03, 1000, 64);
  ASSERT_EQ(grid.size(), 65u);
  EXPECT_NEAR(grid[1] / grid[0], grid[64] / grid[63], 1e-12);
  EXPECT_NEAR(grid.back(), 1000, 1e-9);
}
