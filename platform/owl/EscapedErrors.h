#pragma once
// Errors that escape an event handler. Qt's event loop cannot carry an exception, so the
// application catches one where it dispatches the event (the paint handlers where they paint)
// and reports it here. The report waits until the event has been dealt with: a message box
// opened inside a paint or a half-finished handler could do more harm. It tells the user that
// the last action stopped, offers to save the set-up under a new name and the program goes on.

#include <exception>
#include <functional>
#include <string>

// Reports an error that escaped a handler; `what` is the exception's text (empty when it had
// none). Written to the standard error at once; one box at a time, the errors that come while
// one is waiting or shown only go to the standard error.
void ReportEscapedError(const std::string& what);

// Runs the action; an exception escaping it is reported instead of going further.
template <class Action>
void RunReportingErrors(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportEscapedError(error.what());
  } catch (...) {
    ReportEscapedError({});
  }
}

// The action that saves the user's work under a new name, offered with the report; the
// application installs it (empty: the report offers nothing).
void SetRescueSaveAction(std::function<void()> action);
