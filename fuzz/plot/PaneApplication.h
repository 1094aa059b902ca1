#pragma once
// The Qt application a plot pane's colour scale needs, made once per process and offscreen:
// the drivers of the pane's readers show no window. Numbers are read and written with the
// decimal point, as in the program.

#include <stdlib.h>

#include <QApplication>

#include "platform/owl/DecimalPoint.h"

inline void StartPaneApplication() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "fuzz_plot_pane";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  KeepDecimalPointNumbers();
}
