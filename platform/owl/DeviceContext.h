#pragma once
// TDC: a device context, the drawing surface of windows, pictures and printouts. It draws
// through a QPainter on any paint device (a widget in its paint event, a QImage, a
// QPdfWriter) in logical units, with the selected font, pen and brush.
//
// Logical to device mapping: device = (logical - window origin) x viewport extent / window
// extent + viewport origin, per axis. MM_TEXT ignores the extents (one logical unit is one
// device pixel, y down); MM_ANISOTROPIC takes them, so a negative ratio in y makes logical y
// grow upward, as charts use. Text is always drawn upright and unscaled in shape: the font's
// size is in logical units and maps to device pixels with the y scale.

#include <QPointF>
#include <memory>
#include <string_view>

#include "platform/owl/GdiObjects.h"
#include "platform/owl/Geometry.h"

class QFont;
class QImage;
class QPen;
class QPaintDevice;
class QPainter;
class QPixmap;
class TMemoryDC;
class TWindow;

// Map modes.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_ANISOTROPIC = 8;

// Text alignment of TextOut (one horizontal and one vertical flag, or-ed): which point of
// the text the given position is.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// Drawing modes (SetROP2). R2_COPYPEN draws over what is there. R2_XORPEN and R2_NOTXORPEN
// combine the figure with what is there so that drawing it a second time takes it away; on a
// client device context (TClientDC) both leave the window's own picture untouched.
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;

// Background modes of text: TRANSPARENT leaves the background, OPAQUE fills the text's cell
// with the background colour first.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

class TDC {
 public:
  // Draws on the device through a painter of its own, ended with the device context.
  explicit TDC(QPaintDevice& device);
  // Draws through a painter the caller has begun (a widget's paint event).
  explicit TDC(QPainter& painter);
  ~TDC();
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;

  // False when the painter could not begin on the device; drawing then does nothing.
  bool IsValid() const;
  QPainter& Painter() { return *painter_; }

  // Mapping. Each setter returns the previous value.
  int SetMapMode(int mode);
  int GetMapMode() const { return mapMode_; }
  TPoint SetWindowOrg(const TPoint& origin);
  TSize SetWindowExt(const TSize& extent);
  TPoint SetViewportOrg(const TPoint& origin);
  TSize SetViewportExt(const TSize& extent);
  TPoint GetWindowOrg() const { return windowOrg_; }
  TPoint GetViewportOrg() const { return viewportOrg_; }
  // The extents in force: (1, 1) in MM_TEXT.
  TSize GetWindowExt() const;
  TSize GetViewportExt() const;
  // True when logical y grows upward on the device.
  bool IsYAxisUp() const;
  QPointF LogicalToDevice(double x, double y) const;

  // Selected objects. Selecting returns the object selected before.
  TFont SelectObject(const TFont& font);
  TPen SelectObject(const TPen& pen);
  TBrush SelectObject(const TBrush& brush);
  const TFont& GetFont() const { return font_; }
  const TPen& GetPen() const { return pen_; }
  const TBrush& GetBrush() const { return brush_; }

  // The drawing mode; returns the previous one.
  int SetROP2(int mode);
  int GetROP2() const { return rop2_; }

  // Text attributes; each setter returns the previous value.
  TColor SetTextColor(TColor color);
  TColor SetBkColor(TColor color);
  TColor GetTextColor() const { return textColor_; }
  TColor GetBkColor() const { return bkColor_; }
  int SetBkMode(int mode);
  unsigned SetTextAlign(unsigned align);
  unsigned GetTextAlign() const { return textAlign_; }

  // Draws text in the selected font at (x, y), placed by the text alignment.
  bool TextOut(int x, int y, std::string_view text);
  // Width and cell height of text in the selected font, in logical units.
  TSize GetTextExtent(std::string_view text) const;
  // The logical rectangle (left <= right, top <= bottom) that TextOut(x, y, text) covers.
  TRect GetTextBox(int x, int y, std::string_view text) const;

  // Fills the rectangle with the brush, without its right and bottom edges.
  bool FillRect(const TRect& rect, const TBrush& brush);
  // Outlines the rectangle with the selected pen and fills it with the selected brush,
  // all within the right and bottom edges.
  bool Rectangle(const TRect& rect);
  // Moves the current position; LineTo draws from it with the selected pen and moves it.
  void MoveTo(int x, int y);
  bool LineTo(int x, int y);
  // Copies a picture with its top-left corner at (x, y), one picture pixel per device pixel.
  bool BitBlt(int x, int y, const QPixmap& picture);
  // Copies the part (sx, sy, width, height) of a memory device context's picture to (x, y),
  // one pixel for one pixel.
  bool BitBlt(int x, int y, int width, int height, const TMemoryDC& source, int sx, int sy);
  // Copies the part (sx, sy, sw, sh) of a memory device context's picture onto the logical
  // rectangle (x, y, width, height), stretched or shrunk to fill it.
  bool StretchBlt(int x, int y, int width, int height, const TMemoryDC& source, int sx, int sy, int sw,
                  int sh);
  // The ellipse inscribed in the rectangle (l, t)-(r, b), outlined with the pen and filled
  // with the brush, within the right and bottom edges.
  bool Ellipse(int l, int t, int r, int b);
  // The closed polygon through the points, outlined with the pen and filled with the brush.
  bool Polygon(const TPoint* points, int count);
  // The open line through the points with the pen; the current position does not move.
  bool Polyline(const TPoint* points, int count);
  // A line from the current position to the start of the arc of the circle around (x, y) of
  // the radius, starting at startAngle degrees and sweeping sweepAngle degrees (both counted
  // counter-clockwise on the screen from the x axis), then the arc; the current position
  // moves to the arc's end.
  bool AngleArc(int x, int y, unsigned radius, float startAngle, float sweepAngle);
  // Sets one pixel to the colour.
  bool SetPixel(int x, int y, TColor color);
  TPoint GetCurrentPosition() const { return position_; }

 private:
  struct DeviceText;  // a text laid out in device pixels

  double ScaleX() const;
  double ScaleY() const;
  QFont DeviceFont(const TFont& font) const;
  DeviceText LayOutText(int x, int y, std::string_view text) const;
  QPointF DeviceCorner(int x, int y) const;
  QPen DevicePen() const;

  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_;
  int mapMode_ = MM_TEXT;
  TPoint windowOrg_;
  TPoint viewportOrg_;
  TSize windowExt_{1, 1};
  TSize viewportExt_{1, 1};
  TFont font_;
  TPen pen_;
  TBrush brush_;
  TColor textColor_ = TColor::Black;
  TColor bkColor_ = TColor::White;
  int bkMode_ = OPAQUE;
  unsigned textAlign_ = TA_LEFT | TA_TOP;
  TPoint position_;
  int rop2_ = R2_COPYPEN;
};

// The device context of a window's client area outside its painting (a rubber band, a
// drag): it draws on a layer above the window's picture, shown at once; what is drawn twice
// with R2_XORPEN or R2_NOTXORPEN is gone again. Nothing is drawn before the window exists.
class TClientDC : public TDC {
 public:
  explicit TClientDC(TWindow& window);
  ~TClientDC();

 private:
  TWindow& window_;
};

// A device context on a picture in memory: what is drawn on it changes the picture, and the
// picture is the source of BitBlt and StretchBlt onto other device contexts.
class TMemoryDC : public TDC {
 public:
  explicit TMemoryDC(QImage& picture);
  const QImage& GetPicture() const { return picture_; }

 private:
  QImage& picture_;
};
