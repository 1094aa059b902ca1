// The start as an installation check (orso --check [FILE]): a normal start that nobody waits
// on, which prints what it found and ends.

#include <cstdio>
#include <string>

#include "app/App.h"
#include "app/MainWindow.h"
#include "documents/startup/FileNameTable.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "platform/win/MessageBox.h"

void TApp::BeginInstallationCheck() {
  checkingInstallation_ = true;
  checkErrors_ = 0;
  win::SetMessageBoxHandler([this](const win::MessageRequest& request) {
    std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
    const unsigned icon = request.style & 0xF0;
    if (icon == win::MB_ICONERROR || icon == win::MB_ICONWARNING) ++checkErrors_;
    return win::DefaultButtonOfStyle(request.style);
  });
  // Nobody is there to choose a file or to fill a dialog: the check never waits for one (an
  // old-format document's offer to save it in the current format ends there).
  win::SetFileChoiceHandler([](const win::FileChoiceRequest& request) {
    const std::string dialog = request.title.empty() ? "File dialog" : request.title;
    std::fprintf(stderr, "%s: no file chosen in a check\n", dialog.c_str());
    return std::string();
  });
  SetDialogsUnattended(true);
}

void TApp::StartupFinished() {
  if (!checkingInstallation_) return;
  const std::string file = FileNameText(kSlotStartFile);
  const bool opened = GetStartKind() != StartKind::SetupDocument || (mainClient_ && !mainClient_->IsUnnamed());
  const bool passed = opened && checkErrors_ == 0;
  std::printf("Installation folder: %s\nWork folder: %s\n%s: %s\n", FileNameText(kSlotInstallationFolder).c_str(),
              FileNameText(kSlotWorkFolder).c_str(), passed ? "Opened" : "Not opened", file.c_str());
  std::fflush(stdout);
  EndRun(passed ? 0 : 1);
}
