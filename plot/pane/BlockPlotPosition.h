#pragma once
// Where a block of the line lies along a plot axis: an interval in x and in y, filled in the
// colour of the block type, with an optional label. Plots along the beam line hand a list of
// them to a pane, which draws the marks under everything else and their labels over the grid.

#include <array>
#include <string>

#include "platform/owl/GdiObjects.h"

// What a mark needs of an element of an outside ray-tracing trace file: its kind (0 to 17),
// entrance and exit along the trace, half-apertures [same units as the plot's y] and name.
struct RayTraceElement {
  int kind = 0;
  double entrance = 0;
  double exit = 0;
  double horizontalHalfAperture = 0;  // > 0 when known
  double verticalHalfAperture = 0;
  std::string name;
};

// The fill colours of the marks by block type code (18: no block).
extern const std::array<TColor, 19> BlockTypeColours;
// The block type whose colour an element kind of a ray-tracing trace takes.
int RayTraceKindColourIndex(int kind);

// The bound value that stands for the edge of the plot rectangle.
inline constexpr double kPlotEdge = -777;

struct BlockPlotPosition {
  double x1 = 0, x2 = 0;  // x1 <= x2
  double y1 = 0, y2 = 0;  // y1 <= y2; kPlotEdge stands for the bottom (y1) or top (y2) edge
  int type = 0;           // block type code, selects the fill colour
  std::string name;       // empty: no label

  BlockPlotPosition() = default;
  // The bounds are put in order; a null name gives no label.
  BlockPlotPosition(int blockType, const char* label, double xa, double xb, double ya, double yb);
  // A mark of a ray-tracing element, its entrance and exit as stored, over y -10000..10000;
  // variant 1 limits y to the horizontal half-aperture, 2 to the vertical one, when positive.
  BlockPlotPosition(const RayTraceElement& element, int variant);
};

// The fill colour of a mark (of "no block" for a type code outside the table).
TColor BlockMarkColour(const BlockPlotPosition& mark);
