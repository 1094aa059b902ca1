/*
 * Builds a scan axis from a dialog's range, computing the step last, from the limit and point
 * count already corrected.
 */
#include "commands/core/GridAxis.h"

#include <algorithm>

#include "numerics/GridMerit.h"
#include "settings/OptimisationSettings.h"

GridAxis GridAxisOf(const ScanGrid& grid, bool blockExists) {
  GridAxis axis;
  axis.minimum = grid.minimum;
  axis.maximum = blockExists ? grid.maximum : grid.minimum;
  axis.points = blockExists ? std::max(grid.points, 1) : 1;
  axis.step = GridStep(axis.minimum, axis.maximum, axis.points);
  return axis;
}
