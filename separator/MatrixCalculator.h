#pragma once
// The arithmetic of the matrix calculator: a square matrix X of dimension 2 to 6 that the user
// edits, a memory matrix M, and one step of undo (the copies X' and M' taken before the last
// operation).

#include "separator/Matrix.h"

class MatrixCalculator {
 public:
  static constexpr int kSmallest = 2;
  static constexpr int kLargest = 6;

  // X the n x n unit matrix (n clamped to 2..6), M unit, no undo.
  explicit MatrixCalculator(int n = kLargest);

  int Dimension() const { return x_.GetRows(); }
  MATRIX& X() { return x_; }
  const MATRIX& X() const { return x_; }
  MATRIX& Memory() { return m_; }
  const MATRIX& Memory() const { return m_; }
  bool UndoAvailable() const { return undo_; }

  // New dimension, clamped to 2..6 (returned). When it changes X and X' become unit matrices,
  // M the unit matrix and M' zero; undo is no longer available.
  int Resize(int n);
  // After X was replaced from a file: undo unavailable; when its dimension changed, M the
  // unit matrix and M' zero of the new dimension.
  void Loaded(int previousDimension);

  // Each operation keeps X' = X and M' = M first and makes undo available. Refused operations
  // (a singular X, a division by 0) return false and change nothing.
  bool Inverse();
  void Transpose();
  // Gaussian elimination to upper (lower) triangular form; an odd row permutation is
  // compensated by negating the last row, so the determinant stays.
  void UpperTriangular();
  void LowerTriangular();
  void Unit();
  void ZeroMatrix();
  void ExchangeWithMemory();
  void AddMemory();
  void SubtractMemory();
  void MultiplyByMemory();  // X x M, X on the left
  void Scale(double coefficient);
  bool Divide(double coefficient);

  // Back to X' and M'; false (nothing done) when undo is not available.
  bool Undo();

  // The coefficient offered for the product and division with a number; kept while the
  // program runs (1 at start).
  static double& Coefficient();
  static void ResetCoefficient();

 private:
  void SaveUndo();

  MATRIX x_;
  MATRIX xBefore_;
  MATRIX m_;
  MATRIX mBefore_;
  bool undo_ = false;
};
