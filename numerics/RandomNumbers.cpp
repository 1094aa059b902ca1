#include "numerics/RandomNumbers.h"

#include "numerics/NormalDistribution.h"
#include "numerics/RandomSource.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

RandomGeneratorState RandomGenerator;

namespace {

constexpr double kTwoPi = 6.28318530717958;

double SumOfTwelveUniformsMinusSix() { return CurrentRandomSource().SumOfUniforms(12) - 6.0; }

// The share of sums of twelve uniform numbers below x, 0 <= x <= 6 (the Irwin-Hall
// distribution): the sum over k <= x of (-1)^k C(12, k) (x - k)^12 / 12!.
double TwelveUniformsBelow(double x) {
  constexpr double kBinomial[7] = {1, 12, 66, 220, 495, 792, 924};
  constexpr double kTwelveFactorial = 479001600.0;
  double sum = 0.0;
  double sign = 1.0;
  for (int k = 0; k <= 6 && k <= x; ++k) {
    const double y = x - k;
    const double y4 = y * y * y * y;
    sum += sign * kBinomial[k] * y4 * y4 * y4;
    sign = -sign;
  }
  return sum / kTwelveFactorial;
}

// A Gaussian deviate of the same quantile as a sum s of twelve uniform numbers minus six: w >= 0
// with Q(w) = P(sum beyond |s|), from w = |s| (the two agree within a few per cent up to 3 sigma).
double GaussianOfTheSameQuantile(double s) {
  const double tail = TwelveUniformsBelow(6.0 - std::fabs(s));
  const double w = NormalUpperQuantile(tail, std::fabs(s));
  return s < 0.0 ? -w : w;
}

// Two half-distributions of widths |left| and |right| with the same peak height, the side chosen
// with probability proportional to its width; deviate() gives the distance in widths.
template <typename Deviate>
double TwoSided(double mean, double left, double right, Deviate deviate) {
  const double l = std::fabs(left);
  const double r = std::fabs(right);
  if (l + r < 1e-90) return mean;
  const double side = l <= (l + r) * UniformRandom() ? r : -l;
  return mean + side * std::fabs(deviate());
}

}  // namespace

void ResetRandomGenerator() { RandomGenerator = {}; }

void SeedRandom() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
  RandomGenerator.seed = static_cast<std::int32_t>(
      (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec + hundredths);
}

void SetRandomSeed(std::int32_t seed) {
  RandomGenerator.seed = seed;
  RandomGenerator.drawCount = 0;
}

void SetRandom15Seed(std::uint32_t seed) { RandomGenerator.seed15 = seed; }

double UniformRandom() { return CurrentRandomSource().Uniform(); }

int Random15() { return CurrentRandomSource().Uniform15(); }

double GaussRandom(double mean, double sigma) {
  if (sigma <= 0.0) return mean;
  return mean + sigma * SumOfTwelveUniformsMinusSix();
}

double NormalRandom(double mean, double sigma) {
  if (sigma <= 0.0) return mean;
  return mean + sigma * GaussianOfTheSameQuantile(SumOfTwelveUniformsMinusSix());
}

double AsymmetricNormalRandom(double mean, double left, double right) {
  return TwoSided(mean, left, right,
                  [] { return GaussianOfTheSameQuantile(SumOfTwelveUniformsMinusSix()); });
}

double TruncatedGaussRandom(double mean, double sigma, double limit) {
  const double s = std::fabs(sigma);
  // No width: nothing to draw (and no endless search for |t| <= 0 / 0).
  if (s == 0.0) return mean;
  double l = std::fabs(limit);
  if (0.1 * s >= l) l = s;
  double t = 0.0;
  do {
    t = SumOfTwelveUniformsMinusSix();
  } while (std::fabs(t) > l / s);
  return mean + s * t;
}

double RandomPolarAngle() { return std::acos(2.0 * UniformRandom() - 1.0); }

double RandomAzimuth() { return kTwoPi * UniformRandom(); }

namespace {

double SampleRadius(int type, double radius, double sigma, double exponent) {
  if (type == 1) return radius * std::pow(UniformRandom(), exponent);
  if (type == 2) return GaussRandom(radius, sigma);
  return radius;
}

}  // namespace

double RandomPointInSphere(int type, double radius, double& x, double& y, double& z,
                           double sigma) {
  const double r = SampleRadius(type, radius, sigma, 1.0 / 3.0);
  const double theta = RandomPolarAngle();
  const double phi = RandomAzimuth();
  x = r * std::sin(theta) * std::cos(phi);
  y = r * std::sin(theta) * std::sin(phi);
  z = r * std::cos(theta);
  return r;
}

void RandomPointInDisk(int type, double radius, double& x, double& y, double sigma) {
  const double r = SampleRadius(type, radius, sigma, 0.5);
  const double phi = RandomAzimuth();
  x = r * std::cos(phi);
  y = r * std::sin(phi);
}

void RandomPointOnRectangle(int type, double xa, double xb, double ya, double yb, double& x,
                            double& y, double sigmaX, double sigmaY) {
  if (xa > xb) std::swap(xa, xb);
  if (ya > yb) std::swap(ya, yb);
  if (xa == xb) xb = xa + 0.1;
  if (ya == yb) yb = ya + 0.1;
  const double u1 = UniformRandom();
  const double u2 = UniformRandom();
  if (type == 1) {
    x = xa + u1 * (xb - xa);
    y = ya + u2 * (yb - ya);
    return;
  }
  switch (static_cast<int>(4.0 * u1)) {
    case 0:  // bottom edge
      x = xa + u2 * (xb - xa);
      y = ya;
      break;
    case 1:  // top edge
      x = xa + u2 * (xb - xa);
      y = yb;
      break;
    case 2:  // left edge
      x = xa;
      y = ya + u2 * (yb - ya);
      break;
    default:  // right edge
      x = xb;
      y = ya + u2 * (yb - ya);
      break;
  }
  if (type == 2) {
    x = GaussRandom(x, sigmaX);
    y = GaussRandom(y, sigmaY);
  }
}
