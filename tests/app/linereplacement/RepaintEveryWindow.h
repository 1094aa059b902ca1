#pragma once
// What the event loop of a message box does to the program's windows: it repaints them all.

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

// Every shown window drawn at once, and the main frame even before it is first shown (a start
// file is read while the frame is being set up).
inline void RepaintEveryWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() || qobject_cast<QMainWindow*>(widget)) widget->grab();
}
