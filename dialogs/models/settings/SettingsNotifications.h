#pragma once
// Notification commands that the reaction-model settings dialogs send to the window that
// opened them (the main window, or the settings dialog that opened another one), and the
// notifier that sends them in order.

#include <functional>
#include <initializer_list>

#include "platform/win/MainWindowCommands.h"

// The main mechanism is the same (or another abrasion-fission region): views refresh.
inline constexpr int kCmMechanismRefresh = 26202;
// The main mechanism changed: the setting fragment and the line are reset.
inline constexpr int kCmResetFragment = 18877;

// Sends command ids, synchronously and in the order given, to the opener.
class SettingsNotifier {
 public:
  using Opener = std::function<void(int command)>;
  SettingsNotifier() = default;
  explicit SettingsNotifier(Opener opener) : opener_(std::move(opener)) {}

  explicit operator bool() const { return static_cast<bool>(opener_); }

  void Notify(std::initializer_list<int> commands) const {
    if (!opener_) return;
    for (int command : commands) opener_(command);
  }

 private:
  Opener opener_;
};
