#include "platform/owl/MainWindowCommands.h"

#include <utility>

#include "platform/owl/PostedMessages.h"

namespace {

MainWindowCommandSink& Sink() {
  static MainWindowCommandSink sink;
  return sink;
}

void Deliver(int id, CommandDelivery delivery) {
  if (Sink()) Sink()(id, delivery);
}

}  // namespace

MainWindowCommandSink SetMainWindowCommandSink(MainWindowCommandSink sink) {
  return std::exchange(Sink(), std::move(sink));
}

MainWindowCommandSink CommandSinkOf(TWindow* window) {
  return [window](int id, CommandDelivery delivery) {
    if (delivery == CommandDelivery::kSent)
      SendCommand(window, id);
    else
      PostCommand(window, id);
  };
}

void SendMainWindowCommand(int id) { Deliver(id, CommandDelivery::kSent); }

void PostMainWindowCommand(int id) { Deliver(id, CommandDelivery::kPosted); }
