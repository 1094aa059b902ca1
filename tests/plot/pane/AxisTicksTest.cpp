/*
 * Checks how tick steps are chosen for plot axes, from the first choice to the widening that makes
 * room for labels. TickSteps picks a step from the axis limits, and TicksWithRoomForLabels takes
 * that result and widens it while two callbacks report less spacing than the labels need. Both are
 * driven by tables of cases that list the expected step and every tick value. DecadesPerLabel is
 * checked on its own for the number of decades one label has to span.
 */
#include "plot/pane/AxisTicks.h"
#include "tests/support/ParamCases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TickCase {
  const char* name;
  double low, high;
  // The direction matters as well as the range: 0 to 100 gets step 10 on X but 20 on Y.
  bool wide, isY;
  double step;
  // A tick that would fall on the upper limit is not listed: 0 to 100 in steps of 10 ends at 90.
  std::vector<double> values;
};
PRINT_CASE_AS_NAME(TickCase)

const TickCase kTickCases[] = {
    {"x0to100", 0, 100, false, false, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
    {"y0to100", 0, 100, false, true, 20, {0, 20, 40, 60, 80}},
    {"x0to25", 0, 25, false, false, 4, {0, 4, 8, 12, 16, 20, 24}},
    // 14 intervals of 0.5: the step doubles, the first tick stays.
    {"x0to7", 0, 7, false, false, 1, {0, 1, 2, 3, 4, 5, 6}},
    {"negative", -3, 3, false, true, 1, {-3, -2, -1, 0, 1, 2}},
    // Beyond +-10000 the raw step 2000 takes the factor 2.5 (m = 5): step 5000.
    {"wideX", 0, 20000, true, false, 5000, {0, 5000, 10000, 15000}},
};

class TickStepsTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickStepsTest, StepAndTicks) {
  const TickCase& c = GetParam();
  const AxisTicks ticks = TickSteps(c.high - c.low, c.low, c.high, c.wide, c.isY);
  EXPECT_DOUBLE_EQ(ticks.step, c.step);
  const std::vector<double> values = ticks.Values();
  // Ends the test on a different count, because the loop indexes both lists by the same i.
  ASSERT_EQ(values.size(), c.values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Axes, TickStepsTest, ::testing::ValuesIn(kTickCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Labels that need more room than two ticks leave take the next round step: 1, 2, 5, 10 times a
// power of ten, counted again from the first multiple inside the axis.
struct RoomCase {
  const char* name;
  double low, high;
  double room;           // what the largest label needs
  double unitsPerValue;  // the axis's scale: spacing = step x unitsPerValue
  double step;
  std::vector<double> values;
};

// With 2 units per value, step 10 gives a spacing of 20: enough for 15, too little for 30, which
// takes step 20. Step 4 gives 8 where 9 is needed, so it becomes 5. A room of 150 needs a step of
// at least 75, hence 100, and only the tick at 0 remains.
const RoomCase kRoomCases[] = {
    {"fitsAlready", 0, 100, 15, 2, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
    {"onceWider", 0, 100, 30, 2, 20, {0, 20, 40, 60, 80}},
    {"fourBecomesFive", 0, 25, 9, 2, 5, {0, 5, 10, 15, 20}},
    {"manyTimesWider", 0, 100, 150, 2, 100, {0}},
    {"firstTickMoves", 3, 100, 30, 2, 20, {20, 40, 60, 80}},
};

class RoomForLabelsTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomForLabelsTest, StepGrowsUntilTheLabelsFit) {
  const RoomCase& c = GetParam();
  // The room stays constant here while the spacing grows with the step, so widening the step is
  // what ends the search.
  const AxisTicks ticks = TicksWithRoomForLabels(
      TickSteps(c.high - c.low, c.low, c.high, false, false), c.low, c.high,
      [&c](const AxisTicks&) { return c.room; },
      [&c](const AxisTicks& t) { return t.step * c.unitsPerValue; });
  EXPECT_DOUBLE_EQ(ticks.step, c.step);
  const std::vector<double> values = ticks.Values();
  ASSERT_EQ(values.size(), c.values.size());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], c.values[i], 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Axes, RoomForLabelsTest, ::testing::ValuesIn(kRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A label of 50 fits in one decade of 100, in two of 30 (60), in five of 12 (60, where two give
// 24) and in ten of 6 (60, where five give 30).
TEST(DecadesPerLabel, EveryRoundNumberOfDecadesThatHoldsALabel) {
  EXPECT_EQ(DecadesPerLabel(50, 100), 1);
  EXPECT_EQ(DecadesPerLabel(50, 30), 2);
  EXPECT_EQ(DecadesPerLabel(50, 12), 5);
  EXPECT_EQ(DecadesPerLabel(50, 6), 10);
  EXPECT_EQ(DecadesPerLabel(50, 0), 1) << "an axis without decades";
}

}  // namespace
