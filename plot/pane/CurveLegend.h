#pragma once
// The legend box of a curve pane: the curves' names in columns in a corner of the frame where
// they cover no curve (or, when none is free, right of the frame or above it), never below its
// bottom edge, over at most a third of the frame's width. When the box cannot
// hold a name for every curve, it names those within the shown x range, and when these are
// still too many, those that carry the most there (the setting fragment first). The named curves
// are drawn in their colours; the others, in view or not, are drawn under them in one pale grey
// that the box's last line names with their count: no line is hidden (a weak line beside a
// strong one stays in sight), and none is drawn in a colour the box does not name. Zooming in on
// a range leaves fewer curves to name.

#include <vector>

#include "platform/owl/Geometry.h"

class TMyPlot;

struct CurveLegendLayout {
  int left = 0;     // the box's left edge [logical units]
  int top = 0;      // the box's upper edge [logical units]
  int width = 0;    // of one column [logical units]
  int rows = 0;     // lines per column
  int columns = 0;  // 0: nothing to name
  std::vector<bool> named;  // per curve of the pane
  bool greyUnnamed = false; // the box cannot name every curve: the others are drawn grey
  int leftOut = 0;          // curves in view the box does not name
  bool outside = false;     // right of the frame or above it, not inside it

  bool Coloured(int curve) const { return !greyUnnamed || named[static_cast<std::size_t>(curve)]; }
  // The box at (left, top): one line more than the names take, and half a line below them, so
  // that the last name hanging below its line stays inside however its small font's pixels
  // round (on a scaled screen too) [logical units, y upward].
  TRect Box(int lineHeight) const {
    return {left, top, left + columns * width - 10, top - (rows + 1) * lineHeight - lineHeight / 2 - 25};
  }
};

// nameChars: the longest name in characters; charWidth and lineHeight of the small font, top
// the box's upper edge (below the frame's top edge) [logical units]; the box stands at the
// frame's right edge. Box mode only (legend mode 1): in the other modes every curve has its
// colour.
CurveLegendLayout ArrangeCurveLegend(const TMyPlot& pane, int nameChars, int charWidth, int lineHeight, int top);
