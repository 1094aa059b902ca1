#include "platform/owl/OwnerDrawnControl.h"

#include <QBitmap>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/owl/Painting.h"
#include "platform/owl/VirtualKeys.h"

class TOwnerDrawnControl::Widget final : public QWidget {
 public:
  Widget(TOwnerDrawnControl& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setMouseTracking(true);  // moves without a button: the hover highlight
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  bool captured = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    TDC dc(painter);
    const QRect r = event->rect();
    TRect rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    RunPaintHandler([&] { owner_.Paint(dc, false, rect); });
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    owner_.HandleMessage(WM_LBUTTONDOWN, 0, PointParam(event));
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    owner_.HandleMessage(WM_LBUTTONDBLCLK, 0, PointParam(event));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    owner_.HandleMessage(WM_LBUTTONUP, 0, PointParam(event));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Outside points come only while the mouse is captured.
    if (!rect().contains(event->position().toPoint()) && !captured) return;
    owner_.HandleMessage(WM_MOUSEMOVE, 0, PointParam(event));
  }
  void leaveEvent(QEvent*) override {
    if (!captured) owner_.HandleMessage(WM_MOUSEMOVE, 0, MakePointParam(-1, -1));
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (const int key = VirtualKeyOfQtKey(event->key()); key != 0 && !event->isAutoRepeat())
      owner_.HandleMessage(WM_KEYDOWN, static_cast<WPARAM>(key), 0);
    else
      QWidget::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (const int key = VirtualKeyOfQtKey(event->key()); key != 0 && !event->isAutoRepeat())
      owner_.HandleMessage(WM_KEYUP, static_cast<WPARAM>(key), 0);
    else
      QWidget::keyReleaseEvent(event);
  }
  void focusInEvent(QFocusEvent*) override { owner_.HandleMessage(WM_SETFOCUS, 0, 0); }
  void focusOutEvent(QFocusEvent*) override { owner_.HandleMessage(WM_KILLFOCUS, 0, 0); }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      owner_.HandleMessage(WM_ENABLE, isEnabled() ? 1 : 0, 0);
    QWidget::changeEvent(event);
  }

 private:
  static LPARAM PointParam(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return MakePointParam(p.x(), p.y());
  }
  TOwnerDrawnControl& owner_;
};

TOwnerDrawnControl::TOwnerDrawnControl(TWindow* parent, int id, const std::string& text, int x,
                                       int y, int width, int height, unsigned style)
    : TControl(parent, id, text), style_(style), placement_(x, y, x + width, y + height) {
  if (style & WS_DISABLED) EnableWindow(false);
}

QWidget* TOwnerDrawnControl::CreateWidget(QWidget* parentWidget) {
  auto* widget = new Widget(*this, parentWidget);
  widget->setGeometry(placement_.left, placement_.top, placement_.Width(), placement_.Height());
  return widget;
}

LRESULT TOwnerDrawnControl::SendMessage(unsigned message, WPARAM wParam, LPARAM lParam) {
  return HandleMessage(message, wParam, lParam);
}

LRESULT TOwnerDrawnControl::HandleMessage(unsigned, WPARAM, LPARAM) { return 0; }

void TOwnerDrawnControl::Paint(TDC&, bool, TRect&) {}

std::string TOwnerDrawnControl::GetWindowText() const { return GetCaption().empty() ? DeclaredText() : GetCaption(); }

TRect TOwnerDrawnControl::GetClientRect() const {
  if (!IsCreated()) return TRect(0, 0, placement_.Width(), placement_.Height());
  return TRect(0, 0, GetWidget()->width(), GetWidget()->height());
}

void TOwnerDrawnControl::MoveWindow(int x, int y, int width, int height) {
  placement_ = TRect(x, y, x + width, y + height);
  if (IsCreated()) GetWidget()->setGeometry(x, y, width, height);
}

void TOwnerDrawnControl::Invalidate() {
  if (IsCreated()) GetWidget()->update();
}

// Inside a paint handler the repaint waits for the next paint (RepaintNow).
void TOwnerDrawnControl::UpdateWindow() { RepaintNow(GetWidget()); }

void TOwnerDrawnControl::SetCursorShape(Qt::CursorShape shape) {
  if (IsCreated()) GetWidget()->setCursor(shape);
}

void TOwnerDrawnControl::SetCapture() {
  if (IsCreated()) static_cast<Widget*>(GetWidget())->captured = true;
}

void TOwnerDrawnControl::ReleaseCapture() {
  if (IsCreated()) static_cast<Widget*>(GetWidget())->captured = false;
}

bool TOwnerDrawnControl::HasCapture() const {
  return IsCreated() && static_cast<Widget*>(GetWidget())->captured;
}

void TOwnerDrawnControl::SetFocus() {
  if (IsCreated()) GetWidget()->setFocus(Qt::MouseFocusReason);
}

bool TOwnerDrawnControl::HasFocus() const { return IsCreated() && GetWidget()->hasFocus(); }

void TOwnerDrawnControl::NotifyParent(int code) {
  if (code == BN_CLICKED && GetParentO()) GetParentO()->EvCommand(GetId());
}

void TUIFace::Paint(TDC& dc) const {
  if (glyph_.isNull() || !dc.IsValid()) return;
  QPixmap glyph = glyph_;
  glyph.setMask(glyph.createMaskFromColor(QColor(background_.Red(), background_.Green(), background_.Blue())));
  const QPointF at = dc.LogicalToDevice(rect_.left, rect_.top);
  dc.Painter().drawPixmap(at, glyph);
}
