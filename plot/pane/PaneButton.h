#pragma once
// TPaneButton: the small picture button at the top right corner of a pane's plot rectangle in
// a window of several panes; clicking it sends its command to the window (which opens the
// pane in a window of its own). Pictures: normal, with the focus, pressed.

#include "platform/owl/Window.h"

class QToolButton;

class TPaneButton : public TWindow {
 public:
  TPaneButton(TWindow* parent, int commandId);
  int GetId() const { return id_; }
  // Takes the focus picture away (the focus leaves the button).
  void DropFocus();

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;

 private:
  int id_;
};
