#pragma once
// A plot built without windows (RecordedPlot) shown in a plot window that stays open like any
// other plot window: title, header lines, and every pane with its frame, ranges, curves, axis
// titles, subtitle, marks and symbols.

#include <functional>
#include <type_traits>

#include "plot/window/PlotWindowOpening.h"

struct RecordedPlot;
class TGraph;

TGraph& ShowRecordedPlot(const RecordedPlot& plot);

// Opens the window at once, as the place says, and shows in it the plot that build records:
// its title, header lines and gauge while build computes, then its panes. build answers false
// when there is nothing to draw: the window then closes and null is returned.
TGraph* OpenRecordedPlot(const std::function<bool(RecordedPlot&)>& build, const PlotWindowPlace& place = {});
// The same, the plot kept in `plot`.
TGraph* OpenRecordedPlot(RecordedPlot& plot, const std::function<bool(RecordedPlot&)>& build,
                         const PlotWindowPlace& place = {});
// The same for a build that always draws.
template <typename Build>
  requires std::is_void_v<std::invoke_result_t<Build, RecordedPlot&>>
TGraph& OpenRecordedPlot(Build build, const PlotWindowPlace& place = {}) {
  return *OpenRecordedPlot(std::function<bool(RecordedPlot&)>([&build](RecordedPlot& plot) {
                             build(plot);
                             return true;
                           }),
                           place);
}
