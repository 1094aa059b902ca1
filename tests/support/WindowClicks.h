#pragma once
// Clicks given as the window system gives them (through the window's platform window), so that a
// window blocked by a modal dialog never sees them, as the user's clicks.

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

// A left click at the centre of a control, given to its window's platform window: it reaches the
// control only where the user could click it (shown, enabled, and not scrolled out of view or
// covered). False, and no click, when the window is not shown.
inline bool ClickThroughWindow(const QWidget& control) {
  const QWidget& window = *control.window();
  if (!window.isVisible() || !window.windowHandle()) return false;
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control.mapTo(&window, control.rect().center()));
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
