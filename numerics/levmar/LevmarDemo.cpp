/*
 * Runs one variant of one test problem through the levmar C routines and logs the setup, the
 * result and the fit's statistics. LevmarDemo bounds its arguments, copies the start and options,
 * and hands buffers it owns to RunProblem, which picks the routine from three facts: equality
 * constraints, box and kind of Jacobian. The routine writes the solution, info and covariance into
 * those buffers, and the rest of the log is read from them. Only a problem with both constraints
 * and a box is rewritten first, its constraints becoming extra residuals.
 */
#include "numerics/levmar/LevmarDemo.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "numerics/levmar/Levmar.h"
#include "numerics/levmar/LevmarTestProblems.h"
#include "numerics/levmar/LevmarTexts.h"

namespace {

// Weight of the constraint residuals w (A p - b) when a linearly constrained problem runs in its
// box: the routines have no box together with equality constraints.
constexpr double kConstraintWeight = 1e4;

// Formats into a fixed buffer, so one call writes at most 511 characters and vsnprintf cuts the
// rest. Long output has to be split over several calls, as PrintVector does with one call per
// value.
void Print(std::ostream& log, const char* format, ...) {
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  log << buffer;
}

void PrintVector(std::ostream& log, const char* label, const double* values, int count) {
  Print(log, "%s", label);
  for (int i = 0; i < count; ++i) Print(log, " %.7g", values[i]);
  log << '\n';
}

// The problem with its constraints as weighted extra residuals.
struct PenaltyProblem {
  // Reaches the two penalty callbacks through adata. It only borrows the problem, which must
  // outlive the solver call.
  const LevmarTestProblem* problem;
};

// Here n counts the model values plus the constraints, so the problem's own function is given
// problem.n and fills only the front of hx. The constraint rows follow from index problem.n and
// are fitted to measurements of zero. For a row (1, 3) with b = 0 at p = (1, 1), the sum is 4, the
// value 4e4, and the squared error grows by 1.6e9.
void PenaltyFunction(double* p, double* hx, int m, int n, void* adata) {
  const LevmarTestProblem& problem = *static_cast<PenaltyProblem*>(adata)->problem;
  problem.function(p, hx, m, problem.n, nullptr);
  for (int r = 0; r < problem.Constraints(); ++r) {
    double row = -problem.constraintRight[r];
    for (int k = 0; k < m; ++k) row += problem.constraintMatrix[r * m + k] * p[k];
    hx[problem.n + r] = kConstraintWeight * row;
  }
}

// The derivative of w (A p - b) is w A whatever p is, so b drops out. The rows must stand in the
// same order as in PenaltyFunction, below the problem's own n rows of m entries.
void PenaltyJacobian(double* p, double* j, int m, int n, void* adata) {
  const LevmarTestProblem& problem = *static_cast<PenaltyProblem*>(adata)->problem;
  problem.jacobian(p, j, m, problem.n, nullptr);
  for (int r = 0; r < problem.Constraints(); ++r) {
    for (int k = 0; k < m; ++k) j[(problem.n + r) * m + k] = kConstraintWeight * problem.constraintMatrix[r * m + k];
  }
}

struct DemoRun {
  const char* routine;
  int status;
};

// The case with both constraints and a box has to be tested first, or the later branches would
// drop one of the two. In that case the errors in info include the weighted constraint residuals.
DemoRun RunProblem(const LevmarTestProblem& problem, bool differences, bool box, int iterations, double* opts,
                   std::vector<double>& p, double* info, double* covar) {
  // The routines take non-const pointers, so they get copies and the shared problem stays
  // untouched. Missing measurements are padded with zeros up to n.
  std::vector<double> x = problem.measurements;
  x.resize(static_cast<std::size_t>(problem.n), 0.0);
  std::vector<double> lower = problem.lower, upper = problem.upper;
  std::vector<double> a = problem.constraintMatrix, b = problem.constraintRight;
  const int m = problem.m, n = problem.n, k = problem.Constraints();
  if (k > 0 && box) {
    PenaltyProblem penalty{&problem};
    // One zero target per constraint, so that a perfect fit means A p = b.
    x.resize(static_cast<std::size_t>(n + k), 0.0);
    if (differences) {
      return {"dlevmar_bc_dif", dlevmar_bc_dif(PenaltyFunction, p.data(), x.data(), m, n + k, lower.data(),
                                               upper.data(), nullptr, iterations, opts, info, nullptr, covar,
                                               &penalty)};
    }
    return {"dlevmar_bc_der", dlevmar_bc_der(PenaltyFunction, PenaltyJacobian, p.data(), x.data(), m, n + k,
                                             lower.data(), upper.data(), nullptr, iterations, opts, info, nullptr,
                                             covar, &penalty)};
  }
  if (k > 0) {
    if (differences) {
      return {"dlevmar_lec_dif", dlevmar_lec_dif(problem.function, p.data(), x.data(), m, n, a.data(), b.data(), k,
                                                 iterations, opts, info, nullptr, covar, nullptr)};
    }
    return {"dlevmar_lec_der", dlevmar_lec_der(problem.function, problem.jacobian, p.data(), x.data(), m, n,
                                               a.data(), b.data(), k, iterations, opts, info, nullptr, covar,
                                               nullptr)};
  }
  if (box) {
    if (differences) {
      return {"dlevmar_bc_dif", dlevmar_bc_dif(problem.function, p.data(), x.data(), m, n, lower.data(),
                                               upper.data(), nullptr, iterations, opts, info, nullptr, covar,
                                               nullptr)};
    }
    return {"dlevmar_bc_der", dlevmar_bc_der(problem.function, problem.jacobian, p.data(), x.data(), m, n,
                                             lower.data(), upper.data(), nullptr, iterations, opts, info, nullptr,
                                             covar, nullptr)};
  }
  if (differences) {
    return {"dlevmar_dif",
            dlevmar_dif(problem.function, p.data(), x.data(), m, n, iterations, opts, info, nullptr, covar, nullptr)};
  }
  return {"dlevmar_der", dlevmar_der(problem.function, problem.jacobian, p.data(), x.data(), m, n, iterations, opts,
                                     info, nullptr, covar, nullptr)};
}

void PrintProblem(std::ostream& log, int example, const LevmarTestProblem& problem, bool differences, bool box) {
  Print(log, "Levenberg-Marquardt demonstration, problem %d: %s\n", example, problem.name);
  Print(log, "Source: %s\n", problem.source);
  if (*problem.form) Print(log, "Form used: %s\n", problem.form);
  // The first digit stands for the Jacobian and the second for the box: 10 is finite differences
  // without a box.
  Print(log, "Variant %d%d: %s Jacobian, %s\n", differences ? 1 : 0, box ? 1 : 0,
        differences ? "finite-difference" : "analytic", box ? "with box constraints" : "without box constraints");
  Print(log, "%d parameters, %d model values\n\n", problem.m, problem.n);
  PrintVector(log, "Start p:", problem.start.data(), problem.m);
  if (box) {
    PrintVector(log, "Lower bounds:", problem.lower.data(), problem.m);
    PrintVector(log, "Upper bounds:", problem.upper.data(), problem.m);
    if (!problem.ownBounds) log << "(a box holding the minimum; the problem has no bounds of its own)\n";
  } else if (problem.ownBounds) {
    log << "The problem's own bounds are left out in this variant: its minimum may differ from the published one.\n";
  }
  const int k = problem.Constraints();
  if (k > 0) {
    Print(log, "Linear equality constraints A p = b (%s):\n",
          box ? "as residuals w (A p - b), w = 1e4, beside the box" : "eliminated");
    for (int r = 0; r < k; ++r) {
      PrintVector(log, "  A row:", problem.constraintMatrix.data() + r * problem.m, problem.m);
      Print(log, "  b = %.7g\n", problem.constraintRight[r]);
    }
  }
  log << '\n';
}

}  // namespace

void LevmarDemo(std::ostream& log, int example, int finiteDifferences, int box, int iterations, const double* options) {
  example = std::clamp(example, 0, kLevmarTestProblemCount - 1);
  iterations = std::max(iterations, 1);
  double opts[LM_OPTS_SZ] = {LM_INIT_MU, LM_STOP_THRESH, LM_STOP_THRESH, LM_STOP_THRESH, LM_DIFF_DELTA};
  // A non-null options array must hold LM_OPTS_SZ values; it replaces all the defaults, not single
  // entries.
  if (options) std::copy(options, options + LM_OPTS_SZ, opts);
  const LevmarTestProblem& problem = LevmarTestProblemAt(example);
  const bool differences = finiteDifferences != 0, inBox = box != 0;
  PrintProblem(log, example, problem, differences, inBox);

  std::vector<double> p = problem.start;
  // Zeroed because a routine that rejects its arguments returns before writing info; the log then
  // shows 0 iterations and reason 0.
  double info[LM_INFO_SZ] = {};
  std::vector<double> covariance(static_cast<std::size_t>(problem.m * problem.m), 0.0);
  const DemoRun run = RunProblem(problem, differences, inBox, iterations, opts, p, info, covariance.data());

  Print(log, "%s returned %d in %g iterations, reason %g\n", run.routine, run.status, info[5], info[6]);
  PrintVector(log, "Solution p:", p.data(), problem.m);
  // The published minimum is a fair comparison only if the problem's own bounds were applied or it
  // has none.
  if (inBox || !problem.ownBounds) {
    PrintVector(log, "Published minimum at p:", problem.solution.data(), problem.m);
    Print(log, "Published minimum ||e||_2^2 = %.7g\n", problem.minimum);
  }
  log << "\nOptions:\n";
  for (int i = 0; i < LM_OPTS_SZ; ++i) Print(log, "%d: %.3e\t%s\n", i, opts[i], LevmarOptionLabel(i));
  log << "\nMinimization info:\n";
  for (int i = 0; i < LM_INFO_SZ; ++i) {
    // The first five entries are magnitudes that may be tiny, hence the exponent form; the others
    // are counts and the reason code, stored as doubles.
    if (i < 5) {
      Print(log, "%d: %.3e \t%s\n", i, info[i], LevmarInfoLabel(i));
    } else {
      Print(log, "%d: %g \t\t%s\n", i, info[i], LevmarInfoLabel(i));
    }
  }
  const int reason = static_cast<int>(info[6]);
  if (*LevmarReasonText(reason)) Print(log, "Termination reason: %s\n", LevmarReasonText(reason));
  if (run.status == LM_ERROR) {
    log << "\nNo covariance: the routine failed.\n";
    return;
  }
  log << "\nCovariance of the fit:\n";
  // Entries are NaN when the fit has no degrees of freedom left, for instance with n = m and a
  // Jacobian of full rank.
  for (int i = 0; i < problem.m; ++i) {
    for (int j = 0; j < problem.m; ++j) Print(log, "%+e ", covariance[static_cast<std::size_t>(i * problem.m + j)]);
    log << '\n';
  }
}
