#include "physics/ShimaChargeStates.h"

#include <algorithm>
#include <cmath>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/Kinematics.h"
#include "physics/Polynomial.h"
#include "settings/ChargeStateFormulas.h"

namespace {

constexpr double kShimaPolynomial[4] = {0.0, -1.25, 0.32, -0.11};  // Shima et al. (1982), Eq. (2)

// v / (3.6e8 cm/s x Z^0.45), the speed in cm/s.
double ShimaReducedSpeed(int Z, double E) {
  return BetaFromEnergy(E) * 299792458.0 * 100.0 * 2.777777777777778e-09 / std::pow(Z, 0.45);
}

// The published mean along the reduced speed v, within 1..Z.
double ShimaFit(int Z, double v, int Zt) {
  // Both factors are 1 where the polynomial P is positive.
  const double P = EvalPolynomial(3, v, kShimaPolynomial);
  if (P > 0.0) return Z;
  const double velocityFactor = 1.0 - std::exp(P);
  const double targetFactor = 1.0 - 0.0019 * (Zt - 6) * std::sqrt(v) + 1e-05 * (Zt - 6) * (Zt - 6) * v;
  return std::clamp(Z * velocityFactor * targetFactor, 1.0, static_cast<double>(Z));
}

}  // namespace

FittedMean ShimaMeanCharge(int Z, double E, int Zt) {
  // As published. Carried beyond the speeds of the fit the target correction pulls the mean
  // down as the energy rises (uranium behind copper from 85.8 at 70 MeV/u to 84 at 1 GeV/u):
  // flagged beyond its data there.
  return FlaggedPastPeak([&](double v) { return ShimaFit(Z, v, Zt); }, ShimaReducedSpeed(Z, E));
}

double ShimaChargeStates(double* fractions, const Celement& ion, double E, int Zt) {
  const int Z = ion.GetZ();
  if (E < 1e-10) {
    SetChargeOneFractions(fractions, Z);
    return 0.0;
  }
  // The fractions take the fit's mean held at its peak, so that they do not follow its fall
  // (xenon behind copper by 0.03 charge per 5 MeV/u at 55 MeV/u) into the hand-over below.
  const double qm = HeldAtPeak([&](double v) { return ShimaFit(Z, v, Zt); }, ShimaReducedSpeed(Z, E)).charge;
  if (qm <= 1.0) {  // slower than the fit reaches: every ion at charge 1
    SetChargeOneFractions(fractions, Z);
    return 1.0;
  }
  const double sigma = qm == Z ? 0.1 : 0.5 * std::sqrt(qm * (1.0 - std::pow(qm / Z, 5.0 / 3.0)));
  SetGaussianFractions(fractions, Z, qm, sigma);
  WithCaptureLossTail(fractions, Z, E, Zt, qm, TailBound::kBalanceOnly);
  const double rangeEnd = ChargeStateFormulaEnergyRange(kChargeFormulaShima).highest;
  TowardsCaptureLossBalance(fractions, ion, E, Zt, BeyondRangeBalanceWeight(E, rangeEnd));
  // The mean of the fractions themselves: the Gaussian cut at the bare ion and the balance
  // move it away from the fit's qm (by up to 0.17 charge for uranium).
  return MeanChargeOfFractions(fractions, Z);
}
