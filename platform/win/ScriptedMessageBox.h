#pragma once
// Test stand-in for the message box: answers from a script, records every message.
// Installs itself for its lifetime and restores the previous handler afterwards.

#include <deque>
#include <functional>
#include <vector>

#include "platform/win/MessageBox.h"

namespace win {

class ScriptedMessageBox {
 public:
  ScriptedMessageBox();
  ~ScriptedMessageBox();
  ScriptedMessageBox(const ScriptedMessageBox&) = delete;
  ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

  // Queues the answer to the next unanswered message; unscripted messages get the default button.
  void Answer(int button) { answers_.push_back(button); }
  const std::vector<MessageRequest>& Messages() const { return messages_; }
  void Clear() { messages_.clear(); answers_.clear(); }
  // Runs while each message stands, as the message's own event loop would run the program's
  // windows (a test repaints them there); none by default.
  void WhileShown(std::function<void()> action) { whileShown_ = std::move(action); }

 private:
  std::deque<int> answers_;
  std::vector<MessageRequest> messages_;
  std::function<void()> whileShown_;
  MessageBoxHandler previous_;
};

}  // namespace win
