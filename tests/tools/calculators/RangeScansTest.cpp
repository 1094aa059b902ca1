// The range optimiser without its window: the candidate lists, the rate and stopping thickness
// at the degrader, the backward thickness, and the two scans with the line put back after them.
// The fragments of the test line have a broad energy spread: near the stopping thickness only
// part of them rest in the cell.

#include <gtest/gtest.h>

#include "physics/FormatText.h"
#include "separator/BlockLine.h"
#include "tests/tools/calculators/RangeLineSupport.h"
#include "tests/tools/calculators/SetupSnapshot.h"
#include "tools/calculators/RangeScans.h"

namespace {

class RangeOptimizer : public RangeLine {
 protected:
  RangeScanSetup Setup(double xmin, double xmax, int steps) {
    RangeScanSetup setup;
    setup.degrader = degrader;
    setup.stopper = cell;
    setup.wedge = wedge;
    setup.xmin = xmin;
    setup.xmax = xmax;
    setup.steps = steps;
    return setup;
  }
};

TEST_F(RangeOptimizer, ListsFollowTheLineBehindTheStripper) {
  const std::vector<BLOCK*> degraders = RangeDegraderCandidates();
  ASSERT_EQ(degraders, (std::vector<BLOCK*>{degrader, cell}));
  EXPECT_EQ(RangeWedgeCandidates(), std::vector<BLOCK*>{wedge});
  EXPECT_EQ(RangeStopperCandidates(degraders, degrader), std::vector<BLOCK*>{cell});
  EXPECT_TRUE(RangeStopperCandidates(degraders, cell).empty()) << "never the degrader or a block before it";
  EXPECT_TRUE(RangeStopperCandidates(degraders, nullptr).empty());
  EXPECT_EQ(OpticsBetween(degrader, cell), std::vector<BLOCK*>{dipole});
  EXPECT_EQ(RangeScanSteps(0), 2);
  EXPECT_EQ(RangeScanSteps(1), 2);
  EXPECT_EQ(RangeScanSteps(7), 7);
}

TEST_F(RangeOptimizer, RateStoppingAndBackwardThicknessAtTheDegrader) {
  const RangeDegraderFigures none = ComputeRangeDegraderFigures(nullptr, nullptr);
  EXPECT_EQ(none.rate, 0.0);
  EXPECT_FALSE(none.backwardThickness);
  const RangeDegraderFigures alone = ComputeRangeDegraderFigures(degrader, nullptr);
  EXPECT_GT(alone.rate, 0.0);
  EXPECT_GT(alone.stoppingThickness, 1000.0) << "mg/cm2 of carbon";
  EXPECT_FALSE(alone.backwardThickness) << "no stopper: N/A";
  const RangeDegraderFigures both = ComputeRangeDegraderFigures(degrader, cell);
  ASSERT_TRUE(both.backwardThickness);
  // All matter behind the degrader is carbon: the fragment resting in the middle of the cell
  // needs the stopping thickness less the wedge (aluminium, about as much) and half the cell.
  EXPECT_NEAR(*both.backwardThickness, both.stoppingThickness - 100.0 - 10.0, 25.0);
  EXPECT_GT(*both.backwardThickness, both.stoppingThickness - 100.0 - 10.0) << "aluminium stops less per mg/cm2";
}

// With the dipole behind the degrader retuned at every step (the dialog's auto-tune), a scan
// from no degrader to the stopping thickness: the fragments pass the cell, then rest in it,
// then stop in the degrader.
TEST_F(RangeOptimizer, ThicknessScanStopsTheFragmentsInTheCell) {
  const double stopping = ComputeRangeDegraderFigures(degrader, cell).stoppingThickness;
  const std::string before = SetupSnapshot();
  std::vector<int> percents;
  RangeScanSetup setup = Setup(0, stopping, 40);
  setup.retuned = OpticsBetween(degrader, cell);
  const RangeScan1DPlot plot = RangeScan1D(setup, [&percents](int p) {
    percents.push_back(p);
    return true;
  });
  ASSERT_TRUE(plot.completed);
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  const distribution& stopped = *plot.curves[0];
  const distribution& after = *plot.curves[1];
  const distribution& lostBefore = *plot.curves[2];
  const distribution& arriving = *plot.curves[3];
  const double atDegrader = lostBefore.GetValue(0) + arriving.GetValue(0);
  ASSERT_GT(atDegrader, 0.0);
  for (int i = 0; i <= 40; ++i) {
    EXPECT_NEAR(stopped.GetValue(i) + after.GetValue(i), arriving.GetValue(i), 1e-9 * atDegrader) << i;
    EXPECT_NEAR(lostBefore.GetValue(i) + arriving.GetValue(i), atDegrader, 1e-9 * atDegrader)
        << i << ": the rate at the degrader does not depend on it";
  }
  EXPECT_EQ(stopped.GetValue(0), 0.0) << "with no degrader they pass the cell";
  for (int i = 1; i <= 40; ++i)
    EXPECT_GT(lostBefore.GetValue(i), lostBefore.GetValue(i - 1)) << i << ": a thicker degrader loses more";
  int peak = 0;
  for (int i = 1; i <= 40; ++i)
    if (stopped.GetValue(i) > stopped.GetValue(peak)) peak = i;
  for (int i = 1; i <= peak; ++i) EXPECT_GE(stopped.GetValue(i), stopped.GetValue(i - 1)) << i << ": rising to the peak";
  for (int i = peak + 1; i <= 40; ++i) EXPECT_LE(stopped.GetValue(i), stopped.GetValue(i - 1)) << i << ": falling after it";
  EXPECT_GT(stopped.GetValue(peak), 0.1 * arriving.GetValue(peak)) << "at the peak many rest in the cell";
  EXPECT_EQ(arriving.GetValue(40), 0.0) << "at the stopping thickness all rest in the degrader";
  EXPECT_EQ(stopped.GetValue(40), 0.0);
  EXPECT_EQ(after.GetValue(40), 0.0);
  EXPECT_GT(plot.yMax, 0.0);
  EXPECT_GT(plot.xMax, 0.5 * stopping);
  EXPECT_LT(plot.xMax, stopping);
  EXPECT_DOUBLE_EQ(plot.yHigh, 1.05 * plot.largest);
  EXPECT_EQ(SetupSnapshot(), before) << "the degrader and the dipole are put back";
  EXPECT_NE(plot.header[2].find("Yield~ max~"), std::string::npos);
}

// The scans transport the setting fragment, whatever the main window calculated last into the
// scratch record meanwhile (the dialog stays open beside it).
TEST_F(RangeOptimizer, ScansFollowTheSettingFragmentWhateverWasCalculatedLast) {
  const RangeScan1DPlot fragment = RangeScan1D(Setup(0, 300, 3), {});
  ScratchCalc = Nucleus(14, 16, 50.0);  // 30Si calculated in the main window
  const RangeScan1DPlot other = RangeScan1D(Setup(0, 300, 3), {});
  for (int i = 0; i <= 3; ++i)
    for (std::size_t c = 0; c < RangeScan1DPlot::kCurves; ++c)
      EXPECT_DOUBLE_EQ(other.curves[c]->GetValue(i), fragment.curves[c]->GetValue(i)) << "curve " << c << ", " << i;
  EXPECT_EQ(other.header[2], fragment.header[2]);
  EXPECT_TRUE(ScratchCalc.IsSameNuclide(SettingFragment));
}

TEST_F(RangeOptimizer, ScansPutTheLineBackAlsoWhenStopped) {
  degrader->SetAngle(12);
  wedge->SetShapeKind(2);
  ComputeRangeDegraderFigures(degrader, cell);  // the first transport sets the beam's least widths
  const std::string before = SetupSnapshot();
  RangeScanSetup setup = Setup(0, 30, 4);
  setup.varyAngle = true;
  setup.retuned = OpticsBetween(degrader, cell);
  setup.wmin = -2;
  setup.wmax = 2;
  int calls = 0;
  const RangeScan2DPlot stopped = RangeScan2D(setup, [&calls](int) { return ++calls < 3; });
  EXPECT_FALSE(stopped.completed);
  EXPECT_EQ(SetupSnapshot(), before);
  EXPECT_EQ(wedge->GetProfileMode(), 2);
  EXPECT_DOUBLE_EQ(wedge->GetSlopeAngle(), 1.5);
  const RangeScan1DPlot plot = RangeScan1D(setup, {});
  EXPECT_TRUE(plot.completed);
  EXPECT_EQ(SetupSnapshot(), before);
  EXPECT_DOUBLE_EQ(degrader->GetAngle(), 12.0);
}

// A stop leaves the steps (1D) or cells (2D) from there on without a value: gaps of the curves,
// no cells of the map. The plot's note (a line of its own in the pane) says where the scan was
// stopped; the header reports what was found among the points calculated ("none" before the
// first).
TEST_F(RangeOptimizer, AStopLeavesTheRestWithoutValueAndSaysWhere) {
  struct Row {
    int goOnCalls;  // the progress calls answered "go on"
    const char* stop1D;
    const char* found1D;
    const char* stop2D;
    const char* found2D;
  };
  // 1D: five steps from 0 to 300 (75 apart); 2D: three degrader steps from 0 to 100 by three
  // wedge angles from -4 to 4 mrad, the angle running fastest. Nothing stops in the cell behind so
  // thin a degrader.
  const Row rows[] = {
      {0, "Stopped at 0.00 ", "none", "Stopped at x=0.00 & y=-4.00 (0% done)", "none"},
      {2, "Stopped at 150.00 ", "nothing stops in Gas cell", "Stopped at x=0.00 & y=4.00 (22% done)",
       "nothing stops in Gas cell"},
      {4, "Stopped at 300.00 ", "nothing stops in Gas cell", "Stopped at x=50.00 & y=0.00 (44% done)",
       "nothing stops in Gas cell"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.goOnCalls);
    int calls = 0;
    const auto stopAfter = [&calls, &row](int) { return calls++ < row.goOnCalls; };
    const RangeScan1DPlot plot = RangeScan1D(Setup(0, 300, 4), stopAfter);
    EXPECT_FALSE(plot.completed);
    for (const auto& curve : plot.curves)
      for (int i = 0; i <= 4; ++i) EXPECT_EQ(curve->GetValue(i) == -777.0, i >= row.goOnCalls) << i;
    EXPECT_EQ(plot.note.rfind(row.stop1D, 0), 0u) << plot.note;
    EXPECT_NE(plot.note.find(FormatText("(%d%% done): the steps from there on were not calculated",
                                        100 * row.goOnCalls / 5)),
              std::string::npos)
        << plot.note;
    EXPECT_NE(plot.header[2].find(row.found1D), std::string::npos) << plot.header[2];
    EXPECT_EQ(plot.header[2].find("Stopped"), std::string::npos) << plot.header[2];

    calls = 0;
    RangeScanSetup setup = Setup(0, 100, 2);
    setup.wmin = -4;
    setup.wmax = 4;
    setup.wedgeSteps = 2;
    const RangeScan2DPlot map = RangeScan2D(setup, stopAfter);
    EXPECT_FALSE(map.completed);
    ASSERT_EQ(map.value.size(), 9u);
    for (std::size_t k = 0; k < 9; ++k) {
      EXPECT_EQ(map.value[k] == -777.0, static_cast<int>(k) >= row.goOnCalls) << k;
      EXPECT_DOUBLE_EQ(map.x[k], 50.0 * static_cast<double>(k / 3)) << k;
    }
    EXPECT_EQ(map.note, std::string(row.stop2D) + ": the cells from there on were not calculated");
    EXPECT_NE(map.header[2].find(row.found2D), std::string::npos) << map.header[2];
    EXPECT_EQ(map.header[2].find("Stopped"), std::string::npos) << map.header[2];
  }
}

TEST_F(RangeOptimizer, TwoDimensionalCellsRunFastestOverTheWedgeAngle) {
  RangeScanSetup setup = Setup(0, 100, 2);
  setup.wmin = -4;
  setup.wmax = 4;
  setup.wedgeSteps = 2;
  const RangeScan2DPlot plot = RangeScan2D(setup, {});
  ASSERT_EQ(plot.value.size(), 9u);
  const double x[] = {0, 0, 0, 50, 50, 50, 100, 100, 100};
  const double w[] = {-4, 0, 4, -4, 0, 4, -4, 0, 4};
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_DOUBLE_EQ(plot.x[k], x[k]) << k;
    EXPECT_DOUBLE_EQ(plot.y[k], w[k]) << k;
    EXPECT_DOUBLE_EQ(plot.halfWidthX[k], 25.0);
    EXPECT_DOUBLE_EQ(plot.halfWidthY[k], 2.0);
  }
  // Nothing stops in the cell behind 100 mg/cm2 at most: every cell 0, the first kept as the best;
  // the header and the pane say that nothing stops there.
  EXPECT_EQ(plot.best, 0.0);
  EXPECT_EQ(plot.bestX, 0.0);
  EXPECT_EQ(plot.bestY, -4.0);
  EXPECT_NE(plot.header[2].find("Wedge block: \"Wedge\"; nothing stops in Gas cell"), std::string::npos)
      << plot.header[2];
  EXPECT_EQ(plot.note, "Nothing stops in Gas cell in any cell of the scan");
}

}  // namespace
