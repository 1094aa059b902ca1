#pragma once
// The message box every subsystem reports through. The GUI installs a real dialog;
// tests install a scripted answerer (ScriptedMessageBox.h); without either, the text
// goes to the standard error stream and the default button is answered.

#include <functional>
#include <string>
#include <vector>

namespace win {

using HWND = void*;  // opaque owner window (the GUI's top-level widget), may be null

// Button sets (low four bits of the style).
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_RETRYCANCEL = 0x5;
// Icons.
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONSTOP = MB_ICONERROR;
inline constexpr unsigned MB_ICONHAND = MB_ICONERROR;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_ICONASTERISK = MB_ICONINFORMATION;
// Default button.
inline constexpr unsigned MB_DEFBUTTON1 = 0x000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x200;
// Modality flags are accepted and ignored.
inline constexpr unsigned MB_APPLMODAL = 0x0000;
inline constexpr unsigned MB_SYSTEMMODAL = 0x1000;
inline constexpr unsigned MB_TASKMODAL = 0x2000;

// Results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

struct MessageRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  unsigned style = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageRequest&)>;

// Shows the message and returns the button pressed (IDOK, IDYES, ...).
int MessageBox(HWND owner, const std::string& text, const std::string& caption, unsigned style = MB_OK);

// The buttons a style offers, in display order, and the one pressed by Enter.
std::vector<int> ButtonsOfStyle(unsigned style);
int DefaultButtonOfStyle(unsigned style);
// The answer of Esc (and of the close box): Cancel where it is offered, else Abort, else No,
// else the default button. The answer that leaves things as they are, given where nobody can
// answer.
int EscapeAnswerOfStyle(unsigned style);

// Installs a handler (an empty one restores the console default); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The console default: "[caption] text" on the standard error, answered with the default button.
int ConsoleMessageBox(const MessageRequest& request);

}  // namespace win
