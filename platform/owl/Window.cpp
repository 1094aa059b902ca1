#include "platform/owl/Window.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

#include "platform/owl/DeviceContext.h"
#include "platform/owl/HelpPages.h"
#include "platform/owl/Messages.h"
#include "platform/owl/MouseEvents.h"
#include "platform/owl/MouseGestures.h"
#include "platform/owl/Painting.h"
#include "platform/owl/TopLevelWindows.h"
#include "platform/owl/WheelGuard.h"
#include "platform/owl/WindowTeardown.h"

namespace {

// The default widget: background, the window's painting, then its client-DC layer.
class OwlWindowWidget final : public QWidget {
 public:
  OwlWindowWidget(TWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    TDC dc(painter);
    const QRect area = event->rect();
    RunPaintHandler([&] { owner_.Paint(dc, true, TRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1)); });
    if (const QImage* overlay = owner_.ClientOverlay()) {
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
      painter.drawImage(0, 0, *overlay);
    }
  }

 private:
  TWindow& owner_;
};

}  // namespace

// Passes the widget's size and mouse events to the window's virtual handlers.
class WindowEventRelay final : public QObject {
 public:
  explicit WindowEventRelay(TWindow& window) : window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_.widget_.data()) return false;
    switch (event->type()) {
      case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        const QWidget* widget = window_.widget_.data();
        const unsigned kind = widget->isMinimized()   ? SIZE_MINIMIZED
                              : widget->isMaximized() ? SIZE_MAXIMIZED
                                                      : SIZE_RESTORED;
        window_.EvSize(kind, TSize{size.width(), size.height()});
        return false;
      }
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
          window_.EvLButtonDown(MouseKeyState(*mouse), MousePoint(*mouse));
        else if (mouse->button() == Qt::RightButton)
          window_.EvRButtonDown(MouseKeyState(*mouse), MousePoint(*mouse));
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
          window_.EvLButtonDblClk(MouseKeyState(*mouse), MousePoint(*mouse));
        return false;
      }
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        window_.EvMouseMove(MouseKeyState(*mouse), MousePoint(*mouse));
        return false;
      }
      case QEvent::Leave:
        window_.EvMouseLeave();
        return false;
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate:
        window_.EvActivate(event->type() == QEvent::WindowActivate);
        return false;
      case QEvent::Close:
        // The close box of a window with the default widget asks CanClose as CloseWindow does
        // (which asked already); a refusal keeps the window open.
        if (dynamic_cast<OwlWindowWidget*>(watched) && !window_.closeAgreed_ && !window_.CanClose()) {
          event->ignore();
          return true;
        }
        return false;
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
          window_.EvLButtonUp(MouseKeyState(*mouse), MousePoint(*mouse));
        return false;
      }
      default: return false;
    }
  }

 private:
  TWindow& window_;
};

TWindow::TWindow(TWindow* parent, const std::string& title) : parent_(parent), title_(title) {
  if (parent_) parent_->children_.push_back(this);
}

TWindow::~TWindow() {
  const WindowTeardown teardown;
  // Children first: they delete their widgets while ours still exists.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    (*it)->parent_ = nullptr;
    delete *it;
  }
  children_.clear();
  if (parent_) std::erase(parent_->children_, this);
  timers_.clear();
  if (widget_ && eventRelay_) widget_->removeEventFilter(eventRelay_.get());
  if (captured_ && widget_) widget_->releaseMouse();
  delete widget_.data();
}

void TWindow::SetParentO(TWindow* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (IsCreated()) widget_->setParent(parent_ ? parent_->GetWidget() : nullptr);
}

bool TWindow::Create() {
  if (IsCreated()) return true;
  GuardValuesFromStrayWheelTurns();
  WatchMouseGestures();
  QWidget* parentWidget = parent_ ? parent_->GetWidget() : nullptr;
  widget_ = CreateWidget(parentWidget);
  if (!widget_) return false;
  widget_->setWindowTitle(QString::fromStdString(title_));
  widget_->setEnabled(enabled_);
  if (geometry_) widget_->setGeometry(geometry_->left, geometry_->top, geometry_->Width(), geometry_->Height());
  if (background_) {
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Window, QColor(background_->Red(), background_->Green(), background_->Blue()));
    widget_->setPalette(palette);
    widget_->setAutoFillBackground(true);
  }
  if (hiddenAtCreation_) widget_->hide();
  eventRelay_ = std::make_unique<WindowEventRelay>(*this);
  widget_->installEventFilter(eventRelay_.get());
  // The window hears the mouse move over it with a button held or not, as the window system
  // tells every window (hover highlights, cursor read-outs).
  widget_->setMouseTracking(true);
  for (TWindow* child : children_)
    if (!child->Create()) return false;
  LayoutChildren();
  if (!setupDone_) {
    setupDone_ = true;
    SetupWindow();
  }
  return true;
}

void TWindow::Show(bool show) {
  if (!IsCreated() && parent_ && !parent_->IsCreated()) {
    hiddenAtCreation_ = !show;
    return;
  }
  if (!IsCreated()) Create();
  // A window of its own comes onto the screen by the program's rule (placed, raised, active).
  if (show && widget_->isWindow() && !widget_->isVisible())
    ShowTopLevelWindow(*widget_);
  else
    widget_->setVisible(show);
}

void TWindow::CloseWindow(int) {
  if (!IsCreated() || !CanClose()) return;
  closeAgreed_ = true;
  widget_->close();
  closeAgreed_ = false;
}

bool TWindow::CanClose() {
  return std::all_of(children_.begin(), children_.end(), [](TWindow* child) { return child->CanClose(); });
}

void TWindow::SetCaption(const std::string& caption) {
  title_ = caption;
  if (IsCreated()) widget_->setWindowTitle(QString::fromStdString(caption));
}

std::string TWindow::GetCaption() const {
  return IsCreated() ? widget_->windowTitle().toStdString() : title_;
}

void TWindow::EnableWindow(bool enable) {
  enabled_ = enable;
  if (IsCreated()) widget_->setEnabled(enable);
}

bool TWindow::IsWindowEnabled() const { return IsCreated() ? widget_->isEnabled() : enabled_; }

void TWindow::SetChangeHandler(int id, std::function<void()> handler) { changeHandlers_[id] = std::move(handler); }

void TWindow::EvChange(int id) {
  if (auto it = changeHandlers_.find(id); it != changeHandlers_.end()) it->second();
}

void TWindow::SetCommandHandler(int id, std::function<void()> handler) {
  commandHandlers_[id] = std::move(handler);
}

void TWindow::SetCommandRangeHandler(int first, int last, std::function<void(int)> handler) {
  commandRanges_.push_back({first, last, std::move(handler)});
}

bool TWindow::HandlesCommand(int id) const {
  return commandHandlers_.count(id) > 0 ||
         std::any_of(commandRanges_.begin(), commandRanges_.end(),
                     [id](const CommandRange& r) { return r.first <= id && id <= r.last; });
}

void TWindow::EvCommand(int id) {
  if (auto it = commandHandlers_.find(id); it != commandHandlers_.end()) {
    it->second();
    return;
  }
  for (const CommandRange& range : commandRanges_) {
    if (range.first <= id && id <= range.last) {
      range.handler(id);
      return;
    }
  }
  if (parent_) parent_->EvCommand(id);  // unhandled commands go up, as menu commands do
}

void TWindow::SetMessageHandler(unsigned message, MessageHandler handler) {
  messageHandlers_[message] = std::move(handler);
}

std::intptr_t TWindow::SendMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case WM_COMMAND: EvCommand(static_cast<int>(wParam)); return 0;
    case WM_TIMER: EvTimer(static_cast<unsigned>(wParam)); return 0;
    case WM_SIZE:
      EvSize(static_cast<unsigned>(wParam),
             TSize{static_cast<int>(lParam & 0xFFFF), static_cast<int>((lParam >> 16) & 0xFFFF)});
      return 0;
    default: break;
  }
  if (auto it = messageHandlers_.find(message); it != messageHandlers_.end()) return it->second(wParam, lParam);
  return 0;
}

bool TWindow::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!IsCreated()) return false;
  // The widget is the context: when it is destroyed (with its window) the call is dropped.
  return QMetaObject::invokeMethod(
      widget_.data(), [this, message, wParam, lParam] { SendMessage(message, wParam, lParam); },
      Qt::QueuedConnection);
}

bool TWindow::SetTimer(unsigned id, unsigned milliseconds) {
  if (!IsCreated()) return false;
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { EvTimer(id); });
  }
  timer->start(static_cast<int>(milliseconds));
  return true;
}

bool TWindow::KillTimer(unsigned id) { return timers_.erase(id) > 0; }

void TWindow::SetCapture() {
  if (!IsCreated() || captured_) return;
  captured_ = true;
  if (widget_->isVisible()) widget_->grabMouse();
}

void TWindow::ReleaseCapture() {
  if (!captured_) return;
  captured_ = false;
  if (IsCreated()) widget_->releaseMouse();
}

void TWindow::SetBkgndColor(TColor color) {
  background_ = color;
  if (!IsCreated()) return;
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, QColor(color.Red(), color.Green(), color.Blue()));
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void TWindow::Invalidate(bool) {
  if (IsCreated()) widget_->update();
}

// Inside a paint handler the repaint waits for the next paint (RepaintNow).
void TWindow::UpdateWindow() { RepaintNow(widget_.data()); }

QImage* TWindow::ClientOverlay() {
  if (!IsCreated()) return nullptr;
  // A layer being drawn on keeps its size until its device context ends.
  if (overlay_ && overlay_->paintingActive()) return overlay_.get();
  const QSize size = widget_->size().expandedTo(QSize(1, 1));
  if (!overlay_ || overlay_->size() != size) {
    auto image = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    if (overlay_) {
      QPainter copy(image.get());
      copy.drawImage(0, 0, *overlay_);
    }
    overlay_ = std::move(image);
  }
  return overlay_.get();
}

void TWindow::MoveWindow(const TRect& rect, bool repaint) {
  geometry_ = rect;
  if (!IsCreated()) return;
  widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  if (repaint) widget_->update();
}

TRect TWindow::GetWindowRect() const {
  if (!IsCreated()) return geometry_.value_or(TRect());
  const QRect g = widget_->geometry();
  return TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

TRect TWindow::GetClientRect() const {
  if (!IsCreated()) return geometry_ ? TRect(0, 0, geometry_->Width(), geometry_->Height()) : TRect();
  return TRect(0, 0, widget_->width(), widget_->height());
}

void TWindow::BringWindowToTop() {
  if (!IsCreated()) return;
  widget_->window()->raise();
  widget_->window()->activateWindow();
}

void TWindow::SetFocus() {
  if (!IsCreated()) return;
  widget_->window()->activateWindow();
  // A dialog given the focus keeps it at its control (the field it opened on, the one the user
  // was in): the dialog itself takes no typed key.
  const QWidget* control = widget_->focusWidget();
  if (qobject_cast<QDialog*>(widget_) && control && control != widget_) return;
  widget_->setFocus(Qt::OtherFocusReason);
}

bool TWindow::WinHelp(const std::string& helpFile, unsigned /*command*/, unsigned long context) {
  return OpenHelpContext(helpFile, context);
}

int TWindow::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
  return win::MessageBox(GetHandle(), text, caption, style);
}

QWidget* TWindow::CreateWidget(QWidget* parentWidget) { return new OwlWindowWidget(*this, parentWidget); }
