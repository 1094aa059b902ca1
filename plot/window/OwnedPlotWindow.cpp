#include "plot/window/OwnedPlotWindow.h"

#include <memory>

#include "plot/window/PlotWindow.h"
#include "plot/window/PlotWindowOpening.h"

TGraph& ShowOwnedPlotWindow(TGraph& window) {
  return ShowPlotWindow(std::unique_ptr<TGraph>(&window), {.owner = window.GetParentO()});
}
