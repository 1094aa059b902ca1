#include "documents/setup/SetupNotifications.h"

#include "platform/win/Hook.h"

namespace {

Hook<SetupNotificationSink*> setupNotificationHook("views of the set-up");

}  // namespace

SetupNotificationSink* SetSetupNotificationSink(SetupNotificationSink* sink) {
  return setupNotificationHook.Install(sink);
}

void NotifySetupViews(int command) {
  if (SetupNotificationSink* sink = setupNotificationHook.Get()) sink->Notify(command);
}
