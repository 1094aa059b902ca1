#pragma once
// TWindow: base of every window of the program. It owns its child windows (deleted with
// it, as child windows are in the classic class library) and its Qt widget, which is
// built on Create(). Commands (menu items, buttons) arrive by numeric id.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/win/MessageBox.h"

class TWindow {
 public:
  explicit TWindow(TWindow* parent = nullptr, const std::string& title = {});
  virtual ~TWindow();
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // Builds the widget (and those of the children), then calls SetupWindow once.
  bool Create();
  bool IsCreated() const { return !widget_.isNull(); }
  // Shows or hides the window, creating it first; a child of a window not yet created keeps
  // the state for its creation instead.
  void Show(bool show = true);
  // The window's own visibility (shown, or not hidden within its parent); false before Create.
  bool IsWindowVisible() const { return IsCreated() && !widget_->isHidden(); }
  // Closes the window when CanClose agrees.
  virtual void CloseWindow(int returnValue = 0);

  // Fill controls and views; called once after the widget exists.
  virtual void SetupWindow() {}
  // Asked before the window closes; false keeps it open.
  virtual bool CanClose();

  void SetCaption(const std::string& caption);
  std::string GetCaption() const;

  // Enabled windows take input; the state set before Create() is applied on creation.
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;

  TWindow* GetParentO() const { return parent_; }
  // Moves the window under a new parent (which then owns it); only before it is created.
  void SetParentO(TWindow* parent);
  const std::vector<TWindow*>& Children() const { return children_; }
  QWidget* GetWidget() const { return widget_.data(); }
  win::HWND GetHandle() const { return widget_.data(); }

  // Routes a command id to a handler; EvCommand dispatches to it. Buttons, check boxes and
  // radio buttons send their id as a command when clicked.
  void SetCommandHandler(int id, std::function<void()> handler);
  virtual void EvCommand(int id);
  // Routes the change notification of a child edit (its text changed, by the user or by the
  // program) to a handler; EvChange dispatches to it, unhandled changes are dropped.
  void SetChangeHandler(int id, std::function<void()> handler);
  virtual void EvChange(int id);

  // Message box owned by this window.
  int MessageBox(const std::string& text, const std::string& caption, unsigned style = win::MB_OK);

  // Window timers: EvTimer(timerId) every `milliseconds` until KillTimer or the window's end (a
  // timer set again restarts); false when the window has no widget yet (WindowTimers.cpp).
  bool SetTimer(int timerId, int milliseconds);
  bool KillTimer(int timerId);
  virtual void EvTimer(int timerId) {}

 protected:
  // Builds this window's own widget as a child of parentWidget; the default is a plain widget.
  virtual QWidget* CreateWidget(QWidget* parentWidget);
  // Called after the children's widgets exist, before SetupWindow; lays them out.
  virtual void LayoutChildren() {}

 private:
  TWindow* parent_;
  std::string title_;
  std::vector<TWindow*> children_;
  QPointer<QWidget> widget_;
  std::map<int, std::function<void()>> commandHandlers_;
  std::map<int, std::function<void()>> changeHandlers_;
  bool setupDone_ = false;
  bool enabled_ = true;
  bool hiddenAtCreation_ = false;
};
