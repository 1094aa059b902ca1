#include "physics/ShimaChargeStates.h"

#include <algorithm>
#include <cmath>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/Kinematics.h"
#include "physics/Polynomial.h"

namespace {

constexpr double kShimaPolynomial[4] = {0.0, -1.25, 0.32, -0.11};  // Shima et al. (1982), Eq. (2)

}  // namespace

FittedMean ShimaMeanCharge(int Z, double E, int Zt) {
  // v / (3.6e8 cm/s x Z^0.45), the speed in cm/s.
  const double X = BetaFromEnergy(E) * 299792458.0 * 100.0 * 2.777777777777778e-09 / std::pow(Z, 0.45);
  // Both factors are 1 where the polynomial P is positive.
  const auto velocityFactor = [](double v) {
    const double P = EvalPolynomial(3, v, kShimaPolynomial);
    return P > 0.0 ? 1.0 : 1.0 - std::exp(P);
  };
  const auto targetFactor = [Zt](double v) {
    if (EvalPolynomial(3, v, kShimaPolynomial) > 0.0) return 1.0;
    return 1.0 - 0.0019 * (Zt - 6) * std::sqrt(v) + 1e-05 * (Zt - 6) * (Zt - 6) * v;
  };
  // As published, within 1..Z. Carried beyond the speeds of the fit the target correction pulls
  // the mean down as the energy rises (uranium behind copper from 85.8 at 70 MeV/u to 84 at
  // 1 GeV/u): flagged beyond its data there.
  return FlaggedPastPeak(
      [&](double v) { return std::clamp(Z * velocityFactor(v) * targetFactor(v), 1.0, static_cast<double>(Z)); },
      X);
}

double ShimaChargeStates(double* fractions, const Celement& ion, double E, int Zt) {
  const int Z = ion.GetZ();
  if (E < 1e-10) {
    SetChargeOneFractions(fractions, Z);
    return 0.0;
  }
  const double qm = ShimaMeanCharge(Z, E, Zt).charge;
  const double sigma = qm == Z ? 0.1 : 0.5 * std::sqrt(qm * (1.0 - std::pow(qm / Z, 5.0 / 3.0)));
  SetGaussianFractions(fractions, Z, qm, sigma);
  return WithCaptureLossTail(fractions, Z, E, Zt, qm, TailBound::kBalanceOnly);
}
