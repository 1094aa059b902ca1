#include "platform/win/MessageBox.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/win/Hook.h"

namespace win {

int ConsoleMessageBox(const MessageRequest& request) {
  std::cerr << "[" << request.caption << "] " << request.text << '\n';
  return DefaultButtonOfStyle(request.style);
}

namespace {

Hook<MessageBoxHandler> messageBoxHook("message box", ConsoleMessageBox);

}  // namespace

std::vector<int> ButtonsOfStyle(unsigned style) {
  switch (style & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int DefaultButtonOfStyle(unsigned style) {
  const std::vector<int> buttons = ButtonsOfStyle(style);
  const std::size_t index = (style >> 8) & 0xF;
  return index < buttons.size() ? buttons[index] : buttons.front();
}

int EscapeAnswerOfStyle(unsigned style) {
  const std::vector<int> buttons = ButtonsOfStyle(style);
  for (int leavingThingsAsTheyAre : {IDCANCEL, IDABORT, IDNO})
    if (std::find(buttons.begin(), buttons.end(), leavingThingsAsTheyAre) != buttons.end()) return leavingThingsAsTheyAre;
  return DefaultButtonOfStyle(style);
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style) {
  return messageBoxHook(MessageRequest{owner, text, caption, style});
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) { return messageBoxHook.Install(std::move(handler)); }

}  // namespace win
