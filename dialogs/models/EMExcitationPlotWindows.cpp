#include "dialogs/models/EMExcitationPlotWindows.h"

#include "plot/window/RecordedPlotWindow.h"
#include "dialogs/models/settings/EMExcitationPlots.h"

void PlotEMExcitation(TWindow*) {
  RecordedPlot plot;
  BuildEMExcitationPlot(plot);
  ShowRecordedPlot(plot);
}

void PlotEMCrossSectionsVersusEnergy(TWindow*) {
  RecordedPlot plot;
  BuildEMCrossSectionsVersusEnergyPlot(plot);
  ShowRecordedPlot(plot);
}
