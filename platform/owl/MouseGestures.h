#pragma once
// One gesture of the mouse, one effect. A gesture is a run of presses of one button, each within
// the double-click interval and distance of the one before, by the window system's stamps
// however late the program takes them: a click, a double or a triple click. Its first press does
// what a press does. The rest of it (its later presses, their double clicks and releases) reaches
// no window once the gesture has had its effect:
// - the rest arrives at another window than the gesture began in: the first click closed a
//   modal dialog or a menu (its Ok, Cancel or item double-clicked, the window behind would take
//   the second press), or opened a window under the pointer;
// - the program ended the gesture at its press (EndMouseGestureAt): a pick on the chart chose,
//   a button that opens a window was pressed.
// A double click within one window that stays (a list's row opened) reaches it as ever.
//
// The presses are judged where the window system's input arrives, at the program's window (its
// platform window), before it hands them on to a widget: a press left out there brings no double
// click, no context menu and no click to a widget either.

#include <QMouseEvent>

class QAbstractButton;

// Puts the rule in force (once per Qt application; later calls do nothing). The windows call it
// as they are created.
void WatchMouseGestures();

// The rest of the gesture that the press (as a widget received it) belongs to reaches no window.
void EndMouseGestureAt(const QMouseEvent& press);
// The same for the gesture of the last press the window system gave: a command that a click
// started ends the click's gesture.
void EndLastMouseGesture();

// A button whose click opens a window (a tool-bar or a pane's button): a double or triple click
// on it opens one, as one click does.
void TakeGestureAsOneClick(QAbstractButton& button);
