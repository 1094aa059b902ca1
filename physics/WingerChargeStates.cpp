#include "physics/WingerChargeStates.h"

#include <cmath>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/Kinematics.h"
#include "physics/LeonChargeStates.h"

namespace {

// Winger et al. (1992): mean-charge coefficients c0..c13 and width coefficients d0..d14.
constexpr double c[14] = {0.4662,   0.5491, 0.7028, 0.1089,    0.001644, 0.5155, 0.05633,
                          0.005447, 0.8795, 1.091,  0.0008261, 2.848,    0.2442, 9.293e-05};
constexpr double d[15] = {0.7254, 0.3961, 0.1215, 3.114, 1.827,   4.142,   2.01,  0.1678,
                          0.2137, 0.3749, 0.1283, 1.114, 0.04798, 0.09366, 0.1751};

double MeanAlongX(int Z, double x, double lz, double lt) {
  const double A =
      -c[1] * std::exp(c[2] * lz - c[3] * lz * lz + c[4] * lz * lz * lz - c[5] * lt + c[6] * lt * lt);
  const double B = c[7] * std::exp(c[8] * lz - c[9] * lt);
  const double C = -c[10] * std::exp(c[11] * lz - c[12] * lz * lz * lz);
  const double D = -c[13];
  return Z * (1.0 - std::exp(-c[0] + A * x + B * x * x + C * x * x * x + D * x * x * x * x));
}

// x = 83.333 beta / Z^0.45.
double ReducedVelocity(int Z, double E) { return 83.33333333333333 * BetaFromEnergy(E) / std::pow(Z, 0.45); }

}  // namespace

FittedMean WingerMeanCharge(int Z, double E, int Zt) {
  const double lz = std::log(static_cast<double>(Z));
  const double lt = std::log(static_cast<double>(Zt));
  // Beyond the speed at which the fitted mean turns down (heavy ions in light targets near
  // 1 GeV/u) the mean is held at its highest value.
  return HeldAtPeak([&](double v) { return MeanAlongX(Z, v, lz, lt); }, ReducedVelocity(Z, E));
}

double WingerPeakSearch(double X, double lnZ, double lnZt) {
  const double a = -d[0] + d[1] * lnZ + d[2] * lnZ * lnZ;
  const double b = d[3] - d[4] * lnZ;
  const double cc = -d[5] + d[6] * lnZ - d[7] * lnZ * lnZ;
  const double h = -d[14];
  const auto W = [&](double x) {
    const double e = d[8] - d[9] * x + d[10] * x * x;
    const double g = d[11] * std::exp(-d[12] * x + d[13] * lnZ);
    return std::exp(a + b * x + cc * x * x) * (1.0 - e * std::exp(g * lnZt + h * lnZt * lnZt));
  };
  double width = W(X);
  for (int step = 1; step <= kWingerPeakSteps; ++step) {
    const double next = W(X + 0.01 * step);
    if (!(next > width)) break;
    width = next;
  }
  return width;
}

double WingerChargeStates(double* fractions, const Celement& ion, double E, int Zt) {
  const int Z = ion.GetZ();
  if (E < 1e-10) {
    SetChargeOneFractions(fractions, Z);
    return 0.0;
  }
  const double lz = std::log(static_cast<double>(Z));
  const double lt = std::log(static_cast<double>(Zt));
  const double x = ReducedVelocity(Z, E);
  const double qm = WingerMeanCharge(Z, E, Zt).charge;
  const double w = WingerPeakSearch(std::log(x), lz, lt);
  if (w <= 0.0 && std::abs(Z - qm) < 0.01) {
    SetFullyStrippedFractions(fractions, Z);
    return WithCaptureLossTail(fractions, Z, E, Zt, Z);
  }

  // Chi-square density of nu degrees of freedom in y = K (Z + 2 - q), with the Gamma
  // function through Stirling's series S.
  using Real = long double;
  const Real distance = Z + 2.0 - qm;
  Real K = 2.0L * distance / (static_cast<Real>(w) * w + 1e-35L);
  Real nu = distance * K;
  if (nu > 1700.0L) {
    nu = 1700.0L;
    K = 1700.0L / distance;
  }
  const Real u = 1.0L / nu;
  const Real S = 1.0L + u / 16.0L + 0.0034722L * u * u - 0.002681L * u * u * u;
  if (K <= 0.0L || nu <= 0.0L || S <= 0.0L) return LeonChargeStates(fractions, ion, E, Zt);

  const Real halfNu = nu / 2.0L;
  const Real constant = std::log(K) - halfNu * std::log(2.0L) -
                        std::log(std::sqrt(2.0L * 3.14159265358979323846L)) + halfNu -
                        (halfNu - 0.5L) * std::log(halfNu) - std::log(S);
  Real sum = 0.0L;
  for (int q = 1; q <= Z; ++q) {
    const Real y = K * (Z + 2 - q);
    const Real lnF = constant + (halfNu - 1.0L) * std::log(y) - y / 2.0L;
    const Real f = lnF <= -1000.0L ? 0.0L : std::exp(lnF);
    fractions[Z - q] = static_cast<double>(f);
    sum += f;
  }
  if (!(sum > 0.0L)) return LeonChargeStates(fractions, ion, E, Zt);
  for (int n = 0; n < Z; ++n) fractions[n] = static_cast<double>(fractions[n] / sum);
  return WithCaptureLossTail(fractions, Z, E, Zt, qm);
}
