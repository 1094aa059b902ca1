#pragma once
// TWindow: base of every window of the program. It owns its child windows (deleted with
// it, as child windows are in the classic class library) and its Qt widget, which is
// built on Create(). Commands (menu items, buttons) arrive by numeric id; other messages
// (sizes, timers, the program's own numbers) are sent or posted with SendMessage and
// PostMessage. A window with the default widget paints through Paint and hears the mouse.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/owl/GdiObjects.h"
#include "platform/owl/Geometry.h"
#include "platform/win/MessageBox.h"

class QImage;
class QTimer;
class TCommandEnabler;
class TDC;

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
  // the state for its creation instead. A top-level window comes onto the screen as
  // ShowTopLevelWindow says (placed, raised and activated).
  void Show(bool show = true);
  // The window's own visibility (shown, or not hidden within its parent); false before Create.
  bool IsWindowVisible() const { return IsCreated() && !widget_->isHidden(); }
  // Raises the window above the others and activates it (after a sub-dialog it hid for).
  void BringWindowToTop();
  // Closes the window when CanClose agrees; the close box of the default widget asks it too.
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
  // Routes the ids first..last to one handler that receives the id.
  void SetCommandRangeHandler(int first, int last, std::function<void(int id)> handler);
  virtual void EvCommand(int id);
  // Whether this window has a handler of its own for the id.
  bool HandlesCommand(int id) const;
  // Routes the change notification of a child edit (its text changed, by the user or by the
  // program) to a handler; EvChange dispatches to it, unhandled changes are dropped.
  void SetChangeHandler(int id, std::function<void()> handler);
  virtual void EvChange(int id);
  // Asked for every menu item before its menu opens and for every toolbar button while the
  // program waits for input; an enabler nobody handles leaves the command enabled.
  virtual void EvCommandEnable(TCommandEnabler&) {}

  // Messages. SendMessage dispatches at once: WM_COMMAND to EvCommand, WM_SIZE to EvSize,
  // WM_TIMER to EvTimer, other numbers to the handler set for them (0 without one).
  // PostMessage dispatches when the event loop next runs (a modal loop too); false when the
  // window has no widget yet. A posted message whose window is gone by then is dropped.
  using MessageHandler = std::function<std::intptr_t(std::uintptr_t wParam, std::intptr_t lParam)>;
  void SetMessageHandler(unsigned message, MessageHandler handler);
  std::intptr_t SendMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  bool PostMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

  // Timers by id: EvTimer(id) every period until KillTimer; setting an id again restarts it
  // with the new period. False before the window is created.
  bool SetTimer(unsigned id, unsigned milliseconds);
  bool KillTimer(unsigned id);
  virtual void EvTimer(unsigned) {}

  // The new size of the client area (sizeType SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED).
  virtual void EvSize(unsigned, const TSize&) {}
  // Left-button presses, moves (with a button held or none) and releases in client coordinates
  // with the key-state word (MK_LBUTTON, MK_SHIFT, MK_CONTROL).
  virtual void EvLButtonDown(unsigned, const TPoint&) {}
  virtual void EvMouseMove(unsigned, const TPoint&) {}
  virtual void EvLButtonUp(unsigned, const TPoint&) {}
  // The mouse left the window (or a window opened over it took the mouse).
  virtual void EvMouseLeave() {}
  // Right-button presses and left-button double clicks, in client coordinates.
  virtual void EvRButtonDown(unsigned, const TPoint&) {}
  virtual void EvLButtonDblClk(unsigned, const TPoint&) {}
  // The window's top-level window became the active window (true) or stopped being it.
  virtual void EvActivate(bool /*active*/) {}
  // While captured the window gets every move and the release, also outside its area.
  void SetCapture();
  void ReleaseCapture();
  bool HasCapture() const { return captured_; }

  // Painting of windows with the default widget: the background colour, then Paint, then what
  // was drawn through a client device context (TClientDC) on top.
  virtual void Paint(TDC&, bool, const TRect&) {}
  void SetBkgndColor(TColor color);
  // Marks the whole window for repainting; UpdateWindow repaints what is marked at once.
  void Invalidate(bool erase = true);
  void UpdateWindow();
  // The layer of a client device context: the client area's size, transparent where nothing
  // was drawn (null before Create).
  QImage* ClientOverlay();

  // Position and size in the parent's client coordinates (of the screen for a top-level
  // window); before Create they are kept for it.
  void MoveWindow(const TRect& rect, bool repaint = false);
  TRect GetWindowRect() const;
  // The client area: (0, 0, width, height).
  TRect GetClientRect() const;
  // Makes the window's top-level window the active one and gives this window the focus.
  void SetFocus();

  // Message box owned by this window.
  int MessageBox(const std::string& text, const std::string& caption, unsigned style = win::MB_OK);
  // Opens the help file at a context number (command HELP_CONTEXT): the manual page registered
  // for the context (platform/owl/HelpPages.h), else the help file itself.
  bool WinHelp(const std::string& helpFile, unsigned command, unsigned long context);

 protected:
  // Builds this window's own widget as a child of parentWidget; the default is a plain widget
  // that paints through Paint.
  virtual QWidget* CreateWidget(QWidget* parentWidget);
  // Called after the children's widgets exist, before SetupWindow; lays them out.
  virtual void LayoutChildren() {}

 private:
  friend class WindowEventRelay;

  struct CommandRange {
    int first;
    int last;
    std::function<void(int)> handler;
  };

  TWindow* parent_;
  std::string title_;
  std::vector<TWindow*> children_;
  QPointer<QWidget> widget_;
  std::map<int, std::function<void()>> commandHandlers_;
  std::vector<CommandRange> commandRanges_;
  std::map<int, std::function<void()>> changeHandlers_;
  std::map<unsigned, MessageHandler> messageHandlers_;
  std::map<unsigned, std::unique_ptr<QTimer>> timers_;
  std::unique_ptr<QObject> eventRelay_;
  std::unique_ptr<QImage> overlay_;
  std::optional<TRect> geometry_;
  std::optional<TColor> background_;
  bool setupDone_ = false;
  bool enabled_ = true;
  bool hiddenAtCreation_ = false;
  bool captured_ = false;
  bool closeAgreed_ = false;  // CloseWindow closes the widget: CanClose was asked
};
