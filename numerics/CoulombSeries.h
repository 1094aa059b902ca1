#pragma once
// Coulomb wave functions F_L, G_L and their derivatives with respect to rho for L = 0..24 by a
// power series near the origin, Taylor steps of the Coulomb equation u'' = (2 eta / rho - 1) u,
// expansions at the turning point rho = 2 eta (eta > 4) or an integral representation by
// quadrature (0 < eta <= 4) for G_0, and the recurrences in L. No iteration limit, no error.

#include <array>

inline constexpr int kCoulombSeriesMaxL = 24;
inline constexpr int kCoulombBlock = kCoulombSeriesMaxL + 1;

// Four blocks of 25 values, element L of each block for order L.
using CoulombSeriesBlocks = std::array<double, 4 * kCoulombBlock>;
enum CoulombSeriesBlock {
  kBlockF = 0,        // F_L, or the penetrability P_L
  kBlockFp = 1,       // F'_L, or the shift factor S_L
  kBlockG = 2,        // G_L, or the hard-sphere phase [degrees]
  kBlockGp = 3,       // G'_L
};
inline double& CoulombBlockValue(CoulombSeriesBlocks& out, int block, int L) {
  return out[static_cast<std::size_t>(block * kCoulombBlock + L)];
}

// The mode that leaves F, F', G, G' in the blocks; any other mode replaces the first three
// blocks by P_L = rho / (F^2 + G^2), S_L = P_L (F F' + G G') and the phase atan(F / G).
inline constexpr double kCoulombFunctionsOnly = 1.0;

// Orders 0..L (L from 0 to 24, clamped); eta above 100 is taken as 100. Entries above L are
// left alone.
void CoulombFunctions(double eta, double rho, int L, CoulombSeriesBlocks& out, double mode);

// The pieces, exposed for tests of the method choice.
// Coulomb factor C_0 = sqrt(2 pi eta / (exp(2 pi eta) - 1)), 1 for eta <= 0.
double CoulombFactor(double eta);
// F_0 and F_0' at x by the power series.
void CoulombF0Series(double eta, double x, double& F0, double& F0p);
// Carries a solution u, u' of the Coulomb equation from x to x + h by one Taylor step.
void CoulombTaylorStep(double eta, double& x, double h, double& u, double& up);
