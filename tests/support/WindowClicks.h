#pragma once
// Mouse and keys given as the window system gives them: to the platform window of the widget's
// top-level window, which hands them on to the widget under the mouse or with the focus (a
// window blocked by a modal dialog never sees them), as the user's input arrives. Points are
// in the widget's own coordinates.

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// The point of a widget in its top-level window, where the platform window takes it.
inline QPoint PointInWindow(const QWidget& widget, const QPoint& at) { return widget.mapTo(widget.window(), at); }

inline QWindow* PlatformWindow(const QWidget& widget) { return widget.window()->windowHandle(); }

inline void MoveThroughWindow(const QWidget& widget, const QPoint& at) {
  QTest::mouseMove(PlatformWindow(widget), PointInWindow(widget, at));
}
inline void PressThroughWindow(const QWidget& widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(PlatformWindow(widget), button, Qt::NoModifier, PointInWindow(widget, at));
}
inline void ReleaseThroughWindow(const QWidget& widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(PlatformWindow(widget), button, Qt::NoModifier, PointInWindow(widget, at));
}
inline void ClickThroughWindow(const QWidget& widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(PlatformWindow(widget), button, Qt::NoModifier, PointInWindow(widget, at));
}
inline void DoubleClickThroughWindow(const QWidget& widget, const QPoint& at) {
  QTest::mouseDClick(PlatformWindow(widget), Qt::LeftButton, Qt::NoModifier, PointInWindow(widget, at));
}
// A key to the window of the widget: it reaches that window's focus widget.
inline void KeyThroughWindow(const QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(PlatformWindow(widget), key, modifiers);
}
// Tab keys given to the control's window until the control has the focus, as the user tabs into
// it; false when `maxKeys` keys never bring it there.
inline bool TabThroughWindowTo(const QWidget& control, int maxKeys = 200) {
  for (int k = 0; k < maxKeys && !control.hasFocus(); ++k) KeyThroughWindow(control, Qt::Key_Tab);
  return control.hasFocus();
}
// Text typed key by key to the window of the widget (plain characters, as on a US keyboard).
inline void TypeThroughWindow(const QWidget& widget, const QString& text) {
  for (const QChar c : text) QTest::keyClick(PlatformWindow(widget), c.toLatin1());
}
// A key (its press and release) given to the widget's top-level window, stamped with a time of
// the window system [ms]: the time a person's pause after an earlier key gives it, however slowly
// the test runs. (The window hands it to its focus widget; no shortcut of the window takes it.)
inline void KeyThroughWindowAt(const QWidget& widget, Qt::Key key, quint64 timestamp) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, key, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(PlatformWindow(widget), &event);
  }
}
// The same key as the window system gives it to a window with shortcuts: first offered to them
// (Qt's test library's offer, which a window's accelerator takes, as a plot window's Esc), else
// pressed and released in the window, each stamped with the time [ms].
inline void ShortcutKeyThroughWindowAt(const QWidget& widget, Qt::Key key, quint64 timestamp) {
  if (qt_sendShortcutOverrideEvent(PlatformWindow(widget), static_cast<ulong>(timestamp), key, Qt::NoModifier)) return;
  KeyThroughWindowAt(widget, key, timestamp);
}
// One notch of the wheel (120 eighths of a degree; positive turns away from the user) over a
// point of the widget. As from the window system, a turn the widget under the pointer ignores
// goes on to the widgets around it.
inline void WheelThroughWindow(const QWidget& widget, const QPoint& at, int notches = -1) {
  QWindow* window = PlatformWindow(widget);
  const QPointF local(PointInWindow(widget, at));
  QWheelEvent wheel(local, window->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Handed over as the window system's own event (sendEvent would mark it the program's).
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(window, &wheel);
}

// Moves the control's window so that the control's centre lies at a point of the screen: where
// the pointer stands when the window comes up under it.
inline void PutCentreAt(const QWidget& control, const QPoint& global) {
  QWidget& window = *control.window();
  window.move(window.pos() + global - control.mapToGlobal(control.rect().center()));
  QApplication::processEvents();
}

// Clicks as a person gives them, with the time between them: the window system stamps each
// event with the moment it happened, however late the program takes it, and two presses of a
// button within the double-click interval and distance make a double click. (QTest's clicks are
// stamped a double-click interval apart whatever the time between them.)
class PersonsMouse {
 public:
  PersonsMouse() : time_(QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval) {}
  // QTest's later clicks come after these.
  ~PersonsMouse() { QTest::lastMouseTimestamp = time_ + QTest::mouseDoubleClickInterval; }
  PersonsMouse(const PersonsMouse&) = delete;
  PersonsMouse& operator=(const PersonsMouse&) = delete;

  // A click at a point of the widget, its press `afterMs` after this mouse's previous press
  // [ms of the window system's clock].
  void Click(const QWidget& widget, const QPoint& at, int afterMs, Qt::MouseButton button = Qt::LeftButton) {
    constexpr int kHoldMs = 40;  // the button held down
    time_ += afterMs;
    QWindow* window = PlatformWindow(widget);
    const QPointF local(PointInWindow(widget, at));
    const QPointF global = window->mapToGlobal(local);
    qt_handleMouseEvent(window, local, global, button, button, QEvent::MouseButtonPress, Qt::NoModifier, time_);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, Qt::NoModifier,
                        time_ + kHoldMs);
  }

 private:
  int time_;  // of the last press [ms]
};

// A left click at the centre of a control, given to its window's platform window: it reaches the
// control only where the user could click it (shown, enabled, and not scrolled out of view or
// covered). False, and no click, when the window is not shown.
inline bool ClickThroughWindow(const QWidget& control) {
  if (!control.window()->isVisible() || !PlatformWindow(control)) return false;
  ClickThroughWindow(control, control.rect().center());
  return true;
}

// Whether a click at a point of the window's client area reaches the window.
inline bool TakesClick(const QWidget& window, const QPoint& at) {
  // Counts the presses that reach a widget of the window.
  class PressCounter final : public QObject {
   public:
    explicit PressCounter(const QWidget& w) : window_(w) { qApp->installEventFilter(this); }
    ~PressCounter() override { qApp->removeEventFilter(this); }
    int presses = 0;

   protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
      auto* widget = qobject_cast<QWidget*>(receiver);
      if (event->type() == QEvent::MouseButtonPress && widget && widget->window() == &window_) ++presses;
      return false;
    }

   private:
    const QWidget& window_;
  } counter(window);
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  return counter.presses > 0;
}

inline bool TakesClick(const QWidget& window) { return TakesClick(window, window.rect().center()); }
