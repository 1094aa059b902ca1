#include "platform/owl/Painting.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/owl/EscapedErrors.h"

namespace {

int paintDepth = 0;  // paint handlers running; a printout may paint a window inside another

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
