#include "physics/LeonChargeStates.h"

#include <algorithm>
#include <cmath>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/ChargeStateSettings.h"
#include "physics/Kinematics.h"
#include "physics/Polynomial.h"

namespace {

// Leon et al. (1998): projectile factor exp polynomial in Z, target factor, width polynomial in q/Z.
constexpr double kProjectileFactor[3] = {-12.905, 0.2124, -0.00122};
constexpr double kTargetFactor[6] = {0.929, 0.269, -0.16, 0.022, -0.249, -0.322};
constexpr double kWidthPolynomial[3] = {0.07535, 0.19, -0.2654};
constexpr double kDefaultPower = 0.477;
constexpr double kVelocityScale = 83.275;  // of the velocity factor 1 - exp(-83.275 x)

// x = beta / Z^P; an unusable power P is corrected for this call, the user's setting stays.
double LeonReducedSpeed(int Z, double E, const ChargeFormulaCoefficients& coefficients) {
  const double power =
      coefficients.leonP <= 0.0 || coefficients.leonP > 10.0 ? kDefaultPower : coefficients.leonP;
  return BetaFromEnergy(E) / std::pow(Z, power);
}

}  // namespace

double G_LeonD = 1.0;
double G_LeonA = 1.0;
double G_LeonP = kDefaultPower;

void ResetLeonCoefficients() {
  G_LeonD = 1.0;
  G_LeonA = 1.0;
  G_LeonP = kDefaultPower;
}

FittedMean LeonMeanCharge(int Z, double E, int Zt) {
  const ChargeFormulaCoefficients coefficients = CurrentChargeFormulaCoefficients();
  const double x = LeonReducedSpeed(Z, E, coefficients);
  const double f1 = 1.0 - std::exp(EvalPolynomial(2, Z, kProjectileFactor));
  const auto targetFactor = [&](double v) {
    const double f3 =
        kTargetFactor[0] + kTargetFactor[1] * std::exp(kTargetFactor[2] * Zt) +
        (kTargetFactor[3] * coefficients.leonA + kTargetFactor[4] * std::exp(kTargetFactor[5] * Zt)) *
            29.9792458 * v;
    return Zt < 7.5 ? std::max(f3, 1.0) : f3;
  };
  const auto velocityFactor = [](double v) { return 1.0 - std::exp(-kVelocityScale * v); };
  // The target factor falls with the speed behind light targets; where it would pull the mean
  // down, the mean is held at its peak.
  FittedMean mean = HeldAtPeak([&](double v) { return Z * f1 * targetFactor(v) * velocityFactor(v); }, x);
  mean.charge = std::min(mean.charge, static_cast<double>(Z));
  // Once the velocity factor is saturated the mean no longer follows the energy; short of the
  // bare ion (heavy ions above a few hundred MeV/u) the fit is beyond its data.
  if (velocityFactor(x) > 1.0 - 1e-3 && mean.charge < Z - 0.5) mean.beyondItsData = true;
  return mean;
}

double LeonChargeStates(double* fractions, const Celement& ion, double E, int Zt) {
  const int Z = ion.GetZ();
  if (E < 1e-10) {
    SetChargeOneFractions(fractions, Z);
    return 0.0;
  }
  const ChargeFormulaCoefficients coefficients = CurrentChargeFormulaCoefficients();
  const double qm = LeonMeanCharge(Z, E, Zt).charge;
  const double p = std::max(EvalPolynomial(2, qm / Z, kWidthPolynomial), 0.001);
  const double sigma = 1.1432 * coefficients.leonD * std::sqrt(qm * p);
  SetGaussianFractions(fractions, Z, qm, sigma);
  WithCaptureLossTail(fractions, Z, E, Zt, qm, TailBound::kFormulaOrder);
  TowardsCaptureLossBalance(fractions, ion, E, Zt, LeonBalanceWeight(Z, E));
  // The mean of the fractions themselves: the Gaussian cut at the bare ion moves it from qm.
  return MeanChargeOfFractions(fractions, Z);
}

double LeonBalanceWeight(int Z, double E) {
  // 83.275 x = -ln(1 - velocity factor): from ln 100 to ln 1000 the factor's distance from 1
  // falls from 1e-2 to 1e-3, linearly in the speed.
  const double saturation = kVelocityScale * LeonReducedSpeed(Z, E, CurrentChargeFormulaCoefficients());
  return SmoothStep(saturation, std::log(100.0), std::log(1000.0));
}
