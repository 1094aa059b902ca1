#pragma once
// The graded energy grid of the evaporation distributions: steps growing as the square root of
// the point's index (over 100 MeV with 32 points: 0.6 MeV at the low end, 1.6 MeV near the
// particle thresholds, where the residues are decided, 4.8 MeV at the top).

// Fills x[0 .. n-1] from low (floored at 0.001; a high at or below it becomes low + 1) to
// 0.999999 high: x[k] = low + (top - low) (k / (n - 1))^1.5.
void MakeGradedGrid(double* x, int n, double low, double high);

// Installs MakeGradedGrid as the grid builder of the distribution sums (idempotent).
void InstallGradedGrid();
