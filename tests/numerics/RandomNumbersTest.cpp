#include "numerics/RandomNumbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/ParamCases.h"

namespace {

constexpr std::int32_t kMask = 123459876;

// Every test starts and ends with the generator of a fresh program start.
class RandomNumbers : public testing::Test {
 protected:
  void SetUp() override { ResetRandomGenerator(); }
  void TearDown() override { ResetRandomGenerator(); }
};

TEST_F(RandomNumbers, FreshStartGivesTheSameSequence) {
  // The first draws from seed 13 (the masked minimal standard generator, evaluated independently).
  EXPECT_DOUBLE_EQ(UniformRandom(), 0.24261743074404887);
  EXPECT_DOUBLE_EQ(UniformRandom(), 0.6711585152294294);
  EXPECT_DOUBLE_EQ(UniformRandom(), 0.16116546101922424);
}

TEST_F(RandomNumbers, IsTheMinimalStandardGenerator) {
  // Park and Miller, Commun. ACM 31 (1988) 1192: from seed 1 the 10000th value is 1043618065.
  // The stored seed carries the XOR mask, so seed 1 is stored as 1 ^ mask.
  SetRandomSeed(1 ^ kMask);
  double last = 0.0;
  for (int i = 0; i < 10000; ++i) last = UniformRandom();
  EXPECT_EQ(std::lround(last * 2147483647.0), 1043618065);
  EXPECT_EQ(RandomGenerator.seed ^ kMask, 1043618065);
}

TEST_F(RandomNumbers, ReseedsFromTheClockAfterTenMillionDraws) {
  RandomGenerator.drawCount = 10000000;
  UniformRandom();
  EXPECT_EQ(RandomGenerator.drawCount, 10000001);
  UniformRandom();
  EXPECT_EQ(RandomGenerator.drawCount, 0);
}

TEST_F(RandomNumbers, SeedFromTheClockIsATimeOfDay) {
  SeedRandom();
  EXPECT_GE(RandomGenerator.seed, 0);
  EXPECT_LT(RandomGenerator.seed, 86400 + 100);
}

TEST_F(RandomNumbers, UniformNumbersLieInsideTheOpenInterval) {
  double sum = 0.0;
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) {
    const double u = UniformRandom();
    ASSERT_GT(u, 0.0);
    ASSERT_LT(u, 1.0);
    sum += u;
  }
  // Mean 1/2 with standard error 1 / sqrt(12 n); five standard errors.
  EXPECT_NEAR(sum / kDraws, 0.5, 5.0 / std::sqrt(12.0 * kDraws));
}

TEST_F(RandomNumbers, GaussWithoutWidthDrawsNothing) {
  const std::int32_t seed = RandomGenerator.seed;
  EXPECT_DOUBLE_EQ(GaussRandom(5.0, 0.0), 5.0);
  EXPECT_DOUBLE_EQ(GaussRandom(5.0, -1.0), 5.0);
  EXPECT_EQ(RandomGenerator.seed, seed);
  EXPECT_DOUBLE_EQ(AsymmetricNormalRandom(3.0, 0.0, 0.0), 3.0);
  EXPECT_DOUBLE_EQ(TruncatedGaussRandom(2.0, 0.0, 0.0), 2.0);
}

TEST_F(RandomNumbers, GaussHasItsMeanAndWidthAndStaysWithinSixSigma) {
  constexpr int kDraws = 100000;
  double sum = 0.0;
  double squares = 0.0;
  for (int i = 0; i < kDraws; ++i) {
    const double x = GaussRandom(10.0, 2.0);
    ASSERT_LT(std::fabs(x - 10.0), 12.0);  // sum of twelve uniforms minus six
    sum += x;
    squares += x * x;
  }
  const double mean = sum / kDraws;
  const double sigma = std::sqrt(squares / kDraws - mean * mean);
  EXPECT_NEAR(mean, 10.0, 5.0 * 2.0 / std::sqrt(kDraws));
  EXPECT_NEAR(sigma, 2.0, 0.02);
}

TEST_F(RandomNumbers, AsymmetricNormalChoosesSidesByWidth) {
  constexpr int kDraws = 40000;
  int above = 0;
  for (int i = 0; i < kDraws; ++i) above += AsymmetricNormalRandom(0.0, -1.0, 3.0) > 0.0 ? 1 : 0;
  // Probability 3 / 4 of the right side; binomial standard error sqrt(p (1 - p) / n).
  EXPECT_NEAR(static_cast<double>(above) / kDraws, 0.75, 5.0 * std::sqrt(0.75 * 0.25 / kDraws));
}

// NormalRandom carries GaussRandom's twelve uniform numbers onto the Gaussian's quantiles: the
// same numbers drawn (the streams stay in step), nearly the same values in the core, and the
// Gaussian's shares far out, where the sum alone falls short (0.90 of the Gaussian's share
// beyond 2.5 sigma, 0.75 beyond 3, 0.52 beyond 3.5), each within four binomial errors over
// 400000 draws.
TEST_F(RandomNumbers, NormalDrawsTheSameNumbersAsGauss) {
  for (int i = 0; i < 1000; ++i) {
    const RandomGeneratorState before = RandomGenerator;
    const double sum = GaussRandom(0.0, 1.0);
    const std::int32_t after = RandomGenerator.seed;
    RandomGenerator = before;
    const double normal = NormalRandom(0.0, 1.0);
    ASSERT_EQ(RandomGenerator.seed, after);
    ASSERT_GE(normal * sum, 0.0);
    if (std::fabs(sum) < 2.0) {
      ASSERT_NEAR(normal, sum, 0.02) << sum;
    }
  }
  // The asymmetric draw: one number for the side, then the twelve.
  const RandomGeneratorState before = RandomGenerator;
  UniformRandom();
  GaussRandom(0.0, 1.0);
  const std::int32_t after = RandomGenerator.seed;
  RandomGenerator = before;
  AsymmetricNormalRandom(0.0, 1.0, 2.0);
  EXPECT_EQ(RandomGenerator.seed, after);
}

TEST_F(RandomNumbers, NormalHasTheGaussiansFarTails) {
  constexpr int kDraws = 400000;
  constexpr double kBeyond[] = {2.5, 3.0, 3.5};
  int normal[3] = {0, 0, 0};
  int sum[3] = {0, 0, 0};
  for (int i = 0; i < kDraws; ++i) {
    const double z = std::fabs(NormalRandom(0.0, 1.0));
    const double s = std::fabs(GaussRandom(0.0, 1.0));
    for (int k = 0; k < 3; ++k) {
      normal[k] += z > kBeyond[k] ? 1 : 0;
      sum[k] += s > kBeyond[k] ? 1 : 0;
    }
  }
  for (int k = 0; k < 3; ++k) {
    const double expected = std::erfc(kBeyond[k] / std::sqrt(2.0)) * kDraws;  // both sides
    const double error = std::sqrt(expected);
    EXPECT_NEAR(normal[k], expected, 4 * error) << kBeyond[k] << " sigma";
    EXPECT_LT(sum[k], expected - 4 * error + 0.1 * expected) << kBeyond[k] << " sigma";
  }
}

struct TruncationCase {
  const char* name;
  double sigma;
  double limit;
  double largestDeviation;
};

PRINT_CASE_AS_NAME(TruncationCase)

class TruncatedGaussCases : public RandomNumbers,
                            public testing::WithParamInterface<TruncationCase> {};

TEST_P(TruncatedGaussCases, StaysWithinTheLimit) {
  const TruncationCase& c = GetParam();
  for (int i = 0; i < 20000; ++i) {
    ASSERT_LE(std::fabs(TruncatedGaussRandom(1.0, c.sigma, c.limit) - 1.0), c.largestDeviation);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TruncatedGaussCases,
    testing::Values(TruncationCase{"twoSigma", 1.0, 2.0, 2.0},
                    TruncationCase{"negativeSigmaAndLimit", -0.5, -0.25, 0.25},
                    TruncationCase{"tinyLimitMeansOneSigma", 2.0, 0.1, 2.0}),
    CaseName());

TEST_F(RandomNumbers, AnglesCoverTheirRanges) {
  double cosineSum = 0.0;
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    const double theta = RandomPolarAngle();
    const double phi = RandomAzimuth();
    ASSERT_GE(theta, 0.0);
    ASSERT_LE(theta, M_PI);
    ASSERT_GE(phi, 0.0);
    ASSERT_LT(phi, 2.0 * M_PI);
    cosineSum += std::cos(theta);
  }
  // cos(theta) is uniform on [-1, 1] for isotropic directions: mean 0, sigma 1/sqrt(3).
  EXPECT_NEAR(cosineSum / kDraws, 0.0, 5.0 / std::sqrt(3.0 * kDraws));
}

TEST_F(RandomNumbers, PointsInAndOnSpheresAndDisks) {
  for (int i = 0; i < 2000; ++i) {
    double x = 0.0, y = 0.0, z = 0.0;
    const double inside = RandomPointInSphere(1, 3.0, x, y, z, 0.0);
    ASSERT_LE(inside, 3.0);
    ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), inside, 1e-12);
    EXPECT_DOUBLE_EQ(RandomPointInSphere(0, 3.0, x, y, z, 0.0), 3.0);
    ASSERT_NEAR(std::sqrt(x * x + y * y + z * z), 3.0, 1e-12);
    RandomPointInDisk(1, 2.0, x, y, 0.0);
    ASSERT_LE(std::hypot(x, y), 2.0 + 1e-12);
    RandomPointInDisk(0, 2.0, x, y, 0.0);
    ASSERT_NEAR(std::hypot(x, y), 2.0, 1e-12);
  }
}

TEST_F(RandomNumbers, PointsOnAndInsideRectangles) {
  for (int i = 0; i < 2000; ++i) {
    double x = 0.0, y = 0.0;
    // Reversed bounds are ordered.
    RandomPointOnRectangle(0, 4.0, -4.0, 1.0, -1.0, x, y, 0.0, 0.0);
    const bool onVerticalEdge = std::fabs(std::fabs(x) - 4.0) < 1e-12 && std::fabs(y) <= 1.0;
    const bool onHorizontalEdge = std::fabs(std::fabs(y) - 1.0) < 1e-12 && std::fabs(x) <= 4.0;
    ASSERT_TRUE(onVerticalEdge || onHorizontalEdge) << x << " " << y;
    RandomPointOnRectangle(1, -4.0, 4.0, -1.0, 1.0, x, y, 0.0, 0.0);
    ASSERT_LE(std::fabs(x), 4.0);
    ASSERT_LE(std::fabs(y), 1.0);
    // Equal bounds are widened by 0.1.
    RandomPointOnRectangle(1, 2.0, 2.0, 5.0, 5.0, x, y, 0.0, 0.0);
    ASSERT_GE(x, 2.0);
    ASSERT_LE(x, 2.1);
    ASSERT_GE(y, 5.0);
    ASSERT_LE(y, 5.1);
  }
}

}  // namespace
