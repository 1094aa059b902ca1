#include "platform/owl/PostedMessages.h"

#include <QCoreApplication>

#include "platform/owl/Messages.h"
#include "platform/owl/Window.h"

void SendCommand(TWindow* window, int id) {
  if (window) window->EvCommand(id);
}

bool PostCommand(TWindow* window, int id) {
  return window && window->PostMessage(WM_COMMAND, static_cast<std::uintptr_t>(id));
}

void FlushPostedMessages() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }
