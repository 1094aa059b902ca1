#pragma once
// The Levenberg-Marquardt solver behind the C entry points of Levmar.h: the model seen through
// a small interface (so that scaling and the elimination of linear constraints wrap it), the
// damped Gauss-Newton iteration, the box-constrained projected variant and the covariance.

#include <Eigen/Dense>
#include <array>
#include <functional>
#include <vector>

namespace levmar {

using RowMajorMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The model values f(p) (n of them) of m parameters, with or without an analytic Jacobian.
class LeastSquaresModel {
 public:
  virtual ~LeastSquaresModel() = default;
  virtual int Parameters() const = 0;
  virtual int Measurements() const = 0;
  virtual void Evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& hx) = 0;
  virtual bool HasJacobian() const = 0;
  // n x m matrix df/dp; called only when HasJacobian().
  virtual void Jacobian(const Eigen::VectorXd& p, RowMajorMatrix& jacobian) = 0;
};

// opts of Levmar.h, all five entries (delta unused with an analytic Jacobian).
struct SolverOptions {
  double tau;
  double gradientThreshold;  // eps1
  double stepThreshold;      // eps2
  double errorThreshold;     // eps3 on ||e||^2
  double delta;
};

// Reads opts (null: the defaults); `count` entries are read (4 for the analytic Jacobian).
SolverOptions ReadOptions(const double* opts, int count);

// lower and upper are empty for an unconstrained fit, else m bounds each (+-infinity allowed).
struct Box {
  Eigen::VectorXd lower;
  Eigen::VectorXd upper;
  bool Empty() const { return lower.size() == 0; }
  void Project(Eigen::VectorXd& p) const;
};

struct SolverResult {
  int status = 0;  // iterations, or LM_ERROR
  std::array<double, 10> info{};
  bool covarianceValid = false;
  Eigen::MatrixXd covariance;  // m x m when covarianceValid
};

// Minimises ||x - f(p)||^2 from p (projected into the box first); p holds the result. The stop
// predicate (may be empty) is asked after every model call. The covariance is computed when
// wantCovariance, from the Jacobian at the final p.
SolverResult Solve(LeastSquaresModel& model, Eigen::VectorXd& p, const Eigen::VectorXd& x, const Box& box,
                   int itmax, const SolverOptions& options, bool wantCovariance,
                   const std::function<bool()>& stop);

// (J^T J)^-1 errorSquared / (n - rank); NaN everywhere when n - rank < 1. The pseudo-inverse
// stands in for the inverse when J^T J is singular.
Eigen::MatrixXd LeastSquaresCovariance(const RowMajorMatrix& jacobian, double errorSquared);

// levmar's finite-difference step for a parameter: 1e-4 |p| and never below |delta|; when both
// are 0 (a delta read as 0 at a parameter at 0) the default delta, never a step of 0.
double DifferenceStep(double parameter, double delta);

}  // namespace levmar
