#pragma once
// The four charge-state suppression thresholds as the dialog shows and stores them: fragment
// individual, fragment total, beam individual, beam total.

#include <array>
#include <string>

inline constexpr int kChargeSuppressionValues = 4;
using ChargeSuppressionTexts = std::array<std::string, kChargeSuppressionValues>;

inline constexpr const char* kChargeSuppressionRangeMessage = "Value range:  0<x<1";
inline constexpr const char* kChargeSuppressionRangeCaption = "Check cells!";

// The thresholds in force, printed "%.3e" and trimmed.
ChargeSuppressionTexts ChargeSuppressionTextsInForce();
// Stores all four when each lies strictly between 0 and 1 and returns -1; otherwise stores
// nothing and returns the index of the first one refused (a text that is no number reads 0).
int StoreChargeSuppression(const ChargeSuppressionTexts& texts);
