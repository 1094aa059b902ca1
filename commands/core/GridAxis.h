#pragma once
// One scanned value of the grid searches: `points` values from minimum by step.

struct ScanGrid;

struct GridAxis {
  double minimum = 0.0;
  double maximum = 0.0;
  int points = 1;
  double step = 1.0;
  double At(int i) const { return minimum + i * step; }
};

// The axis of a range of a dialog: at least one point, a step below 1e-10 taken as 1.0; a
// missing block scans one point at the minimum.
GridAxis GridAxisOf(const ScanGrid& grid, bool blockExists = true);
