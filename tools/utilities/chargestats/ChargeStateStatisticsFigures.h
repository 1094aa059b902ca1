#pragma once
// The figures of one walk over the charge-state combinations of a nucleus as the statistics
// window shows them: the counts and their shares of all combinations tried.

#include <string>

struct ChargeStateOptimization;

struct ChargeStateStatisticsFigures {
  int all = 0;      // combinations that reached the end of the walk
  int good = 0;     // with a positive transmission
  int last = 0;     // lost in the last charge-changing stages only
  int removed = 0;  // skipped because a failed prefix repeated
  // The rest: failed before the last stages and still transported (negative when the counters
  // do not add up, shown as it is).
  int zero = 0;
  // A count as a percentage of all ("%.2f", trailing zeros dropped); 0 or 1 combination counts
  // as 1, so that nothing divides by 0.
  std::string PercentOfAll(int count) const;
};

ChargeStateStatisticsFigures FiguresOf(const ChargeStateOptimization& walk);
