#pragma once
// Frame windows: TFrameWindow holds one client window; TDecoratedFrame adds the menu bar, the
// decorations (a status bar at the bottom, tool bars in the harbor at the top) and tracks the
// menu selection: the hint of the highlighted item or button shows in the status bar. Closing
// the frame asks CanClose (the client first), or the close query set on it.
//
// Commands that reach the frame (menu items, tool bar buttons) go to the client window when it
// handles them, else to the frame's own handlers. Command enablers go to the client too: before
// a menu opens for its items, and while the program waits for input for the tool bar buttons.

#include <QMetaObject>
#include <functional>

#include "platform/owl/Menu.h"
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
  // Closes the frame as its close box does: the close query decides, once (a menu's Exit).
  void CloseWindow(int returnValue = 0) override;

  void EvCommand(int id) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget) override;
  void LayoutChildren() override;

 private:
  TWindow* client_;
  std::function<bool()> closeQuery_;
};

// The frame window a widget belongs to (the frame's own widget), else null.
TFrameWindow* FrameOfWidget(QWidget* widget);

// Where a decoration goes.
enum class TLocation { kTop, kBottom };

class TDecoratedFrame : public TFrameWindow {
 public:
  TDecoratedFrame(TWindow* parent, const std::string& title, TWindow* clientWindow = nullptr);
  ~TDecoratedFrame() override;

  // The menu, built by the function on the menu bar when the frame is created (at once when it
  // exists already).
  void AssignMenu(std::function<void(TMenu& menuBar)> build);
  // The menu bar (an invalid handle before Create).
  TMenu GetMenu() const;
  // A child window of the frame becomes a decoration: a status bar at the bottom, a tool bar
  // at the top.
  void Insert(TWindow& decoration, TLocation location);

  QMenuBar* MenuBar() const;
  QStatusBar* StatusBar() const;
  // The text of the status bar's message area.
  void SetStatusText(const std::string& text);
  // Asks the enablers of every tool bar button now (the frame does so whenever the program
  // waits for input).
  void UpdateToolBarButtons();

 protected:
  void LayoutChildren() override;

 private:
  void PlaceDecoration(TWindow& decoration, TLocation location);
  void EnableMenuItems(QWidget& menu);

  std::function<void(TMenu&)> buildMenu_;
  std::vector<std::pair<TWindow*, TLocation>> decorations_;
  // The tool bar's and the keyed menu items' enablers, asked whenever the program waits for input.
  QMetaObject::Connection idleUpdate_;
};
