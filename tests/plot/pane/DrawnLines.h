#pragma once
// Questions on the lines a pane draws for a curve (TMyPlot::CurveLines, logical units): where
// they pass, for the checks of a drawing against its saved table.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/owl/Geometry.h"

// Whether a drawn line passes within two logical units of the point (the saved numbers' digits).
inline bool OnADrawnLine(const std::vector<std::vector<TPoint>>& lines, TPoint p) {
  for (const std::vector<TPoint>& line : lines)
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const double ax = line[i].x, ay = line[i].y, bx = line[i + 1].x, by = line[i + 1].y;
      const double length2 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
      const double along = (p.x - ax) * (bx - ax) + (p.y - ay) * (by - ay);
      const double t = length2 > 0 ? std::clamp(along / length2, 0.0, 1.0) : 0;
      if (std::hypot(ax + t * (bx - ax) - p.x, ay + t * (by - ay) - p.y) <= 2) return true;
    }
  return false;
}

// Whether a drawn line spans the logical x by more than a unit on each side.
inline bool DrawnOver(const std::vector<std::vector<TPoint>>& lines, int px) {
  return std::any_of(lines.begin(), lines.end(), [px](const std::vector<TPoint>& line) {
    const auto [left, right] =
        std::minmax_element(line.begin(), line.end(), [](const TPoint& a, const TPoint& b) { return a.x < b.x; });
    return left->x + 1 < px && px < right->x - 1;
  });
}
