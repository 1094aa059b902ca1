#include "numerics/levmar/LevmarSolver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/levmar/Levmar.h"

// The damped Gauss-Newton iteration and its damping rule follow K. Madsen, H.B. Nielsen and
// O. Tingleff, Methods for Non-Linear Least Squares Problems, 2nd ed., IMM, DTU (2004),
// Algorithm 3.16 with the update of Eq. (3.14). The box-constrained variant is the projected
// Levenberg-Marquardt method of C. Kanzow, N. Yamashita and M. Fukushima, J. Comput. Appl.
// Math. 172 (2004) 375: the damped step is projected into the box and, when the projected step
// fails, a projected-gradient step with an Armijo search along the projection arc is tried. As
// in D.P. Bertsekas, SIAM J. Control Optim. 20 (1982) 221, the damped system leaves out the
// parameters held on a bound by the gradient.

namespace levmar {
namespace {

constexpr int kSingularRetries = 10;      // failed linear solves in a row before reason 4
constexpr double kLargestGrowth = 1e300;  // a damping beyond it: no further reduction (reason 5)
constexpr double kArmijoSlope = 1e-4;     // sigma of the Armijo rule
constexpr double kArmijoShrink = 0.5;     // beta of the Armijo rule
constexpr int kArmijoTrials = 10;

enum Reason {
  kRunning = 0,
  kSmallGradient = 1,
  kSmallStep = 2,
  kIterationLimit = 3,
  kSingular = 4,
  kNoReduction = 5,
  kSmallError = 6,
  kInvalidValues = 7,
};

// Model calls with their count, the stop question after each, the check of the values and the
// finite-difference Jacobian that keeps its points in the box.
class Evaluator {
 public:
  Evaluator(LeastSquaresModel& model, const Box& box, double delta, const std::function<bool()>& stop)
      : model_(model), box_(box), delta_(delta), stop_(stop) {}

  // hx = f(p); false when the values are not finite or the caller asked to stop.
  bool Values(const Eigen::VectorXd& p, Eigen::VectorXd& hx) {
    model_.Evaluate(p, hx);
    ++calls;
    if (stop_ && stop_()) {
      stopped = true;
      return false;
    }
    return hx.allFinite();
  }

  // J at p, hx = f(p) given; false as for Values.
  bool Jacobian(const Eigen::VectorXd& p, const Eigen::VectorXd& hx, RowMajorMatrix& jacobian) {
    ++jacobians;
    if (model_.HasJacobian()) {
      model_.Jacobian(p, jacobian);
      return jacobian.allFinite();
    }
    return DifferenceJacobian(p, hx, jacobian);
  }

  int calls = 0;
  int jacobians = 0;
  bool stopped = false;

 private:
  bool DifferenceJacobian(const Eigen::VectorXd& p, const Eigen::VectorXd& hx, RowMajorMatrix& jacobian) {
    Eigen::VectorXd shifted = p;
    Eigen::VectorXd hxPlus(hx.size()), hxMinus(hx.size());
    for (Eigen::Index j = 0; j < p.size(); ++j) {
      const double h = DifferenceStep(p(j), delta_);
      const double lower = box_.Empty() ? -HUGE_VAL : box_.lower(j);
      const double upper = box_.Empty() ? HUGE_VAL : box_.upper(j);
      const bool central = delta_ < 0.0 && p(j) - h >= lower && p(j) + h <= upper;
      if (central) {
        shifted(j) = p(j) + h;
        if (!Values(shifted, hxPlus)) return false;
        shifted(j) = p(j) - h;
        if (!Values(shifted, hxMinus)) return false;
        jacobian.col(j) = (hxPlus - hxMinus) / (2.0 * h);
      } else {
        // Forward, or backward where the box ends within the step; a box narrower than the
        // step gives the room there is, and a parameter fixed by its bounds a zero column.
        double step = h;
        if (p(j) + h > upper) step = p(j) - h >= lower ? -h : (upper - p(j) >= p(j) - lower ? upper - p(j) : lower - p(j));
        if (step == 0.0) {
          jacobian.col(j).setZero();
          continue;
        }
        shifted(j) = p(j) + step;
        if (!Values(shifted, hxPlus)) return false;
        jacobian.col(j) = (hxPlus - hx) / (shifted(j) - p(j));
      }
      shifted(j) = p(j);
    }
    return true;
  }

  LeastSquaresModel& model_;
  const Box& box_;
  double delta_;
  const std::function<bool()>& stop_;
};

// The largest component of the gradient step that the box allows, |P(p + g) - p|_inf; the
// largest component of g without a box.
double GradientNorm(const Eigen::VectorXd& p, const Eigen::VectorXd& g, const Box& box) {
  if (box.Empty()) return g.lpNorm<Eigen::Infinity>();
  Eigen::VectorXd moved = p + g;
  box.Project(moved);
  return (moved - p).lpNorm<Eigen::Infinity>();
}

// The parameters the step may move: all but those on a bound that the gradient direction g
// pushes outwards (they would only be projected back, spoiling the step of the others).
std::vector<Eigen::Index> FreeParameters(const Eigen::VectorXd& p, const Eigen::VectorXd& g, const Box& box) {
  std::vector<Eigen::Index> free;
  for (Eigen::Index i = 0; i < p.size(); ++i) {
    const bool held = !box.Empty() && ((p(i) <= box.lower(i) && g(i) < 0.0) || (p(i) >= box.upper(i) && g(i) > 0.0));
    if (!held) free.push_back(i);
  }
  return free;
}

// (J^T J + mu I) d = g over the free parameters (d = 0 for the others) by Cholesky, by QR when
// Cholesky fails; false when neither gives a usable step (not finite, or too long to be anything
// but singular).
bool SolveDamped(const Eigen::MatrixXd& jtj, const Eigen::VectorXd& g, const std::vector<Eigen::Index>& free,
                 double mu, double largestStepSquared, Eigen::VectorXd& d) {
  Eigen::MatrixXd damped = jtj(free, free);
  damped.diagonal().array() += mu;
  const Eigen::VectorXd gFree = g(free);
  Eigen::VectorXd dFree;
  Eigen::LLT<Eigen::MatrixXd> cholesky(damped);
  if (cholesky.info() == Eigen::Success) dFree = cholesky.solve(gFree);
  if (cholesky.info() != Eigen::Success || !dFree.allFinite()) {
    Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(damped);
    if (!qr.isInvertible()) return false;
    dFree = qr.solve(gFree);
  }
  d = Eigen::VectorXd::Zero(g.size());
  d(free) = dFree;
  return d.allFinite() && d.squaredNorm() < largestStepSquared;
}

void IncreaseDamping(double& mu, double& nu, double largestDiagonal) {
  if (mu <= 0.0) mu = LM_INIT_MU * std::max(largestDiagonal, DBL_MIN);
  mu *= nu;
  nu *= 2.0;
}

}  // namespace

SolverOptions ReadOptions(const double* opts, int count) {
  SolverOptions options{LM_INIT_MU, LM_STOP_THRESH, LM_STOP_THRESH, LM_STOP_THRESH, LM_DIFF_DELTA};
  if (!opts) return options;
  options.tau = std::fabs(opts[0]);
  options.gradientThreshold = opts[1];
  options.stepThreshold = opts[2];
  options.errorThreshold = opts[3];
  if (count > 4) options.delta = opts[4];
  return options;
}

void Box::Project(Eigen::VectorXd& p) const {
  if (Empty()) return;
  p = p.cwiseMax(lower).cwiseMin(upper);
}

double DifferenceStep(double parameter, double delta) {
  const double step = std::max(1e-4 * std::fabs(parameter), std::fabs(delta));
  return step > 0.0 ? step : LM_DIFF_DELTA;
}

Eigen::MatrixXd LeastSquaresCovariance(const RowMajorMatrix& jacobian, double errorSquared) {
  const Eigen::Index m = jacobian.cols();
  const Eigen::MatrixXd jtj = jacobian.transpose() * jacobian;
  const Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> decomposition(jtj);
  const Eigen::Index freedom = jacobian.rows() - decomposition.rank();
  if (freedom < 1) return Eigen::MatrixXd::Constant(m, m, std::numeric_limits<double>::quiet_NaN());
  return decomposition.pseudoInverse() * (errorSquared / static_cast<double>(freedom));
}

SolverResult Solve(LeastSquaresModel& model, Eigen::VectorXd& p, const Eigen::VectorXd& x, const Box& box,
                   int itmax, const SolverOptions& options, bool wantCovariance,
                   const std::function<bool()>& stop) {
  const Eigen::Index m = model.Parameters(), n = model.Measurements();
  Evaluator evaluator(model, box, options.delta, stop);
  SolverResult result;
  box.Project(p);

  Eigen::VectorXd hx(n), e(n);
  RowMajorMatrix jacobian(n, m);
  Eigen::MatrixXd jtj;
  Eigen::VectorXd g, d, trial(m), hxTrial(n), eTrial(n);
  int reason = kRunning, iterations = 0, systems = 0, singularRetries = 0;
  double mu = 0.0, nu = 2.0, largestDiagonal = 0.0, stepSquared = 0.0, gradientNorm = 0.0;
  bool haveJacobian = false, jacobianAtP = false;

  const bool startValid = evaluator.Values(p, hx);
  e = x - hx;
  double error = e.squaredNorm();
  result.info[0] = error;
  if (!startValid) reason = evaluator.stopped ? kLevmarStoppedByCaller : kInvalidValues;

  while (reason == kRunning) {
    if (error <= options.errorThreshold) {
      reason = kSmallError;
      break;
    }
    if (iterations >= itmax) {
      reason = kIterationLimit;
      break;
    }
    if (!evaluator.Jacobian(p, hx, jacobian)) {
      reason = evaluator.stopped ? kLevmarStoppedByCaller : kInvalidValues;
      break;
    }
    haveJacobian = jacobianAtP = true;
    jtj.noalias() = jacobian.transpose() * jacobian;
    g.noalias() = jacobian.transpose() * e;
    largestDiagonal = jtj.diagonal().maxCoeff();
    gradientNorm = GradientNorm(p, g, box);
    if (gradientNorm <= options.gradientThreshold) {
      reason = kSmallGradient;
      break;
    }
    const std::vector<Eigen::Index> free = FreeParameters(p, g, box);
    if (free.empty()) {
      reason = kSmallGradient;  // every parameter held on its bound
      break;
    }
    if (iterations == 0) mu = options.tau * largestDiagonal;
    ++iterations;

    bool accepted = false;
    while (!accepted && reason == kRunning) {
      ++systems;
      const double pNorm = p.norm();
      const double largestStep = (pNorm * pNorm + options.stepThreshold) / (DBL_EPSILON * DBL_EPSILON);
      if (!SolveDamped(jtj, g, free, mu, largestStep, d)) {
        IncreaseDamping(mu, nu, largestDiagonal);
        if (++singularRetries >= kSingularRetries) reason = kSingular;
        continue;
      }
      singularRetries = 0;
      const Eigen::VectorXd unclipped = p + d;
      trial = unclipped;
      box.Project(trial);
      const bool clipped = trial != unclipped;
      const Eigen::VectorXd h = trial - p;
      stepSquared = h.squaredNorm();
      if (std::sqrt(stepSquared) <= options.stepThreshold * (pNorm + options.stepThreshold)) {
        reason = kSmallStep;
        break;
      }
      if (!evaluator.Values(trial, hxTrial)) {
        reason = evaluator.stopped ? kLevmarStoppedByCaller : kInvalidValues;
        break;
      }
      eTrial = x - hxTrial;
      double trialError = eTrial.squaredNorm();
      // Reduction the linear model predicts for the step: ||e||^2 - ||e - J h||^2.
      const double predicted = 2.0 * g.dot(h) - (jacobian * h).squaredNorm();
      if (predicted > 0.0 && trialError < error) {
        const double gain = (error - trialError) / predicted;
        mu *= std::max(1.0 / 3.0, 1.0 - std::pow(2.0 * gain - 1.0, 3));
        nu = 2.0;
        accepted = true;
      } else {
        if (clipped) {
          // The box cut the damped step: a projected-gradient step along P(p + t g), t from the
          // length of the damped step down, with the Armijo rule on ||e||^2 (gradient -2 g).
          double t = d.norm() / g.norm();
          for (int trialCount = 0; trialCount < kArmijoTrials && !accepted; ++trialCount, t *= kArmijoShrink) {
            trial = p + t * g;
            box.Project(trial);
            const double descent = g.dot(trial - p);
            if (!(descent > 0.0)) break;
            if (!evaluator.Values(trial, hxTrial)) {
              reason = evaluator.stopped ? kLevmarStoppedByCaller : kInvalidValues;
              break;
            }
            eTrial = x - hxTrial;
            trialError = eTrial.squaredNorm();
            accepted = trialError <= error - 2.0 * kArmijoSlope * descent;
          }
          if (reason != kRunning) break;
          if (accepted) stepSquared = (trial - p).squaredNorm();
        }
        IncreaseDamping(mu, nu, largestDiagonal);
        if (!(mu < kLargestGrowth)) reason = kNoReduction;
      }
      if (accepted) {
        p = trial;
        hx = hxTrial;
        e = eTrial;
        error = trialError;
        jacobianAtP = false;
      }
    }
  }

  // The covariance wants the Jacobian at the final point (not after the caller's stop).
  bool covarianceReady = haveJacobian && jacobianAtP;
  const bool failed = reason == kSingular || reason == kInvalidValues;
  if (wantCovariance && !failed && !covarianceReady && reason != kLevmarStoppedByCaller) {
    covarianceReady = evaluator.Jacobian(p, hx, jacobian);
  }
  if (wantCovariance && !failed) {
    result.covarianceValid = true;
    result.covariance = covarianceReady ? LeastSquaresCovariance(jacobian, error)
                                        : Eigen::MatrixXd::Constant(m, m, std::numeric_limits<double>::quiet_NaN());
  }

  result.status = failed ? LM_ERROR : iterations;
  result.info[1] = error;
  result.info[2] = gradientNorm;
  result.info[3] = stepSquared;
  result.info[4] = largestDiagonal > 0.0 ? mu / largestDiagonal : 0.0;
  result.info[5] = iterations;
  result.info[6] = reason;
  result.info[7] = evaluator.calls;
  result.info[8] = evaluator.jacobians;
  result.info[9] = systems;
  return result;
}

}  // namespace levmar
