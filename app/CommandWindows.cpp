#include "app/CommandWindows.h"

#include "app/ListWindows.h"
#include "commands/TextFileWindows.h"
#include "dialogs/models/FragmentationDlg.h"

void OpenListWindowOnFile(TWindow* parent, const std::string& path, const TRect& frame) {
  auto* window = new TListWin(parent, path, true);
  window->MoveWindow(frame.left, frame.top, frame.Width(), frame.Height());
  window->SetDeleteOnClose(true);
  window->Show();
}

void InstallCommandWindows() {
  SetTextFileWindowOpener(OpenListWindowOnFile);
  TFragmentationDlg::showResultFile = [](TWindow* parent, const std::string& path) {
    OpenListWindowOnFile(parent, path, TRect(80, 80, 980, 480));
  };
}
