#include "models/FissionCSmatrix.h"

FissionCSmatrix::FissionCSmatrix(int zSize, int nSize) { Resize(zSize, nSize, false); }

bool FissionCSmatrix::Resize(int zSize, int nSize, bool clear) {
  if (zSize == zSize_ && nSize == nSize_ && HasCells()) {
    if (clear) Clear();
    return false;
  }
  zSize_ = zSize;
  nSize_ = nSize;
  rows_ = zSize - 3;
  columns_ = nSize - 3;
  cells_.clear();
  const bool withinLimits = zSize > 2 && zSize <= kMaxZSize && nSize > 2 && nSize <= kMaxNSize;
  if (!withinLimits) return false;
  cells_.assign(static_cast<std::size_t>(rows_) * columns_, 0.0f);
  return true;
}

void FissionCSmatrix::Clear() {
  for (float& cell : cells_)
    if (cell != -1.0f) cell = 0.0f;
}

int FissionCSmatrix::CellIndex(int Z, int N, bool guarded) const {
  if (guarded) {
    if (!HasCells()) return -1;
    if (Z < 2 || N < 2 || Z > zSize_ - 2 || N > nSize_ - 2) return -2;
  }
  return (Z - 2) * columns_ + (N - 2);
}

void FissionCSmatrix::Set(int Z, int N, float value, bool guarded) {
  const int index = CellIndex(Z, N, guarded);
  if (index < 0 || index >= static_cast<int>(cells_.size())) return;
  if (guarded && value < 0) return;
  cells_[static_cast<std::size_t>(index)] = value;
}

void FissionCSmatrix::Add(int Z, int N, float value) {
  const int index = CellIndex(Z, N, true);
  if (index < 0 || value < 0) return;
  cells_[static_cast<std::size_t>(index)] += value;
}

float FissionCSmatrix::Get(int Z, int N, bool guarded) const {
  const int index = CellIndex(Z, N, guarded);
  if (index < 0 || index >= static_cast<int>(cells_.size())) return 0.0f;
  const float value = cells_[static_cast<std::size_t>(index)];
  return guarded && value < 0 ? 0.0f : value;
}

void FissionCSmatrix::CopyFrom(const FissionCSmatrix& other) {
  Resize(other.zSize_, other.nSize_, false);
  cells_ = other.cells_;
}
