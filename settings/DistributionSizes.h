#pragma once
// Numbers of points of the distributions by use (option-file section "Distribution" and two
// keys read from other sections). The number in force for new distributions is NP
// (physics/Globals.h): NPsimple or NPcharge_states, as the charge-state mode chooses.

struct DistributionSizesRecord {
  int simple = 64;              // "Distribution", "NPsimple": calculations without charge states
  int chargeStates = 32;        // "Distribution", "NPcharge_states": with charge states
  int wedge = 16;               // "Distribution", "NPwedge": wedge calculations
  int optimalTargetPlot = 32;   // "TargetOptimization", "NPforOptimalTargetPlot" (also written
                                // under "Distribution")
  int secondaryReactions = 16;  // "SecReactions", "NPsecondary_reactions" (earlier versions
                                // wrote it under "Distribution"): secondary-reaction contributions
};

extern DistributionSizesRecord DistributionSizes;

// The point counts the calculations can use, whichever file or dialog sets them. The
// Preferences offer 16 to 1024; below 8 points a distribution no longer has a peak and two
// tails, and the time of a calculation grows with the count (energy straggling integrates
// over as many slices of every layer), so that more than 1024 points stall it.
inline constexpr int kFewestDistributionPoints = 8;
inline constexpr int kMostDistributionPoints = 1024;
// The optimal-target plot takes 4 to 2000 points, as its dialog checks.
inline constexpr int kFewestOptimalTargetPoints = 4;
inline constexpr int kMostOptimalTargetPoints = 2000;

constexpr bool IsUsablePointCount(long long points) {
  return points >= kFewestDistributionPoints && points <= kMostDistributionPoints;
}

void ResetDistributionSizes();
