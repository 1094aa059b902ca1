/*
 * Draws text, shapes and pictures given in logical units through a QPainter that works in device
 * pixels. Positions pass through LogicalToDevice, which builds on the window and viewport origins
 * and the two scales; filled shapes and pictures then snap to whole pixels in DeviceCorner, while
 * lines and polygons keep their fractions. The selected font, pen, brush and colours are held here
 * as plain values and turned into Qt objects at each drawing call, so a change of mapping or
 * selection takes effect with the next call. Drawing on a painter that is not active returns
 * false.
 */
#include "platform/owl/DeviceContext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/owl/Fonts.h"
#include "platform/owl/Window.h"
#include "platform/owl/PenStyles.h"

namespace {

QColor QtColor(TColor color) { return QColor(color.Red(), color.Green(), color.Blue()); }

QString QtText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Character height of a font given with height 0 [logical units].
constexpr int kDefaultFontHeight = 12;

}  // namespace

// TextOut draws from this layout and GetTextBox measures from it, so the box reported and the cell
// painted come from the same numbers.
struct TDC::DeviceText {
  QFont font;
  QString text;
  double left = 0;      // [device pixels]
  double baseline = 0;  // [device pixels]
  double width = 0;
  double ascent = 0;
  double descent = 0;
};

// The raw pointer is taken from the owning one, which works because ownPainter_ is declared, and
// so initialised, before painter_.
TDC::TDC(QPaintDevice& device)
    : ownPainter_(std::make_unique<QPainter>()), painter_(ownPainter_.get()) {
  painter_->begin(&device);
}

TDC::TDC(QPainter& painter) : painter_(&painter) {}

// A painter lent by the caller leaves ownPainter_ null and stays active here: ending it is the
// caller's business.
TDC::~TDC() {
  if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

bool TDC::IsValid() const { return painter_->isActive(); }

int TDC::SetMapMode(int mode) {
  // Modes other than MM_ANISOTROPIC become MM_TEXT. The stored extents are left alone, so they are
  // in force again when MM_ANISOTROPIC comes back.
  return std::exchange(mapMode_, mode == MM_ANISOTROPIC ? MM_ANISOTROPIC : MM_TEXT);
}
TPoint TDC::SetWindowOrg(const TPoint& origin) { return std::exchange(windowOrg_, origin); }
TPoint TDC::SetViewportOrg(const TPoint& origin) { return std::exchange(viewportOrg_, origin); }

// A zero extent would make the mapping singular: it is refused, as the platform does.
TSize TDC::SetWindowExt(const TSize& extent) {
  // The previous extent is returned even when the new one is refused, so the return value does not
  // tell whether it was taken.
  const TSize previous = windowExt_;
  if (extent.cx != 0 && extent.cy != 0) windowExt_ = extent;
  return previous;
}

TSize TDC::SetViewportExt(const TSize& extent) {
  const TSize previous = viewportExt_;
  if (extent.cx != 0 && extent.cy != 0) viewportExt_ = extent;
  return previous;
}

// Both extents read as (1, 1) in MM_TEXT, which makes the scales 1. Otherwise they are the stored
// ones, which the setters keep from being zero, so ScaleX and ScaleY can divide by them.
TSize TDC::GetWindowExt() const { return mapMode_ == MM_TEXT ? TSize{1, 1} : windowExt_; }
TSize TDC::GetViewportExt() const { return mapMode_ == MM_TEXT ? TSize{1, 1} : viewportExt_; }

// A viewport extent of 500 over a window extent of 1000 gives 0.5 pixels per unit; -300 over 100
// gives -3, a reversed axis. Sizes therefore use the absolute value, positions the signed one.
double TDC::ScaleX() const { return static_cast<double>(GetViewportExt().cx) / GetWindowExt().cx; }
double TDC::ScaleY() const { return static_cast<double>(GetViewportExt().cy) / GetWindowExt().cy; }

bool TDC::IsYAxisUp() const { return ScaleY() < 0; }

QPointF TDC::LogicalToDevice(double x, double y) const {
  // With window origin 10, scale 2 and viewport origin 50, logical 15 lands on (15 - 10) * 2 + 50
  // = 60.
  return {(x - windowOrg_.x) * ScaleX() + viewportOrg_.x,
          (y - windowOrg_.y) * ScaleY() + viewportOrg_.y};
}

TFont TDC::SelectObject(const TFont& font) { return std::exchange(font_, font); }
TPen TDC::SelectObject(const TPen& pen) { return std::exchange(pen_, pen); }
TBrush TDC::SelectObject(const TBrush& brush) { return std::exchange(brush_, brush); }

TColor TDC::SetTextColor(TColor color) { return std::exchange(textColor_, color); }
TColor TDC::SetBkColor(TColor color) { return std::exchange(bkColor_, color); }
int TDC::SetBkMode(int mode) {
  return std::exchange(bkMode_, mode == TRANSPARENT ? TRANSPARENT : OPAQUE);
}
unsigned TDC::SetTextAlign(unsigned align) { return std::exchange(textAlign_, align); }

// The Qt font of a logical font at the current y scale, in device pixels.
QFont TDC::DeviceFont(const TFont& font) const {
  QFont qtFont = FaceFont(font.faceName);
  // Weight 0 stands for the normal weight; the clamp keeps other values within the 1 to 1000 that
  // QFont accepts.
  qtFont.setWeight(
      static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? FW_NORMAL : font.weight, 1, 1000)));
  qtFont.setItalic(font.italic);
  qtFont.setUnderline(font.underline);
  if (font.fixedPitch) {
    qtFont.setStyleHint(QFont::TypeWriter);
    qtFont.setFixedPitch(true);
  }
  // The sign of the height tells cell height from em size and is looked at further down; here just
  // the magnitude counts. Results below one pixel are raised to 1, since Qt refuses a pixel size
  // of zero.
  const double height =
      (font.height == 0 ? kDefaultFontHeight : std::abs(font.height)) * std::abs(ScaleY());
  qtFont.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
  const QPaintDevice* device = painter_->device();
  if (font.height > 0) {
    // A cell height: shrink the em size so that ascent plus descent come to the height.
    const QFontMetricsF metrics(qtFont, device);
    // The font is first measured with the wanted height as its em size, then scaled by height /
    // cell. For a height of 20 whose cell measures 25, the em size becomes 20 * 20 / 25 = 16, and
    // the cell comes to about 20.
    const double cell = metrics.ascent() + metrics.descent();
    if (cell > 0)
      qtFont.setPixelSize(std::max(1, static_cast<int>(std::lround(height * height / cell))));
  }
  // The stretch is a percentage of the natural average width, so it has to be worked out after the
  // pixel size is final. A wanted width of 6 pixels against an average of 8 gives 75. Width 0
  // keeps the font's own proportions.
  if (font.width > 0) {
    const QFontMetricsF metrics(qtFont, device);
    const double average = metrics.averageCharWidth();
    const double width = font.width * std::abs(ScaleX());
    if (average > 0)
      qtFont.setStretch(std::clamp(static_cast<int>(std::lround(100 * width / average)), 1, 4000));
  }
  return qtFont;
}

TDC::DeviceText TDC::LayOutText(int x, int y, std::string_view text) const {
  DeviceText laidOut;
  laidOut.font = DeviceFont(font_);
  laidOut.text = QtText(text);
  const QFontMetricsF metrics(laidOut.font, painter_->device());
  laidOut.width = metrics.horizontalAdvance(laidOut.text);
  laidOut.ascent = metrics.ascent();
  laidOut.descent = metrics.descent();
  const QPointF at = LogicalToDevice(x, y);
  // TA_CENTER (6) contains the bit of TA_RIGHT (2), so all its bits are compared, and before
  // TA_RIGHT is tested; the other way round, centred text would come out right-aligned.
  if ((textAlign_ & TA_CENTER) == TA_CENTER)
    laidOut.left = at.x() - laidOut.width / 2;
  else if (textAlign_ & TA_RIGHT)
    laidOut.left = at.x() - laidOut.width;
  else
    laidOut.left = at.x();
  // TA_BASELINE (24) contains TA_BOTTOM (8) in the same way and is tested first. Device y grows
  // downward, so the baseline lies above a bottom position by the descent and below a top position
  // by the ascent.
  if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
    laidOut.baseline = at.y();
  else if (textAlign_ & TA_BOTTOM)
    laidOut.baseline = at.y() - laidOut.descent;
  else
    laidOut.baseline = at.y() + laidOut.ascent;
  return laidOut;
}

bool TDC::TextOut(int x, int y, std::string_view text) {
  if (!IsValid()) return false;
  const DeviceText laidOut = LayOutText(x, y, text);
  const QRectF cell(laidOut.left, laidOut.baseline - laidOut.ascent, laidOut.width,
                    laidOut.ascent + laidOut.descent);
  // The cell is filled before the text is drawn, or it would cover the letters.
  if (bkMode_ == OPAQUE) painter_->fillRect(cell, QtColor(bkColor_));
  painter_->setFont(laidOut.font);
  painter_->setPen(QtColor(textColor_));
  painter_->drawText(QPointF(laidOut.left, laidOut.baseline), laidOut.text);
  return true;
}

TSize TDC::GetTextExtent(std::string_view text) const {
  if (!IsValid()) return {};
  const QFont font = DeviceFont(font_);
  const QFontMetricsF metrics(font, painter_->device());
  // Measured in device pixels and divided by the scales without their sign, so the extent stays
  // positive on a reversed axis. At scale 2, a text 30 pixels wide is 15 units.
  return {
      static_cast<int>(std::lround(metrics.horizontalAdvance(QtText(text)) / std::abs(ScaleX()))),
      static_cast<int>(std::lround((metrics.ascent() + metrics.descent()) / std::abs(ScaleY())))};
}

TRect TDC::GetTextBox(int x, int y, std::string_view text) const {
  if (!IsValid()) return {x, y, x, y};
  const DeviceText laidOut = LayOutText(x, y, text);
  // Back from device pixels to logical units, through the inverse of the mapping.
  const auto logicalX = [&](double device) {
    // With viewport origin 50, scale 2 and window origin 10, device 60 goes back to (60 - 50) / 2
    // + 10 = 15.
    return static_cast<int>(std::lround((device - viewportOrg_.x) / ScaleX() + windowOrg_.x));
  };
  const auto logicalY = [&](double device) {
    return static_cast<int>(std::lround((device - viewportOrg_.y) / ScaleY() + windowOrg_.y));
  };
  // Where logical y grows upward, the upper device edge has the larger logical y; normalizing puts
  // the smaller value in top again.
  return TRect(logicalX(laidOut.left), logicalY(laidOut.baseline - laidOut.ascent),
               logicalX(laidOut.left + laidOut.width), logicalY(laidOut.baseline + laidOut.descent))
      .Normalized();
}

// Rectangles are drawn in whole device pixels, right and bottom edges left out.
QPointF TDC::DeviceCorner(int x, int y) const {
  // Corners are rounded, not sizes: two rectangles that share a logical edge meet on the same
  // pixel, with no gap or overlap between them.
  const QPointF at = LogicalToDevice(x, y);
  return {std::round(at.x()), std::round(at.y())};
}

bool TDC::FillRect(const TRect& rect, const TBrush& brush) {
  if (!IsValid()) return false;
  // A hollow brush has nothing to fill, which counts as success.
  if (brush.hollow) return true;
  const QRectF area =
      QRectF(DeviceCorner(rect.left, rect.top), DeviceCorner(rect.right, rect.bottom)).normalized();
  painter_->fillRect(area, QtColor(brush.color));
  return true;
}

bool TDC::Rectangle(const TRect& rect) {
  if (!IsValid()) return false;
  const QRect area =
      QRectF(DeviceCorner(rect.left, rect.top), DeviceCorner(rect.right, rect.bottom))
          .normalized()
          .toRect();
  // A rectangle that rounds to less than one pixel either way draws nothing, not even its outline,
  // and still succeeds.
  if (area.width() < 1 || area.height() < 1) return true;
  if (!brush_.hollow) painter_->fillRect(area, QtColor(brush_.color));
  if (pen_.style != PS_NULL) {
    // A stroked rectangle covers one pixel more than its size: shrink it to stay inside.
    painter_->setPen(DevicePen());
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(area.adjusted(0, 0, -1, -1));
  }
  return true;
}

void TDC::MoveTo(int x, int y) { position_ = {x, y}; }

// The current position moves even when the pen is PS_NULL and no line appears, so a chain of calls
// stays connected; it stays put when the painter is not active.
bool TDC::LineTo(int x, int y) {
  if (!IsValid()) return false;
  if (pen_.style != PS_NULL) {
    painter_->setPen(DevicePen());
    painter_->drawLine(LogicalToDevice(position_.x, position_.y), LogicalToDevice(x, y));
  }
  position_ = {x, y};
  return true;
}

// PS_NULL would come out as a solid line here, so callers test for it first. The width follows the
// x scale alone: width 3 at an x scale of 2 gives 6 pixels.
QPen TDC::DevicePen() const {
  const double width =
      pen_.width <= 1 ? 0.0 : pen_.width * std::abs(ScaleX());  // 0: one device pixel
  const Qt::PenStyle style = pen_.style == PS_DASH          ? Qt::DashLine
                             : pen_.style == PS_DOT        ? Qt::DotLine
                             : pen_.style == PS_DASHDOT    ? Qt::DashDotLine
                             : pen_.style == PS_DASHDOTDOT ? Qt::DashDotDotLine
                                                           : Qt::SolidLine;
  return QPen(QBrush(QtColor(pen_.color)), width, style);
}

int TDC::SetROP2(int mode) {
  // The mode is remembered even without an active painter, so GetROP2 reports the last one asked
  // for.
  const int previous = std::exchange(rop2_, mode);
  if (!IsValid()) return previous;
  // Modes other than the two exclusive-or ones draw as ordinary painting.
  if (mode != R2_XORPEN && mode != R2_NOTXORPEN) {
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return previous;
  }
  // Raster operations leave no ink on a transparent layer (a client device context): there the
  // Porter-Duff exclusive-or draws the figure and takes it away when it is drawn again.
  const auto* image = dynamic_cast<const QImage*>(painter_->device());
  if (image && image->hasAlphaChannel())
    painter_->setCompositionMode(QPainter::CompositionMode_Xor);
  else
    painter_->setCompositionMode(mode == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                                   : QPainter::RasterOp_NotSourceXorDestination);
  return previous;
}

bool TDC::BitBlt(int x, int y, const QPixmap& picture) {
  if (!IsValid() || picture.isNull()) return false;
  painter_->drawPixmap(DeviceCorner(x, y), picture);
  return true;
}

bool TDC::BitBlt(int x, int y, int width, int height, const TMemoryDC& source, int sx, int sy) {
  // Width and height serve both as the logical size of the target and as the pixel size of the
  // source, so the copy is unscaled where one unit is one pixel.
  return StretchBlt(x, y, width, height, source, sx, sy, width, height);
}

bool TDC::StretchBlt(int x, int y, int width, int height, const TMemoryDC& source, int sx, int sy, int sw,
                     int sh) {
  if (!IsValid() || source.GetPicture().isNull()) return false;
  // The target goes through the mapping, while the source part is in the picture's own pixels.
  // Normalizing keeps the picture upright where an axis is reversed.
  const QRectF target = QRectF(DeviceCorner(x, y), DeviceCorner(x + width, y + height)).normalized();
  painter_->drawImage(target, source.GetPicture(), QRectF(sx, sy, sw, sh));
  return true;
}

// The picture is held by reference and painted on directly, so it must outlive the device context.
TMemoryDC::TMemoryDC(QImage& picture) : TDC(picture), picture_(picture) {}

bool TDC::Ellipse(int l, int t, int r, int b) {
  if (!IsValid()) return false;
  const QRectF area = QRectF(DeviceCorner(l, t), DeviceCorner(r, b)).normalized();
  if (area.width() < 1 || area.height() < 1) return true;
  painter_->setPen(pen_.style == PS_NULL ? QPen(Qt::NoPen) : DevicePen());
  painter_->setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(QtColor(brush_.color)));
  // Drawn one pixel smaller each way, as in Rectangle, so that the outline stays within the right
  // and bottom edges.
  painter_->drawEllipse(area.adjusted(0, 0, -1, -1));
  painter_->setBrush(Qt::NoBrush);
  return true;
}

namespace {

QPolygonF DevicePolygon(const TDC& dc, const TPoint* points, int count) {
  QPolygonF polygon;
  for (int i = 0; i < count; ++i) polygon << dc.LogicalToDevice(points[i].x, points[i].y);
  return polygon;
}

}  // namespace

bool TDC::Polygon(const TPoint* points, int count) {
  if (!IsValid() || count < 2) return false;
  painter_->setPen(pen_.style == PS_NULL ? QPen(Qt::NoPen) : DevicePen());
  painter_->setBrush(brush_.hollow ? QBrush(Qt::NoBrush) : QBrush(QtColor(brush_.color)));
  // Qt joins the last point to the first, so callers need not repeat it.
  painter_->drawPolygon(DevicePolygon(*this, points, count));
  painter_->setBrush(Qt::NoBrush);
  return true;
}

bool TDC::Polyline(const TPoint* points, int count) {
  if (!IsValid() || count < 2) return false;
  if (pen_.style == PS_NULL) return true;
  painter_->setPen(DevicePen());
  painter_->drawPolyline(DevicePolygon(*this, points, count));
  return true;
}

bool TDC::AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle) {
  if (!IsValid()) return false;
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  const double r = radius;
  const auto pointAt = [&](double degrees) {
    // Counter-clockwise on the screen: y grows downward.
    return TPoint{static_cast<int>(std::lround(x + r * std::cos(degrees * kRadiansPerDegree))),
                  static_cast<int>(std::lround(y - r * std::sin(degrees * kRadiansPerDegree)))};
  };
  // Draws the connecting line from the old position, which must happen before the position moves
  // to the arc's end.
  LineTo(pointAt(startAngle).x, pointAt(startAngle).y);
  if (pen_.style != PS_NULL && radius > 0) {
    const QPointF centre = LogicalToDevice(x, y);
    const double rx = r * std::abs(ScaleX());
    const double ry = r * std::abs(ScaleY());
    painter_->setPen(DevicePen());
    painter_->setBrush(Qt::NoBrush);
    // Qt takes the box around the full circle and angles in sixteenths of a degree,
    // counter-clockwise from three o'clock: 90 degrees become 1440. Unequal scales make the box,
    // and so the arc, elliptical.
    painter_->drawArc(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry),
                      static_cast<int>(std::lround(startAngle * 16.0)),
                      static_cast<int>(std::lround(sweepAngle * 16.0)));
  }
  position_ = pointAt(startAngle + sweepAngle);
  return true;
}

bool TDC::SetPixel(int x, int y, TColor color) {
  if (!IsValid()) return false;
  const QPointF at = DeviceCorner(x, y);
  // One device pixel whatever the scale, because the position is mapped but the size is not.
  painter_->fillRect(QRectF(at.x(), at.y(), 1, 1), QtColor(color));
  return true;
}

namespace {

// The layer of the window, or a scratch picture when the window has no widget yet.
QPaintDevice& LayerOf(TWindow& window) {
  // Static, since the reference returned is painted on after this function has ended.
  static QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
  QImage* layer = window.ClientOverlay();
  return layer ? static_cast<QPaintDevice&>(*layer) : static_cast<QPaintDevice&>(none);
}

}  // namespace

TClientDC::TClientDC(TWindow& window) : TDC(LayerOf(window)), window_(window) {}

// The window is reached through the kept reference, so it must outlive the device context. This
// runs before the base destructor ends the painter.
TClientDC::~TClientDC() { window_.Invalidate(false); }
