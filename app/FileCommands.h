#pragma once
// TFileCommands: the File menu's handlers of the main window. It lends the main window to the
// document commands (documents/commands) as their host: commands go to the main window, text
// files open in text windows, comments and the append point are asked in their dialogs. The
// main window keeps one and routes the command ids of the File menu to Command().

#include <string>
#include <vector>

#include "documents/commands/DocumentCommandHost.h"

class TWindow;
class TMyRecentFiles;

// The command ids that Command() runs (the File menu's and the file choices other windows ask
// for).
const std::vector<int>& FileCommandIds();

class TFileCommands : public DocumentCommandHost {
 public:
  // recentFiles may be null (no list).
  TFileCommands(TWindow& mainWindow, TMyRecentFiles* recentFiles);

  // Runs a command of FileCommandIds(); false for any other id.
  bool Command(int id);
  // A document chosen in the recent-files list: the save-changes question, then the opening.
  void OpenRecentFile(int commandId);

  // The values of the isotope-location map, kept between its uses.
  double qamtDays = 1.0;
  int qamtEvents = 1;

  win::HWND Owner() const override;
  // The frame's caption: " O R S O ++   [Noname]" or with the document's file name.
  void UpdateTitle() override;
  void UpdateChargeStateGadget() override;
  // Before a document or configuration is read and before blocks are appended.
  void ClosePhysicalCalculator() override;
  void SendCommand(int command) override;
  void PostCommandAfterPause(int command, int pauseMs) override;
  // A list that cannot be written is told the first time only.
  void AddRecentFile(const std::string& path) override;
  void ShowStatus(const std::string& text) override;
  void ShowTextFile(const std::string& path) override;
  // The text window of the blocks' distribution characteristics after the last calculation.
  void ShowDebugInformation();
  void PrintTextFile(const std::string& path) override;
  bool EditComments(std::string& text) override;
  bool ChooseAppendPoint(BLOCK*& after) override;

 private:
  // File > Comments on the document's comment.
  void EditDocumentComment();

  TWindow& main_;
  TMyRecentFiles* recentFiles_;
  bool recentListFailureTold_ = false;
};
