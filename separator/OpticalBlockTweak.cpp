#include "separator/OpticalBlockTweak.h"

#include <algorithm>

namespace {

constexpr double kHighestTweakPercent = 50.0;

}  // namespace

bool IsValidTweak(double percent) { return percent > 0.0 && percent < kHighestTweakPercent; }

double TweakedValue(double value, double percent, int direction) {
  return value * (1.0 + direction * percent * 0.01);
}

const char* TweakRowFormat(int dialogKind, int row) {
  switch (dialogKind) {
    case 1: return row == 3 ? "%.3f" : "%.5f";
    case 2: return row == 0 ? "%.2f" : "%.3f";
    case 5:
    case 6: return "%.2f";
    default: return "%.4f";
  }
}

int LimitedZmQ(int typed, int z) { return std::max(0, std::min(typed, z - 1)); }
