#pragma once
// Where a block of the line lies along a plot axis: an interval in x and in y, filled in the
// colour of the block type, with an optional label.

#include <string>

struct BlockPlotPosition {
  double x1 = 0, x2 = 0;  // x1 <= x2
  double y1 = 0, y2 = 0;  // y1 <= y2; -777 stands for the bottom (y1) or top (y2) edge
  int type = 0;           // block type code, selects the fill colour
  std::string name;       // empty: no label
};
