/*
 * Lets a child window paint and scroll its own view through a nested Canvas, a Qt scroll area that
 * forwards paint, size and mouse events to the window. Bar movements reach the scroller through
 * TakeScrollBarPositions; its OnScroll callback writes the result back to the bars and marks the
 * view for repainting. PaintView then moves the origin to the scroll position before calling
 * Paint. Until the widget is created, the view functions return empty results or do nothing.
 */
#include "platform/owl/ScrolledChild.h"

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/Messages.h"
#include "platform/owl/MouseEvents.h"
#include "platform/owl/Painting.h"
#include "platform/owl/ScrollBarSync.h"

// The Qt side: a framed scroll area whose viewport the window paints.
class TScrolledChild::Canvas final : public QAbstractScrollArea {
 public:
  Canvas(TScrolledChild& owner, QWidget* parent) : QAbstractScrollArea(parent), owner_(owner) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);  // moves without a button reach the window too
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
      // Ordinary changes are not final, so a drag without TrackMode is held back until
      // sliderReleased reports the final position.
      connect(bar, &QScrollBar::valueChanged, this, [this] { owner_.TakeScrollBarPositions(false); });
      connect(bar, &QScrollBar::sliderReleased, this, [this] { owner_.TakeScrollBarPositions(true); });
    }
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    const QRect r = event->rect();
    painter.setClipRect(r);
    TDC dc(painter);
    // The right and bottom edges get 1 added because QRect reports the last pixel inside and TRect
    // the edge after it. No background is filled here, so Paint, called with erase set, has to
    // draw it.
    RunPaintHandler([&] { owner_.PaintView(dc, TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1)); });
  }
  // The view has its new size only now (the window's size handler heard of the change before).
  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    // Reports the viewport's size, which leaves out frame and scroll bars, after the base class
    // has handled the event.
    owner_.EvSize(SIZE_RESTORED, TSize{viewport()->width(), viewport()->height()});
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) owner_.EvLButtonDown(MouseKeyState(*event), MousePoint(*event));
    if (event->button() == Qt::RightButton) owner_.EvRButtonDown(MouseKeyState(*event), MousePoint(*event));
  }
  // Qt delivers the first click of a pair as an ordinary press, so EvLButtonDown has already run
  // when this handler is called.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) owner_.EvLButtonDblClk(MouseKeyState(*event), MousePoint(*event));
  }
  void mouseMoveEvent(QMouseEvent* event) override { owner_.EvMouseMove(MouseKeyState(*event), MousePoint(*event)); }
  // The bars are driven by the scroller.
  void scrollContentsBy(int, int) override {}

 private:
  TScrolledChild& owner_;
};

TScrolledChild::TScrolledChild(TWindow* parent, const std::string& title) : TWindow(parent, title) {}

TScrolledChild::~TScrolledChild() = default;

QWidget* TScrolledChild::CreateWidget(QWidget* parentWidget) { return new Canvas(*this, parentWidget); }

QWidget* TScrolledChild::ViewWidget() const {
  auto* canvas = static_cast<Canvas*>(GetWidget());
  return canvas ? canvas->viewport() : nullptr;
}

TRect TScrolledChild::GetViewRect() const {
  const QWidget* view = ViewWidget();
  if (!view) return {};
  return TRect(0, 0, view->width(), view->height());
}

void TScrolledChild::InvalidateView() {
  if (QWidget* view = ViewWidget()) view->update();
}

void TScrolledChild::SetScroller(std::unique_ptr<TScroller> scroller) {
  scroller_ = std::move(scroller);
  // A null scroller is allowed: painting then uses the rectangle unshifted, and bar movements have
  // no effect.
  if (!scroller_) return;
  scroller_->OnScroll = [this] {
    ShowScrollPositions();
    InvalidateView();
  };
  scroller_->OnRangeChange = [this] { ShowScrollPositions(); };
}

void TScrolledChild::ShowScrollPositions() {
  auto* canvas = static_cast<Canvas*>(GetWidget());
  if (canvas && scroller_) ShowScrollerOnBars(*canvas, *scroller_);
}

void TScrolledChild::TakeScrollBarPositions(bool final) {
  auto* canvas = static_cast<Canvas*>(GetWidget());
  if (canvas && scroller_) TakeScrollerFromBars(*canvas, *scroller_, final);
}

// Shifts the rectangle by the same pixel offset as the origin, so Paint gets view coordinates.
// XPos 5 with XUnit 10 gives dx 50, and a device range of 0 to 200 becomes 50 to 250. The plain
// addition assumes that one logical unit is one device pixel.
void TScrolledChild::PaintView(TDC& dc, const TRect& deviceRect) {
  TRect rect = deviceRect;
  if (scroller_ && scroller_->AutoOrg) {
    const int dx = static_cast<int>(scroller_->XPos * scroller_->XUnit);
    const int dy = static_cast<int>(scroller_->YPos * scroller_->YUnit);
    dc.SetWindowOrg(TPoint{dx, dy});
    rect = TRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
  }
  Paint(dc, true, rect);
}
