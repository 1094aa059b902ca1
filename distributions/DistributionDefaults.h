#pragma once
// Process-wide settings that the distribution classes read. They belong to the
// application shell and the option files, which copy their values in here:
//  - pointCount: the n that a constructor uses when it is given a negative n
//    (64 at start-up; the option-file point-count keys change it);
//  - cutEdgeEffect: soft window edges in the shapes and cuts (the preference
//    'Apply the "Edge" effect in distribution cuts', on by default);
//  - debugLog and workFolder: the distribution debug log "distrib.txt" in the
//    user work folder (the preference "Distribution Debugging Mode");
//  - monteCarloCompression: points per group of the Monte Carlo samplers
//    (option "MCtransform", 2 by default);
//  - gradedGrid: the graded grid builder of the evaporation code (pointCount increasing
//    abscissae from low to high) that the sums of distribution2 use on request; the
//    reaction models install it, a uniform grid serves while it is empty.
// Tests reset the group with ResetDistributionDefaults().

#include <filesystem>
#include <functional>

// The largest Monte Carlo compression the plot options offer (1, 2, 4, 8, 16).
inline constexpr int kMostMonteCarloCompression = 16;

struct DistributionDefaults {
  int pointCount = 64;
  bool cutEdgeEffect = true;
  bool debugLog = false;
  std::filesystem::path workFolder;
  int monteCarloCompression = 2;
  std::function<void(double* x, int pointCount, double low, double high)> gradedGrid;
};

DistributionDefaults& GetDistributionDefaults();
void ResetDistributionDefaults();
