// Analytic shapes and the three convolutions of distributions.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "distributions/distribution.h"
#include "tests/distributions/DistributionTestSupport.h"

using DistributionShapes = DistributionTest;
using DistributionConvolution = DistributionTest;

TEST_F(DistributionShapes, GaussianOfZeroWidth) {
  distribution d(0, 1, 64);
  d.SetGaussian(0, 0, 2, 0);
  EXPECT_NEAR(d.GetXMin(), 2 - 3e-6, 1e-15);
  EXPECT_NEAR(d.GetXmax(), 2 + 3e-6, 1e-15);
  EXPECT_EQ(d.GetSigmaStored(), 1e-6);
  EXPECT_EQ(d.GetMeanStored(), 2);
  EXPECT_EQ(d.GetMaxStored(), 1);
  EXPECT_NEAR(d.GetValue(32), 1, 1e-15);
}

TEST_F(DistributionShapes, GaussianRangeAroundMean) {
  distribution d(0, 1, 64);
  d.SetGaussian(4, -2, 10, 1);
  EXPECT_DOUBLE_EQ(d.GetXMin(), 8);
  EXPECT_DOUBLE_EQ(d.GetXmax(), 14);
  EXPECT_NEAR(d.GetValue(0), std::exp(-2.0), 1e-12);
}

TEST_F(DistributionShapes, Rectangle) {
  distribution d(0, 1, 64);
  d.SetRectangle(2, 0);
  EXPECT_DOUBLE_EQ(d.GetBinWidth(), 2.0 / 62);
  EXPECT_DOUBLE_EQ(d.GetXMin(), -(1 + 2.0 / 62));
  EXPECT_DOUBLE_EQ(d.GetXmax(), 1 + 2.0 / 62);
  EXPECT_EQ(d.GetValue(0), 1e-4);
  EXPECT_EQ(d.GetValue(64), 1e-4);
  for (int i = 1; i <= 63; ++i) EXPECT_EQ(d.GetValue(i), 1);
  EXPECT_EQ(d.GetMeanStored(), 0);
}

TEST_F(DistributionShapes, SoftRectangleEdges) {
  distribution d(0, 1, 64);
  d.SetSoftRectangle(2, 0, true);
  const double lower[] = {0.001959877, 0.0625959368, 0.5, 1 - 0.0625959368, 1 - 0.001959877, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_DOUBLE_EQ(d.GetValue(i), lower[i]) << i;
    EXPECT_DOUBLE_EQ(d.GetValue(64 - i), lower[i]) << i;
  }
  // Nominal edges (value 0.5) at the full width.
  EXPECT_DOUBLE_EQ(d.GetBinX(2), -1);
  EXPECT_DOUBLE_EQ(d.GetBinX(62), 1);
  distribution hard(0, 1, 64);
  hard.SetSoftRectangle(2, 0, false);
  EXPECT_EQ(hard.GetValue(0), 1e-4);
  distribution coarse(0, 1, 16);  // too few points for soft edges
  coarse.SetSoftRectangle(2, 0, true);
  EXPECT_EQ(coarse.GetValue(0), 1);
  EXPECT_DOUBLE_EQ(coarse.GetXMin(), -1);
}

TEST_F(DistributionShapes, PolynomialBell) {
  distribution d(0, 1, 64);
  d.SetPolynomialShape(1, -1);
  EXPECT_DOUBLE_EQ(d.GetXMin(), -1);
  EXPECT_DOUBLE_EQ(d.GetValue(32), 1);
  const double atEnd = 1 - 0.910883586 + 1.353527683 - 1.309262923;
  EXPECT_NEAR(d.GetValue(0), atEnd, 1e-12);
  EXPECT_NEAR(d.GetValue(64), atEnd, 1e-12);
  d.SetPolynomialShape(3, 3);
  EXPECT_DOUBLE_EQ(d.GetXmax(), 3.1);
}

TEST_F(DistributionShapes, LinesAndRamps) {
  distribution d(0, 1, 4);
  d.SetLine(0, 1, 2, 3);
  EXPECT_DOUBLE_EQ(d.GetValue(2), 2);
  EXPECT_EQ(d.GetMeanStored(), -777);
  EXPECT_EQ(d.GetMaxStored(), 3);
  d.SetRamp(4, 0, true);
  EXPECT_DOUBLE_EQ(d.GetXMin(), 0);
  EXPECT_DOUBLE_EQ(d.GetValue(0), 0);
  EXPECT_DOUBLE_EQ(d.GetValue(4), 1);
}

TEST_F(DistributionShapes, AsymmetricGaussian) {
  distribution d(0, 1, 64);
  d.SetAsymmetricGaussian(-4, 8, 1, 1, 2, true);
  EXPECT_DOUBLE_EQ(d.GetXMin(), -3);
  EXPECT_DOUBLE_EQ(d.GetXmax(), 9);
  const double amplitude = 0.5 / std::sqrt(6.28318530717958);
  EXPECT_NEAR(d.ValueAtX(3, 2), amplitude * std::exp(-0.5), 1e-12);   // one high sigma
  EXPECT_NEAR(d.ValueAtX(0, 2), amplitude * std::exp(-0.5), 1e-12);   // one low sigma
}

TEST_F(DistributionShapes, ShapeCodes) {
  distribution d(0, 1, 64);
  d.SetShape(1, 5, 2);
  EXPECT_DOUBLE_EQ(d.GetXMin(), 3);
  d.SetShape(0, 5, 2);
  EXPECT_DOUBLE_EQ(d.GetXMin(), -1);
  d.SetShape(2, 5, 2);
  EXPECT_DOUBLE_EQ(d.GetBinX(2), 3);  // soft edges by default
  d.SetShape(3, 5, 2);
  EXPECT_DOUBLE_EQ(d.GetXmax(), 7);
}

// --- Convolution ---

namespace {

distribution GaussianOn(int n, double mean, double sigma) {
  distribution d(0, 1, n);
  d.SetGaussian(-5 * sigma, 5 * sigma, mean, sigma);
  return d;
}

}  // namespace

class TwoGaussians : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { ResetDistributionDefaults(); }
};

// Gaussians add in quadrature: two of width s fold to one of width s sqrt(2), centred on the
// sum of the centres. 64 and 32 are the usual point counts; 48 and 100 come from option files.
TEST_P(TwoGaussians, FoldByTransformToWidthTimesRootTwo) {
  const int n = GetParam();
  distribution a = GaussianOn(n, 3, 1.5);
  distribution b = GaussianOn(n, 5, 1.5);
  distribution* components[] = {&a, &b};
  distribution result(0, 1, n);
  result.Convolve(2, components, 4, false, 0);
  EXPECT_EQ(result.GetLastIndex(), n);
  EXPECT_NEAR(result.GetMean(), 8, 0.02);
  EXPECT_NEAR(result.GetSigma(), 1.5 * std::sqrt(2.0), 0.02 * 1.5);
  EXPECT_NEAR(result.GetMaxValue(), 1, 0.02);
  EXPECT_DOUBLE_EQ(a.GetXMin(), 3 - 7.5);  // components get their ranges back
}

TEST_P(TwoGaussians, FoldDirectlyToWidthTimesRootTwo) {
  const int n = GetParam();
  distribution a = GaussianOn(n, 3, 1.5);
  distribution b = GaussianOn(n, 5, 1.5);
  distribution* pair[] = {&a, &b};
  distribution result(0, 1, n);
  result.ConvolveTwo(pair, 3, false, false);
  EXPECT_NEAR(result.GetMean(), 8, 0.02);
  EXPECT_NEAR(result.GetSigma(), 1.5 * std::sqrt(2.0), 0.02 * 1.5);
}

INSTANTIATE_TEST_SUITE_P(PointCounts, TwoGaussians, testing::Values(32, 64, 48, 100));

TEST_F(DistributionConvolution, ThreeComponents) {
  distribution a = GaussianOn(64, 0, 1);
  distribution b = GaussianOn(64, 1, 2);
  distribution c = GaussianOn(64, -3, 2);
  distribution* components[] = {&a, nullptr, &b, &c};
  distribution result(0, 1, 64);
  result.Convolve(4, components, 4, false, 0);
  EXPECT_NEAR(result.GetMean(), -2, 0.05);
  EXPECT_NEAR(result.GetSigma(), 3, 0.06);
}

TEST_F(DistributionConvolution, SinglePointComponentGetsTails) {
  distribution spike(-1, 1, 64);
  spike.SetValue(32, 1);
  distribution gaussian = GaussianOn(64, 0, 1);
  distribution* components[] = {&spike, &gaussian};
  distribution result(0, 1, 64);
  result.Convolve(2, components, 4, false, 0);
  EXPECT_DOUBLE_EQ(spike.GetValue(33), 1.0 / 3);
  EXPECT_NEAR(result.GetMean(), 0, 0.01);
  EXPECT_NEAR(result.GetSigma(), 1, 0.03);
}

TEST_F(DistributionConvolution, NarrowComponentsOnlyShiftTheRange) {
  distribution a = GaussianOn(64, 1, 1);
  distribution b = GaussianOn(64, 2, 1);
  distribution* components[] = {&a, &b};
  distribution result(0, 4, 2);  // threshold of the widest step itself
  const double values[] = {1, 2, 3};
  result.SetValues(values);
  result.Convolve(2, components, 4, false, 0);
  EXPECT_DOUBLE_EQ(result.GetValue(1), 2);
  EXPECT_NEAR(result.GetXMin() + result.GetXmax(), 2 * 3, 1e-12);  // centred on 1 + 2
}

// A kernel of mean 0 much narrower than the grid of the result, but with a long one-sided tail
// as an energy-straggling kernel has, leaves the mean where the other component puts it: taken
// as a sharp peak (its step is below the threshold) or read at the few grid points it covers.
TEST_F(DistributionConvolution, AKernelTooNarrowForTheGridKeepsItsMean) {
  struct Row {
    const char* name;
    double low, high;  // the kernel's range
    double tailAt;     // its second, smaller peak: a fifth of the weight at -tailAt / 4
  };
  const Row rows[] = {
      {"narrower than the threshold", -0.5, 0.3, -0.4},
      {"under-resolved by the grid", -1.2, 0.3, -1.0},
  };
  for (const Row& row : rows) {
    distribution wide = GaussianOn(64, 10, 3);
    distribution kernel(row.low, row.high, 64);
    const double peak = -row.tailAt / 4;  // 0.8 peak + 0.2 tailAt = 0
    for (int i = 0; i <= 64; ++i) {
      const double x = kernel.GetBinX(i);
      kernel.SetValue(i, 0.8 * std::exp(-0.5 * std::pow((x - peak) / 0.03, 2)) +
                             0.2 * std::exp(-0.5 * std::pow((x - row.tailAt) / 0.03, 2)));
    }
    kernel.Shift(-kernel.GetMeanFresh());  // exactly 0 on its grid
    distribution* components[] = {&wide, &kernel};
    distribution result(0, 1, 64);
    result.Convolve(2, components, 4, false, 0);
    EXPECT_NEAR(result.GetMeanFresh(), 10.0, 0.01) << row.name;
    EXPECT_NEAR(result.GetSigmaFresh(), 3.0, 0.1) << row.name;
  }
}

TEST_F(DistributionConvolution, TwoWithOneAbsentCopiesTheOther) {
  distribution a = GaussianOn(64, 4, 1);
  distribution* pair[] = {nullptr, &a};
  distribution result(0, 1, 32);
  result.ConvolveTwo(pair, 3, false, false);
  EXPECT_EQ(result.GetLastIndex(), 64);
  EXPECT_DOUBLE_EQ(result.GetXMin(), a.GetXMin());
  EXPECT_DOUBLE_EQ(result.GetXmax(), a.GetXmax());
  EXPECT_DOUBLE_EQ(result.GetValue(10), a.GetValue(10));
}

TEST_F(DistributionConvolution, ComponentMayBeTheResult) {
  distribution a = GaussianOn(64, 0, 1);
  distribution b = GaussianOn(64, 0, 1);
  distribution* components[] = {&a, &b};
  a.Convolve(2, components, 4, false, 0);
  EXPECT_NEAR(a.GetSigma(), std::sqrt(2.0), 0.03);
}

// The same distribution twice folds with itself: centred on twice its centre, width s sqrt(2).
TEST_F(DistributionConvolution, SameComponentTwice) {
  distribution a = GaussianOn(64, 3, 1);
  distribution* components[] = {&a, &a};
  distribution result(0, 1, 64);
  result.Convolve(2, components, 4, false, 0);
  EXPECT_NEAR(result.GetMean(), 6, 0.02);
  EXPECT_NEAR(result.GetSigma(), std::sqrt(2.0), 0.03);
  EXPECT_DOUBLE_EQ(a.GetXMin(), 3 - 5.0);  // the component keeps its range
}

TEST_F(DistributionConvolution, SmearingOfAPeak) {
  distribution d(-10, 10, 64);
  d.SetValue(32, 1);
  const std::vector<double> narrow(65, 0.1);
  distribution unchanged(d);
  unchanged.Smear(narrow.data(), nullptr, false);
  EXPECT_DOUBLE_EQ(unchanged.GetXMin(), -10);
  EXPECT_EQ(unchanged.GetValue(32), 1);
  const std::vector<double> widths(65, 2.0);
  d.Smear(widths.data(), nullptr, false);
  EXPECT_NEAR(d.GetMean(), 0, 0.01);
  EXPECT_NEAR(d.GetSigma(), 2, 0.06);
  EXPECT_NEAR(d.SumValues(), 1, 1e-9);  // each point keeps its content as a value sum
}

// Points that stand for the means of their ions, with unequal widths whose wider side turns
// from above to below across the points (as a window leaves the ions of a wide spread): smeared
// about their means, the result keeps their mean, and its variance is theirs plus the mean of
// their Gaussians' variances, (l^3 + u^3) / (l + u) - 2 / pi (u - l)^2. (Peaked at the points,
// each Gaussian's mean moved by sqrt(2 / pi) (u - l) towards the middle: the spread came out
// 0.78 of it.)
TEST_F(DistributionConvolution, SmearingAboutThePointsMeans) {
  constexpr int kPoints = 64;
  distribution d(-3, 3, kPoints);
  std::vector<double> low(kPoints + 1);
  std::vector<double> high(kPoints + 1);
  double weight = 0;
  double first = 0;
  double second = 0;
  for (int i = 0; i <= kPoints; ++i) {
    const double x = d.GetBinX(i);
    const double w = std::exp(-0.5 * x * x);
    d.SetValue(i, w);
    low[i] = 0.6 + 0.2 * x;
    high[i] = 0.6 - 0.2 * x;
    const double l = low[i];
    const double u = high[i];
    const double variance = (l * l * l + u * u * u) / (l + u) - 2 / M_PI * (u - l) * (u - l);
    weight += w;
    first += w * x;
    second += w * (x * x + variance);
  }
  const double mean = first / weight;
  const double sigma = std::sqrt(second / weight - mean * mean);
  d.Smear(low.data(), high.data(), false, true);
  EXPECT_NEAR(d.GetMeanFresh(), mean, 0.005);
  EXPECT_NEAR(d.GetSigmaFresh() / sigma, 1.0, 0.005);
}

TEST_F(DistributionConvolution, SmearedRectangle) {
  // A rectangle of width w folded with a Gaussian: variance w^2 / 12 + sigma^2.
  distribution d(0, 1, 64);
  d.SetSmearedRectangle(4, 1, 0.5);
  EXPECT_NEAR(d.GetMean(), 1, 0.01);
  EXPECT_NEAR(d.GetSigma(), std::sqrt(16.0 / 12 + 0.25), 0.04);
}

TEST_F(DistributionConvolution, DifferenceOfRanges) {
  // b - a for a in [0, 2] and b in [5, 6]: a trapezoid from 3 to 6 centred on 4.5.
  distribution d(0, 1, 64);
  d.SetDifferenceOfRanges(2, 0, 5, 6);
  EXPECT_NEAR(d.GetMean(), 4.5, 0.02);
  EXPECT_NEAR(d.GetMaxValue(), 1, 1e-12);
  EXPECT_NEAR(d.ValueAtX(4.5, 2), 1, 0.02);
  EXPECT_NEAR(d.ValueAtX(3.5, 2), 0.5, 0.05);
}
