#pragma once
// The main window's command entry (platform/win/MainWindowCommands.h) seen from the windows:
// the sink that delivers the commands to a window. The main window installs itself with
// SetMainWindowCommandSink(CommandSinkOf(mainWindow)); tests install a CommandRecorder
// (platform/owl/CommandRecorder.h).

#include "platform/win/MainWindowCommands.h"

class TWindow;

// The sink that delivers to a window: sent commands through SendCommand, posted ones through
// PostCommand (platform/owl/PostedMessages.h).
MainWindowCommandSink CommandSinkOf(TWindow* window);
