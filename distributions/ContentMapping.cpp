/*
 * Moves the content of a distribution onto a new grid. CarryContent integrates each old interval
 * and spreads a positive result over the cells that the shifted interval overlaps.
 * SetValuesFromCellContents then turns the cells into point values.
 */
#include "distributions/ContentMapping.h"

#include <algorithm>
#include <cstddef>

#include "distributions/distribution2.h"

namespace {

// Adds content spread evenly over [low, high] to the cells of the rising grid.
void SpreadOverCells(std::vector<double>& cells, const std::vector<double>& grid, double low,
                     double high, double content) {
  const std::size_t last = grid.size() - 1;
  if (high <= grid.front() || low >= grid.back()) return;
  // A collapsed interval has no width to share over, so its content goes whole into one cell; at
  // the inner edge 1 of grid 0, 1, 2 that is the upper cell.
  if (high - low <= 0) {
    const auto upper = std::upper_bound(grid.begin(), grid.end(), low);
    const std::size_t cell = std::min(static_cast<std::size_t>(upper - grid.begin()), last) - 1;
    cells[cell] += content;
    return;
  }
  for (std::size_t j = 0; j < last; ++j) {
    const double overlap = std::min(high, grid[j + 1]) - std::max(low, grid[j]);
    // Content 6 over [0.5, 2] on grid 0, 1, 2 gives 2 and 4; shares beyond the grid ends are
    // dropped.
    if (overlap > 0) cells[j] += content * overlap / (high - low);
  }
}

}  // namespace

void CarryContent(distribution2& d, const std::vector<double>& newX, const std::vector<double>& grid) {
  const int n = d.GetLastIndex();
  std::vector<double> cells(grid.size() - 1, 0.0);
  for (int i = 0; i < n; ++i) {
    double unused;
    const double content = d.IntervalIntegral(i, unused);
    if (content <= 0) continue;
    const double a = newX[static_cast<std::size_t>(i)];
    const double b = newX[static_cast<std::size_t>(i) + 1];
    SpreadOverCells(cells, grid, std::min(a, b), std::max(a, b), content);
  }
  // The integrals above need the old abscissae, so the grid is set only after them. It must have
  // as many points as d.
  d.SetAllX(grid.data());
  d.UpdateRangeFromX();
  SetValuesFromCellContents(d, cells);
}

void SetValuesFromCellContents(distribution2& d, const std::vector<double>& cells) {
  const int n = d.GetLastIndex();
  for (int j = 0; j <= n; ++j) {
    const std::size_t k = static_cast<std::size_t>(j);
    const double left = j > 0 ? cells[k - 1] : 0.0;
    const double right = j < n ? cells[k] : 0.0;
    // Dividing by the span of both neighbouring cells keeps the trapezoid sum: cells 2 and 4 on
    // grid 0, 1, 2 give values 2, 3, 4, whose integral is 6.
    const double width = d.GetX(j < n ? j + 1 : j) - d.GetX(j > 0 ? j - 1 : j);
    d.SetBinValue(j, width > 0 ? (left + right) / width : 0.0);
  }
  d.ResetStatistics();
}
