#pragma once
// The open and save file dialogs on a dialog-data record of their kind of file. Execute goes
// through the file choice of platform/win, which the GUI backs with Qt's file dialogs
// (InstallQtFileDialogs) and tests with a script.

#include <string>

#include "platform/owl/Window.h"
#include "platform/win/FileChoice.h"

class TOpenSaveDialog {
 public:
  using TData = win::FileDialogData;

  TOpenSaveDialog(TWindow* parent, TData& data, const std::string& title = {})
      : parent_(parent), data_(data), title_(title) {}
  virtual ~TOpenSaveDialog() = default;
  // IDOK with the choice in the data, or IDCANCEL with the data unchanged.
  virtual int Execute() = 0;

 protected:
  win::HWND Owner() const { return parent_ ? parent_->GetHandle() : nullptr; }

  TWindow* parent_;
  TData& data_;
  std::string title_;
};

class TFileOpenDialog : public TOpenSaveDialog {
 public:
  using TOpenSaveDialog::TOpenSaveDialog;
  int Execute() override;
};

class TFileSaveDialog : public TOpenSaveDialog {
 public:
  using TOpenSaveDialog::TOpenSaveDialog;
  int Execute() override;
};

// Qt's file dialogs behind the file choice (InstallGuiServices calls it). A folder's name typed
// in the dialog (relative to the folder shown, or absolute; "..", "~") goes into that folder; a
// name in a folder that does not exist is told, and the dialog stays.
void InstallQtFileDialogs();

// The Qt name filter of a '|'-separated filter: "Text files (*.txt)|*.txt|" gives
// "Text files (*.txt)"; a description without its patterns gets them in parentheses.
std::string QtNameFilters(const std::string& filter);
