#pragma once
// Levenberg-Marquardt non-linear least squares in double precision, with the C interface of the
// levmar library (names, argument lists and the meaning of the option and information vectors as
// levmar documents them). The routines minimise ||x - f(p)||^2 over the m parameters p, f giving
// the n model values; x null stands for the zero vector.
//
//   func(p, hx, m, n, adata)   writes the n model values f(p) into hx;
//   jacf(p, j, m, n, adata)    writes the n x m Jacobian df/dp row by row (j[i*m + k]).
//
// opts (null: the defaults below): opts[0] tau, the initial damping mu = tau * max (J^T J)_ii;
// opts[1] eps1, stop when the largest component of J^T e falls to it (the projected gradient in
// the box); opts[2] eps2, stop when ||Dp||_2 <= eps2 (||p||_2 + eps2); opts[3] eps3, stop when
// ||e||_2^2 falls to it; opts[4] (finite-difference routines only) delta, the smallest
// forward-difference step, central differences with |delta| when negative.
//
// info (may be null), LM_INFO_SZ entries: 0 ||e||_2^2 at the initial p, 1 ||e||_2^2 at the
// final p, 2 ||J^T e||_inf, 3 ||Dp||_2^2 of the last step, 4 mu / max (J^T J)_ii, 5 iterations,
// 6 reason for terminating (1 small gradient, 2 small Dp, 3 itmax, 4 singular matrix, 5 no further
// error reduction possible, 6 small ||e||_2, 7 a model value that is not finite, 8 stopped by the
// caller's LevmarStopScope), 7 model calls (those of the finite differences included),
// 8 Jacobian evaluations, 9 linear systems solved.
//
// Returns the number of iterations, or LM_ERROR: with n smaller than the free parameters, a lower
// bound above its upper bound, a scale that is not positive or dependent constraints (p, info and
// covar untouched), or when the system stays singular (reason 4) or the model gives a value that
// is not finite (reason 7). The start and every trial point lie in the box [lb, ub] (a null
// vector leaves that side open, +-1e99 work as no bound). work may be null; the routines keep
// their work space themselves and never write into it. covar (may be null) receives the m x m
// covariance (J^T J)^-1 ||e||^2 / (n - rank) at the solution, NaN when n - rank < 1.

#define LM_OPTS_SZ 5
#define LM_INFO_SZ 10
#define LM_ERROR (-1)
#define LM_INIT_MU 1E-03
#define LM_STOP_THRESH 1E-17
#define LM_DIFF_DELTA 1E-06

// Sizes (in doubles) of the work areas of levmar's interface.
#define LM_DER_WORKSZ(npar, nmeas) (2 * (nmeas) + 4 * (npar) + (nmeas) * (npar) + (npar) * (npar))
#define LM_DIF_WORKSZ(npar, nmeas) (4 * (nmeas) + 4 * (npar) + (nmeas) * (npar) + (npar) * (npar))
#define LM_BC_DER_WORKSZ(npar, nmeas) LM_DER_WORKSZ((npar), (nmeas))
#define LM_BC_DIF_WORKSZ(npar, nmeas) LM_DIF_WORKSZ((npar), (nmeas))
#define LM_LEC_DER_WORKSZ(npar, nmeas, nconstr) LM_DER_WORKSZ((npar) - (nconstr), (nmeas))
#define LM_LEC_DIF_WORKSZ(npar, nmeas, nconstr) LM_DIF_WORKSZ((npar) - (nconstr), (nmeas))

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*LevmarFunction)(double* p, double* hx, int m, int n, void* adata);
typedef void (*LevmarJacobian)(double* p, double* j, int m, int n, void* adata);

// Unconstrained, analytic Jacobian.
int dlevmar_der(LevmarFunction func, LevmarJacobian jacf, double* p, double* x, int m, int n, int itmax,
                double* opts, double* info, double* work, double* covar, void* adata);
// Unconstrained, finite-difference Jacobian.
int dlevmar_dif(LevmarFunction func, double* p, double* x, int m, int n, int itmax, double* opts, double* info,
                double* work, double* covar, void* adata);
// Box constraints lb <= p <= ub; dscl (may be null) scales the parameters, p = dscl * q, the
// method working on q (every dscl[i] must be positive).
int dlevmar_bc_der(LevmarFunction func, LevmarJacobian jacf, double* p, double* x, int m, int n, double* lb,
                   double* ub, double* dscl, int itmax, double* opts, double* info, double* work, double* covar,
                   void* adata);
int dlevmar_bc_dif(LevmarFunction func, double* p, double* x, int m, int n, double* lb, double* ub, double* dscl,
                   int itmax, double* opts, double* info, double* work, double* covar, void* adata);
// Linear equality constraints A p = b: A is k x m row by row, of rank k < m.
int dlevmar_lec_der(LevmarFunction func, LevmarJacobian jacf, double* p, double* x, int m, int n, double* A,
                    double* b, int k, int itmax, double* opts, double* info, double* work, double* covar,
                    void* adata);
int dlevmar_lec_dif(LevmarFunction func, double* p, double* x, int m, int n, double* A, double* b, int k,
                    int itmax, double* opts, double* info, double* work, double* covar, void* adata);

#ifdef __cplusplus
}

#include <functional>

// Reason 8 of the information vector: the caller's stop predicate answered yes.
inline constexpr int kLevmarStoppedByCaller = 8;

// While an object lives, the routines called on this thread ask `stop` after every model call
// and return at once, with the best point reached so far, when it answers yes (reason 8). The
// optics fit uses it for the user's break. Scopes nest; the innermost is asked.
class LevmarStopScope {
 public:
  explicit LevmarStopScope(std::function<bool()> stop);
  ~LevmarStopScope();
  LevmarStopScope(const LevmarStopScope&) = delete;
  LevmarStopScope& operator=(const LevmarStopScope&) = delete;

 private:
  std::function<bool()> stop_;
  const std::function<bool()>* outer_;
};
#endif
