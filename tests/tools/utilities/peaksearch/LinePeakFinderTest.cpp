#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

#include "tools/utilities/peaksearch/LinePeakFinder.h"

namespace {

// One line of n points with coordinates 0, 1, ... (channel width 1).
class LineFinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_.xsigma = 5;
    settings_.ysigma = 5;
    settings_.coefsi = 2.3;
    settings_.stepave = 3;
    settings_.sigave = 0.8;
  }

  void Load(const std::vector<float>& values, int phase = 0) {
    raw_ = values;
    const int n = static_cast<int>(values.size());
    work_.AllocateLines(n);
    work_.n = static_cast<std::int16_t>(n);
    work_.phase = phase;
    work_.raw = raw_.data();
    for (int i = 0; i < n; ++i) work_.coordinates[i] = static_cast<float>(i);
  }

  void Find(const std::vector<float>& values, int phase = 0) {
    Load(values, phase);
    LinePeakFinder finder(work_, settings_, 1, 1);
    finder.SmoothLine();
    finder.ComputeSlopes();
    finder.FindLinePeaks();
  }

  static std::vector<float> Gaussians(int n, const std::vector<std::array<double, 3>>& peaks,
                                      double pedestal = 0) {
    std::vector<float> line(n, static_cast<float>(pedestal));
    for (int i = 0; i < n; ++i)
      for (const auto& [centre, sigma, amplitude] : peaks)
        line[i] += static_cast<float>(amplitude * std::exp(-0.5 * std::pow((i - centre) / sigma, 2)));
    return line;
  }

  BiSettings settings_;
  BiWork work_;
  std::vector<float> raw_;
};

TEST_F(LineFinderTest, ALineOfAlmostNothingHasNoPeak) {
  std::vector<float> line(50, 0.0f);
  line[20] = 0.05f;
  line[21] = 0.04f;
  Find(line);
  EXPECT_EQ(work_.LastLinePeak(), -1);
  EXPECT_DOUBLE_EQ(work_.statArea, 0.01);
}

// A Gaussian of sigma 5 channels on a zero line: one peak at its centre with its area
// (amplitude x sigma x sqrt(2 pi), less the tails beyond the 1 % core level: under 0.5 %).
TEST_F(LineFinderTest, OneGaussianGivesOnePeakAtItsCentre) {
  for (const double centre : {50.0, 47.3}) {
    work_.linePeaks.clear();
    Find(Gaussians(100, {{centre, 5, 200}}));
    ASSERT_EQ(work_.LastLinePeak(), 0) << centre;
    const LinePeak& p = work_.linePeaks[0];
    EXPECT_NEAR(p.centroid, centre, 0.02) << centre;
    const double area = 200 * 5 * std::sqrt(2 * std::numbers::pi);
    EXPECT_NEAR(p.area, area, 0.005 * area) << centre;
    // Smoothing (kernel sigma 0.8) widens the peak to sqrt(5^2 + 0.8^2).
    EXPECT_NEAR(p.sigma, std::hypot(5.0, 0.8), 0.1) << centre;
    EXPECT_EQ(p.owner, -1);
    // The edges lie where the slope marks change sign, on either side of the centre.
    EXPECT_LT(p.leftEdge, centre - 10);
    EXPECT_GT(p.rightEdge, centre + 10);
    const auto changeBefore = [this](int k) {
      return work_.slopes[k - 1] == 0 || work_.slopes[k - 1] * work_.slopes[k] < 0;
    };
    EXPECT_TRUE(p.leftEdge == 0 || changeBefore(p.leftEdge));
    EXPECT_TRUE(p.rightEdge == 99 || changeBefore(p.rightEdge + 1));
  }
}

TEST_F(LineFinderTest, SmoothingKeepsTheSumOfTheLine) {
  std::vector<float> line(40, 0.0f);
  line[0] = 100;  // kernels cut at both ends
  line[1] = 30;
  line[20] = 55;
  line[39] = 70;
  Load(line);
  LinePeakFinder(work_, settings_, 1, 1).SmoothLine();
  const double sum = std::accumulate(work_.smoothed.begin(), work_.smoothed.begin() + 40, 0.0);
  EXPECT_NEAR(sum, 255, 1e-3);
  EXPECT_LT(work_.smoothed[20], 55);
}

TEST_F(LineFinderTest, ACrestAtTheEndOfTheLineIsNoPeak) {
  std::vector<float> last(60, 0.0f), first(60, 0.0f);
  last[59] = 100;
  first[0] = 100;
  Find(last);
  EXPECT_EQ(work_.statMaxIndex, 59);
  EXPECT_EQ(work_.LastLinePeak(), -1);
  Find(first);
  EXPECT_EQ(work_.statMaxIndex, 0);
  EXPECT_EQ(work_.LastLinePeak(), -1);
}

TEST_F(LineFinderTest, ASmallCoreIsNotStoredButTheSearchMovesPastIt) {
  // Highest peak, a core of area below 0.1 to its right, then another peak.
  Find(Gaussians(160, {{30, 5, 100}, {75, 5, 0.003}, {125, 5, 40}}));
  ASSERT_EQ(work_.LastLinePeak(), 1);
  EXPECT_NEAR(work_.linePeaks[0].centroid, 30, 0.05);
  EXPECT_NEAR(work_.linePeaks[1].centroid, 125, 0.05);
}

TEST_F(LineFinderTest, PeaksAreListedHighestThenLeftThenRight) {
  Find(Gaussians(200, {{30, 5, 50}, {70, 5, 20}, {110, 5, 100}, {160, 5, 60}}));
  ASSERT_EQ(work_.LastLinePeak(), 3);
  EXPECT_NEAR(work_.linePeaks[0].centroid, 110, 0.1);
  EXPECT_NEAR(work_.linePeaks[1].centroid, 70, 0.1);
  EXPECT_NEAR(work_.linePeaks[2].centroid, 30, 0.1);
  EXPECT_NEAR(work_.linePeaks[3].centroid, 160, 0.1);
}

// With the background subtraction a peak on a pedestal of 100 counts only above it; profiles
// along y (phase 1) are never lowered. (The cut kernels at the line ends raise small side
// peaks on a pedestal: the Gaussian is the highest, listed first.)
TEST_F(LineFinderTest, BackgroundSubtractionOnlyInTheRowPass) {
  settings_.SubstractBackground = 1;
  const auto line = Gaussians(100, {{50, 5, 50}}, 100);
  Find(line, 0);
  ASSERT_GE(work_.LastLinePeak(), 0);
  const double gaussianArea = 50 * 5 * std::sqrt(2 * std::numbers::pi);
  EXPECT_NEAR(work_.linePeaks[0].maximum, 50 * 5 / std::hypot(5.0, 0.8), 1.5);
  EXPECT_NEAR(work_.linePeaks[0].area, gaussianArea, 0.1 * gaussianArea);
  EXPECT_NEAR(work_.linePeaks[0].centroid, 50, 0.05);

  work_.linePeaks.clear();
  Find(line, 1);
  ASSERT_GE(work_.LastLinePeak(), 0);
  EXPECT_GT(work_.linePeaks[0].maximum, 145);
  EXPECT_GT(work_.linePeaks[0].area, work_.linePeaks[0].maximum * 10);
}

// The slope marks as defined: each point's bounds walked out from it, the mark summed over
// the points between them.
std::vector<double> WalkedSlopes(const BiWork& work, const LinePeakFinder& finder, double d) {
  const int n = work.n;
  std::vector<double> slopes(work.slopes.begin(), work.slopes.begin() + n);
  for (int i = 0; i < n; ++i) {
    int left = i, right = i;
    while (left > 0 && work.coordinates[left] > work.coordinates[i] - d) --left;
    while (right < n - 1 && work.coordinates[right] < work.coordinates[i] + d) ++right;
    if (left != right) slopes[i] = finder.SlopeOfInterval(left, right);
  }
  return slopes;
}

// Slope windows of a few points up to the whole line, on rising, falling and unevenly spaced
// coordinates: the marks found in one pass over the line are the marks as defined, of the
// same sign (what the walks read) and equal but for rounding.
TEST_F(LineFinderTest, SlopeMarksOfEveryWindowWidthAreTheDefinedOnes) {
  const auto line = Gaussians(400, {{120, 6, 300}, {260, 9, 90}}, 2);
  for (const double xsigma : {2.0, 40.0, 1e6}) {
    for (const int order : {1, -1, 0}) {
      SCOPED_TRACE(::testing::Message() << "xsigma " << xsigma << ", order " << order);
      settings_.xsigma = xsigma;
      Load(line);
      for (int i = 0; i < 400; ++i)
        work_.coordinates[i] = order == 0 ? static_cast<float>(i * i) * 0.01f : static_cast<float>(order * i);
      LinePeakFinder finder(work_, settings_, 1, 1);
      finder.SmoothLine();
      finder.ComputeSlopes();
      const std::vector<double> expected = WalkedSlopes(work_, finder, settings_.coefsi * xsigma);
      for (int i = 0; i < 400; ++i) {
        EXPECT_NEAR(work_.slopes[i], expected[i], 1e-9) << i;
        EXPECT_EQ((work_.slopes[i] > 0) - (work_.slopes[i] < 0), (expected[i] > 0) - (expected[i] < 0)) << i;
      }
    }
  }
}

TEST_F(LineFinderTest, CoordinatesThatNeitherRiseNorFallAreMixed) {
  Load(std::vector<float>(5, 1.0f));
  LinePeakFinder finder(work_, settings_, 1, 1);
  EXPECT_EQ(finder.CoordinateOrder(), LineOrder::kRising);
  work_.coordinates[2] = 7;
  EXPECT_EQ(finder.CoordinateOrder(), LineOrder::kMixed);
  for (int i = 0; i < 5; ++i) work_.coordinates[i] = static_cast<float>(-i);
  EXPECT_EQ(finder.CoordinateOrder(), LineOrder::kFalling);
  work_.coordinates[4] = std::numeric_limits<float>::infinity();
  EXPECT_EQ(finder.CoordinateOrder(), LineOrder::kMixed);
}

TEST_F(LineFinderTest, AOnePointCoreTakesTheExpectedWidth) {
  for (int phase : {0, 1}) {
    Load(Gaussians(30, {{15, 2, 10}}), phase);
    LinePeakFinder finder(work_, settings_, 1, 1);
    finder.SmoothLine();
    EXPECT_EQ(finder.LineSigma(15, 15, false), settings_.xsigma) << phase;
  }
}

}  // namespace
