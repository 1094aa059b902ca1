#pragma once
// While windows are torn down (a window's destructor, the application's teardown) nothing modal
// may run: the loop of a message box or dialog would run the events queued for windows half
// destroyed. The program says what it must while its windows stand (TApplication::FinishRun);
// as a last defence, a message that comes during a teardown goes to the standard error with its
// default answer, and a dialog ends at once as cancelled, shown to nobody.

#include <string_view>

// Marks its lifetime as a teardown of windows; teardowns nest.
class WindowTeardown {
 public:
  WindowTeardown();
  ~WindowTeardown();
  WindowTeardown(const WindowTeardown&) = delete;
  WindowTeardown& operator=(const WindowTeardown&) = delete;
};

bool IsTearingDownWindows();

// During a teardown: notes on the standard error that the window (named by its caption) was not
// shown, and gives true; otherwise false.
bool RefusedDuringTeardown(std::string_view caption);
