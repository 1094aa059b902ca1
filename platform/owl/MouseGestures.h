#pragma once
// One gesture of the mouse, one effect: the presses as the window system stamped them, so that
// a command a click started can tell the rest of that click's gesture (the second press of a
// double click, 100 to 200 ms later) from the user's next click, however late the program takes
// either; and buttons that take a double click as one click.

#include <QMouseEvent>

class QAbstractButton;

// A press of a mouse button [ms of the window system's clock].
struct StampedPress {
  Qt::MouseButton button = Qt::NoButton;
  quint64 time = 0;  // 0: no press of the window system's (none yet, or one the program made)
};

inline StampedPress StampOf(const QMouseEvent& press) { return {press.button(), press.timestamp()}; }

// Whether the press continues the gesture whose last press was `last`: the same button, within
// the double-click interval after it.
bool ContinuesGesture(const StampedPress& last, const QMouseEvent& press);

// The last press the window system gave the program, noted from the start of the application
// object on (the application calls WatchMousePresses).
StampedPress LastMousePress();
void WatchMousePresses();

// A button whose click opens a window: Qt takes the second press of a double click on it for a
// click of its own, and a window would open twice. The button leaves that press out.
void TakeDoubleClickAsOneClick(QAbstractButton& button);
