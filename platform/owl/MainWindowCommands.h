#pragma once
// The one entry through which windows and dialogs give commands to the main window, sent (the
// main window handles it before the call returns) or posted (handled when the event loop next
// runs). The main window installs itself as the entry's sink; tests install a CommandRecorder
// (platform/owl/CommandRecorder.h). Without a sink the commands go nowhere.

#include <functional>

class TWindow;

enum class CommandDelivery { kSent, kPosted };

using MainWindowCommandSink = std::function<void(int id, CommandDelivery delivery)>;

// Installs a sink (an empty one: none); returns the previous one.
MainWindowCommandSink SetMainWindowCommandSink(MainWindowCommandSink sink);
// The sink that delivers to a window: sent commands through SendCommand, posted ones through
// PostCommand (platform/owl/PostedMessages.h).
MainWindowCommandSink CommandSinkOf(TWindow* window);

void SendMainWindowCommand(int id);
void PostMainWindowCommand(int id);
