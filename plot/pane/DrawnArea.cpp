/*
 * Renders data off screen into a greyscale image of the device rectangle's size, then scans its
 * pixels to tell whether a box overlaps them. Draw must come before Covers, and repeated calls
 * accumulate.
 */
#include "plot/pane/DrawnArea.h"

#include <algorithm>

DrawnArea::DrawnArea(const TRect& device) : origin_{device.left, device.top} {
  if (device.Width() <= 0 || device.Height() <= 0) return;
  drawn_ = QImage(device.Width(), device.Height(), QImage::Format_Grayscale8);
  drawn_.fill(Qt::white);
}

void DrawnArea::Draw(const TDC& dc, const std::function<void(TDC&)>& paint) {
  if (drawn_.isNull()) return;
  TDC area(drawn_);
  area.SetMapMode(dc.GetMapMode());
  area.SetWindowOrg(dc.GetWindowOrg());
  area.SetWindowExt(dc.GetWindowExt());
  area.SetViewportExt(dc.GetViewportExt());
  const TPoint viewport = dc.GetViewportOrg();
  // Moves the rectangle's top left corner to image pixel (0, 0).
  area.SetViewportOrg(TPoint{viewport.x - origin_.x, viewport.y - origin_.y});
  paint(area);
}

bool DrawnArea::Covers(const TRect& device) const {
  const int left = std::max(device.left - origin_.x, 0), right = std::min(device.right - origin_.x, drawn_.width());
  const int top = std::max(device.top - origin_.y, 0), bottom = std::min(device.bottom - origin_.y, drawn_.height());
  for (int y = top; y < bottom; ++y) {
    const uchar* row = drawn_.constScanLine(y);
    // Anything darker than white counts; max makes the range empty when the clipped rectangle has
    // no width.
    if (std::any_of(row + left, row + std::max(left, right), [](uchar grey) { return grey < 255; })) return true;
  }
  return false;
}
