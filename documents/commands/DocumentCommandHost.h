#pragma once
// What the File-menu commands need of the main window: its commands, its title, its text
// windows and small dialogs, and the recent-files list. The main window implements it; tests
// use a recording stand-in. Messages and file choices go through platform/win.

#include <string>

#include "platform/win/MessageBox.h"

class BLOCK;

class DocumentCommandHost {
 public:
  virtual ~DocumentCommandHost() = default;

  // The owner of the message boxes and file dialogs.
  virtual win::HWND Owner() const { return nullptr; }
  // A command of the main window, handled before the call returns (ids of DocumentState.h).
  virtual void SendCommand(int command) = 0;
  // The command after the main window's pause of pauseMs milliseconds.
  virtual void PostCommandAfterPause(int command, int pauseMs) = 0;
  virtual void UpdateTitle() {}
  virtual void UpdateChargeStateGadget() {}
  // Closes the modeless physical calculator when it is open (its values follow the set-up).
  virtual void ClosePhysicalCalculator() {}
  // Adds a document to the recent-files list.
  virtual void AddRecentFile(const std::string& path) = 0;
  // A line in the main window's status bar (what a command did that shows nowhere else).
  virtual void ShowStatus(const std::string&) {}
  // Shows a text file in a text window with the file's name as caption.
  virtual void ShowTextFile(const std::string& path) = 0;
  // Prints a text file.
  virtual void PrintTextFile(const std::string& path) = 0;
  // The comments dialog on a text of up to 1000 characters; true on OK.
  virtual bool EditComments(std::string& text) = 0;
  // The block after which appended blocks go; false when the user quits.
  virtual bool ChooseAppendPoint(BLOCK*& after) = 0;
};
