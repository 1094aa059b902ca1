#include "platform/owl/Painting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "platform/owl/EscapedErrors.h"

namespace {

int paintDepth = 0;  // paint handlers running; a printout may paint a window inside another
constexpr int kLongestShowingWait_ms = 500;  // a window manager maps a new window well within it

}  // namespace

void RunPaintHandler(const std::function<void()>& paint) {
  ++paintDepth;
  RunReportingErrors(paint);  // nothing escapes: the depth comes back down
  --paintDepth;
}

bool IsPaintInProgress() { return paintDepth > 0; }

void RepaintNow(QWidget* widget) {
  if (!widget) return;
  if (IsPaintInProgress())
    widget->update();
  else
    widget->repaint();
}

void ProcessEventsOutsidePaint(QEventLoop::ProcessEventsFlags flags) {
  if (!IsPaintInProgress()) QCoreApplication::processEvents(flags);
}

void PaintOnScreenNow(QWidget* widget) {
  if (!widget) return;
  if (IsPaintInProgress()) {
    widget->update();
    return;
  }
  QWidget* window = widget->window();
  const QWindow* handle = window->windowHandle();
  QElapsedTimer waited;
  waited.start();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  while (window->isVisible() && handle && !handle->isExposed() && waited.elapsed() < kLongestShowingWait_ms) {
    QThread::msleep(5);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  window->repaint();
}
