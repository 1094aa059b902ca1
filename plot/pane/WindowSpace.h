#pragma once
// The logical space of a plot window: 1000 x 1000 units over the part `region` (in 1/1000 of
// the drawing area) of a drawing area of width x height device pixels that starts `leftOffset`
// pixels right of the device's left edge; y grows upward.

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
