/*
 * Turns the counters of a finished charge-state walk into the displayed figures and formats a
 * count as a percentage.
 */
#include "tools/utilities/chargestats/ChargeStateStatisticsFigures.h"

#include <algorithm>
#include <cstdio>

#include "physics/NumberText.h"
#include "transport/ChargeStateOptimization.h"

std::string ChargeStateStatisticsFigures::PercentOfAll(int count) const {
  char text[32];
  // The factor 0.01 keeps the division in floating point: 3 of 8 gives 3 / 0.08, "37.50".
  std::snprintf(text, sizeof text, "%.2f", count / (0.01 * std::max(all, 1)));
  std::string trimmed = text;
  TrimNumberText(trimmed);
  return trimmed;
}

ChargeStateStatisticsFigures FiguresOf(const ChargeStateOptimization& walk) {
  ChargeStateStatisticsFigures f;
  f.all = walk.nTried;
  f.good = walk.nTransmitted;
  f.last = walk.nLostLate;
  f.removed = walk.nSkipped;
  // Needs the four counts above.
  f.zero = f.all - f.good - f.removed - f.last;
  return f;
}
