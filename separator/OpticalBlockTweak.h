#pragma once
// The small rules of the optical block dialogs that need no window: the tweak of a value by a
// percentage ("+" and "-" beside each value row), the number format of each row, and the
// charge state Z - Q a block may take.

// The tweak percentage of the program settings at first [%].
inline constexpr double kDefaultTweakPercent = 0.1;

// A tweak percentage in use lies strictly between 0 and 50.
bool IsValidTweak(double percent);
// value x (1 + direction x percent / 100); direction +1 ("+") or -1 ("-").
double TweakedValue(double value, double percent, int direction);

// The printf format of a value row of an optical block dialog: dialog kind 1 "%.5f" ("%.3f"
// for row 3, the current), kinds 5 and 6 "%.2f", kind 2 "%.2f" for row 0 and "%.3f" below,
// kinds 3 and 7 "%.4f".
const char* TweakRowFormat(int dialogKind, int row);

// The Z - Q a block stores for a typed value: at most Z - 1 (the charge is 1 or more) and,
// so that no fragment carries more charge than protons, at least 0.
int LimitedZmQ(int typed, int z);
