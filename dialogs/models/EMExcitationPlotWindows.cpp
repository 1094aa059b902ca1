#include "dialogs/models/EMExcitationPlotWindows.h"

#include "dialogs/models/settings/EMExcitationPlots.h"
#include "plot/window/RecordedPlotWindow.h"

void PlotEMExcitation(TWindow*) { OpenRecordedPlot(BuildEMExcitationPlot, {.maximised = true}); }

void PlotEMCrossSectionsVersusEnergy(TWindow*) {
  OpenRecordedPlot(BuildEMCrossSectionsVersusEnergyPlot, {.wide = true});
}
