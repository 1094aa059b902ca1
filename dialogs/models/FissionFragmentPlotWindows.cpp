/*
 * Builds the two fission-fragment plots, each in a recorded-plot window of its own, while a
 * CalculationRun object is held; when that run is refused, no window opens.
 */
#include "dialogs/models/FissionFragmentPlotWindows.h"

#include "dialogs/models/settings/FissionFragmentPlots.h"
#include "physics/CalculationRun.h"
#include "platform/owl/Window.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/RecordedPlotWindow.h"

namespace {

win::HWND OwnerOf(TWindow* parent) { return parent ? parent->GetHandle() : nullptr; }

}  // namespace

// Each plot is a calculation of its own: Esc in its window stops it, as Esc elsewhere does.
void PlotFissionFragmentCrossSections(TWindow* parent, int form) {
  const CalculationRun run(OwnerOf(parent));
  if (run.Refused()) return;
  // Reset only after the refusal check, so a refused request leaves the abort state as it was.
  ResetPlotAbort();
  // The drawing is passed as a callback that captures form and parent by reference.
  OpenRecordedPlot([&](RecordedPlot& plot) { BuildFissionFragmentCrossSectionsPlot(plot, form, OwnerOf(parent)); },
                   {.owner = parent, .maximised = true});
}

void PlotFissionFragmentExcitationFunctions(TWindow* parent, int show, int isotopes) {
  const CalculationRun run(OwnerOf(parent));
  if (run.Refused()) return;
  ResetPlotAbort();
  OpenRecordedPlot(
      [&](RecordedPlot& plot) { BuildFissionFragmentExcitationFunctionsPlot(plot, show, isotopes, OwnerOf(parent)); },
      {.owner = parent});
}
