#pragma once
// Test stand-in for the main window: keeps every command given to it, in order, with whether
// it was sent or posted. Installs itself as the main window's entry for its lifetime.

#include <vector>

#include "platform/owl/MainWindowCommands.h"

struct RecordedCommand {
  int id;
  CommandDelivery delivery;
  friend bool operator==(const RecordedCommand&, const RecordedCommand&) = default;
};

class CommandRecorder {
 public:
  CommandRecorder()
      : previous_(SetMainWindowCommandSink(
            [this](int id, CommandDelivery delivery) { commands_.push_back({id, delivery}); })) {}
  ~CommandRecorder() { SetMainWindowCommandSink(previous_); }
  CommandRecorder(const CommandRecorder&) = delete;
  CommandRecorder& operator=(const CommandRecorder&) = delete;

  const std::vector<RecordedCommand>& Commands() const { return commands_; }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const RecordedCommand& c : commands_) ids.push_back(c.id);
    return ids;
  }
  void Clear() { commands_.clear(); }

 private:
  std::vector<RecordedCommand> commands_;
  MainWindowCommandSink previous_;
};
