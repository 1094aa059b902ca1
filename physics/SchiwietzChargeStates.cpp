#include "physics/SchiwietzChargeStates.h"

#include <algorithm>
#include <cmath>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/Kinematics.h"
#include "settings/ChargeStateFormulas.h"

namespace {

// Schiwietz and Grande (2001), Eqs. (2)-(4): coefficients for solid and gaseous targets.
struct SchiwietzCoefficients {
  double a, b, c, d;
};
constexpr SchiwietzCoefficients kSolid{0.0, -0.019, 1.68, 1.8};
constexpr SchiwietzCoefficients kGas{0.03, -0.017, 1.0, 0.4};

}  // namespace

double SchiwietzWidthFactor(double q, double Z) {
  return q <= 0.0 ? 1.0 : std::sqrt((q + 0.37 * std::pow(Z, 0.6)) / q);
}

FittedMean SchiwietzMeanCharge(int Z, double E, int Zt, bool solid) {
  const SchiwietzCoefficients& k = solid ? kSolid : kGas;
  // Speed over the Bohr speed 2.19e6 m/s, scaled by Z^-0.52.
  const double x0 = BetaFromEnergy(E) * 299792458.0 * 4.5662100456621004e-07 * std::pow(Z, -0.52);
  // x0 Zt^(b x0) peaks at x0 = -1 / (b ln Zt) (b < 0) and falls beyond, far above the speeds
  // of the fit's data (light ions behind gold above about 100 MeV/u): beyond its data there.
  const double peakSpeed = Zt > 1 ? -1.0 / (k.b * std::log(static_cast<double>(Zt))) : x0;
  const double x = std::pow(x0 * std::pow(Zt, k.b * x0 + k.a) / k.c, 1.0 + k.d / Z);
  double ratio = 1.0;
  if (solid) {
    const double denominator = 0.07 / x + 6.0 + 0.3 * std::sqrt(x) + 10.37 * x + std::pow(x, 4);
    if (denominator > 0.0) ratio = (12.0 * x + std::pow(x, 4)) / denominator;
  } else {
    const double denominator = 1428.0 - 1206.0 * std::sqrt(x) + 690.0 * x + std::pow(x, 6);
    if (denominator > 0.0) ratio = (376.0 * x + std::pow(x, 6)) / denominator;
  }
  const double charge = std::min(Z * ratio, static_cast<double>(Z));
  return {charge, x0 > peakSpeed && charge < Z};
}

double SchiwietzChargeStates(double* fractions, const Celement& ion, double E, int Zt, bool solid) {
  const int Z = ion.GetZ();
  if (E < 1e-10) {
    SetChargeOneFractions(fractions, Z);
    return 0.0;
  }
  const double qm = SchiwietzMeanCharge(Z, E, Zt, solid).charge;
  const double w = std::pow(Z, -0.27) * std::pow(Zt, 0.035 - 0.0009 * Z) * SchiwietzWidthFactor(qm, Z) *
                   SchiwietzWidthFactor(Z - qm, Z);
  const double sigma = qm == Z ? 0.1 : 0.7 / w;
  SetGaussianFractions(fractions, Z, qm, sigma);
  WithCaptureLossTail(fractions, Z, E, Zt, qm, TailBound::kBalanceOnly);
  const double rangeEnd = ChargeStateFormulaEnergyRange(kChargeFormulaSchiwietz).highest;
  TowardsCaptureLossBalance(fractions, ion, E, Zt, BeyondRangeBalanceWeight(E, rangeEnd));
  return MeanChargeOfFractions(fractions, Z);  // the Gaussian cut at the bare ion moves it from qm
}
