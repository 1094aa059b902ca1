#include "platform/atima/EffectiveCharge.h"

#include <array>
#include <cmath>

#include "platform/loss/LossConstants.h"

namespace {

// Z^(2/3), from a table for whole Z up to 120 (the range tables meet every energy of an ion).
double TwoThirdsPower(double z) {
  constexpr int kTabulatedZ = 120;
  static const std::array<double, kTabulatedZ + 1> table = [] {
    std::array<double, kTabulatedZ + 1> powers{};
    for (int i = 0; i <= kTabulatedZ; ++i) powers[i] = std::pow(double(i), 2.0 / 3.0);
    return powers;
  }();
  const int whole = static_cast<int>(z);
  return whole == z && whole <= kTabulatedZ ? table[whole] : std::pow(z, 2.0 / 3.0);
}

}  // namespace

double PierceBlannCharge(double ionZ, double beta) {
  if (ionZ <= 0 || beta <= 0) return 0.0;
  const double velocity_v0 = beta / loss::kFineStructure;
  return ionZ * (1.0 - std::exp(-0.95 * velocity_v0 / TwoThirdsPower(ionZ)));
}
