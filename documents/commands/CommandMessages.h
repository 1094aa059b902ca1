#pragma once
// The message boxes of the File-menu commands, owned by the main window.

#include <string>

#include "documents/commands/DocumentCommandHost.h"
#include "platform/win/WriteFailure.h"

inline void ShowError(DocumentCommandHost& host, const std::string& text,
                      const std::string& caption) {
  win::MessageBox(host.Owner(), text, caption, win::MB_OK | win::MB_ICONERROR);
}

// A file that could not be written: the command's own text, then the file and the system's
// reason; the file is the caption.
inline void ShowWriteError(DocumentCommandHost& host, const std::string& text, const std::string& path) {
  ShowError(host, win::WriteFailureText(text, path), path);
}

// A file that could not be read: the command's own text, then why (the system's reason, or
// that it is no plain file); the file is the caption.
inline void ShowReadError(DocumentCommandHost& host, const std::string& text, const std::string& path,
                          const std::string& reason) {
  ShowError(host, reason.empty() ? text : text + "\n" + reason, path);
}

inline void ShowInformation(DocumentCommandHost& host, const std::string& text,
                            const std::string& caption) {
  win::MessageBox(host.Owner(), text, caption, win::MB_OK | win::MB_ICONINFORMATION);
}

// A question with the buttons of the style (MB_YESNO, MB_YESNOCANCEL...); the button pressed.
inline int AskQuestion(DocumentCommandHost& host, const std::string& text,
                       const std::string& caption, unsigned buttons) {
  return win::MessageBox(host.Owner(), text, caption, buttons | win::MB_ICONQUESTION);
}
