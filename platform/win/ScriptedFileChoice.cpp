#include "platform/win/ScriptedFileChoice.h"

namespace win {

ScriptedFileChoice::ScriptedFileChoice() {
  previous_ = SetFileChoiceHandler([this](const FileChoiceRequest& request) {
    requests_.push_back({request.kind, request.title, *request.data});
    if (answers_.empty()) return ChosenFile();
    ChosenFile answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

ScriptedFileChoice::~ScriptedFileChoice() { SetFileChoiceHandler(std::move(previous_)); }

}  // namespace win
