#include "platform/win/ScriptedMessageBox.h"

namespace win {

ScriptedMessageBox::ScriptedMessageBox() {
  previous_ = SetMessageBoxHandler([this](const MessageRequest& request) {
    messages_.push_back(request);
    if (whileShown_) whileShown_();
    if (answers_.empty()) return DefaultButtonOfStyle(request.style);
    const int button = answers_.front();
    answers_.pop_front();
    return button;
  });
}

ScriptedMessageBox::~ScriptedMessageBox() { SetMessageBoxHandler(std::move(previous_)); }

}  // namespace win
