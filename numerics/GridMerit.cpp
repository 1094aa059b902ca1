#include "numerics/GridMerit.h"

#include <cmath>

double GridStep(double minimum, double maximum, int points) {
  const double step = (maximum - minimum) / (points < 2 ? 1 : points - 1);
  return step < 1e-10 ? 1.0 : step;
}

GridMerit GridMeritOf(double rate, double purity, double largestRate, double largestPurity,
                      const std::array<double, 3>& weights) {
  GridMerit m;
  m.rateN = std::log10(rate * 10.0 / largestRate);
  m.purityN = purity / largestPurity;
  m.IP = m.rateN * m.purityN;
  m.combined = weights[0] * m.rateN + weights[1] * m.purityN + weights[2] * m.IP;
  return m;
}
