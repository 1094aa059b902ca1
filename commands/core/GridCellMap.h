#pragma once
// A cell map over the grid of a two-parameter search, described without windows: one cell per
// grid point, its three header lines and the window marks around one chosen point.

#include <array>
#include <string>
#include <vector>

struct GridCellMap {
  std::string title;
  std::vector<double> x, halfX, y, halfY, values;  // one cell per grid point; -777 is not drawn
  double xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  std::string xTitle, yTitle;
  double markX = 0, markHalfX = 0, markY = 0, markHalfY = 0;
  bool positiveScale = false;  // cells of 0 or less do not count for the colours
  std::array<std::string, 3> header;
};
