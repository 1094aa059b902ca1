#include "platform/owl/PostedMessages.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "platform/owl/Window.h"

void SendCommand(TWindow* window, int id) {
  if (window) window->EvCommand(id);
}

bool PostCommand(TWindow* window, int id) {
  if (!window || !window->IsCreated()) return false;
  // The widget is the context: when it is destroyed (with its window) the call is dropped.
  return QMetaObject::invokeMethod(
      window->GetWidget(), [window, id] { window->EvCommand(id); }, Qt::QueuedConnection);
}

void FlushPostedMessages() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
