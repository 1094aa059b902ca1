#include "numerics/CoulombSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kLargestEta = 100.0;
constexpr double kSeriesLimit = 20.0;   // F_0 by the series up to here, Taylor steps beyond
constexpr double kQuadratureAt = 5.0;   // where the integral representation is evaluated
constexpr double kDegreesPerRadian = 57.2957795130823;
constexpr double kRescaleAbove = 1e200;

// G_0 and G_0' for eta > 4 at rho = 2 eta: the turning-point expansions in t = 1 / eta^2
// (Abramowitz & Stegun 14.5.13 to 14.5.16 reduced to L = 0).
void G0AtTurningPoint(double eta, double& G0, double& G0p) {
  const double t = 1.0 / (eta * eta);
  G0 = 1.223404 * std::pow(eta, 0.16666667) *
       ((1.0 - 0.0088888889 * t - 0.00091089581 * t * t) +
        (0.049595702 + 0.0024551992 * t + 0.00025346841 * t * t) / std::pow(eta, 1.33333333));
  G0p = 0.70788177 *
        ((0.17282604 + 0.0035812149 * t + 0.00090739664 * t * t) / std::pow(eta, 0.66666667) -
         (1.0 + 0.00031746032 * t + 0.00031178247 * t * t)) /
        std::pow(eta, 0.16666667);
}

// G_0 and G_0' at x0 for 0 < eta <= 4 from the integral representation (Abramowitz & Stegun
// 14.4.7), both integrals by the composite Weddle rule on 102 intervals.
void G0ByQuadrature(double eta, double x0, double C0, double& G0, double& G0p) {
  static constexpr double kWeights[6] = {5.0, 1.0, 6.0, 1.0, 5.0, 2.0};
  constexpr int kIntervals = 102;
  const double h1 = (2.0 * eta + 22.0) / x0 / kIntervals;
  const double h2 = 2.0 / 17.0;
  double I1 = 1.0, I2 = 0.0, J1 = 0.0, J2 = 0.0;
  double lastI1 = 0.0, lastI2 = 0.0, lastJ1 = 0.0, lastJ2 = 0.0;
  for (int k = 1; k <= kIntervals; ++k) {
    const double w = kWeights[(k - 1) % 6];
    const double x = k * h1;
    const double E = std::exp(2.0 * eta * std::atan(x) - x0 * x);
    const double t = k * h2;
    const double e2t = std::exp(2.0 * t);
    const double th = (e2t - 1.0) / (e2t + 1.0);
    const double a = x0 * th - 2.0 * eta * t;
    const double s = 1.0 - th * th;
    lastI1 = E;
    lastI2 = x * E;
    lastJ1 = std::sin(a) * s;
    lastJ2 = std::cos(a) * th * s;
    I1 += w * lastI1;
    I2 += w * lastI2;
    J1 += w * lastJ1;
    J2 += w * lastJ2;
  }
  // The end point has weight 1, not 2.
  I1 = (I1 - lastI1) * h1;
  I2 = (I2 - lastI2) * h1;
  J1 = (J1 - lastJ1) * h2;
  J2 = (J2 - lastJ2) * h2;
  const double c = 0.3 * std::exp(-std::numbers::pi * eta) / C0;
  G0 = c * x0 * (I1 - J1);
  G0p = c * (I1 - J1 - x0 * (I2 + J2));
}

// Carries u, u' from x to target in floor(|target - x| + 1) equal steps (none at target).
void TaylorStepsTo(double eta, double x, double target, double& u, double& up) {
  if (target == x) return;
  const int n = static_cast<int>(std::floor(std::abs(target - x) + 1.0));
  const double h = (target - x) / n;
  for (int i = 0; i < n; ++i) CoulombTaylorStep(eta, x, h, u, up);
}

}  // namespace

double CoulombFactor(double eta) {
  if (eta <= 0.0) return 1.0;
  const double twoPiEta = 2.0 * std::numbers::pi * eta;
  return std::sqrt(twoPiEta / std::expm1(twoPiEta));
}

void CoulombF0Series(double eta, double x, double& F0, double& F0p) {
  const double d = 2.0 * eta;
  double bPrevious = 0.0, b = 1.0;  // b_(k-2), b_(k-1)
  double S1 = 1.0, S2 = 1.0;
  int unchanged = 0;
  for (int k = 2; unchanged < 2; ++k) {
    const double t = x * (d * b - x * bPrevious) / (k - 1);
    const double bNext = t / k;
    const double S1New = S1 + t, S2New = S2 + bNext;
    unchanged = (S1New == S1 && S2New == S2) ? unchanged + 1 : 0;
    S1 = S1New;
    S2 = S2New;
    bPrevious = b;
    b = bNext;
  }
  const double C0 = CoulombFactor(eta);
  F0 = C0 * x * S2;
  F0p = C0 * S1;
}

void CoulombTaylorStep(double eta, double& x, double h, double& u, double& up) {
  // Taylor coefficients a_n = h^n u^(n)(x) / n!, from x u'' = (2 eta - x) u.
  double am2 = u;                                         // a_(k-2)
  double am1 = h * up;                                    // a_(k-1)
  double ak = -0.5 * h * h * (1.0 - 2.0 * eta / x) * u;   // a_k, k = 2
  double U = am2 + am1 + ak;
  double Up = (am1 + 2.0 * ak) / h;
  for (int k = 2;; ++k) {
    // temp = (k + 1) a_(k+1) / h
    const double temp = (h * ((2.0 * eta - x) * am1 - h * am2) / k - (k - 1) * ak) / x;
    const double aNext = h * temp / (k + 1);
    const double UNew = U + aNext, UpNew = Up + temp;
    const bool unchanged = UNew == U && UpNew == Up;
    U = UNew;
    Up = UpNew;
    am2 = am1;
    am1 = ak;
    ak = aNext;
    if (unchanged) break;
  }
  u = U;
  up = Up;
  x += h;
}

void CoulombFunctions(double eta, double rho, int L, CoulombSeriesBlocks& out, double mode) {
  eta = std::min(eta, kLargestEta);
  L = std::clamp(L, 0, kCoulombSeriesMaxL);  // the blocks hold no more
  const double C0 = CoulombFactor(eta);

  double F0 = 0.0, F0p = 0.0;
  if (rho > kSeriesLimit) {
    CoulombF0Series(eta, kSeriesLimit, F0, F0p);
    TaylorStepsTo(eta, kSeriesLimit, rho, F0, F0p);
  } else {
    CoulombF0Series(eta, rho, F0, F0p);
  }

  double G0 = 0.0, G0p = 0.0;
  if (eta <= 0.0) {
    G0 = F0p;
    G0p = -F0;
  } else {
    const double x0 = eta > 4.0 ? 2.0 * eta
                      : std::abs(rho - kQuadratureAt) < 0.5 ? rho
                                                             : kQuadratureAt;
    if (eta > 4.0)
      G0AtTurningPoint(eta, G0, G0p);
    else
      G0ByQuadrature(eta, x0, C0, G0, G0p);
    TaylorStepsTo(eta, x0, rho, G0, G0p);
  }

  auto at = [&out](int block, int l) -> double& { return CoulombBlockValue(out, block, l); };
  at(kBlockF, 0) = F0;
  at(kBlockFp, 0) = F0p;
  at(kBlockG, 0) = G0;
  at(kBlockGp, 0) = G0p;

  if (L >= 1) {
    // F by the downward recurrence from far above L (Abramowitz & Stegun 14.2.3), in a
    // working vector of its own, scaled to F_0.
    const int top = std::max(L, static_cast<int>(std::floor(rho + 1.0))) + 10;
    std::vector<double> f(static_cast<std::size_t>(top + 2), 0.0);
    f[std::size_t(top)] = 1.0;
    for (int l = top; l >= 1; --l) {
      const double fl = f[std::size_t(l)], fAbove = f[std::size_t(l + 1)];
      double fBelow = ((2 * l + 1) * (eta + l * (l + 1.0) / rho) * fl -
                       l * std::sqrt((l + 1.0) * (l + 1.0) + eta * eta) * fAbove) /
                      ((l + 1.0) * std::sqrt(l * l + eta * eta));
      if (std::abs(fBelow) > kRescaleAbove) {
        for (int j = l; j <= top; ++j) f[std::size_t(j)] /= kRescaleAbove;
        fBelow /= kRescaleAbove;
      }
      f[std::size_t(l - 1)] = fBelow;
    }
    const double scale = F0 / f[0];
    for (int l = 1; l <= L; ++l) {
      const double Rl = std::sqrt(l * l + eta * eta);
      const double Ql = l * l / rho + eta;
      at(kBlockF, l) = f[std::size_t(l)] * scale;
      at(kBlockFp, l) = (Rl * at(kBlockF, l - 1) - Ql * at(kBlockF, l)) / l;
      at(kBlockG, l) = (Ql * at(kBlockG, l - 1) - l * at(kBlockGp, l - 1)) / Rl;
      at(kBlockGp, l) = (Rl * at(kBlockG, l - 1) - Ql * at(kBlockG, l)) / l;
    }
  }

  if (mode == kCoulombFunctionsOnly) return;
  for (int l = 0; l <= L; ++l) {
    const double F = at(kBlockF, l), Fp = at(kBlockFp, l), G = at(kBlockG, l);
    const double Gp = at(kBlockGp, l);
    const double P = rho / (F * F + G * G);
    double phase = std::atan(F / G) * kDegreesPerRadian;
    if (phase < 0.0) phase += 180.0;
    at(kBlockF, l) = P;
    at(kBlockFp, l) = P * (F * Fp + G * Gp);
    at(kBlockG, l) = phase;
  }
}
