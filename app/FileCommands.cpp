/*
 * Runs the file commands of the main window and serves as the host that the document commands call
 * back. Command() maps an id to a free function and passes *this; that function then uses the host
 * methods for the owner window, title, status line, text windows and dialogs. The three report
 * commands are ranges of ids, the others single cases. The application object and the recent-files
 * list may both be missing, so the methods that need them test for null first.
 */
#include "app/FileCommands.h"

#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "app/App.h"
#include "app/AppendDlg.h"
#include "app/CommandIds.h"
#include "app/CommentsDlg.h"
#include "app/ListWindows.h"
#include "app/MainWindow.h"
#include "app/MyRecentFiles.h"
#include "app/QAMTisoDlg.h"
#include "documents/commands/AppendBlocks.h"
#include "documents/commands/DebugInformation.h"
#include "documents/commands/DocumentCommands.h"
#include "documents/commands/DocumentState.h"
#include "documents/commands/ResultsCommands.h"
#include "documents/commands/ReverseConfiguration.h"
#include "documents/commands/SettingsFileCommands.h"
#include "documents/commands/TransportImport.h"
#include "documents/setup/SetupDocument.h"
#include "documents/startup/ProgramSettingsFile.h"
#include "platform/win/WriteFailure.h"
#include "plot/maps/HalfLifeMaps.h"
#include "transport/RunState.h"

// Keep this list in step with Command(): an id added to one has to be added to the other. The
// report commands take three consecutive ids each, which is why + 1 and + 2 are spelled out.
const std::vector<int>& FileCommandIds() {
  static const std::vector<int> ids = {
      kCmFileOpen, kCmAppendBlocks, kCmFileSave, kCmFileSaveAs, kCmFileView, kCmComments,
      kCmLoadConfiguration, kCmSaveConfiguration, kCmViewConfiguration, kCmReverseTurnAround,
      kCmReverseBackwards, kCmImportTransport, kCmLoadOptions, kCmSaveOptions, kCmViewOptions,
      kCmCurvedProfileOpenName, kCmCurvedProfileSaveName, kCmCustomProfileOpenName,
      kCmCustomProfileSaveName, kCmMakeRfFitName, kCmQamtIsotopeLocation,
      kCmMakeResults, kCmMakeResults + 1, kCmMakeResults + 2,
      kCmViewResults, kCmViewResults + 1, kCmViewResults + 2,
      kCmPrintResults, kCmPrintResults + 1, kCmPrintResults + 2, kCmDebugInformation};
  return ids;
}

TFileCommands::TFileCommands(TWindow& mainWindow, TMyRecentFiles* recentFiles)
    : main_(mainWindow), recentFiles_(recentFiles) {}

// The return value tells whether the id was known, not whether the command succeeded: a dialog the
// user cancels still gives true.
bool TFileCommands::Command(int id) {
  // The three report kinds follow each command's first id.
  if (id >= kCmMakeResults && id < kCmMakeResults + 3) {
    // The offset from the first id is the report kind, 0 to 2: kCmMakeResults + 2 makes kind 2.
    // The view and print ranges below count the same way.
    CmResultsMake(*this, id - kCmMakeResults);
    return true;
  }
  if (id >= kCmViewResults && id < kCmViewResults + 3) {
    CmResultsView(*this, id - kCmViewResults);
    return true;
  }
  if (id >= kCmPrintResults && id < kCmPrintResults + 3) {
    CmResultsPrint(*this, id - kCmPrintResults);
    return true;
  }
  switch (id) {
    case kCmFileOpen: CmFileOpen(*this); return true;
    case kCmAppendBlocks: CmAppendBlocks(*this); return true;
    case kCmFileSave: CmFileSave(*this); return true;
    case kCmFileSaveAs: CmFileSaveAs(*this); return true;
    case kCmFileView: CmFileView(*this); return true;
    case kCmComments: EditDocumentComment(); return true;
    case kCmLoadConfiguration: CmLoadConfiguration(*this); return true;
    case kCmSaveConfiguration: CmSaveConfiguration(*this); return true;
    case kCmViewConfiguration: CmViewConfiguration(*this); return true;
    case kCmCurvedProfileOpenName: CmCurvedProfileOpenName(*this); return true;
    case kCmCurvedProfileSaveName: CmCurvedProfileSaveName(*this); return true;
    case kCmCustomProfileOpenName: CmCustomProfileOpenName(*this); return true;
    case kCmCustomProfileSaveName: CmCustomProfileSaveName(*this); return true;
    case kCmMakeRfFitName: CmMakeRfFitName(); return true;
    case kCmReverseTurnAround: CreateReverseConfiguration(*this, kReverseTurnAround); return true;
    case kCmReverseBackwards: CreateReverseConfiguration(*this, kReverseBackwards); return true;
    case kCmImportTransport: ImportTransportFile(*this); return true;
    case kCmDebugInformation: ShowDebugInformation(); return true;
    case kCmLoadOptions: LoadOptionsFile(*this); return true;
    case kCmSaveOptions: CmSaveOptions(*this); return true;
    case kCmViewOptions: CmViewOptions(*this); return true;
    case kCmQamtIsotopeLocation: {
      TQAMTisoDlg dialog(&main_, qamtDays, qamtEvents);
      // The map is drawn only after OK. Days and events are members, so they outlive this local
      // dialog.
      if (dialog.Execute() == win::IDOK) PlotHalfLifeRateMap(&main_, 1, qamtDays, qamtEvents);
      return true;
    }
    default: return false;
  }
}

void TFileCommands::OpenRecentFile(int commandId) {
  // The save question is asked before the list is tested, so it appears even when there is no
  // list. Any answer but Cancel goes on.
  if (AskSaveChanges(*this) == win::IDCANCEL || !recentFiles_) return;
  const std::string path = recentFiles_->GetRecentName(commandId);
  // An empty name means that the id has no file in the list; nothing is opened then.
  if (!path.empty()) OpenNamedFile(*this, path);
}

win::HWND TFileCommands::Owner() const { return main_.GetHandle(); }

void TFileCommands::UpdateTitle() {
  // The caption belongs to the frame around the main window, so without a parent there is nothing
  // to set.
  TWindow* frame = main_.GetParentO();
  if (!frame) return;
  if (DocumentState.unnamed) {
    frame->SetCaption(" O R S O ++   [Noname]");
  } else {
    // Only the last part of the path is shown: a document at runs/test.dat gives [test.dat].
    const std::string name = std::filesystem::path(DocumentState.documentPath).filename().string();
    frame->SetCaption(" O R S O ++  [" + name + "]");
  }
}

void TFileCommands::UpdateChargeStateGadget() {
  if (TApp* app = GetApp()) app->UpdateChargeStateGadget();
}

void TFileCommands::ClosePhysicalCalculator() {
  if (TApp* app = GetApp(); app && app->GetMainClient()) app->GetMainClient()->ClosePhysicalCalculator();
}

void TFileCommands::SendCommand(int command) { main_.EvCommand(command); }

void TFileCommands::PostCommandAfterPause(int command, int pauseMs) {
  QWidget* widget = main_.GetWidget();
  TWindow* window = &main_;
  // Returns at once; the command runs from the event loop after pauseMs milliseconds. The widget
  // is the timer's context, so Qt drops the call if the widget is destroyed first, and the
  // captured window pointer is then not used.
  QTimer::singleShot(pauseMs, widget, [window, command] { window->EvCommand(command); });
}

void TFileCommands::AddRecentFile(const std::string& path) {
  // The order of the tests matters: AddFile runs before the flag is looked at, so later files are
  // still tried after a failure has been told. Only the message is held back.
  if (!recentFiles_ || recentFiles_->AddFile(path) || recentListFailureTold_) return;
  // The start told that the settings file, which keeps the list, was not read and is not written.
  if (IsSettingsFileUnreadSinceStart(recentFiles_->List().IniFile())) return;
  // Set before the box opens, so that a further failure while it is on the screen does not bring
  // up a second one.
  recentListFailureTold_ = true;
  win::MessageBox(Owner(),
                  win::WriteFailureText("The list of recent files could not be written to",
                                        recentFiles_->List().IniFile()) +
                      "\nThe File menu keeps its earlier list.",
                  "Recent files", win::MB_OK | win::MB_ICONWARNING);
}

void TFileCommands::ShowStatus(const std::string& text) {
  if (TApp* app = GetApp()) app->ShowStatusMessage(text);
}

void TFileCommands::ShowTextFile(const std::string& path) {
  auto* window = new TListWin(&main_, path, true);
  window->Create();
  window->Show();
}

void TFileCommands::ShowDebugInformation() {
  auto* window = new TListWin(&main_, std::string(), false);
  window->SetCaption(kDebugInformationCaption);
  // No pointer to this window is kept here, so it has to delete itself when closed.
  window->SetDeleteOnClose(true);
  window->Create();
  for (const std::string& line : DebugInformationLines()) window->AddLine(line);
  // Called once after the loop, when all lines are in, so that the extent covers the whole text.
  window->UpdateExtent();
  window->GetWidget()->showMaximized();
}

void TFileCommands::PrintTextFile(const std::string& path) {
  // A local window without a parent, created for printing and not shown here; it is gone when the
  // method returns.
  TListWin window(nullptr, path, true);
  window.Create();
  window.Print();
}

bool TFileCommands::EditComments(std::string& text) {
  TCommentsDlg dialog(&main_, text);
  return dialog.Execute() == win::IDOK;
}

void TFileCommands::EditDocumentComment() {
  // A changed comment is a change of the document: Save and the question at exit keep it.
  const std::string before = SetupDocument.title;
  // Both conditions are needed: OK on an unchanged text is no change of the document. The flag is
  // only ever raised here, so changes made earlier stay marked.
  if (EditComments(SetupDocument.title) && SetupDocument.title != before) DocumentModified = true;
}

bool TFileCommands::ChooseAppendPoint(BLOCK*& after) {
  // The block travels through the reference parameter, the answer through the return value: true
  // for OK alone.
  TAppendDlg dialog(&main_, after);
  return dialog.Execute() == win::IDOK;
}
