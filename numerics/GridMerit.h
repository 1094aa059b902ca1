#pragma once
// The figures of merit of the two-parameter grid optimisations (RF separator, target and
// wedges): at each point the fragment's rate and purity are scaled by their largest values over
// the grid and combined with the user's three weights.

#include <array>

// The grid step of `points` evenly spaced values from minimum to maximum (the whole range for
// one point); a step below 1e-10 is taken as 1.0.
double GridStep(double minimum, double maximum, int points);

struct GridMerit {
  double rateN = 0.0;     // log10(10 rate / largest rate)
  double purityN = 0.0;   // purity / largest purity
  double IP = 0.0;        // rateN x purityN
  double combined = 0.0;  // WI rateN + WP purityN + WIP IP
};

// The merit of one point with a positive rate; weights are WI, WP, WIP.
GridMerit GridMeritOf(double rate, double purity, double largestRate, double largestPurity,
                      const std::array<double, 3>& weights);
