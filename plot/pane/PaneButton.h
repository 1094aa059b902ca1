#pragma once
// TPaneButton: the small picture button at the top right corner of a pane's plot rectangle in
// a window of several panes; clicking it sends its command to the window (which opens the
// pane in a window of its own). Pictures: normal, with the focus, pressed.

#include "platform/owl/Window.h"

class QToolButton;

// The button's place inside the plot rectangle's top right corner [device pixels]: its size,
// and its right and top distance from the corner.
inline constexpr int kPaneButtonSize = 15;
inline constexpr int kPaneButtonInset = 2;
// How far below the rectangle's top edge the button ends.
inline constexpr int kPaneButtonBottom = kPaneButtonInset + kPaneButtonSize;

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
