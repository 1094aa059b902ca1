/*
 * Passes two plot builders to the recorded-plot opener with the caller's window as owner, one
 * maximised and the other wide.
 */
#include "dialogs/models/EMExcitationPlotWindows.h"

#include "dialogs/models/settings/EMExcitationPlots.h"
#include "plot/window/RecordedPlotWindow.h"

void PlotEMExcitation(TWindow* parent) {
  OpenRecordedPlot(BuildEMExcitationPlot, {.owner = parent, .maximised = true});
}

void PlotEMCrossSectionsVersusEnergy(TWindow* parent) {
  OpenRecordedPlot(BuildEMCrossSectionsVersusEnergyPlot, {.owner = parent, .wide = true});
}
