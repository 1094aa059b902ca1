#include "datasets/RoyerAlphaFormula.h"

#include <cmath>

namespace {

// Constants a, b, c and the quoted rms deviation of each parity class (G. Royer, J. Phys. G 26
// (2000) 1149).
struct RoyerConstants {
  double a, b, c, rms;
};

const RoyerConstants& ConstantsOf(int z, int a) {
  static constexpr RoyerConstants kEvenEven{-25.31, -1.1629, 1.5864, 0.285};
  static constexpr RoyerConstants kEvenZOddN{-26.65, -1.0859, 1.5848, 0.39};
  static constexpr RoyerConstants kOddZEvenN{-25.68, -1.1423, 1.5920, 0.36};
  static constexpr RoyerConstants kOddOdd{-29.48, -1.113, 1.6971, 0.35};
  const bool oddZ = z % 2 != 0, oddN = (a - z) % 2 != 0;
  return oddZ ? (oddN ? kOddOdd : kOddZEvenN) : (oddN ? kEvenZOddN : kEvenEven);
}

}  // namespace

double RoyerAlphaLogHalfLife(int z, int a, double qAlpha_MeV) {
  const RoyerConstants& k = ConstantsOf(z, a);
  const double Z = z;
  return k.a + k.b * std::pow(a, 1.0 / 6.0) * std::sqrt(Z) + k.c * Z / std::sqrt(qAlpha_MeV);
}

double RoyerAlphaRmsDeviation(int z, int a) { return ConstantsOf(z, a).rms; }
