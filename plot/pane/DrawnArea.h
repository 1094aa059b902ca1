#pragma once
// Where a pane's data are drawn, pixel by pixel over a device rectangle (the frame): a box
// placed over it (a legend, a note) covers no data when none of its pixels is drawn. The data
// are drawn into it as on the screen, through a context of the screen's mapping, so every pen
// width, symbol and error bar counts.

#include <QImage>
#include <functional>
#include <vector>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Geometry.h"

// What one curve covers, column by column of device pixels: the rows from its highest to its
// lowest drawn pixel in each column, the span between taken whole (a curve drawn as a function
// of x covers one run there). A few numbers a column, where a curve's picture would take the
// frame's pixels: a pane of hundreds of curves keeps one of these for each.
class DrawnColumns {
 public:
  DrawnColumns() = default;  // covers nothing
  // Whether the curve covers any pixel within the rectangle [device pixels, left <= right,
  // top <= bottom].
  bool Covers(const TRect& device) const;

 private:
  friend class DrawnArea;
  struct Span {
    int top = -1, bottom = -1;  // rows of the first and last drawn pixel; -1: none
  };
  std::vector<Span> spans_;  // from the area's left edge
  TPoint origin_;
};

class DrawnArea {
 public:
  DrawnArea() = default;  // covers nothing
  // Nothing drawn yet over `device` [device pixels, left <= right, top <= bottom].
  explicit DrawnArea(const TRect& device);
  // Draws into the area through a context whose mapping is dc's.
  void Draw(const TDC& dc, const std::function<void(TDC&)>& paint);
  // Whether anything is drawn within the rectangle [device pixels, left <= right, top <= bottom].
  bool Covers(const TRect& device) const;
  // What is drawn, column by column; Clear makes the area ready for the next curve.
  DrawnColumns Columns() const;
  void Clear();

 private:
  QImage drawn_;  // white where nothing is drawn
  TPoint origin_;
};
