// The range optimiser on the shipped example (48Ca on 9Be tuned on 42S) with a 5000 micron
// silicon gas cell stand-in as "Material 2" behind the detector "Material 1": the scans start
// from the rate the line delivers to the degrader, as the dialog states it, follow the scanned
// thickness and the wedge's slope angle as the line's own rate calculation does, and leave the
// line and the user's results as they were.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "physics/FormatText.h"
#include "tests/tools/calculators/RangeExampleSupport.h"
#include "tests/tools/calculators/SetupSnapshot.h"
#include "transport/Rates.h"

namespace {

using RangeOptimizerOfTheExample = RangeExampleLine;

// The user's result of the setting fragment, kept while the scans run.
struct KeptResult {
  int count = 0;
  std::vector<double> row;
  static KeptResult Of(int record) {
    const std::span<const double> row = CalcList.At(record)->Row();
    return {CalcList.Last() + 1, std::vector<double>(row.begin(), row.end())};
  }
  bool operator==(const KeptResult&) const = default;
};

// A thickness scan of the 300 micron detector "Material 1" from 0 to 3600 micron, beyond the
// 2859 micron in which 42S stops (the dialog's maximum): the rate at the degrader is the one the
// dialog states and the line's own calculation gives, at 0 micron all of it reaches the gas cell,
// at 300 micron the rate the line's calculation gives there; the 5000 micron cell stops all that
// arrive, and from some 10 % beyond the stopping thickness nothing leaves the degrader.
TEST_F(RangeOptimizerOfTheExample, ThicknessScanFollowsTheRateTheLineDelivers) {
  const int record = CalculateSettingFragment();
  ASSERT_GE(record, 0);
  const double atDegrader = RateUpToBlock(degrader, record, false);  // [pps]
  const double atCell = RateUpToBlock(cell, record, false);
  ASSERT_GT(atDegrader, 1e3);
  ASSERT_LT(atCell, atDegrader) << "the detector's reactions";
  const RangeDegraderFigures figures = ComputeRangeDegraderFigures(degrader, cell);
  EXPECT_NEAR(figures.rate, atDegrader, 1e-6 * atDegrader) << "the dialog's rate";
  ASSERT_NEAR(figures.stoppingThickness, 2859, 10) << "micron of silicon";
  const double thickness = degrader->GetMaterial().GetThicknessInUnit(kMicron);
  ASSERT_EQ(thickness, 300);
  const KeptResult result = KeptResult::Of(record);
  const std::string before = SetupSnapshot();

  constexpr int kSteps = 36;  // 100 micron each
  const RangeScan1DPlot plot = RangeScan1D(Setup(0, 3600, kSteps), {});
  ASSERT_TRUE(plot.completed);
  const distribution& stopped = *plot.curves[0];
  const distribution& after = *plot.curves[1];
  const distribution& lostBefore = *plot.curves[2];
  const distribution& arriving = *plot.curves[3];
  EXPECT_NEAR(arriving.GetValue(0), figures.rate, 1e-6 * figures.rate) << "no degrader: all reach the cell";
  EXPECT_NEAR(arriving.GetValue(3), atCell, 1e-6 * atCell) << "the degrader as it is";
  for (int i = 0; i <= kSteps; ++i) {
    const double x = arriving.GetBinX(i);
    EXPECT_NEAR(lostBefore.GetValue(i) + arriving.GetValue(i), figures.rate, 1e-6 * figures.rate) << x;
    EXPECT_NEAR(stopped.GetValue(i) + after.GetValue(i), arriving.GetValue(i), 1e-9 * figures.rate) << x;
    EXPECT_NEAR(after.GetValue(i), 0.0, 1e-9 * figures.rate) << x << ": 5000 micron stop them all";
    if (i > 0) {
      EXPECT_GE(lostBefore.GetValue(i), lostBefore.GetValue(i - 1)) << x;
    }
    if (x > 1.1 * figures.stoppingThickness) {
      EXPECT_EQ(arriving.GetValue(i), 0.0) << x;
      EXPECT_EQ(stopped.GetValue(i), 0.0) << x;
      EXPECT_EQ(after.GetValue(i), 0.0) << x;
    }
  }
  EXPECT_LT(arriving.GetValue(27), 0.9 * atCell) << "the first 42S stop in 2700 micron";
  EXPECT_GT(arriving.GetValue(29), 0.2 * atCell) << "at 2900 micron some still pass";
  EXPECT_LT(plot.xMax, 2700);
  EXPECT_NEAR(plot.yMax, figures.rate, 0.01 * figures.rate);

  EXPECT_EQ(degrader->GetMaterial().GetThicknessInUnit(kMicron), thickness);
  EXPECT_EQ(SetupSnapshot(), before) << "the line is as before";
  EXPECT_EQ(KeptResult::Of(record), result) << "the user's result stays";
}

// A thickness scan of the detector from 0 to the 2858.94 micron in which 42S stops, in 30 steps:
// the most 42S rest in the gas cell with no detector at all (all reach the cell, which stops them
// all), so the maximum the header names is the table's value at 0 micron, a step of the scan,
// not a peak refined off the scan's edge.
TEST_F(RangeOptimizerOfTheExample, TheMaximumNamedIsTheTablesLargestValueAtItsStep) {
  constexpr int kSteps = 30;
  const RangeScan1DPlot plot = RangeScan1D(Setup(0, 2858.94, kSteps), {});
  ASSERT_TRUE(plot.completed);
  const distribution& stopped = *plot.curves[0];
  int largest = 0;
  for (int i = 1; i <= kSteps; ++i)
    if (stopped.GetValue(i) > stopped.GetValue(largest)) largest = i;
  ASSERT_EQ(largest, 0) << "the rate falls with every micron of silicon before the cell";
  EXPECT_EQ(plot.xMax, stopped.GetBinX(largest));
  EXPECT_EQ(plot.yMax, stopped.GetValue(largest));
  EXPECT_NE(plot.header[2].find(FormatText("Yield~ max~ = %.2e pps @ 0.00 micron", stopped.GetValue(0))),
            std::string::npos)
      << plot.header[2];
  EXPECT_TRUE(plot.note.empty()) << plot.note;
}

// The 2D scan against the wedge's slope: its cell at the detector as it is and 5 mrad is the rate
// the line's own calculation delivers to the cell with the wedge at 5 mrad (the cell stops them
// all); at 0 mrad the line's rate as it is. The wedge comes back exactly.
TEST_F(RangeOptimizerOfTheExample, WedgeScanCellsAreTheLinesOwnRates) {
  const int record = CalculateSettingFragment();
  ASSERT_GE(record, 0);
  const double unchanged = RateUpToBlock(cell, record, false);  // [pps]
  const KeptResult result = KeptResult::Of(record);
  const int profile = wedge->GetProfileMode();
  const double slope = wedge->GetSlopeAngle();
  const std::string before = SetupSnapshot();

  RangeScanSetup setup = Setup(300, 600, 3);
  setup.wmin = -5;
  setup.wmax = 5;
  setup.wedgeSteps = 2;
  const RangeScan2DPlot plot = RangeScan2D(setup, {});
  ASSERT_TRUE(plot.completed);
  ASSERT_EQ(plot.value.size(), 12u);
  EXPECT_EQ(wedge->GetProfileMode(), profile);
  EXPECT_EQ(wedge->GetSlopeAngle(), slope);
  EXPECT_EQ(SetupSnapshot(), before) << "the line is as before";
  EXPECT_EQ(KeptResult::Of(record), result) << "the user's result stays";

  ASSERT_EQ(plot.x[1], 300);
  ASSERT_EQ(plot.y[1], 0);
  EXPECT_NEAR(plot.value[1], unchanged, 1e-6 * unchanged);
  for (std::size_t k = 3; k < plot.value.size(); ++k)
    EXPECT_LT(plot.value[k], plot.value[k - 3]) << "a thicker degrader loses more";

  // By hand: the wedge at 5 mrad and the setting fragment calculated again.
  wedge->SetShapeKind(kWedgeSlope);
  wedge->SetSlopeAngle(5);
  ClearAllCalculations();
  const int sloped = CalculateSettingFragment();
  ASSERT_GE(sloped, 0);
  const double atFiveMrad = RateUpToBlock(cell, sloped, false);
  EXPECT_LT(atFiveMrad, 0.2 * unchanged) << "the slope spreads the fragments over the slits";
  ASSERT_EQ(plot.x[2], 300);
  ASSERT_EQ(plot.y[2], 5);
  EXPECT_NEAR(plot.value[2], atFiveMrad, 1e-6 * atFiveMrad);
}

// The gas cell made as thick as the range of 42S behind the 300 micron detector (2559 of the
// 2859 micron in which it stops in silicon), so that it stops part of them: the 2D scan's cells
// at the detector as it is and the wedge at -5, 0 and 5 mrad are the rate the line's own
// calculation delivers to the cell times the share the cell does not pass (1 minus its
// unstopped factor), within 1e-6, the ions behind a sloped wedge at its slope included.
TEST_F(RangeOptimizerOfTheExample, WedgeScanCellsStopWhatTheCellDoesNotPass) {
  cell->GetMaterial().SetThicknessInUnit(2559, kMicron);
  RangeScanSetup setup = Setup(300, 600, 3);
  setup.wmin = -5;
  setup.wmax = 5;
  setup.wedgeSteps = 2;
  const RangeScan2DPlot plot = RangeScan2D(setup, {});
  ASSERT_TRUE(plot.completed);
  for (const std::size_t k : {0u, 1u, 2u}) {
    ASSERT_EQ(plot.x[k], 300);
    wedge->SetShapeKind(kWedgeSlope);
    wedge->SetSlopeAngle(plot.y[k]);
    ClearAllCalculations();
    const int record = CalculateSettingFragment();
    ASSERT_GE(record, 0) << plot.y[k] << " mrad";
    const double stopped = 1 - cell->GetUnstoppedFactor();
    ASSERT_GT(stopped, 0.05) << plot.y[k] << " mrad";
    ASSERT_LT(stopped, 0.95) << plot.y[k] << " mrad";
    const double expected = RateUpToBlock(cell, record, false) * stopped;
    EXPECT_NEAR(plot.value[k], expected, 1e-6 * expected) << plot.y[k] << " mrad";
  }
}

}  // namespace
