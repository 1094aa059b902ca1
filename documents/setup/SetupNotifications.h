#pragma once
// The notifications by which the set-up reader asks the views to show what it read. The
// application shell installs a sink that passes them to its main window; without one they go
// nowhere (headless runs and tests).

#include "platform/win/MainWindowCommands.h"

// Command id of the main window: refresh every view.
inline constexpr int kNotifyRefreshAll = kCmRefreshAll;

class SetupNotificationSink {
 public:
  virtual ~SetupNotificationSink() = default;
  virtual void Notify(int command) = 0;
};

// Installs the sink (null: none); returns the one installed before.
SetupNotificationSink* SetSetupNotificationSink(SetupNotificationSink* sink);

// Passes a command id to the installed sink, if any.
void NotifySetupViews(int command);
