#pragma once
// The notifier of a settings dialog towards the window that opened it: a settings dialog that
// opened it gets the commands itself; from the main menu they go to the main window.

#include "dialogs/models/settings/SettingsNotifications.h"
#include "platform/owl/Dialog.h"

inline SettingsNotifier NotifierToOpener(TWindow* opener) {
  if (auto* dialog = dynamic_cast<TDialog*>(opener))
    return SettingsNotifier([dialog](int command) { dialog->EvCommand(command); });
  return SettingsNotifier([](int command) { SendMainWindowCommand(command); });
}
