#include <gtest/gtest.h>

#include <string>

#include "platform/win/ScriptedMessageBox.h"
#include "separator/TwinSolenoid.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/twinsol/TwinsolCalculation.h"
#include "tools/utilities/twinsol/TwinsolFile.h"
#include "tools/utilities/twinsol/TwinsolResultPlot.h"
#include "tools/utilities/twinsol/TwinsolScan.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

class TwinsolPlotsTest : public FreshPhysicsState {
 protected:
  TwinsolResultPlot Plot() {
    TraceTwinsolRay(state, system, kTwinsolScan);
    return BuildTwinsolResultPlot(state, system);
  }
  win::ScriptedMessageBox messages;
  TwinsolState state;
  G_twinsol system;
};

TEST_F(TwinsolPlotsTest, CurveCountsFollowTheChosenSets) {
  struct Case {
    std::array<int, 4> flags;
    std::array<int, 6> counts;
  } cases[] = {{{0, 0, 1, 0}, {1, 4, 3, 3, 1, 2}}, {{1, 1, 1, 0}, {3, 4, 9, 9, 3, 2}}};
  for (const Case& c : cases) {
    state.setFlags = c.flags;
    const TwinsolResultPlot plot = Plot();
    for (int p = 0; p < 6; ++p) {
      EXPECT_EQ(plot.panes[p].count, c.counts[p]) << p;
      EXPECT_EQ(plot.panes[p].curves.size(), static_cast<std::size_t>(c.counts[p])) << p;
    }
  }
}

TEST_F(TwinsolPlotsTest, WithoutAChosenSetTheRayTraceIsDrawnAlone) {
  state.setFlags = {0, 0, 0, 0};
  const TwinsolResultPlot plot = Plot();
  EXPECT_TRUE(plot.rayTraceForced);
  EXPECT_EQ(state.setFlags[kFlagRayTrace], 1);
  EXPECT_EQ(plot.panes[0].names, std::vector<std::string>{"X  RayTrace"});
  EXPECT_EQ(plot.panes[4].names, std::vector<std::string>{"XY  RayTrace"});
  EXPECT_EQ(plot.panes[5].names, (std::vector<std::string>{" BR ", " BZ "}));
}

TEST_F(TwinsolPlotsTest, MarksAndHeaderFollowTheUsedParts) {
  TwinsolResultPlot plot = Plot();
  EXPECT_TRUE(plot.header[2].empty());
  ASSERT_EQ(plot.boundedMarks.size(), 1u);
  ASSERT_EQ(plot.unboundedMarks.size(), 1u);
  EXPECT_EQ(plot.boundedMarks[0].name, "SOL1");
  EXPECT_DOUBLE_EQ(plot.boundedMarks[0].y2, 200.0);  // 1000 x bore [mm]
  EXPECT_DOUBLE_EQ(plot.unboundedMarks[0].y1, kTwinsolNoBound);
  EXPECT_EQ(plot.header[1].rfind("1st SOL: L1=0.3m L2=0.3m Coil=0.6m B0=2.000T Efield=No", 0), 0u);
  EXPECT_NE(plot.header[0].find("(E=10.00 MeV/u or Ptrans="), std::string::npos);
  EXPECT_NE(plot.header[0].find("Emittance:"), std::string::npos);

  system.coils[1].inUse = system.coils[2].inUse = system.absorberInUse = true;
  plot = Plot();
  std::vector<std::string> names;
  for (const auto& mark : plot.boundedMarks) names.push_back(mark.name);
  EXPECT_EQ(names, (std::vector<std::string>{"SOL1", "SOL2", "Defs", "Degr"}));
  EXPECT_NE(plot.header[1].find(";    2nd SOL:"), std::string::npos);
  EXPECT_EQ(plot.header[2].rfind("Defoc.Solenoid: ", 0), 0u);
  EXPECT_NE(plot.header[2].find(";    Absorber: "), std::string::npos);
}

TEST_F(TwinsolPlotsTest, SelectedCoordinateNamesTheFirstPane) {
  state.selectedCoordinate = kTwinP;
  const TwinsolResultPlot plot = Plot();
  EXPECT_EQ(plot.panes[0].subtitle, "select: P");
  EXPECT_EQ(plot.panes[0].yTitle, "angle (mrad)");
  EXPECT_EQ(plot.panes[0].marks, kUnboundedMarks);
  EXPECT_EQ(plot.panes[2].marks, kBoundedMarks);
  EXPECT_EQ(plot.panes[4].marks, kNoMarks);
}

// --- Parameter scan

class TwinsolScanTest : public TwinsolPlotsTest {
 protected:
  TwinsolScan Scan(int parameter, int quantity, int place) {
    return BuildTwinsolScan(state, system, parameter, quantity, TwinsolPlaces(system)[place], nullptr);
  }
};

TEST_F(TwinsolScanTest, ListsOfQuantitiesAndParameters) {
  const auto quantities = TwinsolQuantityNames();
  ASSERT_EQ(quantities.size(), 36u);
  EXPECT_EQ(quantities[0], "01. beam sigma: X");
  EXPECT_EQ(quantities[9], "10. beam ray: P (Y')");
  EXPECT_EQ(quantities[19], "20. matrix: X/T");
  EXPECT_EQ(quantities[35], "36. Field: BZ");
  system.coils[1].inUse = true;
  const auto parameters = TwinsolParameterNames(system);
  ASSERT_EQ(parameters.size(), 13u);
  EXPECT_EQ(parameters[7], "2-nd solenoid: I (Current)");
  EXPECT_EQ(parameters[12], "Fragment energy (MeV/u)");
}

TEST_F(TwinsolScanTest, TheChosenParameterIsVariedAndEverySettingRestored) {
  TemporaryFolder folder;
  state.folder = folder.Path().string();
  system.coils[1].inUse = true;
  system.initialRay = BEAM(5.0, 20.0, -5.0, 25.0, 0.0, 0.0);
  system.UpdatePositions();
  std::string before = "before.twnsl", after = "after.twnsl";
  ASSERT_EQ(WriteTwinsolFile(state, &system, before), 1);
  state.calculated = true;
  std::vector<int> percents;
  const auto places = TwinsolPlaces(system);
  const TwinsolScan scan = BuildTwinsolScan(state, system, 7, 6, places.back(),
                                            [&](int percent) {
                                              percents.push_back(percent);
                                              return true;
                                            });
  EXPECT_EQ(scan.xTitle, "2-nd solenoid: I (Current)");
  EXPECT_DOUBLE_EQ(scan.start, system.coils[1].Current);
  EXPECT_DOUBLE_EQ(scan.panes[1].curves[0]->GetXMin(), 0.2 * system.coils[1].Current);
  EXPECT_DOUBLE_EQ(scan.panes[1].curves[0]->GetXmax(), 4 * system.coils[1].Current);
  const distribution& rayX = *scan.panes[1].curves[0];
  EXPECT_NE(rayX.GetFirstValue(), rayX.GetFinalValue()) << "the second solenoid's current acts";
  EXPECT_EQ(scan.header[0], "Matrix Rays     from      \"2-nd solenoid: I (Current)\"");
  EXPECT_EQ(scan.header[1], "Distance to plot rays ;      Z = 7.400 m");
  ASSERT_EQ(percents.size(), 129u);
  EXPECT_EQ(percents[64], 50);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_FALSE(state.calculated) << "the results hold the last step, not the settings";
  ASSERT_EQ(WriteTwinsolFile(state, &system, after), 1);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / after), TemporaryFolder::ReadFile(folder / before));
}

TEST_F(TwinsolScanTest, CoilLengthRunsBetweenTheBlockParts) {
  const TwinsolScan scan = Scan(2, 0, 3);  // "1-st solenoid: Coil Length" at xC
  const distribution& curve = *scan.panes[0].curves[0];
  EXPECT_DOUBLE_EQ(curve.GetXMin(), 0.001);
  EXPECT_NEAR(curve.GetXmax(), 0.2962, 1e-12);
  EXPECT_EQ(curve.GetLastIndex(), 128);
  EXPECT_EQ(scan.header[2], "Attention!!!    x1L, x1R, xC, x2L, x2R  on these plots are not equal to shown Z!");
  EXPECT_DOUBLE_EQ(system.coils[0].CoilLength, 0.5944);
}

TEST_F(TwinsolScanTest, PartsOfACoilThatFillsItsBlockHaveNoRange) {
  EXPECT_FALSE(TwinsolScanHasRange(system, 4)) << "1-st part: from C/2 + 0.01 to L - C - 0.1 < 0";
  EXPECT_TRUE(TwinsolScanHasRange(system, 2));
  system.coils[0].FirstHalf = system.coils[0].SecondHalf = 1.0;
  EXPECT_TRUE(TwinsolScanHasRange(system, 4));
  EXPECT_TRUE(TwinsolScanHasRange(system, 6)) << "the fragment energy";
}

TEST_F(TwinsolScanTest, RangesOfClosePositiveValuesStartAtZero) {
  system.beam = BEAM(0.05, 20.0, 1.0, 20.0, 0.0, 0.0);
  const TwinsolScan scan = Scan(0, 0, 0);  // beam sigma X at the target: 0.05 mm at every step
  EXPECT_DOUBLE_EQ(scan.panes[1].yLow, 0.0);
  EXPECT_NEAR(scan.panes[1].yHigh, 0.15, 1e-9);
  EXPECT_TRUE(scan.header[2].empty());
}

TEST_F(TwinsolScanTest, EqualMatrixElementsAreDrawnApart) {
  const TwinsolScan scan = Scan(0, 18, 0);  // "19. matrix: X/X" at the target: the identity
  ASSERT_EQ(scan.panes.size(), 4u);
  const auto& diagonal = scan.panes[0];
  EXPECT_EQ(diagonal.names[1], "matr \"T/T\"    ");
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(diagonal.curves[k]->GetValue(50), 1.0 + 0.001 * k, 1e-12) << k;
  EXPECT_NEAR(diagonal.yLow, 0.9, 1e-12);
}

}  // namespace
