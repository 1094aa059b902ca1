// The direction and extremes of explicit abscissae, kept from one change of them to the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "distributions/AbscissaShape.h"
#include "distributions/distribution2.h"

namespace {

TEST(AbscissaShape, AgreesWithTheGeneralRules) {
  struct Row {
    const char* name;
    std::vector<double> x;
  };
  const Row rows[] = {
      {"rising", {0, 1, 2, 5}},
      {"falling", {5, 2, 1, 0}},
      {"flat step", {0, 1, 1, 2}},
      {"turning", {0, 2, 1, 3}},
      {"all equal", {1, 1, 1, 1}},
  };
  for (const Row& row : rows) {
    const int n = static_cast<int>(row.x.size()) - 1;
    const AbscissaShape shape = ShapeOfAbscissae(row.x.data(), n);
    const auto low = std::min_element(row.x.begin(), row.x.end());
    const auto high = std::max_element(row.x.begin(), row.x.end());
    EXPECT_EQ(shape.direction, distribution2::DirectionOfX(row.x.data(), n + 1)) << row.name;
    EXPECT_EQ(shape.low, *low) << row.name;
    EXPECT_EQ(shape.high, *high) << row.name;
    EXPECT_EQ(shape.lowIndex, low - row.x.begin()) << row.name;
    EXPECT_EQ(shape.highIndex, high - row.x.begin()) << row.name;
  }
}

// A falling distribution of 9 points (x = 8 ... 0) with a bell of values.
distribution2 FallingBell() {
  distribution2 d(0.0, 1.0, 8);
  for (int i = 0; i <= 8; ++i) d.SetPoint(i, 8.0 - i, std::exp(-(i - 4.0) * (i - 4.0) / 4));
  return d;
}

// Every change of the abscissae, made after the shape was read: the shape read afterwards is
// that of the new abscissae.
TEST(AbscissaShape, FollowsEveryChangeOfTheAbscissae) {
  struct Row {
    const char* name;
    std::function<void(distribution2&)> change;
  };
  const std::vector<double> turning = {0, 2, 1, 3, 4, 5, 6, 7, 8};
  const Row rows[] = {
      {"one point moved", [](distribution2& d) { d.SetX(3, 20.0); }},
      {"all points set", [&](distribution2& d) { d.SetAllX(turning.data()); }},
      {"spline sorts", [](distribution2& d) { d.SplineValue(3.5, 0, false); }},
      {"made ascending", [](distribution2& d) { d.MakeAscending(); }},
      {"sorted", [&](distribution2& d) { d.SetAllX(turning.data()); d.SortByX(); }},
      {"scaled", [](distribution2& d) { d.ScaleRange(-2.0, false); }},
      {"x and values swapped", [](distribution2& d) { d.SwapXY(); }},
      {"range set", [](distribution2& d) { d.SetRange(-3.0, 3.0); }},
      {"regularized", [](distribution2& d) { d.SetX(8, -40.0); d.Regularize(); }},
      {"copied from a grid", [](distribution2& d) { d.SetXFromGrid(distribution(10.0, 2.0, 8)); }},
      {"assigned", [](distribution2& d) { d = distribution2(-1.0, 1.0, 4); }},
      {"resampled onto another range", [](distribution2& d) { d.ChangeRange(1.0, 6.0, 2, false, false, false); }},
      {"abscissae copied", [&](distribution2& d) {
         distribution2 other(0.0, 1.0, 8);
         other.SetAllX(turning.data());
         other.Direction();  // the source's shape known before the copy
         d.CopyX(other);
       }},
  };
  for (const Row& row : rows) {
    distribution2 d = FallingBell();
    ASSERT_EQ(d.Direction(), -1) << row.name;
    row.change(d);
    const int n = d.GetLastIndex();
    const std::vector<double> x(d.GetXArray(), d.GetXArray() + n + 1);
    EXPECT_EQ(d.Direction(), distribution2::DirectionOfX(x.data(), n + 1)) << row.name;
    EXPECT_EQ(d.GetXLow(), *std::min_element(x.begin(), x.end())) << row.name;
    EXPECT_EQ(d.GetXHigh(), *std::max_element(x.begin(), x.end())) << row.name;
    EXPECT_EQ(d.IndexOfXLow(), std::min_element(x.begin(), x.end()) - x.begin()) << row.name;
    EXPECT_EQ(d.IndexOfXHigh(), std::max_element(x.begin(), x.end()) - x.begin()) << row.name;
  }
}

// Linear lookups, walked up, down and jumping about, each against the straight line through
// the two points around x found by a plain search: a lookup that kept a stale interval would
// extrapolate a wrong line.
TEST(AbscissaShape, LookupsInAnyOrderUseTheIntervalHoldingX) {
  struct Row {
    const char* name;
    bool rising;
    int repeated;  // a point at the abscissa of the one before it (0: none)
  };
  const Row rows[] = {{"rising", true, 0},
                      {"falling", false, 0},
                      {"rising with a repeated point", true, 5},
                      {"falling with a repeated point", false, 9}};
  for (const Row& row : rows) {
    constexpr int n = 12;
    distribution2 d(0.0, 1.0, n);
    std::vector<double> x(n + 1);
    for (int i = 0; i <= n; ++i) {
      x[i] = (row.rising ? 1 : -1) * (i + 0.3 * i * i);  // uneven spacing
      if (i == row.repeated && i > 0) x[i] = x[i - 1];
      d.SetPoint(i, x[i], std::exp(-0.1 * i * i) + 0.05 * i);
    }
    const double low = std::min(x[0], x[n]), high = std::max(x[0], x[n]);
    auto at = [&](int k) { return std::clamp(low + (high - low) * k / 200, low, high); };
    std::vector<double> asked;
    for (int k = 0; k <= 200; ++k) asked.push_back(at(k));             // up
    for (int k = 200; k >= 0; --k) asked.push_back(at(k));             // down
    for (int k = 0; k <= 200; ++k) asked.push_back(at(k * 37 % 201));  // jumping
    for (double a : asked) {
      int j = 0;
      while (j < n - 1 && (row.rising ? x[j + 1] <= a : x[j + 1] > a)) ++j;
      if (x[j + 1] != x[j]) {  // the repeated point itself has no line of its own
        const double t = (a - x[j]) / (x[j + 1] - x[j]);
        const double expected = d.GetValue(j) + t * (d.GetValue(j + 1) - d.GetValue(j));
        EXPECT_NEAR(d.ValueAtX(a, 2), expected, 1e-12) << row.name << " x " << a;
      }
      // Every order, walked, gives the value of a copy that starts its search afresh.
      for (const bool logMode : {false, true}) {
        EXPECT_EQ(d.ValueAtX(a, 3, logMode), distribution2(d).ValueAtX(a, 3, logMode))
            << row.name << " x " << a << " log " << logMode;
      }
    }
  }
}

TEST(AbscissaShape, ResamplingGivesThePointwiseValues) {
  distribution2 source(0.0, 1.0, 16);
  for (int i = 0; i <= 16; ++i) source.SetPoint(i, 16.0 - i, std::exp(-(i - 7.0) * (i - 7.0) / 8));
  for (int order : {2, 3, 4}) {
    distribution2 copy(0.5, 15.5, 20);
    copy.CopyResampled(source, order, false, false, false);
    distribution2 reference(source);
    for (int i = 0; i <= 20; ++i) {
      EXPECT_DOUBLE_EQ(copy.GetValue(i), reference.ValueAtX(copy.GetX(i), order)) << order << " " << i;
    }
  }
}

}  // namespace
