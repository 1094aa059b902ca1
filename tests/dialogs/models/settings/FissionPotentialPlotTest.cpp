// The potential energy at the fission barrier against a fragment's neutron number.

#include <gtest/gtest.h>

#include "dialogs/models/settings/FissionPotentialPlot.h"

namespace {

constexpr double kStiffness = 0.0125;  // MeV per neutron squared, of the order of actinides

// Shells placed far outside the fragment range: their terms are never attractive.
const std::array<FissionShellRecord, 2> kFarShells{{{1000, -2.5, 1.4}, {1000, -5.5, 0.16}}};
const std::array<FissionShellRecord, 2> kShells{{{82, -2.5, 1.4}, {90, -5.5, 0.16}}};

TEST(FissionPotentialPlot, EvenNeutronNumberCoversTwoToNMinusTwoWithTheValleyAtHalf) {
  const FissionPotentialPlot plot = BuildFissionPotentialPlot("238U", 146, kStiffness, kShells);
  const distribution& ld = *plot.liquidDrop;
  EXPECT_EQ(ld.GetLastIndex() + 1, 143);
  EXPECT_DOUBLE_EQ(ld.GetBinX(0), 2);
  EXPECT_DOUBLE_EQ(ld.GetBinX(ld.GetLastIndex()), 144);
  EXPECT_DOUBLE_EQ(ld.GetValue(73 - 2), 0);
  EXPECT_DOUBLE_EQ(ld.GetValue(83 - 2), kStiffness * 100);
  EXPECT_DOUBLE_EQ(plot.symmetricN, 73);
  EXPECT_DOUBLE_EQ(plot.xLow, 1.5);
  EXPECT_DOUBLE_EQ(plot.xHigh, 144.5);
  EXPECT_EQ(plot.header[1], "shell ~1:    N = 82;      dU = -2.50 MeV;       2C = 1.40 MeV");
  EXPECT_EQ(plot.header[2], "shell ~2:    N = 90;      dU = -5.50 MeV;       2C = 0.16 MeV");
  // Both curves symmetric about N/2: each shell is seen from both fragments.
  for (int n = 2; n <= 144; ++n) {
    EXPECT_NEAR(ld.GetValue(n - 2), ld.GetValue(146 - n - 2), 1e-12) << n;
    EXPECT_NEAR(plot.withShells->GetValue(n - 2), plot.withShells->GetValue(146 - n - 2), 1e-12) << n;
  }
  // At the shell the strength is reached (plus what the other shell adds there).
  EXPECT_LE(plot.withShells->GetValue(82 - 2), ld.GetValue(82 - 2) - 2.5);
  EXPECT_NEAR(plot.yHigh, kStiffness * 71 * 71, 1e-12);
  // The range reaches 1 MeV below the lowest point; at the 90-neutron shell, 17 neutrons off
  // the middle, only that shell acts.
  const distribution& shells = *plot.withShells;
  EXPECT_DOUBLE_EQ(plot.yLow, shells.GetValue(shells.IndexOfMin()) - 1);
  EXPECT_NEAR(shells.GetValue(90 - 2), kStiffness * 17 * 17 - 5.5, 1e-12);
}

TEST(FissionPotentialPlot, OddNeutronNumberHasAFlatMiddle) {
  const FissionPotentialPlot plot = BuildFissionPotentialPlot("237U", 145, kStiffness, kShells);
  EXPECT_DOUBLE_EQ(plot.liquidDrop->GetValue(72 - 2), 0);
  EXPECT_DOUBLE_EQ(plot.liquidDrop->GetValue(73 - 2), 0);
  EXPECT_GT(plot.liquidDrop->GetValue(71 - 2), 0);
  EXPECT_DOUBLE_EQ(plot.symmetricN, 72.5);
}

TEST(FissionPotentialPlot, ShellsOutOfReachLeaveTheLiquidDrop) {
  const FissionPotentialPlot plot = BuildFissionPotentialPlot("238U", 146, kStiffness, kFarShells);
  for (int i = 0; i <= plot.liquidDrop->GetLastIndex(); ++i)
    EXPECT_DOUBLE_EQ(plot.withShells->GetValue(i), plot.liquidDrop->GetValue(i)) << i;
  EXPECT_DOUBLE_EQ(plot.yLow, -1);
}

}  // namespace
