#pragma once
// A scripted Esc for the tests of long calculations: the polls of the Esc key are counted and
// answer "pressed" at the given ones; the poller before it comes back when it goes.

#include <utility>
#include <vector>

#include "platform/win/EscapeKey.h"

// Esc pressed at the given polls (1 = the first).
class ScriptedEscape {
 public:
  explicit ScriptedEscape(std::vector<int> pressedAt)
      : pressedAt_(std::move(pressedAt)), previous_(win::SetEscapeKeyPoller([this] {
          ++polls_;
          for (int at : pressedAt_)
            if (at == polls_) return true;
          return false;
        })) {}
  ~ScriptedEscape() { win::SetEscapeKeyPoller(previous_); }
  ScriptedEscape(const ScriptedEscape&) = delete;
  ScriptedEscape& operator=(const ScriptedEscape&) = delete;
  int Polls() const { return polls_; }

 private:
  std::vector<int> pressedAt_;
  int polls_ = 0;
  win::EscapeKeyPoller previous_;
};
