// Distributions with explicit abscissae.

#include "distributions/distribution2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/distributions/DistributionTestSupport.h"

using Distribution2 = DistributionTest;

namespace {

distribution2 Squares() {  // x = 0 ... 10, value x^2
  distribution2 d(0, 10, 10);
  for (int i = 0; i <= 10; ++i) d.SetBinValue(i, i * i);
  return d;
}

// Points (x[i], v[i]) of a distribution2 of x.size() - 1 intervals.
distribution2 FromPoints(const std::vector<double>& x, const std::vector<double>& v) {
  distribution2 d(0, 1, static_cast<int>(x.size()) - 1);
  for (std::size_t i = 0; i < x.size(); ++i) d.SetPoint(static_cast<int>(i), x[i], v[i]);
  d.UpdateRangeFromX();
  return d;
}

}  // namespace

TEST_F(Distribution2, UniformAbscissae) {
  const distribution2 d = Squares();
  for (int i = 0; i <= 10; ++i) EXPECT_DOUBLE_EQ(d.GetX(i), i);
  EXPECT_DOUBLE_EQ(d.ValueAtX(2.5, 2), 6.5);
  EXPECT_DOUBLE_EQ(d.ValueAtX(2.5, 3), 6.25);
  EXPECT_DOUBLE_EQ(d.ValueAtX(4, 3), 16);
}

TEST_F(Distribution2, DownwardAbscissae) {
  distribution2 d(10, 0, 10);
  for (int i = 0; i <= 10; ++i) d.SetBinValue(i, 100 + i);
  EXPECT_EQ(d.Direction(), -1);
  EXPECT_DOUBLE_EQ(d.ValueAtX(7.0, 2), 103);
  EXPECT_DOUBLE_EQ(d.ValueAtX(7.0, 3), 103);
  EXPECT_DOUBLE_EQ(d.ValueAtX(6.5, 2), 103.5);
  EXPECT_DOUBLE_EQ(d.GetXLow(), 0);
  EXPECT_EQ(d.IndexOfXLow(), 10);
}

struct DirectionCase {
  const char* name;
  std::vector<double> x;
  int expected;
};

void PrintTo(const DirectionCase& c, std::ostream* out) { *out << c.name; }

class DirectionOfAbscissae : public testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionOfAbscissae, Classified) {
  const DirectionCase& c = GetParam();
  EXPECT_EQ(distribution2::DirectionOfX(c.x.data(), static_cast<int>(c.x.size())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    OfArrays, DirectionOfAbscissae,
    testing::Values(DirectionCase{"risingWithEqualNeighbours", {0, 1, 1, 2}, 1},
                    DirectionCase{"turningBack", {0, 2, 1}, 0},
                    DirectionCase{"allEqual", {3, 3, 3}, 1},
                    DirectionCase{"falling", {5, 4, 1}, -1}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

TEST_F(Distribution2, OutsideThePoints) {
  const distribution2 d = FromPoints({0, 1, 2, 3, 4}, {5, 4, 3, 2, 1});
  EXPECT_EQ(d.ValueAtX(-1, 3), 0);
  EXPECT_EQ(d.ValueAtX(5, 2), 0);
  // The line through the end point (4, 1) and the middle point (2, 3), also below 0.
  EXPECT_DOUBLE_EQ(d.ValueAtXClamped(6, 2), -1);
  EXPECT_DOUBLE_EQ(d.ValueAtXClamped(-1, 2), 6);
}

TEST_F(Distribution2, UnsortedAbscissae) {
  distribution2 d = FromPoints({0, 2, 1, 3, 4}, {0, 2, 1, 3, 4});
  EXPECT_EQ(d.ValueAtX(1.5, 2), 0);
  EXPECT_EQ(d.ValueAtX(1.5, 3), 0);
  EXPECT_NEAR(d.ValueAtX(1.5, 4), 1.5, 1e-12);  // the spline sorts the points first
  EXPECT_EQ(d.Direction(), 1);
  EXPECT_DOUBLE_EQ(d.ValueAtX(2.5, 2), 2.5);
}

TEST_F(Distribution2, SortByXReportsWhereThePointsCameFrom) {
  distribution2 d = FromPoints({3, 1, 2, 0}, {30, 10, 20, 0});
  std::vector<int> from;
  EXPECT_EQ(d.SortByX(&from), 1);
  EXPECT_EQ(from, (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(d.GetValue(2), 20);
  EXPECT_DOUBLE_EQ(d.GetXMin(), 0);
  EXPECT_EQ(d.SortByX(&from), 0);
  EXPECT_EQ(from, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Distribution2, ScaleRange) {
  distribution2 d = Squares();
  d.ScaleRange(1, false);
  EXPECT_DOUBLE_EQ(d.GetX(3), 3);
  d.ScaleRange(-2, true);
  EXPECT_DOUBLE_EQ(d.GetX(0), -20);
  EXPECT_EQ(d.GetValue(0), 100);
  distribution2 unit(0, 1, 10);
  unit.ScaleRange(1e-7, false);
  EXPECT_DOUBLE_EQ(unit.GetXLow(), -1e-5);
  EXPECT_DOUBLE_EQ(unit.GetXHigh(), 1e-5);
  EXPECT_EQ(unit.GetValue(5), 1);
  EXPECT_EQ(unit.SumValues(), 1);
}

TEST_F(Distribution2, Regularize) {
  // Mean step 1.5: gaps wider than 3 get points every 3, except across a dropped point.
  distribution2 d = FromPoints({0, 1, 1, 5, 5.5, 9.5, 10, 10.5}, {0, 2, 4, 6, -777, 7, 7, 8});
  d.Regularize();
  const std::vector<double> x = {0, 1, 4, 5, 9.5, 10, 10.5};
  const std::vector<double> v = {0, 3, 5.5, 6, 7, 7, 8};
  ASSERT_EQ(d.GetLastIndex(), static_cast<int>(x.size()) - 1);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_DOUBLE_EQ(d.GetX(static_cast<int>(i)), x[i]) << i;
    EXPECT_DOUBLE_EQ(d.GetValue(static_cast<int>(i)), v[i]) << i;
  }
}

TEST_F(Distribution2, IntegralOverUnevenPoints) {
  const distribution2 line = FromPoints({0, 1, 3, 4}, {0, 1, 3, 4});
  EXPECT_NEAR(line.Integral(), 8, 1e-12);
  double mean;
  EXPECT_NEAR(line.IntervalIntegral(1, mean), 4, 1e-12);
  EXPECT_NEAR(mean, 39.75 / 18, 1e-12);  // weighted mean of the nine points on [1, 3]
  EXPECT_NEAR(line.AverageValue(), 2, 1e-12);
  const distribution2 flat = FromPoints({0, 0.5, 3, 4}, {1, 1, 1, 1});
  EXPECT_NEAR(flat.GetMean(), 2, 1e-12);
  EXPECT_NEAR(flat.GetSigma(), std::sqrt((0.5 * 1.75 * 1.75 + 2.5 * 0.25 * 0.25 + 1.5 * 1.5)/ 4), 1e-12);
}

TEST_F(Distribution2, IntegralBetweenAndNormalisation) {
  distribution2 d = FromPoints({0, 1, 2, 4, 6, 8}, {1, 1, 1, 1, 1, 1});
  EXPECT_NEAR(d.IntegralBetween(1.5, 5, false), 3.5, 1e-9);
  d.NormalizeArea(4);
  EXPECT_NEAR(d.Integral(), 4, 1e-12);
  EXPECT_NEAR(d.IntegralResampled(false), 4, 1e-9);
  EXPECT_NEAR(d.IntegralAroundPoint(3, false), 4 * 2.0 / 8, 1e-12);
}

TEST_F(Distribution2, MomentsLeaveUnknownMarkersInPlace) {
  distribution2 d = FromPoints({0, 1, 2, 3, 4}, {-777, 1, 1, 1, -777});
  EXPECT_NEAR(d.GetMean(), 2, 1e-9);
  EXPECT_EQ(d.GetValue(0), -777);
  EXPECT_EQ(d.GetValue(4), -777);
}

TEST_F(Distribution2, GaussianWidthOnUnevenPoints) {
  std::vector<double> x, v;
  for (double t = -10; t <= 10; t += (std::fabs(t) < 3 ? 0.05 : 0.5)) {
    x.push_back(t);
    v.push_back(Gauss(t, 0, 2));
  }
  distribution2 d = FromPoints(x, v);
  EXPECT_NEAR(d.GaussSigma(), 2, 2e-3);
  EXPECT_NEAR(d.GaussSigmaLow(), 2, 5e-3);
  EXPECT_NEAR(d.GetSigma(), 2, 1e-2);
  EXPECT_NEAR(d.PeakPosition(2), 0, 1e-9);
}

TEST_F(Distribution2, SplineOverUnevenPoints) {
  std::vector<double> x, v;
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.4, 1.8, 2.2, 2.5, 2.8, 3.14159265358979}) {
    x.push_back(t);
    v.push_back(std::sin(t));
  }
  const distribution2 d = FromPoints(x, v);
  EXPECT_NEAR(d.SplineValue(1.0, 0, false), std::sin(1.0), 2e-3);
  EXPECT_NEAR(d.SplineValue(1.0, 1, false), std::cos(1.0), 1e-2);
  EXPECT_EQ(d.SplineValue(5, 0, false), 0);
  EXPECT_NEAR(d.SplineValue(3.14159265358979 + 1e-12, 0, false), 0, 1e-9);  // within 1e-8
}

TEST_F(Distribution2, ResamplingOntoOtherAbscissae) {
  const distribution2 source = Squares();
  distribution2 d(2, 4, 4);
  d.CopyResampled(source, 3, false, true, false);
  EXPECT_DOUBLE_EQ(d.GetValue(1), 6.25);
  d.ResampleFrom(source, 3, false, true, false);
  EXPECT_DOUBLE_EQ(d.GetValue(1), 12.5);
  distribution2 changed = Squares();
  changed.ChangeRange(1, 3, 3, false, true, false);
  EXPECT_EQ(changed.GetLastIndex(), 10);
  EXPECT_DOUBLE_EQ(changed.GetX(5), 2);
  EXPECT_DOUBLE_EQ(changed.GetValue(5), 4);
  distribution2 regridded = Squares();
  regridded.RegridOnto(d, 3, false, true, false);
  EXPECT_EQ(regridded.GetLastIndex(), 4);
  EXPECT_DOUBLE_EQ(regridded.GetValue(1), 6.25);
}

// Regridding several distributions together gives each exactly what regridding it alone gives:
// members sharing uneven abscissae (one read in its logarithm, one with zeros), a member with
// abscissae of its own, and new abscissae that hit points, fall between them and lie outside.
TEST_F(Distribution2, RegriddingTogetherEqualsRegriddingEachAlone) {
  const std::vector<double> x = {0, 0.5, 1.7, 2, 3.1, 4, 6};
  const std::vector<distribution2> originals = {
      FromPoints(x, {0, 1, 4, 3, 0.5, 0, 0}),     // intensity-like, read in its logarithm
      FromPoints(x, {10, 11, 12.5, 13, 14, 16, 20}),
      FromPoints(x, {-1, 2, -3, 4, -5, 6, -7}),
      FromPoints({0, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7}),  // abscissae of its own
  };
  for (const bool sharedOnly : {true, false}) {
    for (const int order : {2, 3}) {
      SCOPED_TRACE(std::to_string(order) + (sharedOnly ? " shared" : " mixed"));
      distribution2 pattern(-0.5, 6.5, 14);  // steps of 0.5: points hit, between and outside
      const std::size_t count = originals.size() - (sharedOnly ? 1 : 0);
      std::vector<distribution2> together(originals.begin(), originals.begin() + count);
      std::vector<distribution2*> members;
      for (distribution2& d : together) members.push_back(&d);
      distribution2::RegridOntoTogether(members, pattern, order, &together[0]);
      for (std::size_t k = 0; k < together.size(); ++k) {
        distribution2 alone = originals[k];
        alone.RegridOnto(pattern, order, k == 0, false, true);
        ASSERT_EQ(together[k].GetLastIndex(), alone.GetLastIndex());
        for (int i = 0; i <= alone.GetLastIndex(); ++i) {
          EXPECT_EQ(together[k].GetX(i), alone.GetX(i));
          EXPECT_EQ(together[k].GetValue(i), alone.GetValue(i)) << k << " " << i;
        }
      }
    }
  }
}

TEST_F(Distribution2, SumOfComponents) {
  const distribution2 a = FromPoints({0, 1, 2}, {1, 1, 1});
  const distribution2 b = FromPoints({2, 3, 4}, {1, 1, 1});
  const distribution2 empty(0, 100, 2);
  const distribution2* list[] = {&a, &b, &empty};
  distribution2 sum(0, 1, 8);
  const double areas[] = {2, 4, 1};
  sum.SumOf(3, list, 2, false, false, areas);
  EXPECT_DOUBLE_EQ(sum.GetXLow(), 0);
  EXPECT_DOUBLE_EQ(sum.GetXHigh(), 4);  // the empty component takes no part
  EXPECT_NEAR(sum.Integral(), 6, 1e-12);
}

TEST_F(Distribution2, BaseOperationsKeepTheAbscissaeInStep) {
  distribution2 d = Squares();
  distribution& base = d;
  base.Assign(distribution(0, 1, 40));
  ASSERT_EQ(d.GetLastIndex(), 40);
  EXPECT_DOUBLE_EQ(d.GetX(40), 1);
  d.TrimZeroEnds();
  EXPECT_EQ(d.GetLastIndex(), 0);
  EXPECT_EQ(d.GetX(0), d.GetXMin());
}

TEST_F(Distribution2, SmoothOverNeighboursWithinThreeWidths) {
  distribution2 d = FromPoints({0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 6, 0, 0, 0, 0});
  d.Smooth(0, 8, 1);
  EXPECT_LT(d.GetValue(4), 6);
  EXPECT_GT(d.GetValue(1), 0);
  EXPECT_EQ(d.GetValue(0), 0);  // more than three widths away
}

TEST_F(Distribution2, NonZeroAndValidEnds) {
  distribution2 d = FromPoints({5, 1, -777, 8, 3}, {0, 2, 1, 1, 0});
  EXPECT_DOUBLE_EQ(d.LowestNonZeroX(), -777);
  EXPECT_DOUBLE_EQ(d.HighestNonZeroX(), 8);
  EXPECT_EQ(d.IndexOfLowestValidX(), 1);
  EXPECT_EQ(d.IndexOfHighestValidX(), 3);
  const double none[] = {0, 0, 0, 0, 0};
  EXPECT_DOUBLE_EQ(d.LowestNonZeroX(none), 5);
  EXPECT_DOUBLE_EQ(d.HighestNonZeroX(none), 3);
}

TEST(SortWithIndex, SelectionSortCarriesIndices) {
  double values[] = {3, 1, 2};
  int indices[3];
  SortWithIndex(3, values, indices);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(indices[0], 1);
  EXPECT_EQ(indices[2], 0);
  double again[] = {3, 1, 2};
  SortWithInverseIndex(3, again, indices);
  EXPECT_EQ(indices[0], 2);  // the first value went to position 2
  EXPECT_EQ(indices[1], 0);
  EXPECT_EQ(indices[2], 1);
}
