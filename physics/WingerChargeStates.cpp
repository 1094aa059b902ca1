#include "physics/WingerChargeStates.h"

#include <cmath>

#include "physics/CaptureLossTail.h"
#include "physics/Celement.h"
#include "physics/ChargeFractionShapes.h"
#include "physics/Kinematics.h"
#include "physics/LeonChargeStates.h"
#include "settings/ChargeStateFormulas.h"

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

// The mean held at its peak where the fit turns down (heavy ions in light targets near 1 GeV/u).
FittedMean HeldMean(int Z, double E, int Zt) {
  const double lz = std::log(static_cast<double>(Z));
  const double lt = std::log(static_cast<double>(Zt));
  return HeldAtPeak([&](double v) { return MeanAlongX(Z, v, lz, lt); }, ReducedVelocity(Z, E));
}

// The rate equations follow the ion's last electrons: at most this many [charges short of the
// bare ion].
constexpr double kMostMissingCharges = 20.0;

// How fast the fitted mean approaches the bare ion: -d ln(Z - qm) / d ln E. The rate equations
// have the electrons' share fall about as E^-1.5 to E^-2 (capture over loss) once few are left;
// the fit's data did not reach speeds where it falls slower than E^-0.5 (uranium behind
// beryllium above about 250 MeV/u, where the fit's mean stalls near 90.3 and its bare fraction
// near 1 % while measurements find about half the ions bare at 500 to 1000 MeV/u).
double StrippingPace(int Z, double E, int Zt, double meanCharge) {
  constexpr double kStep = 1.05;
  const double here = Z - meanCharge, faster = Z - HeldMean(Z, E * kStep, Zt).charge;
  if (!(here > 0.0) || !(faster > 0.0)) return 1.0;
  return -std::log(faster / here) / std::log(kStep);
}

// Where the rate equations begin to serve, their weight fades in over a tenth of the energy
// [MeV/u]: the fit's stripping pace of heavy ions behind heavy targets lies a little below
// E^-0.75 there (the weight 0.09 for uranium behind gold at 30 MeV/u, gone by 40 MeV/u), and
// set in at once it raised the mean charge by up to 0.11 between neighbouring energies.
constexpr double kFullRateEquationsFrom = 1.1 * kGlobalLowestEnergy;

// Weight of the rate-equation equilibrium in the Winger model: 0 where the fit follows its data,
// rising smoothly to 1 as its stripping pace falls from E^-0.75 to E^-0.25, and 1 where its mean
// is held at its peak; only where the rate equations hold (from 30 MeV/u, ions of at most 96
// protons with their last electrons).
double RateEquationWeight(int Z, double E, int Zt) {
  if (E < kGlobalLowestEnergy || E > 10000.0 || Z > 96) return 0.0;
  const FittedMean held = HeldMean(Z, E, Zt);
  const double missing = Z - held.charge;
  if (missing > kMostMissingCharges) return 0.0;
  const double fadeIn = SmoothStep(E, kGlobalLowestEnergy, kFullRateEquationsFrom);
  if (held.beyondItsData) return fadeIn;
  // Rising as the pace falls from 0.75 to 0.25: a step in the negated pace.
  return fadeIn * SmoothStep(-StrippingPace(Z, E, Zt, held.charge), -0.75, -0.25);
}

}  // namespace

FittedMean WingerMeanCharge(int Z, double E, int Zt) {
  FittedMean mean = HeldMean(Z, E, Zt);
  mean.beyondItsData = RateEquationWeight(Z, E, Zt) >= 0.5 || mean.beyondItsData;
  return mean;
}

double WingerRateEquationWeight(int Z, double E, int Zt) { return RateEquationWeight(Z, E, Zt); }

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
  const double formulaMean = WingerFormulaChargeStates(fractions, ion, E, Zt);
  if (E < 1e-10) return formulaMean;
  const double weight = RateEquationWeight(ion.GetZ(), E, Zt);
  TowardsCaptureLossBalance(fractions, ion, E, Zt, weight);
  // The mean of the fractions themselves: the formula's mean leaves out the part of the
  // chi-square shape beyond the bare ion (uranium behind copper at 1.3 GeV/u: 91.74 against the
  // fractions' 91.93), and it would step where the rate equations set in.
  return MeanChargeOfFractions(fractions, ion.GetZ());
}

double WingerFormulaChargeStates(double* fractions, const Celement& ion, double E, int Zt) {
  const int Z = ion.GetZ();
  if (E < 1e-10) {
    SetChargeOneFractions(fractions, Z);
    return 0.0;
  }
  const double lz = std::log(static_cast<double>(Z));
  const double lt = std::log(static_cast<double>(Zt));
  const double x = ReducedVelocity(Z, E);
  const double qm = HeldMean(Z, E, Zt).charge;
  const double w = WingerPeakSearch(std::log(x), lz, lt);
  if (w <= 0.0 && std::abs(Z - qm) < 0.01) {
    SetFullyStrippedFractions(fractions, Z);
    return WithCaptureLossTail(fractions, Z, E, Zt, Z, TailBound::kFormulaOrder);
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
  return WithCaptureLossTail(fractions, Z, E, Zt, qm, TailBound::kFormulaOrder);
}
