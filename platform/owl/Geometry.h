#pragma once
// Points, sizes and rectangles in a device context's logical units (integers, as the
// drawing code works in whole logical units). A rectangle runs from left, top to right,
// bottom; filling and outlining leave out its right and bottom edges.

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  TRect() = default;
  TRect(int left, int top, int right, int bottom)
      : left(left), top(top), right(right), bottom(bottom) {}
  TRect(const TPoint& origin, const TSize& extent)
      : left(origin.x), top(origin.y), right(origin.x + extent.cx), bottom(origin.y + extent.cy) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // Whether the point lies inside: left and top edges included, right and bottom excluded.
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  TPoint TopLeft() const { return {left, top}; }
  // The same rectangle with left <= right and top <= bottom.
  TRect Normalized() const {
    return {left < right ? left : right, top < bottom ? top : bottom, left < right ? right : left,
            top < bottom ? bottom : top};
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};
