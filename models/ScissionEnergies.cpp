#include "models/ScissionEnergies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double LiquidDropEnergy(double Z, double N, double beta) {
  Z = std::max(Z, 1.0);
  N = std::max(N, 0.0);
  const double A = Z + N;
  const double alpha = beta * std::sqrt(5 / (4 * std::numbers::pi));
  const double I = (N - Z) / A;
  const double a13 = std::cbrt(A);
  // Volume and surface terms with the symmetry factor (1 - 1.7826 I^2), then the Coulomb term
  // with its diffuseness correction; alpha^2 terms of the deformed surface and Coulomb energy.
  return (1 - 1.7826 * I * I) * (17.9439 * a13 * a13 * (1 + 0.4 * alpha * alpha) - 15.4941 * A) +
         Z * Z * (0.7053 * (1 - 0.2 * alpha * alpha) / a13 - 1.1529 / A);
}

double DeformationEnergy(double Z, double N, double beta) {
  return LiquidDropEnergy(Z, N, beta) - LiquidDropEnergy(Z, N, 0);
}

double CoulombInteractionEnergy(double Z1, double N1, double beta1, double Z2, double N2,
                                double beta2, double d) {
  Z1 = std::max(Z1, 1.0);
  Z2 = std::max(Z2, 1.0);
  N1 = std::max(N1, 0.0);
  N2 = std::max(N2, 0.0);
  const double R1 = std::pow(Z1 + N1, 0.3333333) * (1 + 0.6666667 * beta1);
  const double R2 = std::pow(Z2 + N2, 0.3333333) * (1 + 0.6666667 * beta2);
  const double D = 1.16 * (R1 + R2) + d;
  return 1.44 * Z1 * Z2 / D;
}

double ScissionDeformation(double Z) { return 0.177963 + Z * (0.0153241 - 0.000162037 * Z); }
