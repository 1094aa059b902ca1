#pragma once
// The one Qt application of a GUI benchmark, on the offscreen platform when there is no display.

#include <QApplication>
#include <cstdlib>

inline QApplication& OffscreenApplication() {
  static int argc = 1;
  static char program[] = "bench";
  static char* argv[] = {program, nullptr};
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QApplication application(argc, argv);
  return application;
}
