#include "platform/owl/Painting.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

int paintDepth = 0;  // paint handlers running; a printout may paint a window inside another

// Counts a paint handler for its lifetime, also when it ends with an exception.
class PaintDepthScope {
 public:
  PaintDepthScope() { ++paintDepth; }
  ~PaintDepthScope() { --paintDepth; }
  PaintDepthScope(const PaintDepthScope&) = delete;
  PaintDepthScope& operator=(const PaintDepthScope&) = delete;
};

}  // namespace

void RunPaintHandler(const std::function<void()>& paint) {
  const PaintDepthScope scope;
  paint();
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
