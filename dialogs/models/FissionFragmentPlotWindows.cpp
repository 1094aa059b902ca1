#include "dialogs/models/FissionFragmentPlotWindows.h"

#include "dialogs/models/settings/FissionFragmentPlots.h"
#include "platform/owl/Window.h"
#include "plot/window/RecordedPlotWindow.h"

namespace {

win::HWND OwnerOf(TWindow* parent) { return parent ? parent->GetHandle() : nullptr; }

}  // namespace

void PlotFissionFragmentCrossSections(TWindow* parent, int form) {
  OpenRecordedPlot([&](RecordedPlot& plot) { BuildFissionFragmentCrossSectionsPlot(plot, form, OwnerOf(parent)); },
                   {.owner = parent, .maximised = true});
}

void PlotFissionFragmentExcitationFunctions(TWindow* parent, int show, int isotopes) {
  OpenRecordedPlot(
      [&](RecordedPlot& plot) { BuildFissionFragmentExcitationFunctionsPlot(plot, show, isotopes, OwnerOf(parent)); },
      {.owner = parent});
}
