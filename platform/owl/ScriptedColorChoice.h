#pragma once
// Test stand-in for the colour dialog: answers from a script (a colour, or Cancel) and records
// every request. Installs itself for its lifetime.

#include <deque>
#include <optional>
#include <vector>

#include "platform/owl/ColorDialog.h"

class ScriptedColorChoice {
 public:
  ScriptedColorChoice() {
    previous_ = SetColorChoiceHandler([this](const TColorChoiceRequest& request) {
      requests_.push_back(request);
      if (answers_.empty()) return std::optional<TColor>();
      const std::optional<TColor> answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  ~ScriptedColorChoice() { SetColorChoiceHandler(std::move(previous_)); }
  ScriptedColorChoice(const ScriptedColorChoice&) = delete;
  ScriptedColorChoice& operator=(const ScriptedColorChoice&) = delete;

  // Queues the answer to the next request; unscripted requests are cancelled.
  void Answer(TColor colour) { answers_.push_back(colour); }
  void Cancel() { answers_.push_back(std::nullopt); }
  const std::vector<TColorChoiceRequest>& Requests() const { return requests_; }

 private:
  std::deque<std::optional<TColor>> answers_;
  std::vector<TColorChoiceRequest> requests_;
  ColorChoiceHandler previous_;
};
