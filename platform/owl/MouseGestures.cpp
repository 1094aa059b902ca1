#include "platform/owl/MouseGestures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QStyleHints>

namespace {

// Notes every press and double click that carries the window system's stamp. (Filters installed
// after it hear a press first: a press one of them keeps from the windows is not noted.)
class PressWatcher final : public QObject {
 public:
  using QObject::QObject;
  StampedPress last;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      const auto& press = static_cast<const QMouseEvent&>(*event);
      if (press.timestamp() != 0) last = StampOf(press);
    }
    return false;
  }
};

QPointer<PressWatcher> watcher;

// Drops the double clicks of the left button (the second press; its release then finds the
// button up and clicks nothing).
class DoubleClickDropper final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::MouseButtonDblClick &&
           static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
  }
};

}  // namespace

bool ContinuesGesture(const StampedPress& last, const QMouseEvent& press) {
  const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  return last.time != 0 && press.button() == last.button && press.timestamp() >= last.time &&
         press.timestamp() - last.time < interval;
}

StampedPress LastMousePress() { return watcher ? watcher->last : StampedPress{}; }

void WatchMousePresses() {
  if (watcher || !qApp) return;
  watcher = new PressWatcher(qApp);
  qApp->installEventFilter(watcher);
}

void TakeDoubleClickAsOneClick(QAbstractButton& button) { button.installEventFilter(new DoubleClickDropper(&button)); }
