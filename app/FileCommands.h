#pragma once
// TFileCommands: the File menu's handlers of the main window. It lends the main window to the
// document commands (documents/commands) as their host: commands go to the main window, text
// files open in text windows, comments and the append point are asked in their dialogs. The
// main window keeps one and routes the command ids of the File menu to Command().

#include <string>

#include "documents/commands/DocumentCommandHost.h"

class TWindow;
class TMyRecentFiles;

// Command ids of the File menu.
enum FileCommandId : int {
  kCmFileOpen = 24332,
  kCmAppendBlocks = 28332,
  kCmFileSave = 24333,
  kCmFileSaveAs = 24334,
  kCmFileView = 24335,
  kCmComments = 24342,
  kCmLoadConfiguration = 19020,
  kCmSaveConfiguration = 19021,
  kCmViewConfiguration = 19022,
  kCmCurvedProfileOpenName = 19025,
  kCmCurvedProfileSaveName = 19026,
  kCmCustomProfileOpenName = 19037,
  kCmCustomProfileSaveName = 19038,
  kCmMakeRfFitName = 19058,
  kCmLoadOptions = 14260,
  kCmSaveOptions = 14261,
  kCmViewOptions = 14262,
  kCmQAMTIsotopeLocation = 26228,
  kCmReverseTurnAround = 30482,
  kCmReverseBackwards = 30483,
};

class TFileCommands : public DocumentCommandHost {
 public:
  // recentFiles may be null (no list).
  TFileCommands(TWindow& mainWindow, TMyRecentFiles* recentFiles);

  // Runs the File-menu command; false for an id that is not one of them.
  bool Command(int id);
  // A document chosen in the recent-files list: the save-changes question, then the opening.
  void OpenRecentFile(int commandId);

  // The values of the isotope-location map, kept between its uses.
  double qamtDays = 1.0;
  int qamtEvents = 1;

  win::HWND Owner() const override;
  void SendCommand(int command) override;
  void PostCommandAfterPause(int command, int pauseMs) override;
  void AddRecentFile(const std::string& path) override;
  void ShowTextFile(const std::string& path) override;
  void PrintTextFile(const std::string& path) override;
  bool EditComments(std::string& text) override;
  bool ChooseAppendPoint(BLOCK*& after) override;

 private:
  TWindow& main_;
  TMyRecentFiles* recentFiles_;
};
