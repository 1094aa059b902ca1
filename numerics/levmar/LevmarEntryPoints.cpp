// The C entry points of Levmar.h: argument checks, then the solver on the caller's model, its
// scaled form or its form in the free parameters of the linear constraints.

#include <cmath>

#include "numerics/levmar/Levmar.h"
#include "numerics/levmar/LevmarModels.h"
#include "numerics/levmar/LevmarSolver.h"

namespace {

using levmar::Box;
using levmar::LeastSquaresModel;
using levmar::SolverOptions;

// The C signatures have no argument for a stop question, so it travels through this pointer, one
// per thread. It points into the innermost live LevmarStopScope, or is null when there is none.
thread_local const std::function<bool()>* currentStop = nullptr;

// Without a scope this yields an empty function, which the solver tests for before calling, so the
// run is never interrupted.
const std::function<bool()>& CurrentStop() {
  static const std::function<bool()> never;
  return currentStop ? *currentStop : never;
}

constexpr int kAnalyticOptions = 4;  // the analytic-Jacobian routines read no delta
// Passed to ReadOptions as the count; above 4 it also reads opts[4], so the caller's array must
// then have that fifth entry.
constexpr int kDifferenceOptions = LM_OPTS_SZ;

// The fit needs at least as many values as free parameters, not as parameters. With m = 5 and k =
// 3 linear constraints, 2 are free and n = 2 is enough.
bool ValidSizes(LevmarFunction func, const double* p, int m, int n, int freeParameters) {
  return func && p && m >= 1 && freeParameters >= 1 && n >= freeParameters;
}

// A null x stands for measurements that are all zero.
Eigen::VectorXd Measurements(const double* x, int n) {
  return x ? Eigen::VectorXd(Eigen::Map<const Eigen::VectorXd>(x, n)) : Eigen::VectorXd::Zero(n);
}

// Writes the solver's result: info and, when there is one, the covariance (transformed by
// `back`, the derivative of p by the solver's parameters).
void Report(const levmar::SolverResult& result, const Eigen::MatrixXd& back, int m, double* info, double* covar) {
  // Info is written even when the solver failed, so the caller can read the reason; covar is then
  // left as it was.
  if (info) std::copy(result.info.begin(), result.info.end(), info);
  if (covar && result.covarianceValid) {
    // For p = B y the covariance of p is B C B^T. With a scale of 10, a variance of 0.01 in q
    // becomes 10 * 0.01 * 10 = 1 in p.
    Eigen::Map<levmar::RowMajorMatrix>(covar, m, m) = back * result.covariance * back.transpose();
  }
}

int Unconstrained(LeastSquaresModel& model, double* p, const double* x, int m, int n, int itmax,
                  const SolverOptions& options, double* info, double* covar) {
  if (!p || m < 1 || n < m) return LM_ERROR;
  Eigen::Map<Eigen::VectorXd> parameters(p, m);
  Eigen::VectorXd solution = parameters;
  const levmar::SolverResult result =
      levmar::Solve(model, solution, Measurements(x, n), Box{}, itmax, options, covar != nullptr, CurrentStop());
  // Written back whatever the status: after a failure p holds the last accepted point.
  parameters = solution;
  Report(result, Eigen::MatrixXd::Identity(m, m), m, info, covar);
  return result.status;
}

int BoxConstrained(LeastSquaresModel& model, double* p, const double* x, int m, int n, const double* lb,
                   const double* ub, const double* dscl, int itmax, const SolverOptions& options, double* info,
                   double* covar) {
  if (!p || m < 1 || n < m) return LM_ERROR;
  // A null lb or ub leaves that side infinite, so one-sided boxes need only one array.
  Box box{Eigen::VectorXd::Constant(m, -HUGE_VAL), Eigen::VectorXd::Constant(m, HUGE_VAL)};
  if (lb) box.lower = Eigen::Map<const Eigen::VectorXd>(lb, m);
  if (ub) box.upper = Eigen::Map<const Eigen::VectorXd>(ub, m);
  for (int i = 0; i < m; ++i) {
    // Written as a negation so that a NaN bound is refused too. Equal bounds pass and fix the
    // parameter.
    if (!(box.lower(i) <= box.upper(i))) return LM_ERROR;
  }
  Eigen::VectorXd scale = Eigen::VectorXd::Ones(m);
  if (dscl) {
    scale = Eigen::Map<const Eigen::VectorXd>(dscl, m);
    // The scale is divided by below, so zero must not pass; a positive factor also keeps lower and
    // upper in order. NaN fails the first test, infinity the second.
    if (!(scale.array() > 0.0).all() || !scale.allFinite()) return LM_ERROR;
  }
  levmar::ScaledModel scaled(model, scale);
  // The solver sees only q = p / dscl, so the box must move with it: bounds 0 and 20 with scale 10
  // become 0 and 2.
  box.lower = box.lower.cwiseQuotient(scale);
  box.upper = box.upper.cwiseQuotient(scale);
  Eigen::Map<Eigen::VectorXd> parameters(p, m);
  Eigen::VectorXd solution = parameters.cwiseQuotient(scale);
  const levmar::SolverResult result =
      levmar::Solve(scaled, solution, Measurements(x, n), box, itmax, options, covar != nullptr, CurrentStop());
  parameters = solution.cwiseProduct(scale);
  Report(result, scale.asDiagonal(), m, info, covar);
  return result.status;
}

int LinearlyConstrained(LeastSquaresModel& model, double* p, const double* x, int m, int n, const double* a,
                        const double* b, int k, int itmax, const SolverOptions& options, double* info,
                        double* covar) {
  levmar::ConstraintElimination elimination;
  // The null tests must come before EliminateConstraints, which maps a and b directly. It also
  // refuses a k outside 1 to m - 1.
  if (!p || !a || !b || n < m - k || !levmar::EliminateConstraints(a, b, k, m, elimination)) return LM_ERROR;
  // Holds references to model and elimination, so both must stay alive and unchanged until Solve
  // returns.
  levmar::EliminatedModel reduced(model, elimination);
  Eigen::Map<Eigen::VectorXd> parameters(p, m);
  // The start in the free parameters: p projected orthogonally onto A p = b.
  Eigen::VectorXd free = elimination.basis.transpose() * (parameters - elimination.particular);
  const levmar::SolverResult result =
      levmar::Solve(reduced, free, Measurements(x, n), Box{}, itmax, options, covar != nullptr, CurrentStop());
  // Any y gives a p on A p = b up to rounding, so the result meets the constraints even if the
  // caller's start did not.
  parameters = elimination.particular + elimination.basis * free;
  Report(result, elimination.basis, m, info, covar);
  return result.status;
}

}  // namespace

// The previous pointer is saved before it is replaced, which lets scopes nest. As currentStop now
// points into this object, it must stay in place until its destructor runs.
LevmarStopScope::LevmarStopScope(std::function<bool()> stop) : stop_(std::move(stop)), outer_(currentStop) {
  currentStop = &stop_;
}

// Scopes must end in reverse order of creation and on the thread that made them, or a stale
// pointer would be restored.
LevmarStopScope::~LevmarStopScope() { currentStop = outer_; }

extern "C" {

int dlevmar_der(LevmarFunction func, LevmarJacobian jacf, double* p, double* x, int m, int n, int itmax,
                double* opts, double* info, double* work, double* covar, void* adata) {
  // A null jacf is refused here, since CallbackModel would take it as a request for finite
  // differences.
  if (!ValidSizes(func, p, m, n, m) || !jacf) return LM_ERROR;
  levmar::CallbackModel model(func, jacf, m, n, adata);
  return Unconstrained(model, p, x, m, n, itmax, levmar::ReadOptions(opts, kAnalyticOptions), info, covar);
}

int dlevmar_dif(LevmarFunction func, double* p, double* x, int m, int n, int itmax, double* opts, double* info,
                double* work, double* covar, void* adata) {
  if (!ValidSizes(func, p, m, n, m)) return LM_ERROR;
  // Without jacf the solver builds the Jacobian from extra calls of func: forward differences, or
  // central ones when opts[4] is negative.
  levmar::CallbackModel model(func, nullptr, m, n, adata);
  return Unconstrained(model, p, x, m, n, itmax, levmar::ReadOptions(opts, kDifferenceOptions), info, covar);
}

int dlevmar_bc_der(LevmarFunction func, LevmarJacobian jacf, double* p, double* x, int m, int n, double* lb,
                   double* ub, double* dscl, int itmax, double* opts, double* info, double* work, double* covar,
                   void* adata) {
  if (!ValidSizes(func, p, m, n, m) || !jacf) return LM_ERROR;
  levmar::CallbackModel model(func, jacf, m, n, adata);
  return BoxConstrained(model, p, x, m, n, lb, ub, dscl, itmax, levmar::ReadOptions(opts, kAnalyticOptions), info,
                        covar);
}

int dlevmar_bc_dif(LevmarFunction func, double* p, double* x, int m, int n, double* lb, double* ub, double* dscl,
                   int itmax, double* opts, double* info, double* work, double* covar, void* adata) {
  if (!ValidSizes(func, p, m, n, m)) return LM_ERROR;
  levmar::CallbackModel model(func, nullptr, m, n, adata);
  // The difference step applies to q, not p: with dscl = 10 a step of 1e-6 moves p by 1e-5.
  return BoxConstrained(model, p, x, m, n, lb, ub, dscl, itmax, levmar::ReadOptions(opts, kDifferenceOptions), info,
                        covar);
}

int dlevmar_lec_der(LevmarFunction func, LevmarJacobian jacf, double* p, double* x, int m, int n, double* A,
                    double* b, int k, int itmax, double* opts, double* info, double* work, double* covar,
                    void* adata) {
  if (!ValidSizes(func, p, m, n, m - k) || !jacf) return LM_ERROR;
  levmar::CallbackModel model(func, jacf, m, n, adata);
  return LinearlyConstrained(model, p, x, m, n, A, b, k, itmax, levmar::ReadOptions(opts, kAnalyticOptions), info,
                             covar);
}

int dlevmar_lec_dif(LevmarFunction func, double* p, double* x, int m, int n, double* A, double* b, int k,
                    int itmax, double* opts, double* info, double* work, double* covar, void* adata) {
  if (!ValidSizes(func, p, m, n, m - k)) return LM_ERROR;
  levmar::CallbackModel model(func, nullptr, m, n, adata);
  // Differences are taken along the free parameters, so each probe point also satisfies the
  // constraints, and forward differences cost m - k calls instead of m.
  return LinearlyConstrained(model, p, x, m, n, A, b, k, itmax, levmar::ReadOptions(opts, kDifferenceOptions), info,
                             covar);
}

}  // extern "C"
