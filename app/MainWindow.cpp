#include "app/MainWindow.h"

#include "app/App.h"
#include "app/ProcessEnd.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ModelStartup.h"
#include "documents/startup/NewVersionReminder.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "documents/startup/WorkFolder.h"
#include "physics/SoundFiles.h"
#include "transport/RunState.h"

TMainWindow::TMainWindow(TWindow* parent) : TWindow(parent) {}

TMainWindow::~TMainWindow() { WriteProgramSettings(); }

void TMainWindow::SetupWindow() {
  const StartKind kind = GetStartKind();
  const bool welcome = kind != StartKind::RaySections && kind != StartKind::RayTrace;
  if (StartFlags.userFolderFromOlderVersion) {
    UpdateUserFilesFromPackage();
    StartFlags.userFolderFromOlderVersion = false;
  }
  CheckWorkFolderIsotopeFiles();
  if (const int exitCode = StartModel(); exitCode != 0) {
    EndProcess(exitCode);
    return;
  }
  if (welcome) PlaySoundFile("welcome.wav", win::SND_ASYNC);
  RunNewVersionReminder(nullptr);
  if (auto* app = dynamic_cast<TApp*>(GetApplicationObject())) {
    app->CreatePrinter();
    app->SetPrinterOrientation(DMORIENT_LANDSCAPE);
  }
}

int TMainWindow::AskSaveChanges() {
  if (!DocumentModified) return win::IDNO;
  const int answer = MessageBox("Save changes in file?", kFrameTitle,
                                win::MB_YESNOCANCEL | win::MB_ICONQUESTION);
  if (answer != win::IDYES) return answer;
  // Until documents can be saved from here, the application stays open with the changes.
  MessageBox("The set-up document cannot be saved from this window yet.", kFrameTitle,
             win::MB_OK | win::MB_ICONINFORMATION);
  return win::IDCANCEL;
}
