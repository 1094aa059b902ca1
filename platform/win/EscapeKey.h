#pragma once
// Non-blocking poll of the Esc key for long calculations on the GUI thread.
// The GUI installs a poller that dispatches every pending event (none is dropped or
// waited for) and reports whether Esc was pressed since the last poll. Without a GUI
// the poll answers false at once.
//
// Only an Esc the calculation hears counts: one that reaches the program while a poll lets the
// pending events through or while the calculation pauses. An Esc pressed before the run (to
// close a menu or a dialog) is no stop request.

#include <functional>

namespace win {

using EscapeKeyPoller = std::function<bool()>;

// True when the user pressed Esc since the previous poll. Never blocks.
bool PollEscapeKey();

// Installs a poller (an empty one restores the default); returns the previous one.
EscapeKeyPoller SetEscapeKeyPoller(EscapeKeyPoller poller);

// Runs `events` (the events a poll or a pause of a calculation lets through) so that an Esc
// among them counts for the calculation.
void ListenForEscapeKeyDuring(const std::function<void()>& events);
// True while such events run.
bool IsListeningForEscapeKey();

}  // namespace win
