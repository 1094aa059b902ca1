#pragma once
// TApplication: owns the Qt application object and the main window, and runs the one
// event loop of the program. Derived applications build their main window in
// InitMainWindow.
//
// Every key press, mouse move, opening menu and user command passes the application's filter
// ProcessAppMsg before it reaches a window (commands chosen from menus and toolbars come
// through DispatchUserCommand); a filter that returns true consumes the message. Closing the
// main window asks the application's CanClose; once it agrees, FinishRun stores what outlives
// the run while every window still stands, and only then do the windows close and go.

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Frame.h"
#include "platform/owl/Messages.h"

class QApplication;
class QEventLoop;
class ApplicationMessageFilter;

// How Run shows the main window.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;

class TApplication {
 public:
  // argc must outlive the application object, as Qt requires.
  TApplication(const std::string& name, int& argc, char** argv);
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Builds and shows the main window (as nCmdShow says), then runs the event loop; returns
  // its exit code. Meanwhile a request to end from outside (SIGTERM, SIGINT, SIGHUP) goes to
  // EndFromOutside. The loop ends when the main window closes, whatever other windows are open.
  int Run();
  // Builds the main window (SetMainWindow); called by Run and by tests.
  virtual void InitMainWindow();
  // Whether the application may end; asked when the main window is closed. The default asks
  // the main window.
  virtual bool CanClose();
  // Ends the run's loop with the exit code, after FinishRun, for a run that ends without its
  // main window being closed (the installation check).
  void EndRun(int exitCode);
  // The message filter; the default consumes nothing.
  virtual bool ProcessAppMsg(MSG& msg);

  // Runs a nested event loop until EndModal; returns the value given to EndModal. Commands and
  // timers are handled meanwhile. (The window is the one the loop is for; it may be null.)
  int BeginModal(TWindow* window);
  // Ends the innermost loop of BeginModal with the result; nothing when none runs.
  void EndModal(int result);

  // Takes ownership of the frame.
  void SetMainWindow(TFrameWindow* frame);
  TFrameWindow* GetMainWindow() const { return mainWindow_.get(); }
  const std::string& GetName() const { return name_; }

  // Whether a key (VK_ code of Messages.h) is held down, as the filter saw the key events.
  static bool IsKeyDown(int virtualKey);
  // Puts a key press into the queue of the open menu, else of the window with the focus.
  static void PostKeyDown(int virtualKey);

  int nCmdShow = SW_SHOWNORMAL;

 protected:
  // The end of the run, called once: when the main window has agreed to close (before it
  // closes) or from EndRun. What the end writes, and tells when that fails, goes here while
  // every window stands, never into a destructor: a message shown from the teardown would run
  // the events of windows half destroyed (WindowTeardown.h). The default does nothing.
  virtual void FinishRun() {}
  // A request to end from outside (a signal, the end of the desktop session). The default
  // closes the main window as the user would; one that comes while the questions of an earlier
  // close stand is dropped (the window is closing).
  virtual void EndFromOutside();

 private:
  void FinishRunOnce();

  std::string name_;
  std::unique_ptr<QApplication> ownQtApplication_;  // null when one already existed
  std::unique_ptr<ApplicationMessageFilter> filter_;
  std::unique_ptr<TFrameWindow> mainWindow_;
  std::vector<QEventLoop*> modalLoops_;
  bool running_ = false;  // in Run's loop
  bool runFinished_ = false;
};

// The application object while one exists, else null.
TApplication* GetApplicationObject();

// A command the user chose from a menu or a toolbar: the application's filter sees it first,
// then the target window handles it (EvCommand).
void DispatchUserCommand(TWindow& target, int id);
