#include "separator/MatrixCalculator.h"

#include <algorithm>

namespace {

void MakeUnit(MATRIX& m, int n) {
  m.Allocate(n, n, m.GetUnits());
  m.SetIdentity();
}

}  // namespace

MatrixCalculator::MatrixCalculator(int n) : x_(1, 1), xBefore_(1, 1), m_(1, 1), mBefore_(1, 1) {
  n = std::clamp(n, kSmallest, kLargest);
  MakeUnit(x_, n);
  MakeUnit(xBefore_, n);
  MakeUnit(m_, n);
  mBefore_.Allocate(n, n, UnitsMillimetre);
}

int MatrixCalculator::Resize(int n) {
  n = std::clamp(n, kSmallest, kLargest);
  if (n == Dimension()) return n;
  MakeUnit(x_, n);
  MakeUnit(xBefore_, n);
  MakeUnit(m_, n);
  mBefore_.Allocate(n, n, UnitsMillimetre);
  undo_ = false;
  return n;
}

void MatrixCalculator::Loaded(int previousDimension) {
  undo_ = false;
  const int n = Dimension();
  if (n == previousDimension) return;
  xBefore_.Allocate(n, n, x_.GetUnits());
  MakeUnit(m_, n);
  mBefore_.Allocate(n, n, UnitsMillimetre);
}

void MatrixCalculator::SaveUndo() {
  xBefore_.Assign(x_);
  mBefore_.Assign(m_);
  undo_ = true;
}

bool MatrixCalculator::Inverse() {
  const auto inverse = MATRIX::Inverse(x_);
  if (!inverse) return false;
  SaveUndo();
  x_.Assign(*inverse);
  return true;
}

void MatrixCalculator::Transpose() {
  SaveUndo();
  x_.Assign(MATRIX::Transposed(xBefore_));
}

void MatrixCalculator::UpperTriangular() {
  SaveUndo();
  if (x_.ForwardEliminate() < 0) x_.ScaleRow(Dimension() - 1, -1.0);
}

void MatrixCalculator::LowerTriangular() {
  SaveUndo();
  if (x_.BackwardEliminate() < 0) x_.ScaleRow(Dimension() - 1, -1.0);
}

void MatrixCalculator::Unit() {
  SaveUndo();
  x_.SetIdentity();
}

void MatrixCalculator::ZeroMatrix() {
  SaveUndo();
  x_.Zero();
}

void MatrixCalculator::ExchangeWithMemory() {
  SaveUndo();
  x_.Assign(m_);
  m_.Assign(xBefore_);
}

void MatrixCalculator::AddMemory() {
  SaveUndo();
  x_.AddInPlace(m_);
}

void MatrixCalculator::SubtractMemory() {
  SaveUndo();
  x_.SubtractInPlace(m_);
}

void MatrixCalculator::MultiplyByMemory() {
  SaveUndo();
  x_.Assign(MATRIX::Multiply(xBefore_, m_));
}

void MatrixCalculator::Scale(double coefficient) {
  SaveUndo();
  x_.ScaleInPlace(coefficient);
}

bool MatrixCalculator::Divide(double coefficient) {
  if (coefficient == 0.0) return false;
  SaveUndo();
  return x_.DivideInPlace(coefficient);
}

bool MatrixCalculator::Undo() {
  if (!undo_) return false;
  x_.Assign(xBefore_);
  m_.Assign(mBefore_);
  undo_ = false;
  return true;
}

double& MatrixCalculator::Coefficient() {
  static double coefficient = 1.0;
  return coefficient;
}

void MatrixCalculator::ResetCoefficient() { Coefficient() = 1.0; }
