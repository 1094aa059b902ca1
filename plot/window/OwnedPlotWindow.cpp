#include "plot/window/OwnedPlotWindow.h"

#include <QWidget>

#include "plot/window/PlotWindow.h"

TGraph& ShowOwnedPlotWindow(TGraph& window) {
  if (!window.IsCreated()) window.Create();
  window.GetWidget()->setWindowFlag(Qt::Window, true);
  window.Show(true);
  return window;
}
