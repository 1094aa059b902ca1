#pragma once
// A table of single-precision yields [mb] over the fragments (Z', N') of one fissioning
// nucleus (Z, N): the cells Z' = 2 .. Z - 2 and N' = 2 .. N - 2, cell (Z', N') at
// (Z' - 2) x columns + (N' - 2). Cells exist only for 2 < Z <= 200 and 2 < N <= 500; without
// cells every guarded read gives 0 and every guarded write is ignored.

#include <vector>

class FissionCSmatrix {
 public:
  FissionCSmatrix(int zSize, int nSize);

  // New sizes. When they are those of the table and it has cells, only clears them (if asked)
  // and returns false; otherwise makes cells set to 0 for sizes within the limits (true) or
  // leaves the table without cells (false).
  bool Resize(int zSize, int nSize, bool clear);
  // Every cell that does not hold -1 becomes 0.
  void Clear();
  // The flat index of (Z', N'); guarded: -1 without cells, -2 outside the valid cells.
  int CellIndex(int Z, int N, bool guarded) const;
  // Unguarded: stores any value at the index (ignored only where it would leave the cells);
  // guarded: stores only a value >= 0 in a valid cell.
  void Set(int Z, int N, float value, bool guarded);
  // Adds a value >= 0 to a valid cell.
  void Add(int Z, int N, float value);
  // Guarded: 0 outside the valid cells, and a negative cell reads 0.
  float Get(int Z, int N, bool guarded) const;
  void CopyFrom(const FissionCSmatrix& other);

  bool HasCells() const { return !cells_.empty(); }
  int GetZSize() const { return zSize_; }
  int GetNSize() const { return nSize_; }
  int GetRows() const { return rows_; }
  int GetColumns() const { return columns_; }

  static constexpr int kMaxZSize = 200;
  static constexpr int kMaxNSize = 500;

 private:
  int zSize_ = 0;
  int nSize_ = 0;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<float> cells_;
};
