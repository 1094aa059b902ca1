/*
 * Answers questions about a device context's font, device and clip region, using the public
 * interface of TDC. Font metrics are derived by measuring sample text, so they come out in logical
 * units under the mapping in force. Clip and focus rectangles are mapped to device pixels before
 * they reach the painter, and DPtoLP takes device coordinates the other way.
 */
#include "platform/owl/DeviceMetrics.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

TTextMetric GetTextMetrics(TDC& dc) {
  TTextMetric metric;
  const TSize cell = dc.GetTextExtent("X");
  // With the baseline at y = 0 the box of the text splits there into ascent and descent. The
  // caller's alignment is put back right after the measurement.
  const unsigned align = dc.SetTextAlign(TA_LEFT | TA_BASELINE);
  const TRect box = dc.GetTextBox(0, 0, "X");
  dc.SetTextAlign(align);
  metric.tmHeight = cell.cy;
  metric.tmAscent = std::abs(box.top - 0);
  // The box is normalized, so the ascent moves to its bottom when y grows upward: ascent 12 and
  // descent 4 give top -12, bottom 4 with y down, but top -4, bottom 12 with y up.
  if (dc.IsYAxisUp()) metric.tmAscent = std::abs(box.bottom);
  // Taken as the remainder, so that rounding cannot make ascent and descent differ in sum from the
  // height.
  metric.tmDescent = std::max(0, metric.tmHeight - metric.tmAscent);
  // The character height is the font's height when given as negative (the em size), else
  // the ascent stands for it.
  const int height = dc.GetFont().height;
  const int characterHeight = height < 0 ? -height : metric.tmAscent;
  // A font of height -16 with a cell of 19 has an internal leading of 3.
  metric.tmInternalLeading = std::max(0, metric.tmHeight - characterHeight);
  static constexpr std::string_view kAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The alphabet is measured as one text and divided by its 52 letters, which rounds once: 364
  // units give 7.
  metric.tmAveCharWidth = static_cast<int>(
      std::lround(dc.GetTextExtent(kAlphabet).cx / static_cast<double>(kAlphabet.size())));
  for (std::string_view wide : {"W", "M", "@", "m"})
    metric.tmMaxCharWidth = std::max(metric.tmMaxCharWidth, dc.GetTextExtent(wide).cx);
  return metric;
}

int GetDeviceCaps(TDC& dc, int index) {
  if (!dc.IsValid()) return 0;
  const QPaintDevice* device = dc.Painter().device();
  switch (index) {
    case HORZRES: return device->width();
    case VERTRES: return device->height();
    case LOGPIXELSX: return device->logicalDpiX();
    case LOGPIXELSY: return device->logicalDpiY();
    default: return 0;
  }
}

TPoint DPtoLP(const TDC& dc, const TPoint& device) {
  const TSize window = dc.GetWindowExt();
  const TSize viewport = dc.GetViewportExt();
  const auto logical = [](int d, int viewportOrg, int windowOrg, int windowExt, int viewportExt) {
    // The product is formed in double, so it neither overflows nor loses its fraction before the
    // final rounding.
    return static_cast<int>(
        std::lround((d - viewportOrg) * static_cast<double>(windowExt) / viewportExt + windowOrg));
  };
  return {logical(device.x, dc.GetViewportOrg().x, dc.GetWindowOrg().x, window.cx, viewport.cx),
          logical(device.y, dc.GetViewportOrg().y, dc.GetWindowOrg().y, window.cy, viewport.cy)};
}

TRect DPtoLP(const TDC& dc, const TRect& device) {
  // The corners are mapped one by one and not put in order: where y grows upward, top comes out
  // larger than bottom, and GetClipBox normalizes for that reason.
  const TPoint topLeft = DPtoLP(dc, TPoint{device.left, device.top});
  const TPoint bottomRight = DPtoLP(dc, TPoint{device.right, device.bottom});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

namespace {

QRectF DeviceRect(const TDC& dc, const TRect& rect) {
  return QRectF(dc.LogicalToDevice(rect.left, rect.top), dc.LogicalToDevice(rect.right, rect.bottom))
      .normalized();
}

}  // namespace

void IntersectClipRect(TDC& dc, const TRect& rect) {
  if (!dc.IsValid()) return;
  QPainter& painter = dc.Painter();
  // Without a clip there is no region to narrow, so the rectangle becomes the clip.
  painter.setClipRect(DeviceRect(dc, rect), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void SelectClipRect(TDC& dc, const TRect& rect) {
  if (!dc.IsValid()) return;
  dc.Painter().setClipRect(DeviceRect(dc, rect), Qt::ReplaceClip);
}

TRect GetClipBox(TDC& dc) {
  if (!dc.IsValid()) return {};
  QPainter& painter = dc.Painter();
  QRect device(0, 0, painter.device()->width(), painter.device()->height());
  // Rounded outward, so that partly covered pixels at the rim count as inside.
  if (painter.hasClipping()) device = painter.clipBoundingRect().toAlignedRect();
  // The far edges are left plus width and top plus height, because QRect's own right() and
  // bottom() lie one pixel short of them.
  return DPtoLP(dc, TRect{device.left(), device.top(), device.left() + device.width(),
                          device.top() + device.height()})
      .Normalized();
}

void DrawFocusRect(TDC& dc, const TRect& rect) {
  if (!dc.IsValid()) return;
  QPainter& painter = dc.Painter();
  const QRectF area = DeviceRect(dc, rect);
  if (area.width() < 1 || area.height() < 1) return;
  // The painter is shared with TDC's drawing, so its pen and brush are restored afterwards.
  painter.save();
  painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area.adjusted(0, 0, -1, -1));
  painter.restore();
}

int MulDiv(int multiplicand, int multiplier, int divisor) {
  // A genuine result can be -1 too, so callers who need to tell the two apart must check the
  // divisor themselves.
  if (divisor == 0) return -1;
  // In 64-bit integers, rounded half away from zero: exact where a double would not be.
  const long long product = static_cast<long long>(multiplicand) * multiplier;
  // Half the divisor is added to the magnitude before dividing: 7 * 3 / 2 gives (21 + 1) / 2 = 11,
  // and -7 * 3 / 2 gives -11 once the sign is put back.
  const long long magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
  return static_cast<int>((product >= 0) == (divisor > 0) ? magnitude : -magnitude);
}
