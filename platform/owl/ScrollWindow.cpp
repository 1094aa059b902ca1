/*
 * Joins a TWindow to a Qt scroll area: the nested Canvas receives Qt events and forwards them to
 * the window's virtual handlers, while the window pushes state back to the Canvas. A bar movement
 * goes through TakeScrollBarPositions to the scroller, whose OnScroll callback then updates the
 * bars and requests a repaint. Painting runs from paintEvent through PaintTo, which shifts the
 * origin, to Paint. Menu items and placement set before the widget exists are stored and applied
 * in CreateWidget.
 */
#include "platform/owl/ScrollWindow.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include "platform/owl/DeviceMetrics.h"
#include "platform/owl/MouseEvents.h"
#include "platform/owl/Painting.h"
#include "platform/owl/ScrollBarSync.h"
#include "platform/owl/VirtualKeys.h"

// The Qt side: a scroll area whose viewport the window paints.
class TScrollWindow::Canvas final : public QAbstractScrollArea {
 public:
  Canvas(TScrollWindow& owner, QWidget* parent) : QAbstractScrollArea(parent), owner_(owner) {
    setWindowFlag(Qt::Window);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
      // A value change is passed as not final, so TakeScrollerFromBars skips it during a drag when
      // TrackMode is off; the release below is final and delivers the end position.
      connect(bar, &QScrollBar::valueChanged, this, [this] { owner_.TakeScrollBarPositions(false); });
      connect(bar, &QScrollBar::sliderReleased, this, [this] { owner_.TakeScrollBarPositions(true); });
    }
  }

  void AddMenuItem(int id, const QString& text) {
    if (!menuBar_) {
      menuBar_ = new QMenuBar(this);
      menuBar_->setNativeMenuBar(false);
    }
    QAction* item = menuBar_->addAction(text);
    // The id travels with the action so that MenuItem can find it again; with duplicate ids the
    // first item added is found.
    item->setProperty("owlMenuItemId", id);
    connect(item, &QAction::triggered, this, [this, id] { owner_.EvCommand(id); });
    PlaceMenuBar();
  }
  QAction* MenuItem(int id) const {
    if (menuBar_)
      for (QAction* item : menuBar_->actions())
        if (item->property("owlMenuItemId").toInt() == id) return item;
    return nullptr;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Base));
    painter.setClipRect(event->rect());
    TDC dc(painter);
    const QRect r = event->rect();
    // QRect::right() and bottom() name the last pixel inside, while TRect takes the edge after it:
    // left 10 and width 5 give right() 14, so 15 is passed.
    RunPaintHandler([&] { owner_.PaintTo(dc, TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), true); });
  }
  void resizeEvent(QResizeEvent* event) override {
    PlaceMenuBar();
    QAbstractScrollArea::resizeEvent(event);
    owner_.EvSize();
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int key = VirtualKeyOfQtKey(event->key());
    // The base class sees the key only if it has no virtual key code or the window's handler
    // declines it.
    if (key == 0 || !owner_.EvKeyDown(key)) QAbstractScrollArea::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::RightButton)
      owner_.EvRButtonDown();
    else if (event->button() == Qt::LeftButton)
      owner_.EvLButtonDown(MouseKeyState(*event), MousePoint(*event));
    else
      QAbstractScrollArea::mousePressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    QAbstractScrollArea::closeEvent(event);
    // A close that was refused leaves the event unaccepted, and the window must then stay alive.
    if (event->isAccepted()) owner_.WidgetClosed();
  }
  // The bars are driven by the scroller: a wheel turn scrolls by lines.
  void scrollContentsBy(int, int) override {}

 private:
  // The menu bar lies above the client area, left of the vertical scroll bar, which runs the
  // window's full height inside the frame.
  void PlaceMenuBar() {
    if (!menuBar_) return;
    const int height = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width() - frameWidth() - verticalScrollBar()->sizeHint().width(), height);
    // The top margin moves the viewport below the menu bar, so client coordinates start under it
    // and the client height shrinks by the bar's height.
    setViewportMargins(0, height, 0, 0);
  }

  TScrollWindow& owner_;
  QMenuBar* menuBar_ = nullptr;
};

TScrollWindow::TScrollWindow(TWindow* parent, const std::string& title) : TWindow(parent, title) {}

TScrollWindow::~TScrollWindow() = default;

TSize TScrollWindow::ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {1024, 768};
  const QRect area = screen->geometry();
  return {area.width(), area.height()};
}

QWidget* TScrollWindow::CreateWidget(QWidget* parentWidget) {
  auto* canvas = new Canvas(*this, parentWidget);
  // Replays the items added before the widget existed.
  for (const auto& [id, text] : menuItems_) canvas->AddMenuItem(id, QString::fromStdString(text));
  if (placed_) canvas->setGeometry(placement_.left, placement_.top, placement_.Width(), placement_.Height());
  return canvas;
}

void TScrollWindow::AddMenuItem(int id, const std::string& text) {
  menuItems_.emplace_back(id, text);
  // The list entry above serves a later CreateWidget; an existing canvas gets the item at once.
  if (auto* canvas = static_cast<Canvas*>(GetWidget())) canvas->AddMenuItem(id, QString::fromStdString(text));
}

bool TScrollWindow::ChooseMenuItem(int id) {
  auto* canvas = static_cast<Canvas*>(GetWidget());
  QAction* item = canvas ? canvas->MenuItem(id) : nullptr;
  if (!item) return false;
  // Triggering the action takes the same route to EvCommand as a user's click.
  item->trigger();
  return true;
}

QWidget* TScrollWindow::ClientWidget() const {
  // The downcast relies on GetWidget returning the Canvas made by CreateWidget; before creation it
  // is null, and so is the result.
  auto* canvas = static_cast<Canvas*>(GetWidget());
  return canvas ? canvas->viewport() : nullptr;
}

int TScrollWindow::NonClientWidth() const {
  const auto* canvas = static_cast<const Canvas*>(GetWidget());
  // Uses the size hint because the bar's real geometry is not settled before layout. A frame of 1
  // and a bar of 16 give 2 * 1 + 16 = 18; without a widget the result is 0.
  return canvas ? 2 * canvas->frameWidth() + canvas->verticalScrollBar()->sizeHint().width() : 0;
}

void TScrollWindow::LayoutChildren() {
  // Controls sit on the client area, above the text, and keep their places while it scrolls.
  for (TWindow* child : Children())
    if (QWidget* widget = child->GetWidget()) {
      // Geometry and visibility are saved first because setParent hides a widget and moves it to
      // the new parent's origin. isHidden is asked rather than isVisible, since a child of a
      // window not yet shown is invisible without having been hidden.
      const QRect geometry = widget->geometry();
      const bool hidden = widget->isHidden();
      widget->setParent(ClientWidget());
      widget->setGeometry(geometry);
      widget->setVisible(!hidden);
    }
}

void TScrollWindow::MoveWindow(int x, int y, int width, int height) {
  placement_ = TRect(x, y, x + width, y + height);
  placed_ = true;
  if (IsCreated()) GetWidget()->setGeometry(x, y, width, height);
}

TRect TScrollWindow::GetWindowRect() const {
  // Once created, the widget's own geometry counts, as the user may have moved or resized it since
  // MoveWindow.
  if (!IsCreated()) return placement_;
  const QRect g = GetWidget()->geometry();
  return TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

TRect TScrollWindow::GetClientRect() const {
  const QWidget* client = ClientWidget();
  if (!client) return {};
  return TRect(0, 0, client->width(), client->height());
}

bool TScrollWindow::IsMinimized() const { return IsCreated() && GetWidget()->isMinimized(); }

void TScrollWindow::Invalidate() {
  if (QWidget* client = ClientWidget()) client->update();
}

// Inside a paint handler the repaint waits for the next paint (RepaintNow).
void TScrollWindow::UpdateWindow() { RepaintNow(ClientWidget()); }

void TScrollWindow::SetScroller(std::unique_ptr<TScroller> scroller) {
  scroller_ = std::move(scroller);
  if (!scroller_) return;
  // Both callbacks capture this window. OnScroll also repaints, while a range change only
  // refreshes the bars; if it forces the position to move, ScrollTo calls OnScroll as well.
  // Installing a scroller does not itself update the bars: that happens at its next notification,
  // and only while the widget exists.
  scroller_->OnScroll = [this] {
    ShowScrollPositions();
    Invalidate();
  };
  scroller_->OnRangeChange = [this] { ShowScrollPositions(); };
}

void TScrollWindow::ShowScrollPositions() {
  auto* canvas = static_cast<Canvas*>(GetWidget());
  if (canvas && scroller_) ShowScrollerOnBars(*canvas, *scroller_);
}

void TScrollWindow::TakeScrollBarPositions(bool final) {
  auto* canvas = static_cast<Canvas*>(GetWidget());
  if (canvas && scroller_) TakeScrollerFromBars(*canvas, *scroller_, final);
}

void TScrollWindow::Paint(TDC&, bool, TRect&) {}

// Converts the device rectangle to the logical one that Paint expects. With AutoOrg, XPos 3 and
// XUnit 8 put the origin at 24, so on an unscaled context device 0 to 100 becomes logical 24 to
// 124. The origin must be set before DPtoLP, which converts with it. Without a scroller or AutoOrg
// the rectangle passes through unchanged.
void TScrollWindow::PaintTo(TDC& dc, const TRect& deviceRect, bool erase) {
  TRect rect = deviceRect;
  if (scroller_ && scroller_->AutoOrg) {
    const TPoint origin{static_cast<int>(scroller_->XPos * scroller_->XUnit),
                        static_cast<int>(scroller_->YPos * scroller_->YUnit)};
    dc.SetWindowOrg(origin);
    rect = DPtoLP(dc, deviceRect);
  }
  Paint(dc, erase, rect);
}

bool TScrollWindow::EvKeyDown(int) { return false; }

// Runs inside the canvas's closeEvent, which still uses its owner, so the deletion is queued
// instead of done here. The window must therefore be created with new when delete on close is set.
void TScrollWindow::WidgetClosed() {
  if (!deleteOnClose_) return;
  // Deleted once the close has been handled; dropped when the widget goes first.
  QMetaObject::invokeMethod(GetWidget(), [this] { delete this; }, Qt::QueuedConnection);
}
