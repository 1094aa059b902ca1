#pragma once
// Frame windows: TFrameWindow holds one client window; TDecoratedFrame adds the menu
// bar and the status bar. Closing the frame asks CanClose (the client first), or the close
// query set on it.

#include <functional>

#include "platform/owl/Window.h"

class QMainWindow;
class QMenuBar;
class QStatusBar;

class TFrameWindow : public TWindow {
 public:
  TFrameWindow(TWindow* parent, const std::string& title, TWindow* clientWindow = nullptr);

  TWindow* GetClientWindow() const { return client_; }
  // Takes ownership of the client and shows it inside the frame.
  void SetClientWindow(TWindow* clientWindow);
  QMainWindow* MainWindow() const;
  // Asked instead of CanClose when the user closes the frame (the application of its main
  // window asks itself).
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }
  bool QueryClose() { return closeQuery_ ? closeQuery_() : CanClose(); }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void LayoutChildren() override;

 private:
  TWindow* client_;
  std::function<bool()> closeQuery_;
};

class TDecoratedFrame : public TFrameWindow {
 public:
  TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* clientWindow = nullptr);

  QMenuBar* MenuBar() const;
  QStatusBar* StatusBar() const;
  void SetStatusText(const std::string& text);

 protected:
  void LayoutChildren() override;
};
