#include "platform/win/MainWindowCommands.h"

#include <utility>

#include "platform/win/Hook.h"

namespace {

Hook<MainWindowCommandSink> commandSinkHook("main window commands", [](int, CommandDelivery) {});

}  // namespace

MainWindowCommandSink SetMainWindowCommandSink(MainWindowCommandSink sink) {
  return commandSinkHook.Install(std::move(sink));
}

void SendMainWindowCommand(int id) { commandSinkHook(id, CommandDelivery::kSent); }

void PostMainWindowCommand(int id) { commandSinkHook(id, CommandDelivery::kPosted); }
