#pragma once
// How a long calculation on the user-interface thread hears the user: it asks between its
// steps whether Esc was pressed. The check never waits and never loses an event: the
// platform's poll dispatches what is pending (paints, clicks, keys) and reports an Esc press.

#include "platform/win/MessageBox.h"

// The stop request of the calculation under way: set when the user stops a long calculation
// (Esc), read by the callers up the chain; the command that starts a calculation clears it.
extern bool StopRequested;

// Set, with the stop request, when the program is asked to end from outside (a signal, the end
// of the desktop session) while a calculation runs: the calculation stops as on Esc, keeping what
// it computed, but neither asks whether to stop (ConfirmCancelCalculations answers yes) nor tells
// that it stopped, since the end goes on with its own question once the calculation has returned.
// Meanwhile no box or dialog waits for a person (the application's windows answer them at once,
// as Esc does). Cleared when the end's question comes.
extern bool EndRequested;

// True when the user pressed Esc since the previous check; then plays "break.wav"
// (asynchronously, when sounds are on).
bool CheckEscapeKey();

// Asked between the steps of a long calculation: polls Esc (a press becomes the stop request)
// and answers whether the calculation is to stop, by that Esc or by a stop asked meanwhile (a
// plot window's Esc or close, a Stop button).
bool PollStopRequest();

// Asks "Do you really want to cancel calculations?" (caption "Cancel?", Yes and No with the
// question icon); true when the user answers Yes. For the loops that confirm an Esc. True without
// the question when the program is to end (EndRequested), also when that comes while it stands.
bool ConfirmCancelCalculations(win::HWND owner = nullptr);
