#include "app/CommandWindows.h"

#include "app/ListWindows.h"
#include "commands/TextFileWindows.h"

void OpenListWindowOnFile(TWindow* parent, const std::string& path, const TRect& frame) {
  auto* window = new TListWin(parent, path, true);
  window->MoveWindow(frame.left, frame.top, frame.Width(), frame.Height());
  window->SetDeleteOnClose(true);
  window->Show();
}

void InstallCommandWindows() { SetTextFileWindowOpener(OpenListWindowOnFile); }
