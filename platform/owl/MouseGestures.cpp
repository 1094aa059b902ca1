#include "platform/owl/MouseGestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>
#include <cmath>

namespace {

// The gesture under way and the rule of its rest, applied to the presses, double clicks and
// releases as the program's windows receive them from the window system.
class GestureFilter final : public QObject {
 public:
  using QObject::QObject;

  void EndAt(const QMouseEvent& press) {
    if (press.timestamp() != 0 && press.timestamp() == gesture_.lastTime && press.button() == gesture_.button)
      gesture_.ended = true;
  }
  void EndLast() { gesture_.ended = gesture_.lastTime != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWindowType()) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
      return false;
    const auto& mouse = static_cast<const QMouseEvent&>(*event);
    if (type == QEvent::MouseButtonPress) return LeavesOut(static_cast<QWindow*>(watched), mouse);
    // The double click and the release of a press left out go with it.
    const bool ofTheLeftOut = leftOut_ && mouse.button() == gesture_.button;
    if (type == QEvent::MouseButtonRelease) leftOut_ = leftOut_ && !ofTheLeftOut;
    return ofTheLeftOut;
  }

 private:
  struct Gesture {
    Qt::MouseButton button = Qt::NoButton;
    quint64 lastTime = 0;         // of its last press [ms of the window system's clock]; 0: none
    QPointF lastPlace;            // of its last press on the screen
    QPointer<QWindow> window;     // its first press went to
    bool ended = false;           // its rest reaches no window
  };

  // Whether the press goes on with the gesture: the same button, within the double-click
  // interval and distance of its last press, as the window system makes a double click.
  bool GoesOn(const QMouseEvent& press) const {
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const qreal distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPointF shift = press.globalPosition() - gesture_.lastPlace;
    return gesture_.lastTime != 0 && press.button() == gesture_.button && press.timestamp() >= gesture_.lastTime &&
           press.timestamp() - gesture_.lastTime < interval && std::abs(shift.x()) <= distance &&
           std::abs(shift.y()) <= distance;
  }

  bool LeavesOut(QWindow* window, const QMouseEvent& press) {
    leftOut_ = false;
    // A press the program made itself carries no stamp: it begins and continues nothing.
    if (press.timestamp() == 0) {
      gesture_ = {};
      return false;
    }
    if (!GoesOn(press)) {
      gesture_ = {press.button(), press.timestamp(), press.globalPosition(), window, false};
      return false;
    }
    gesture_.lastTime = press.timestamp();
    gesture_.lastPlace = press.globalPosition();
    if (window != gesture_.window) gesture_.ended = true;
    leftOut_ = gesture_.ended;
    return leftOut_;
  }

  Gesture gesture_;
  bool leftOut_ = false;  // the gesture's last press was left out
};

QPointer<GestureFilter> filter;

// Ends the gesture at each press of the button.
class OneClickButton final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) EndMouseGestureAt(static_cast<const QMouseEvent&>(*event));
    return false;
  }
};

}  // namespace

void WatchMouseGestures() {
  if (filter || !qApp) return;
  filter = new GestureFilter(qApp);
  qApp->installEventFilter(filter);
}

void EndMouseGestureAt(const QMouseEvent& press) {
  if (filter) filter->EndAt(press);
}

void EndLastMouseGesture() {
  if (filter) filter->EndLast();
}

void TakeGestureAsOneClick(QAbstractButton& button) { button.installEventFilter(new OneClickButton(&button)); }
