#include "documents/setup/SetupNotifications.h"

namespace {

SetupNotificationSink* InstalledSink = nullptr;

}  // namespace

SetupNotificationSink* SetSetupNotificationSink(SetupNotificationSink* sink) {
  SetupNotificationSink* previous = InstalledSink;
  InstalledSink = sink;
  return previous;
}

void NotifySetupViews(int command) {
  if (InstalledSink) InstalledSink->Notify(command);
}
