#include "app/MyButtons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/VirtualKeys.h"

// ---- TMyButton

TMyButton::TMyButton(TWindow* parent, int id, const std::string& text, int x, int y, int width,
                     int height, bool isDefault)
    : TButton(parent, id, text, isDefault), placement_(x, y, x + width, y + height) {}

QWidget* TMyButton::CreateWidget(QWidget* parentWidget) {
  QWidget* button = TButton::CreateWidget(parentWidget);
  button->setGeometry(placement_.left, placement_.top, placement_.Width(), placement_.Height());
  return button;
}

void TMyButton::MoveWindow(int x, int y, int width, int height) {
  placement_ = TRect(x, y, x + width, y + height);
  if (IsCreated()) GetWidget()->setGeometry(x, y, width, height);
}

TRect TMyButton::GetWindowRect() const {
  if (!IsCreated()) return placement_;
  const QRect g = GetWidget()->geometry();
  return TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

// ---- TMyGlyphButton

namespace {

TColor FromQt(const QColor& color) { return TColor(color.red(), color.green(), color.blue()); }

TColor SystemColor(QPalette::ColorGroup group, QPalette::ColorRole role) {
  return FromQt(QApplication::palette().color(group, role));
}

constexpr bool IsKnownGlyphKind(int kind) {
  return kind == kGlyphUp || kind == kGlyphDisabled || kind == kGlyphDown || kind == kGlyphFocus;
}

QFont QtFontOf(const TFont& font) {
  QFont qtFont(QString::fromStdString(font.faceName));
  qtFont.setPixelSize(std::max(1, std::abs(font.height == 0 ? 12 : font.height)));
  qtFont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
  qtFont.setUnderline(font.underline);
  qtFont.setItalic(font.italic);
  return qtFont;
}

constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// The smallest size a caption is shrunk to, as a share of the button's font size.
constexpr double kSmallestCaptionShare = 0.6;

// The button's font, made smaller until the caption fits its room on one line (a block's name,
// "FaradayCup 1", beside the block's picture), down to the smallest share; a caption too long
// even then is wrapped at that size.
QFont CaptionFont(QFont font, const QString& caption, int room, const QPaintDevice* device) {
  const int size = font.pixelSize();
  for (int smaller = size; smaller >= std::max(1.0, kSmallestCaptionShare * size); --smaller) {
    font.setPixelSize(smaller);
    const QFontMetrics metrics(font, device);
    if (metrics.boundingRect(QRect(0, 0, room, 32767), kTextFlags, caption).height() <= metrics.height()) break;
  }
  return font;
}

}  // namespace

TMyGlyphButton::TMyGlyphButton(TWindow* parent, int id, const std::string& text, int x, int y,
                               int width, int height, bool isDefault)
    : TOwnerDrawnControl(parent, id, text, x, y, width, height,
                         isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
      faceColor_(SystemColor(QPalette::Active, QPalette::Button)),
      disabledFaceColor_(faceColor_) {}

void TMyGlyphButton::SetupWindow() {
  TOwnerDrawnControl::SetupWindow();
  SetCursorShape(Qt::PointingHandCursor);
  if ((GetStyle() & 0xFF) == BS_DEFPUSHBUTTON) SetFlag(kDefault, true);
  if ((GetStyle() & WS_DISABLED) || !IsWindowEnabled()) SetFlag(kDisabled, true);
}

void TMyGlyphButton::SetFlag(unsigned flag, bool on) { state_ = on ? state_ | flag : state_ & ~flag; }

void TMyGlyphButton::SetGlyph(int pictureId, int kind) { SetGlyph(PictureById(pictureId), kind); }

void TMyGlyphButton::SetGlyph(const QPixmap& bitmap, int kind) {
  if (!IsKnownGlyphKind(kind)) return;
  auto& slot = glyphs_[static_cast<std::size_t>(kind)];
  if (bitmap.isNull())
    slot.reset();
  else
    slot = bitmap;
  SetFlag(kShowGlyph, HasGlyph(kGlyphUp));
}

bool TMyGlyphButton::HasGlyph(int kind) const {
  return IsKnownGlyphKind(kind) && glyphs_[static_cast<std::size_t>(kind)].has_value();
}

QPixmap TMyGlyphButton::GetGlyph(int kind) const {
  return HasGlyph(kind) ? *glyphs_[static_cast<std::size_t>(kind)] : QPixmap();
}

void TMyGlyphButton::SetLayoutStyle(int style) {
  if (std::exchange(layoutStyle_, style) != style) Invalidate();
}

void TMyGlyphButton::SetGlyphOrigin(int x, int y) {
  if (std::exchange(glyphOrigin_, TPoint{x, y}) != TPoint{x, y}) Invalidate();
}

void TMyGlyphButton::SetTextOrigin(int x, int y) {
  if (std::exchange(textOrigin_, TPoint{x, y}) != TPoint{x, y}) Invalidate();
}

void TMyGlyphButton::SetFont(const TFont& font) {
  font_ = font;
  Invalidate();
}

void TMyGlyphButton::ClearCapture() {
  if (HasCapture()) ReleaseCapture();
  SetFlag(kPushed, false);
  Invalidate();
}

LRESULT TMyGlyphButton::HandleMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  const auto inside = [this](LPARAM param) { return GetClientRect().Contains(PointOfParam(param)); };
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
      SetFlag(kFocused, true);
      Invalidate();
      return 0;
    case WM_KILLFOCUS:
      SetFlag(kFocused, false);
      if (state_ & kPushed)
        ClearCapture();
      else
        Invalidate();
      return 0;
    case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetCapture();
      SendMessage(BM_SETSTATE, 1);
      if (!(state_ & kFocused)) {
        SetFocus();
        SendMessage(WM_SETFOCUS);
      }
      return 0;
    case WM_LBUTTONUP:
      if (!HasCapture()) return 0;
      ReleaseCapture();
      SendMessage(BM_SETSTATE, 0);
      if (inside(lParam)) NotifyParent(BN_CLICKED);
      return 0;
    case WM_MOUSEMOVE:
      // The hover highlight follows the mouse.
      if (inside(lParam)) {
        if (!(state_ & kFocused)) SendMessage(WM_SETFOCUS);
      } else if (state_ & kFocused) {
        SendMessage(WM_KILLFOCUS);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SendMessage(BM_SETSTATE, 1);
      return 0;
    case WM_KEYUP:
      if ((state_ & kPushed) && wParam == VK_SPACE) {
        SendMessage(BM_SETSTATE, 0);
        NotifyParent(BN_CLICKED);
      }
      return 0;
    case WM_ENABLE:
      if (wParam) {
        SetFlag(kDisabled, false);
      } else {
        ClearCapture();
        SetFlag(kDisabled, true);
      }
      Invalidate();
      return 0;
    case WM_CANCELMODE: ClearCapture(); return 0;
    case BM_SETSTATE: {
      const bool pushed = wParam != 0;
      if (pushed != ((state_ & kPushed) != 0)) {
        SetFlag(kPushed, pushed);
        UpdateWindow();
      }
      return 0;
    }
    case BM_GETSTATE: return ((state_ & kPushed) ? 4 : 0) + ((state_ & kFocused) ? 8 : 0);
    case BM_SETSTYLE: {
      const bool isDefault = state_ & kDefault;
      if ((wParam == BS_PUSHBUTTON && isDefault) || (wParam == BS_DEFPUSHBUTTON && !isDefault)) {
        SetStyle((GetStyle() & ~0xFFFFu) | static_cast<unsigned>(wParam));
        SetFlag(kDefault, wParam == BS_DEFPUSHBUTTON);
        Invalidate();
      }
      return 0;
    }
    default: return TOwnerDrawnControl::HandleMessage(message, wParam, lParam);
  }
}

void TMyGlyphButton::Paint(TDC& dc, bool, TRect&) {
  // The face is drawn off screen and copied in one block: no flicker.
  const TRect client = GetClientRect();
  QPixmap face(std::max(1, client.Width()), std::max(1, client.Height()));
  {
    TDC memory(face);
    PaintFace(memory, client);
  }
  dc.Painter().drawPixmap(0, 0, face);
}

void TMyGlyphButton::PaintFace(TDC& dc, const TRect& face) {
  const bool disabled = state_ & kDisabled;
  const bool pushed = state_ & kPushed;
  const bool focused = state_ & kFocused;
  dc.FillRect(face, TBrush{disabled ? disabledFaceColor_ : faceColor_});

  const QPixmap* glyph = nullptr;
  bool upGlyph = false;
  if (state_ & kShowGlyph) {
    if (pushed && HasGlyph(kGlyphDown))
      glyph = &*glyphs_[kGlyphDown];
    else if (disabled && HasGlyph(kGlyphDisabled))
      glyph = &*glyphs_[kGlyphDisabled];
    else if (focused && HasGlyph(kGlyphFocus))
      glyph = &*glyphs_[kGlyphFocus];
    else {
      glyph = &*glyphs_[kGlyphUp];
      upGlyph = true;
    }
  }
  TRect g = glyph ? TRect(0, 0, glyph->width(), glyph->height()) : TRect();

  const std::string text = GetWindowText();
  TRect t;
  QFont font = QtFontOf(font_.value_or(TFont{}));
  TColor color = SystemColor(QPalette::Active, QPalette::ButtonText);
  if ((state_ & kShowText) && !text.empty()) {
    if (disabled) {
      color = SystemColor(QPalette::Disabled, QPalette::ButtonText);
      if (color == SystemColor(QPalette::Active, QPalette::Button) ||
          color == SystemColor(QPalette::Active, QPalette::ButtonText))
        color = SystemColor(QPalette::Active, QPalette::Dark);
    } else if (focused) {
      color = TColor(0, 0, 255);
    }
    const int room = std::max(1, face.Width() - g.Width());
    font = CaptionFont(font, QString::fromStdString(text), room, dc.Painter().device());
    const QFontMetrics metrics(font, dc.Painter().device());
    const QRect measured =
        metrics.boundingRect(QRect(0, 0, room, 32767), kTextFlags, QString::fromStdString(text));
    t = TRect(0, 0, measured.width(), measured.height());
  }
  if (t.Width() > 0 || g.Width() > 0) LayoutTextGlyph(layoutStyle_, face, t, g);
  if (pushed) {
    if (upGlyph) g = TRect(g.left + 1, g.top + 1, g.right + 1, g.bottom + 1);
    t = TRect(t.left + 1, t.top + 1, t.right + 1, t.bottom + 1);
  }
  if (glyph) TUIFace(g, *glyph).Paint(dc);
  if (t.Width() > 0) {
    QPainter& painter = dc.Painter();
    painter.setFont(font);
    painter.setPen(QColor(color.Red(), color.Green(), color.Blue()));
    painter.drawText(QRect(t.left, t.top, t.Width(), t.Height()), kTextFlags,
                     QString::fromStdString(text));
  }
  if (focused) {
    const TRect client = GetClientRect();
    DrawFocusRect(dc, TRect(client.left + 1, client.top + 1, client.right - 1, client.bottom - 1));
  }
}

void TMyGlyphButton::LayoutTextGlyph(int style, const TRect& f, TRect& t, TRect& g) {
  const auto moveTo = [](TRect& r, int x, int y) { r = TRect(TPoint{x, y}, TSize{r.Width(), r.Height()}); };
  const auto shift = [](TRect& r, int dx, int dy) { r = TRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy); };
  const bool hasText = t.Width() > 0 && t.Height() > 0;
  const bool hasGlyph = g.Width() > 0 && g.Height() > 0;
  if (hasText != hasGlyph) {
    TRect& r = hasText ? t : g;
    moveTo(r, f.left, f.top);
    if (r.Width() < f.Width())
      shift(r, (f.Width() - r.Width()) / 2, 0);
    else
      r.right = f.right;
    if (r.Height() < f.Height())
      shift(r, 0, (f.Height() - r.Height()) / 2);
    else
      r.bottom = f.bottom;
    return;
  }
  if (!hasText) return;
  moveTo(t, f.left, f.top);
  moveTo(g, f.left, f.top);
  const int s = f.Width() - g.Width() - t.Width();  // the free width
  int glyphShift = 0;
  int textShift = 0;
  if (style == 1) {
    glyphShift = s >= 0 ? s / 3 : s / 2;
    textShift = s >= 0 ? glyphShift + s / 3 + g.Width() : s / 2 + g.Width();
  } else if (style == 2) {
    glyphShift = s >= 0 ? 0 : s / 2;
    textShift = s / 2 + g.Width();
  } else {
    return;
  }
  if (t.Height() < f.Height()) shift(t, 0, (f.Height() - t.Height()) / 2);
  if (g.Height() < f.Height()) shift(g, 0, (f.Height() - g.Height()) / 2);
  shift(g, glyphShift, 0);
  shift(t, textShift, 0);
}
