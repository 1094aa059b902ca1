#pragma once
// Commands sent or posted to a window by command id, as the classic message functions do: a
// sent command is handled before the call returns; a posted one waits in the event queue
// until the event loop runs again (a modal dialog's loop too) or a test flushes the queue.
// A posted command whose window is gone by then is dropped.

class TWindow;

// EvCommand(id) of the window, at once.
void SendCommand(TWindow* window, int id);
// EvCommand(id) of the window when the event loop next runs; false (nothing queued) when the
// window has no widget yet.
bool PostCommand(TWindow* window, int id);
// Handles every command posted so far (and those they post in turn).
void FlushPostedMessages();
