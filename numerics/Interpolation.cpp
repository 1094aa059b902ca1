#include "numerics/Interpolation.h"

#include <array>
#include <cmath>
#include <utility>

#include "numerics/NoValue.h"

double InterpolateThreePoints(double x1, double y1, double x2, double y2, double x3, double y3,
                              double x) {
  if (x == x1) return y1;
  if (x == x2) return y2;
  if (x == x3) return y3;
  if (y1 == y2 && y2 == y3) return y1;

  // Order the points by abscissa.
  const auto order = [](double& xa, double& ya, double& xb, double& yb) {
    if (xa > xb) {
      std::swap(xa, xb);
      std::swap(ya, yb);
    }
  };
  order(x1, y1, x2, y2);
  order(x2, y2, x3, y3);
  order(x1, y1, x2, y2);

  // Equal abscissas: their ordinates averaged, then the line through the two distinct ones.
  if (x1 == x2 && x2 == x3) return (y1 + y2 + y3) / 3.0;
  if (x1 == x2) return InterpolateLinear(x1, 0.5 * (y1 + y2), x3, y3, x);
  if (x2 == x3) return InterpolateLinear(x1, y1, x2, 0.5 * (y2 + y3), x);

  // Equal neighbouring ordinates: flat between them, the other pair's line in the other interval.
  if (y1 == y2) {
    if (x > x1 && x < x2) return y1;
    if (x > x2 && x < x3) return InterpolateLinear(x2, y2, x3, y3, x);
  }
  if (y2 == y3) {
    if (x > x2 && x < x3) return y2;
    if (x > x1 && x < x2) return InterpolateLinear(x1, y1, x2, y2, x);
  }

  const double d = (x2 - x3) * x1 * x1 - (x1 - x3) * x2 * x2 + (x1 - x2) * x3 * x3;
  if (d == 0.0) {
    return x < x2 ? InterpolateLinear(x1, y1, x2, y2, x) : InterpolateLinear(x2, y2, x3, y3, x);
  }
  const double a = (x2 - x3) * y1 - (x1 - x3) * y2 + (x1 - x2) * y3;
  const double b =
      -((x2 * x2 - x3 * x3) * y1 - (x1 * x1 - x3 * x3) * y2 + (x1 * x1 - x2 * x2) * y3);
  const double c = (x3 * x2 * x2 - x2 * x3 * x3) * y1 - (x3 * x1 * x1 - x1 * x3 * x3) * y2 +
                   (x2 * x1 * x1 - x1 * x2 * x2) * y3;
  return (a * x * x + b * x + c) / d;
}

double InterpolateTable(double x, const double* pairs, int count) {
  if (pairs == nullptr || count < 2) return kNoValue;
  const auto abscissa = [pairs](int i) { return pairs[2 * i]; };
  const auto ordinate = [pairs](int i) { return pairs[2 * i + 1]; };
  int i = 0;
  while (i < count - 1 && abscissa(i) < x) ++i;
  if (i == 0 || i == count - 1) return kNoValue;
  if (i == 1) return InterpolateLinear(abscissa(0), ordinate(0), abscissa(1), ordinate(1), x);
  return InterpolateThreePoints(abscissa(i - 2), ordinate(i - 2), abscissa(i - 1), ordinate(i - 1),
                                abscissa(i), ordinate(i), x);
}

namespace {

// 59 pairs (x, erf x) and four (0, 0) pairs that end every search below the last abscissa.
constexpr int kErfPairs = 63;

const std::array<double, 2 * kErfPairs>& ErrorFunctionTable() {
  static const std::array<double, 2 * kErfPairs> table = [] {
    std::array<double, 2 * kErfPairs> pairs{};
    int i = 0;
    const auto add = [&](double x) {
      pairs[2 * i] = x;
      pairs[2 * i + 1] = std::erf(x);
      ++i;
    };
    for (int k = 0; k <= 20; ++k) add(k / 50.0);  // 0 .. 0.4
    for (int k = 5; k <= 42; ++k) add(k / 10.0);  // 0.5 .. 4.2
    return pairs;
  }();
  return table;
}

}  // namespace

double ErrorFunction(double x) {
  const double sign = x < 0.0 ? -1.0 : 1.0;
  const double magnitude = std::fabs(x);
  if (magnitude > 4.2) return sign;
  // erf(0) = 0: the table search gives no value at its first abscissa.
  if (magnitude == 0.0) return 0.0;
  return sign * InterpolateTable(magnitude, ErrorFunctionTable().data(), kErfPairs);
}
