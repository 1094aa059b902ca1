#pragma once
// Coulomb wave functions by Steed's method (A. R. Barnett, Comput. Phys. Commun. 27 (1982)
// 147): the regular F and irregular G functions and their derivatives with respect to rho
// for the orders Lmin..Lmax, from the continued fraction CF1 for F'/F at Lmax, the downward
// recurrence of F, the normalisation at Lmin and the upward recurrence of G.
//
// Normalisation at Lmin: inside the classical turning point (Lmin(Lmin + 1) > rho (rho - 2 eta))
// by the JWKB approximation; beyond it by Steed's second continued fraction
// CF2 = (G' + iF') / (G + iF) and the Wronskian F'G - FG' = 1.

#include <vector>

// What COULFG computes.
enum CoulombFgMode {
  kCoulombFgAll = 1,   // F, G, F', G'
  kCoulombFgFG = 2,    // F and G
  kCoulombFgF = 3,     // F only
};

// The function family.
enum CoulombFgKind {
  kCoulombKind = 0,            // Coulomb functions F_L(eta, rho), G_L(eta, rho)
  kSphericalBesselKind = 1,    // j_L(rho), y_L(rho) (eta taken as 0)
  kCylindricalBesselKind = 2,  // J_nu(rho), Y_nu(rho), nu = Lmin..Lmax (eta taken as 0)
};

// Result codes.
inline constexpr int kCoulombFgOk = 0;
inline constexpr int kCoulombFgRhoTooSmall = -1;  // rho <= 1e-7
inline constexpr int kCoulombFgBadOrders = -2;    // Lmin below the first order, or Lmax < Lmin
inline constexpr int kCoulombFgCf1Failed = 1;     // F'/F at Lmax did not converge
inline constexpr int kCoulombFgCf2Failed = 2;     // (G' + iF') / (G + iF) did not converge

// Fills F, G, Fp, Gp (index 0 for Lmin; Lmax - Lmin + 1 values each; the arrays the mode does
// not ask for are left alone) for the orders Lmin, Lmin + 1, .. Lmax. On a non-zero result
// the arrays are not written.
int COULFG(double rho, double eta, double Lmin, double Lmax, double* F, double* G, double* Fp,
           double* Gp, int mode, int kind);

// The JWKB approximation of F and G at order L (L(L + 1) taken as 0 below 0); false without
// values when rho (2 eta - rho) + L(L + 1) <= 0, that is far beyond the turning point.
bool CoulombJWKB(double rho, double eta, double L, double& F, double& G);
