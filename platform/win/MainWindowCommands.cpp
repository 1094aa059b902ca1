#include "platform/win/MainWindowCommands.h"

#include <utility>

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

void SendMainWindowCommand(int id) { Deliver(id, CommandDelivery::kSent); }

void PostMainWindowCommand(int id) { Deliver(id, CommandDelivery::kPosted); }
