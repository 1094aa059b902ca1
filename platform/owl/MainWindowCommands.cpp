#include "platform/owl/MainWindowCommands.h"

#include "platform/owl/PostedMessages.h"

MainWindowCommandSink CommandSinkOf(TWindow* window) {
  return [window](int id, CommandDelivery delivery) {
    if (delivery == CommandDelivery::kSent)
      SendCommand(window, id);
    else
      PostCommand(window, id);
  };
}
