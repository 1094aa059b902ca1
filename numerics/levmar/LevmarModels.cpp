/*
 * Lets one solver work on the caller's C callbacks in plain, scaled or reduced parameters. The two
 * wrapping models turn the solver's point back into p, ask the inner model, and multiply its
 * Jacobian by the derivative of p. EliminateConstraints has to succeed before an EliminatedModel
 * is evaluated.
 */
#include "numerics/levmar/LevmarModels.h"

namespace levmar {

CallbackModel::CallbackModel(LevmarFunction func, LevmarJacobian jacf, int m, int n, void* adata)
    : func_(func), jacf_(jacf), m_(m), n_(n), adata_(adata), copy_(m) {}

void CallbackModel::Evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& hx) {
  copy_ = p;
  hx.resize(n_);
  func_(copy_.data(), hx.data(), m_, n_, adata_);
}

void CallbackModel::Jacobian(const Eigen::VectorXd& p, RowMajorMatrix& jacobian) {
  copy_ = p;
  // Sized before the call because the callback writes n * m values row by row through the bare
  // pointer.
  jacobian.resize(n_, m_);
  jacf_(copy_.data(), jacobian.data(), m_, n_, adata_);
}

void ScaledModel::Evaluate(const Eigen::VectorXd& q, Eigen::VectorXd& hx) {
  p_ = q.cwiseProduct(scale_);
  inner_.Evaluate(p_, hx);
}

void ScaledModel::Jacobian(const Eigen::VectorXd& q, RowMajorMatrix& jacobian) {
  p_ = q.cwiseProduct(scale_);
  inner_.Jacobian(p_, jacobian);
  jacobian = jacobian * scale_.asDiagonal();  // df/dq = df/dp * dscl
}

bool EliminateConstraints(const double* a, const double* b, int k, int m, ConstraintElimination& elimination) {
  if (k < 1 || k >= m) return false;
  const Eigen::Map<const RowMajorMatrix> matrix(a, k, m);
  const Eigen::Map<const Eigen::VectorXd> rightSide(b, k);
  const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(matrix.transpose());
  // Dependent rows leave more than m - k null directions, so the basis would miss some: (1, 1, 0)
  // and (2, 2, 0) have rank 1, not 2.
  if (qr.rank() < k) return false;
  // A^T Pi = Q R: the first k columns of Q span the rows of A, the others its null space.
  const Eigen::MatrixXd q = qr.householderQ() * Eigen::MatrixXd::Identity(m, m);
  elimination.basis = q.rightCols(m - k);
  elimination.particular = matrix.completeOrthogonalDecomposition().solve(rightSide);
  return elimination.particular.allFinite();
}

void EliminatedModel::Evaluate(const Eigen::VectorXd& y, Eigen::VectorXd& hx) {
  p_ = elimination_.particular + elimination_.basis * y;
  inner_.Evaluate(p_, hx);
}

void EliminatedModel::Jacobian(const Eigen::VectorXd& y, RowMajorMatrix& jacobian) {
  p_ = elimination_.particular + elimination_.basis * y;
  inner_.Jacobian(p_, full_);
  jacobian = full_ * elimination_.basis;  // df/dy = df/dp * Z
}

}  // namespace levmar
