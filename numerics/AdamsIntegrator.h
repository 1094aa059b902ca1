#pragma once
// Variable-order, variable-step Adams integrator for non-stiff systems y' = f(t, y):
// the modified divided-difference Adams PECE method of orders 1 to 12 with local
// extrapolation, step and order selection and interpolation to the output point.
// L. F. Shampine & M. K. Gordon, Computer Solution of Ordinary Differential Equations:
// The Initial Value Problem (Freeman, 1975), the codes DE, STEP and INTRP.
//
// All state of an integration lives in the caller's arrays, so several integrations may
// run side by side. Steps are limited by IntegratorMaxSteps and counted in
// IntegratorStepCount (IntegratorLimits.h). Arrays of the solution are zero-based.
//
// iflag on input: 1 starts an integration, -1 starts one that never steps beyond tout;
// 2..5 (or -2..-5) continue. On output:
//   2        t = tout, y = y(tout)
//   3 (-3)   tolerances too small for the machine precision; t, y at the point reached
//   4 (-4)   IntegratorMaxSteps steps taken in this call; t, y at the point reached
//   5 (-5)   as 4, and the equations appear stiff
//   6        invalid input: a continuation flag outside 2..5 in magnitude (no report), or
//            n < 1, t = tout, a negative or all-zero tolerance, iflag 0, or t not the t of
//            the last return when continuing (reported through ReportIntegratorInputError
//            as "DE - Fatal error!" and the reason); nothing is changed.

#include "numerics/OdeTypes.h"

// Work-array layout of IntegrateDecayChains (zero-based indices into work, 100 + 21 n
// doubles); iwork holds 5 ints: ns, nornd (+1 / -1), k, kold, isnold.
namespace AdamsWork {
inline constexpr int kAlpha = 0, kBeta = 12, kSigma = 24, kV = 37, kW = 49, kG = 61, kPhase1 = 74, kPsi = 75,
                     kX = 87, kH = 88, kHold = 89, kStart = 90, kTold = 91, kDelsgn = 92, kYy = 99;
inline constexpr int Size(int n) { return 100 + 21 * n; }
}  // namespace AdamsWork

// Integrates from t towards tout with the caller's work (100 + 21 n doubles) and iwork
// (5 ints), kept unchanged between the calls of one integration.
void IntegrateDecayChains(const OdeDerivatives& f, int n, double* y, double& t, double tout, double relerr,
                          double abserr, int& iflag, double* work, int* iwork);

// The controller: integrates towards tout with the arrays given as slices of the work
// layout (yy, wt, p, yp, ypout of n; phi of 16 columns of n; alpha, beta, v, w, psi of 12;
// sig and g of 13).
void DE(const OdeDerivatives& f, int neqn, double* y, double& t, double tout, double relerr, double abserr, int& iflag,
        double* yy, double* wt, double* p, double* yp, double* ypout, double* phi, double* alpha, double* beta,
        double* sig, double* v, double* w, double* g, bool& phase1, double* psi, double& x, double& h, double& hold,
        bool& start, double& told, double& delsgn, int& ns, bool& nornd, int& k, int& kold, int& isnold);

// One step from x. Sets crash and returns without stepping when |h| is below 4 eps |x|
// (h is raised to that) or when the error tolerance eps is below the round-off level of y
// (eps is raised).
void AdamsStep(double& x, double* y, const OdeDerivatives& f, int neqn, double& h, double& eps, const double* wt,
               bool& start, double& hold, int& k, int& kold, bool& crash, double* phi, double* p, double* yp,
               double* psi, double* alpha, double* beta, double* sig, double* v, double* w, double* g, bool& phase1,
               int& ns, bool& nornd);

// The solution yout and its derivative ypout at xout from the differences of the last step.
void AdamsInterpolate(double x, const double* y, double xout, double* yout, double* ypout, int neqn, int kold,
                      const double* phi, const double* psi);
