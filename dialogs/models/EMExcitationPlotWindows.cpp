#include "dialogs/models/EMExcitationPlotWindows.h"

#include "dialogs/models/RecordedPlotWindow.h"
#include "dialogs/models/settings/EMExcitationPlots.h"

void PlotEMExcitation(TWindow*) {
  RecordedPlot plot;
  BuildEMExcitationPlot(plot);
  OpenRecordedPlotWindow(plot);
}

void PlotEMCrossSectionsVersusEnergy(TWindow*) {
  RecordedPlot plot;
  BuildEMCrossSectionsVersusEnergyPlot(plot);
  OpenRecordedPlotWindow(plot);
}
