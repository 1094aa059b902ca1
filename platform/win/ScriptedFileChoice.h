#pragma once
// Test stand-in for the file dialogs: answers from a script (a path, or an empty text for
// Cancel) and records every request. Installs itself for its lifetime.

#include <deque>
#include <vector>

#include "platform/win/FileChoice.h"

namespace win {

struct RecordedFileChoice {
  FileChoiceKind kind = FileChoiceKind::Open;
  std::string title;
  FileDialogData data;  // the data as the dialog got it
};

class ScriptedFileChoice {
 public:
  ScriptedFileChoice();
  ~ScriptedFileChoice();
  ScriptedFileChoice(const ScriptedFileChoice&) = delete;
  ScriptedFileChoice& operator=(const ScriptedFileChoice&) = delete;

  // Queues the answer to the next request, with the filter pair the user chose (from 1; 0 keeps
  // the data's); unscripted requests are cancelled.
  void Answer(const std::string& path, int filterIndex = 0) { answers_.push_back({path, filterIndex}); }
  void Cancel() { answers_.push_back({}); }
  const std::vector<RecordedFileChoice>& Requests() const { return requests_; }

 private:
  std::deque<ChosenFile> answers_;
  std::vector<RecordedFileChoice> requests_;
  FileChoiceHandler previous_;
};

}  // namespace win
