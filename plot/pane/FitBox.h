#pragma once
// The fit-result box of a curve pane: how well a calculated curve matches measured data, in two
// columns ("this plot" and "almost"), each a point count, a chi-square and a mean logarithmic
// deviation. Over the points where both values are positive: chi-square = sum of
// (calculated - measured)^2 / measured; LoD = mean of |log10 calculated - log10 measured|.

#include <cstdint>
#include <optional>
#include <string>

struct chi2_box {
  std::int32_t thisCount = 0;
  std::int32_t almostCount = 0;  // the box is drawn only when this is not 0
  double thisChi2 = 0;
  double almostChi2 = 0;
  double thisLod = 0;
  double almostLod = 0;
  std::optional<std::string> text;  // the box title

  // A null text keeps the stored title; the six numbers are always stored.
  void Set(const char* title, int thisN, int almostN, double thisChi, double almostChi,
           double thisLodValue, double almostLodValue) {
    if (title) text = title;
    thisCount = thisN;
    almostCount = almostN;
    thisChi2 = thisChi;
    almostChi2 = almostChi;
    thisLod = thisLodValue;
    almostLod = almostLodValue;
  }
};
