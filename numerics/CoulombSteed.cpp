#include "numerics/CoulombSteed.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

constexpr double kAccuracy = 1e-14;
constexpr double kSmallestRho = 1e-7;          // sqrt(kAccuracy)
constexpr double kSmallDenominator = 1e-7;     // a CF1 denominator this small counts as a pole
constexpr int kMostCf1Terms = 20000;
constexpr int kMostCf2Terms = 20000;
constexpr double kStartF = 1e-30;              // F at Lmax before normalisation
constexpr double kRescaleAbove = 1e200;        // the downward recurrence rescales above this

// The recurrence coefficients of Abramowitz & Stegun 14.2: S_L = L/rho + eta/L and
// R_L = sqrt(1 + (eta/L)^2), with F'_L = R_L F_(L-1) - S_L F_L = S_(L+1) F_L - R_(L+1) F_(L+1).
struct Recurrence {
  double rho, eta;
  double S(double L) const { return L / rho + (eta == 0.0 ? 0.0 : eta / L); }
  double R(double L) const { return eta == 0.0 ? 1.0 : std::sqrt(1.0 + eta * eta / (L * L)); }
};

// f = F'_L / F_L by the continued fraction
//   f = S_(L+1) - R_(L+1)^2 / (S_(L+1) + S_(L+2) - R_(L+2)^2 / (S_(L+2) + S_(L+3) - ...)),
// summed by Steed's algorithm. The sign of F_L relative to F far above L (positive) is the
// product of the signs of the partial denominators. False when the fraction fails.
bool ContinuedFractionF(const Recurrence& r, double L, double& f, double& signF) {
  f = r.S(L + 1.0);
  signF = 1.0;
  double d = 0.0;   // 1 / (partial denominator)
  double df = 0.0;  // the last increment of f
  int poles = 0;
  for (int k = 1; k <= kMostCf1Terms; ++k) {
    const double a = -std::pow(r.R(L + k), 2);
    const double b = r.S(L + k) + r.S(L + k + 1.0);
    double denominator = k == 1 ? b : b + a * d;
    if (std::abs(denominator) <= kSmallDenominator) {
      if (++poles >= 2) return false;
      if (denominator == 0.0) denominator = kSmallDenominator;
    }
    const double dNew = 1.0 / denominator;
    df = k == 1 ? a * dNew : (b * dNew - 1.0) * df;
    d = dNew;
    if (d < 0.0) signF = -signF;
    f += df;
    if (std::abs(df) < std::abs(f) * kAccuracy) return true;
  }
  return false;
}

// p + iq = (G' + iF') / (G + iF) at order L (Thompson & Barnett, J. Comput. Phys. 64 (1986)
// 490): i(1 - eta/rho) + (i/rho) ab / (2(rho - eta + i) + (a+1)(b+1) / (2(rho - eta + 2i) + ...)),
// a = i eta - L, b = i eta + L + 1; summed by the modified Lentz method. False when it fails.
bool ContinuedFractionH(double rho, double eta, double L, std::complex<double>& pq) {
  using C = std::complex<double>;
  const C i(0.0, 1.0);
  const C a(-L, eta);
  const C b(L + 1.0, eta);
  constexpr double tiny = 1e-300;
  // The fraction x = a1 / (b1 + a2 / (b2 + ...)) with a_k = (a + k - 1)(b + k - 1) and
  // b_k = 2(rho - eta + k i).
  C fraction = tiny;
  C c = fraction;
  C d = 0.0;
  // Lentz on 0 + a1/(b1 + ...).
  for (int k = 1; k <= kMostCf2Terms; ++k) {
    const C ak = (a + double(k - 1)) * (b + double(k - 1));
    const C bk = 2.0 * (C(rho - eta, double(k)));
    d = bk + ak * d;
    if (std::abs(d) < tiny) d = tiny;
    c = bk + ak / c;
    if (std::abs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const C delta = c * d;
    fraction *= delta;
    if (std::abs(delta - 1.0) < kAccuracy) {
      pq = i * (1.0 - eta / rho) + (i / rho) * fraction;
      return true;
    }
    if (ak == C(0.0)) {  // the fraction terminates
      pq = i * (1.0 - eta / rho) + (i / rho) * fraction;
      return true;
    }
  }
  return false;
}

}  // namespace

bool CoulombJWKB(double rho, double eta, double L, double& F, double& G) {
  const double gh2 = rho * (2.0 * eta - rho);
  const double xll1 = std::max(L * L + L, 0.0);
  if (gh2 + xll1 <= 0.0) return false;
  const double hll = xll1 + 6.0 / 35.0;
  const double hl = std::sqrt(hll);
  const double sl = eta / hl + hl / rho;
  const double rl2 = 1.0 + eta * eta / hll;
  const double gh = std::sqrt(gh2 + hll) / rho;
  double phi = rho * gh - 0.5 * (hl * std::log((gh + sl) * (gh + sl) / rl2) - std::log(gh));
  if (eta != 0.0) phi -= eta * std::atan2(rho * gh, rho - eta);
  G = std::exp(-phi);
  F = 0.5 / (gh * G);
  return true;
}

int COULFG(double rho, double eta, double Lmin, double Lmax, double* F, double* G, double* Fp,
           double* Gp, int mode, int kind) {
  if (!(rho > kSmallestRho)) return kCoulombFgRhoTooSmall;  // also a rho that is not a number
  // The Bessel functions are Coulomb functions of eta 0; the cylindrical ones of order nu
  // are those of L = nu - 1/2.
  const double shift = kind == kCylindricalBesselKind ? -0.5 : 0.0;
  const double lowest = Lmin + shift;
  const double highest = Lmax + shift;
  if (lowest <= -1.0 || Lmax < Lmin) return kCoulombFgBadOrders;
  if (kind != kCoulombKind) eta = 0.0;
  const Recurrence r{rho, eta};
  const int count = static_cast<int>(std::lround(highest - lowest)) + 1;

  // F'/F at Lmax, then F and F' carried down unnormalised.
  double f = 0.0, signF = 1.0;
  if (!ContinuedFractionF(r, highest, f, signF)) return kCoulombFgCf1Failed;
  std::vector<double> fUp(static_cast<std::size_t>(count)), fpUp(fUp.size());
  fUp.back() = signF * kStartF;
  fpUp.back() = f * fUp.back();
  for (int k = count - 1; k > 0; --k) {
    const double L = lowest + k;
    const double fL = fUp[std::size_t(k)], fpL = fpUp[std::size_t(k)];
    double fBelow = (r.S(L) * fL + fpL) / r.R(L);
    double fpBelow = r.S(L) * fBelow - r.R(L) * fL;
    if (std::abs(fBelow) > kRescaleAbove) {
      for (int j = k; j < count; ++j) {
        fUp[std::size_t(j)] /= kRescaleAbove;
        fpUp[std::size_t(j)] /= kRescaleAbove;
      }
      fBelow /= kRescaleAbove;
      fpBelow /= kRescaleAbove;
    }
    fUp[std::size_t(k - 1)] = fBelow;
    fpUp[std::size_t(k - 1)] = fpBelow;
  }

  // Normalisation at Lmin.
  const double p = fpUp[0] / fUp[0];  // F'/F at Lmin
  const double sign = fUp[0] < 0.0 ? -1.0 : 1.0;
  double F0 = 0.0, G0 = 0.0, Gp0 = 0.0;
  if (lowest * (lowest + 1.0) > rho * (rho - 2.0 * eta)) {
    double fJwkb = 0.0, gJwkb = 0.0;
    CoulombJWKB(rho, eta, std::max(lowest, 0.0), fJwkb, gJwkb);
    const double w = fJwkb;
    const double gam = gJwkb * w;
    const double q = 1.0;
    F0 = sign * w;
    G0 = gJwkb;
    Gp0 = G0 * (p - q / gam);
  } else {
    std::complex<double> pq;
    if (!ContinuedFractionH(rho, eta, lowest, pq)) return kCoulombFgCf2Failed;
    const double pc = pq.real(), qc = pq.imag();
    // G' = pc G - qc F and F' = pc F + qc G with F' = p F give G = gam F; the Wronskian fixes F.
    const double gam = (p - pc) / qc;
    F0 = sign / std::sqrt(qc + gam * (p - pc));
    G0 = gam * F0;
    Gp0 = G0 * (pc - qc / gam);
  }

  // F scaled from the stored values; G carried up: G_(L+1) = (S_(L+1) G_L - G'_L) / R_(L+1),
  // G'_(L+1) = R_(L+1) G_L - S_(L+1) G_(L+1).
  const double scale = F0 / fUp[0];
  double gL = G0, gpL = Gp0;
  for (int k = 0; k < count; ++k) {
    const double L = lowest + k;
    if (k > 0) {
      const double gNext = (r.S(L) * gL - gpL) / r.R(L);
      gpL = r.R(L) * gL - r.S(L) * gNext;
      gL = gNext;
    }
    double fk = fUp[std::size_t(k)] * scale, fpk = fpUp[std::size_t(k)] * scale;
    double gk = gL, gpk = gpL;
    if (kind == kSphericalBesselKind) {
      // j_L = F_L / rho, y_L = -G_L / rho.
      fpk = (fpk - fk / rho) / rho;
      gpk = -(gpk - gk / rho) / rho;
      fk /= rho;
      gk = -gk / rho;
    } else if (kind == kCylindricalBesselKind) {
      // J_nu = sqrt(2/(pi rho)) F_(nu-1/2), Y_nu = -sqrt(2/(pi rho)) G_(nu-1/2).
      const double c = std::sqrt(2.0 / (std::numbers::pi * rho));
      fpk = c * (fpk - 0.5 * fk / rho);
      gpk = -c * (gpk - 0.5 * gk / rho);
      fk *= c;
      gk *= -c;
    }
    F[k] = fk;
    if (mode == kCoulombFgAll) Fp[k] = fpk;
    if (mode != kCoulombFgF) G[k] = gk;
    if (mode == kCoulombFgAll) Gp[k] = gpk;
  }
  return kCoulombFgOk;
}
