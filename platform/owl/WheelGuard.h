#pragma once
// A wheel turn changes the value of a control (a combo box, a spin box, a slider) only while the
// control has the keyboard focus, which the user gives it by a click or Tab; a turn never gives
// it the focus. A turn over any other such control goes on to the window around it: a dialog too
// tall for the screen scrolls on, one that scrolls nothing stays as it is. So scrolling through a
// dialog never changes a value the user did not choose to change. Scroll bars, lists, texts and
// the program's own windows take the wheel as before.
//
// The rule holds for every control of the application, those of the dialogs and those a window
// makes with Qt directly: one filter of the Qt application sees them all.

// Puts the rule in force (once per Qt application; later calls do nothing). The windows call it
// as they are created, before any of their controls is shown.
void GuardValuesFromStrayWheelTurns();
