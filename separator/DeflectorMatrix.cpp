#include "separator/DeflectorMatrix.h"

#include <array>
#include <cmath>
#include <complex>

#include "physics/Angles.h"

namespace {

constexpr int kSize = OPTICAL_MATRIX::kSize;
constexpr double kSmallestStrength = 1e-24;  // [1/m^2]

double GuardedStrength(double K) {
  if (std::fabs(K) >= kSmallestStrength) return K;
  return K < 0 ? -kSmallestStrength : kSmallestStrength;
}

// The first-order pair of one plane of strength K over length L.
struct PlaneMotion {
  double K, k, C, S, s1;
};
PlaneMotion MotionOf(double K, double L) {
  PlaneMotion m{K, std::sqrt(std::fabs(K)), 0, 0, 0};
  m.C = K >= 0 ? std::cos(m.k * L) : std::cosh(m.k * L);
  m.S = K >= 0 ? std::sin(m.k * L) : std::sinh(m.k * L);
  m.s1 = m.S / m.k;
  return m;
}

// A second-order coefficient: output coordinate i, inputs j >= k (0-based).
struct Coefficient {
  int i, j, k;
  double value;
};
using Coefficients = std::array<Coefficient, 30>;

// The thirty second-order coefficients in the reduced variables of the deflection: positions
// in units of rho, angles in rad, the deviation of the electric rigidity. G = kx rho and
// I = ky rho are taken complex, so that a defocusing plane (negative strength) follows by
// analytic continuation of the same closed forms.
Coefficients ReducedCoefficients(double kx2, double ky2, const IdealElement& e, double th) {
  using Z = std::complex<double>;
  const Z G = std::sqrt(Z(kx2)) * e.rho;
  const Z I = std::sqrt(Z(ky2)) * e.rho;
  const Z Cx = std::cos(G * th), Sx = std::sin(G * th);
  const Z Cy = std::cos(I * th), Sy = std::sin(I * th);
  const double J = e.c1, H = e.c2;
  const Z G2 = G * G, I2 = I * I;
  const Z M = G2 * (G2 + 5.0) / 2.0 + 3.0 * J;
  const Z Q = G2 - 4.0 * I2;
  const Z K1 = 2.0 * I2 + H;  // 2 I^2 + H
  const Z K2 = G2 + 2.0 * J;  // G^2 + 2J
  const Z K3 = G2 + 2.0 * H;  // G^2 + 2H
  const Z K4 = G2 * I2 + H * (G2 - 2.0 * I2);
  const Z K5 = H + G2 / 2.0;
  const Z K6 = 2.0 * H + G2 * I2;
  const Z omc = 1.0 - Cx;

  const std::array<Z, 30> v = {
      // (x| ...)
      (omc * (G2 + J) + J * Sx * Sx) / G2,
      2.0 * Sx / G + 2.0 * J * Sx * omc / (G2 * G),
      (G * Sx * th * M - 2.0 * J * Sx * Sx - 2.0 * omc * (J + G2)) / (G2 * G2),
      (omc * K2 - J * Sx * Sx) / (G2 * G2),
      (M * (Sx - G * Cx * th) - 2.0 * J * Sx * omc) / (G2 * G2 * G),
      -(Sy * Sy * G2 * K1 + omc * (2.0 * I2 * H - G2 * (I2 + H))) / (G2 * Q),
      2.0 * K1 * (G * Sy * Cy - I * Sx) / (Q * G * I),
      (Sy * Sy * G2 * K1 - omc * I2 * K3) / (Q * G2 * I2),
      (J * Sx * Sx - M * G * Sx * th + omc * (4.0 * J + 5.0 * G2 + G2 * G2 / 4.0)) / (G2 * G2 * G2),
      // (a| ...)
      (Sx / G) * (G2 + J + Cx * K2),
      K2 * (Cx + 2.0 * Sx * Sx - 1.0) / G2,
      (M * (Sx + G * Cx * th) - 2.0 * Sx * Cx * K2) / (G2 * G),
      omc * Sx * K2 / (G2 * G),
      (G * Sx * th * M - K2 * (Cx + 2.0 * Sx * Sx - 1.0)) / (G2 * G2),
      (-M * (Sx + G * Cx * th) + Cx * Sx * K2 + 4.0 * Sx * (J + G2)) / (G2 * G2 * G),
      (Sx * (G2 * (I2 + H) - 2.0 * I2 * H) - 2.0 * G * I * Sy * Cy * K1) / (G * Q),
      2.0 * K1 * (omc - 2.0 * Sy * Sy) / Q,
      (2.0 * G * Sy * Cy * K1 - I * Sx * K3) / (Q * G * I),
      // (y| ...)
      -2.0 * (I * Sx * Sy * K3 - G * Cy * omc * K1) / (G * Q),
      -2.0 * (omc * Sy * I2 * K3 + G * K1 * (I * Cy * Sx - G * Sy)) / (Q * I * G2),
      (4.0 * I2 * (I * Sx * Sy * K3 - G * Cy * omc * K1) / (G * Q) + I * th * Sy * K6) /
          (2.0 * G2 * I2),
      2.0 * Sy / I + 2.0 * (K3 * (I * Cy * Sx - G * Sy) + omc * G * Sy * K1) / (Q * G * I),
      2.0 * (omc * I * Cy * K3 - G * Sx * Sy * K1) / (Q * I * G2),
      (K6 * (Sy - I * th * Cy) +
       4.0 * I2 * (K3 * (G * Sy - I * Sx * Cy) - omc * G * Sy * K1) / (G * Q)) /
          (2.0 * G2 * I2 * I),
      // (b| ...)
      -2.0 * (Sy * Cx * I * G * K5 - Sx * Cy * K4 + Sy * I * G * K1) / (G * Q),
      -2.0 * (Sy * Sx * I * G * K5 - omc * Cy * K4) / (G2 * Q),
      (4.0 * I * (Sy * I * G * K5 * (Cx + 1.0) - Sx * Cy * K4) / (G * Q) +
       K6 * (Sy + I * th * Cy)) /
          (2.0 * I * G2),
      2.0 * (Sy * Sx * K4 - omc * Cy * G * I * K5) / (Q * G * I),
      2.0 * (Sx * Cy * I * G * K5 - Sy * I2 * K3 - Sy * Cx * (G2 * (I2 + H) - 2.0 * I2 * H)) /
          (Q * I * G2),
      (I * th * Sy * K6 + 4.0 * I * (omc * Cy * G * I * K5 - Sy * Sx * K4) / (G * Q)) /
          (2.0 * I2 * G2),
  };
  // Where each goes: output, then the two inputs (x 0, a 1, y 2, b 3, delta 5).
  // clang-format off
  constexpr std::array<std::array<int, 3>, 30> kPlaces = {{
      {0, 0, 0}, {0, 1, 0}, {0, 5, 0}, {0, 1, 1}, {0, 5, 1}, {0, 2, 2}, {0, 3, 2}, {0, 3, 3},
      {0, 5, 5},
      {1, 0, 0}, {1, 1, 0}, {1, 5, 0}, {1, 1, 1}, {1, 5, 1}, {1, 5, 5}, {1, 2, 2}, {1, 3, 2},
      {1, 3, 3},
      {2, 2, 0}, {2, 2, 1}, {2, 5, 2}, {2, 3, 0}, {2, 3, 1}, {2, 5, 3},
      {3, 2, 0}, {3, 2, 1}, {3, 5, 2}, {3, 3, 0}, {3, 3, 1}, {3, 5, 3},
  }};
  // clang-format on
  Coefficients result{};
  for (std::size_t n = 0; n < v.size(); ++n) {
    result[n] = {kPlaces[n][0], kPlaces[n][1], kPlaces[n][2], v[n].real()};
  }
  return result;
}

// The reduced coefficients, averaged over two vertical strengths around the resonance
// kx^2 = 4 ky^2, where the closed forms have a removable division by zero.
Coefficients SmoothCoefficients(double kx2, double ky2, const IdealElement& e, double th) {
  const double Q = kx2 - 4.0 * ky2;
  if (std::fabs(Q) >= 1e-3 * (std::fabs(kx2) + 4.0 * std::fabs(ky2))) {
    return ReducedCoefficients(kx2, ky2, e, th);
  }
  Coefficients below = ReducedCoefficients(kx2, ky2 * (1.0 - 1e-3), e, th);
  const Coefficients above = ReducedCoefficients(kx2, ky2 * (1.0 + 1e-3), e, th);
  for (std::size_t n = 0; n < below.size(); ++n) {
    below[n].value = 0.5 * (below[n].value + above[n].value);
  }
  return below;
}

bool IsPosition(int coordinate) { return coordinate == 0 || coordinate == 2; }

}  // namespace

void DeflectorMapSI(const IdealElement& e, double w, int order, OPTICAL_MATRIX& R,
                    SecondOrderMap& T) {
  R.Allocate(kSize, kSize, UnitsMillimetre);  // values in SI until converted
  const double kx2 = GuardedStrength(e.kx2);
  const double ky2 = GuardedStrength(e.ky2);
  const PlaneMotion x = MotionOf(kx2, e.L);
  const PlaneMotion y = MotionOf(ky2, e.L);
  const double rho = e.rho;
  // Deflection plane x (rows 0, 1), the other plane y (rows 2, 3); l row 4, delta column 5.
  R[0][0] = x.C;
  R[0][1] = x.s1;
  R[1][0] = -x.K * x.s1;
  R[1][1] = x.C;
  R[0][5] = w * (1.0 - x.C) / (x.K * rho);
  R[1][5] = w * x.s1 / rho;
  R[4][0] = -R[1][5];
  R[4][1] = -R[0][5];
  R[4][5] = -std::pow(w / (x.k * rho), 2) * (e.L - x.s1);
  R[2][2] = y.C;
  R[2][3] = y.s1;
  R[3][2] = -y.K * y.s1;
  R[3][3] = y.C;

  for (OPTICAL_MATRIX& t : T) t.Zero();
  if (order == 0) return;
  // From the reduced variables to SI: rho for a position output, 1/rho for each position
  // input (lengths scale with rho); w for each rigidity deviation to the momentum deviation.
  const double th = e.L / rho;
  for (const Coefficient& c : SmoothCoefficients(kx2, ky2, e, th)) {
    double value = c.value;
    if (IsPosition(c.i)) value *= rho;
    if (IsPosition(c.j)) value /= rho;
    if (IsPosition(c.k)) value /= rho;
    if (c.j == 5) value *= w;
    if (c.k == 5) value *= w;
    if (std::fabs(value) < 1e-15) value = 0.0;
    T[c.i][c.j][c.k] = value;
  }
}
