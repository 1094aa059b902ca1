// Window timers: each is a QTimer owned by the window's widget, found again by its name, so it
// ends with the widget.
#include <QTimer>
#include <string>

#include "platform/owl/Window.h"

namespace {

QString TimerName(int timerId) { return QString::fromStdString("TWindow timer " + std::to_string(timerId)); }

QTimer* FindTimer(const QWidget* widget, int timerId) {
  return widget ? widget->findChild<QTimer*>(TimerName(timerId), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

bool TWindow::SetTimer(int timerId, int milliseconds) {
  QWidget* widget = GetWidget();
  if (!widget) return false;
  QTimer* timer = FindTimer(widget, timerId);
  if (!timer) {
    timer = new QTimer(widget);
    timer->setObjectName(TimerName(timerId));
    QObject::connect(timer, &QTimer::timeout, widget, [this, timerId] { EvTimer(timerId); });
  }
  timer->start(milliseconds);
  return true;
}

bool TWindow::KillTimer(int timerId) {
  QTimer* timer = FindTimer(GetWidget(), timerId);
  if (!timer) return false;
  timer->stop();
  delete timer;
  return true;
}
