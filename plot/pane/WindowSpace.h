#pragma once
// The logical space of a plot window: 1000 x 1000 units over the part `region` (in 1/1000 of
// the drawing area) of a drawing area of width x height device pixels that starts `leftOffset`
// pixels right of the device's left edge; y grows upward.

#include <algorithm>
#include <cmath>

#include "platform/owl/DeviceContext.h"

inline constexpr int kWindowSpace = 1000;

inline void SetWindowSpaceMapping(TDC& dc, int width, int height, const TRect& region,
                                  int leftOffset) {
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowOrg(TPoint{0, 0});
  dc.SetWindowExt(TSize{kWindowSpace, kWindowSpace});
  dc.SetViewportExt(TSize{region.Width() * width / kWindowSpace,
                          -((region.bottom - region.top) * height / kWindowSpace)});
  dc.SetViewportOrg(TPoint{region.left * width / kWindowSpace + leftOffset,
                           region.bottom * height / kWindowSpace});
}

// A logical point or rectangle of the device context in whole device pixels.
inline TPoint LogicalToDevicePoint(const TDC& dc, int x, int y) {
  const QPointF device = dc.LogicalToDevice(x, y);
  return {static_cast<int>(std::lround(device.x())), static_cast<int>(std::lround(device.y()))};
}
inline TRect LogicalToDeviceRect(const TDC& dc, const TRect& rect) {
  const TPoint topLeft = LogicalToDevicePoint(dc, rect.left, rect.top);
  const TPoint bottomRight = LogicalToDevicePoint(dc, rect.right, rect.bottom);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// The logical units that a number of device pixels spans across and down the device context
// (rounded up).
inline int LogicalUnitsAcross(const TDC& dc, int pixels) {
  const double perUnit = std::abs(dc.LogicalToDevice(1000, 0).x() - dc.LogicalToDevice(0, 0).x()) / 1000;
  return perUnit > 0 ? static_cast<int>(std::ceil(pixels / perUnit)) : 0;
}
inline int LogicalUnitsDown(const TDC& dc, int pixels) {
  const double perUnit = std::abs(dc.LogicalToDevice(0, 0).y() - dc.LogicalToDevice(0, 1000).y()) / 1000;
  return perUnit > 0 ? static_cast<int>(std::ceil(pixels / perUnit)) : 0;
}

// Whether two logical rectangles (y either way) share no area; an empty one shares none.
inline bool LogicalRectsApart(const TRect& a, const TRect& b) {
  if (a.left == a.right || a.top == a.bottom || b.left == b.right || b.top == b.bottom) return true;
  return a.right <= b.left || b.right <= a.left || std::min(a.top, a.bottom) >= std::max(b.top, b.bottom) ||
         std::min(b.top, b.bottom) >= std::max(a.top, a.bottom);
}
