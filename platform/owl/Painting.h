#pragma once
// Paint handlers and synchronous repaints. A window's paint handler runs while Qt paints the
// backing store of its top-level window. A synchronous repaint asked for from there (the
// chart's paint refreshing the status bar, say) would paint that store again under the active
// painter: Qt warns at scale 1 and crashes on a scaled screen. The paint handlers of this layer
// therefore run through RunPaintHandler, and a repaint asked for meanwhile waits for the next
// paint.

#include <QEventLoop>
#include <functional>

class QWidget;

// Runs a window's paint handler. An error escaping it is reported (ReportEscapedError) instead
// of unwinding through Qt's paint, which would leave the backing store half painted.
void RunPaintHandler(const std::function<void()>& paint);

// Whether a paint handler is running.
bool IsPaintInProgress();

// Paints the widget at once, so that progress shows during a long calculation; inside a paint
// handler it is only marked for the next paint.
void RepaintNow(QWidget* widget);

// Brings the widget's window onto the screen and paints it at once: the window system's
// pending events (not the user's input) are let through until it shows the window, for at most
// a moment, so that a window opened just before a long calculation on this thread shows its
// contents instead of an empty frame. Inside a paint handler only marked for the next paint.
void PaintOnScreenNow(QWidget* widget);

// Dispatches the pending events (progress, the Esc key); inside a paint handler nothing, as a
// paint dispatched there would draw over the one under way.
void ProcessEventsOutsidePaint(QEventLoop::ProcessEventsFlags flags);
