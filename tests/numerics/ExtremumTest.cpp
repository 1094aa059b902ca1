// The extremum tracker of the grid optimisations.

#include <gtest/gtest.h>

#include <limits>

#include "numerics/Extremum.h"

namespace {

TEST(ExtremumTest, EarliestOfEqualExtremaStaysAndNaNIsSmallest) {
  s_extremum e;
  e.Reset();
  EXPECT_EQ(e.smallest.value, 1e50);
  EXPECT_EQ(e.largest.value, -1e50);
  EXPECT_EQ(e.largest.index, -1);
  e.Update(2.0, 1, 1, 0);
  e.Update(5.0, 2, 2, 1);
  e.Update(5.0, 3, 3, 2);  // tie: the first stays
  e.Update(1.0, 4, 4, 3);
  e.Update(1.0, 5, 5, 4);
  EXPECT_EQ(e.largest.index, 1);
  EXPECT_EQ(e.largest.x, 2);
  EXPECT_EQ(e.smallest.index, 3);
  e.Update(std::numeric_limits<double>::quiet_NaN(), 6, 6, 5);  // not comparable: taken as the smallest, never as the largest
  EXPECT_EQ(e.smallest.index, 5);
  EXPECT_EQ(e.largest.index, 1);
}

}  // namespace
