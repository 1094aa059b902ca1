#pragma once
// The models the entry points hand to the solver: the caller's C functions, the same seen in
// scaled parameters (p = dscl * q) and the same seen in the free parameters y of linear equality
// constraints A p = b (p = p0 + Z y, Z a basis of the null space of A).

#include <vector>

#include "numerics/levmar/Levmar.h"
#include "numerics/levmar/LevmarSolver.h"

namespace levmar {

// The caller's func and jacf (jacf null: no analytic Jacobian). The model receives a copy of
// the parameters, since levmar's signature lets it write into them.
class CallbackModel : public LeastSquaresModel {
 public:
  CallbackModel(LevmarFunction func, LevmarJacobian jacf, int m, int n, void* adata);
  int Parameters() const override { return m_; }
  int Measurements() const override { return n_; }
  void Evaluate(const Eigen::VectorXd& p, Eigen::VectorXd& hx) override;
  bool HasJacobian() const override { return jacf_ != nullptr; }
  void Jacobian(const Eigen::VectorXd& p, RowMajorMatrix& jacobian) override;

 private:
  LevmarFunction func_;
  LevmarJacobian jacf_;
  int m_, n_;
  void* adata_;
  Eigen::VectorXd copy_;
};

// The model in q = p / scale.
class ScaledModel : public LeastSquaresModel {
 public:
  ScaledModel(LeastSquaresModel& inner, Eigen::VectorXd scale) : inner_(inner), scale_(std::move(scale)) {}
  int Parameters() const override { return inner_.Parameters(); }
  int Measurements() const override { return inner_.Measurements(); }
  void Evaluate(const Eigen::VectorXd& q, Eigen::VectorXd& hx) override;
  bool HasJacobian() const override { return inner_.HasJacobian(); }
  void Jacobian(const Eigen::VectorXd& q, RowMajorMatrix& jacobian) override;

 private:
  LeastSquaresModel& inner_;
  Eigen::VectorXd scale_;
  Eigen::VectorXd p_;
};

// The affine set A p = b written p = particular + basis * y.
struct ConstraintElimination {
  Eigen::VectorXd particular;  // the solution of A p = b of least norm
  Eigen::MatrixXd basis;       // m x (m - k), orthonormal columns spanning the null space of A
};

// From the k x m matrix A (row by row) and b; false when the rows of A are dependent or k is
// not between 1 and m - 1. The basis comes from the QR factorisation of A^T.
bool EliminateConstraints(const double* a, const double* b, int k, int m, ConstraintElimination& elimination);

// The model in the free parameters y.
class EliminatedModel : public LeastSquaresModel {
 public:
  EliminatedModel(LeastSquaresModel& inner, const ConstraintElimination& elimination)
      : inner_(inner), elimination_(elimination) {}
  int Parameters() const override { return static_cast<int>(elimination_.basis.cols()); }
  int Measurements() const override { return inner_.Measurements(); }
  void Evaluate(const Eigen::VectorXd& y, Eigen::VectorXd& hx) override;
  bool HasJacobian() const override { return inner_.HasJacobian(); }
  void Jacobian(const Eigen::VectorXd& y, RowMajorMatrix& jacobian) override;

 private:
  LeastSquaresModel& inner_;
  const ConstraintElimination& elimination_;
  Eigen::VectorXd p_;
  RowMajorMatrix full_;
};

}  // namespace levmar
