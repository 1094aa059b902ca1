/*
 * Holds the values the calculators share between openings. The materials are handed out by
 * reference, so a change made through one lasts until the next change or reset.
 */
#include "tools/calculators/CalculatorGlobals.h"

#include "physics/Compound.h"

double LastCalculatorBrho = 1.0;
int GoodiesAfterBlockIndex = 2;

namespace {

constexpr int kSilicon = 14;
constexpr double kStartThicknessMicron = 100.0;

// The three materials are built together on the first call; which must be 0, 1 or 2.
Compound& Kept(int which) {
  static Compound materials[3] = {Compound(kSilicon, kStartThicknessMicron, kMicron),
                                  Compound(kSilicon, kStartThicknessMicron, kMicron),
                                  Compound(kSilicon, kStartThicknessMicron, kMicron)};
  return materials[which];
}

}  // namespace

Compound& CalculatorRangeMaterial() { return Kept(0); }
Compound& GoodiesRangeMaterial() { return Kept(1); }
Compound& GoodiesLossMaterial() { return Kept(2); }

void ResetCalculatorGlobals() {
  LastCalculatorBrho = 1.0;
  GoodiesAfterBlockIndex = 2;
  // Assigning in place keeps references handed out earlier valid.
  for (int i = 0; i < 3; ++i) Kept(i) = Compound(kSilicon, kStartThicknessMicron, kMicron);
}
