#pragma once
// TMainWindow: the client window of the main frame and the owner of the running model. Its
// SetupWindow runs the start-up of the model (the process ends when that fails), and its
// destructor stores the program settings. The views and commands grow on it.

#include "platform/owl/Window.h"

class TMainWindow : public TWindow {
 public:
  explicit TMainWindow(TWindow* parent);
  ~TMainWindow() override;

  void SetupWindow() override;

  // "Save changes in file?" when the document has unsaved changes: win::IDYES, IDNO or
  // IDCANCEL; IDNO when there is nothing to save.
  int AskSaveChanges();
};
