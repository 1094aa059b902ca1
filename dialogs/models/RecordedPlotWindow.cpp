/*
 * Rebuilds a recorded plot as a live window. Panes are created first, then each recorded pane is
 * copied into the pane of the same index, its curves turned into temporary distribution2 objects
 * on the way. The finished window is handed over to KeepPlotWindow.
 */
#include "dialogs/models/RecordedPlotWindow.h"

#include <memory>
#include <vector>

#include "distributions/distribution2.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

// Needs at least one point, since front and back are read, and a y for each x. Five points give
// last = 4 and fill indices 0 to 4.
std::unique_ptr<distribution2> CurveOf(const RecordedCurve& recorded) {
  const int last = static_cast<int>(recorded.x.size()) - 1;
  auto curve = std::make_unique<distribution2>(recorded.x.front(), recorded.x.back(), last);
  for (int i = 0; i <= last; ++i) {
    const auto k = static_cast<std::size_t>(i);
    curve->SetPoint(i, recorded.x[k], recorded.y[k]);
  }
  return curve;
}

void ShowPane(const RecordedPane& recorded, TMyPlot& pane) {
  // Owns the curves until the function returns; the raw pointers in curves stay valid while this
  // vector grows, because only the unique_ptrs move.
  std::vector<std::unique_ptr<distribution2>> owned;
  std::vector<const distribution2*> curves;
  std::vector<const char*> names;
  std::vector<double> weights;
  for (const RecordedCurve& c : recorded.curves) {
    // Skipping before the first push_back keeps curves, names and weights in step, and keeps
    // CurveOf from reading an empty vector.
    if (c.x.empty()) continue;
    owned.push_back(CurveOf(c));
    curves.push_back(owned.back().get());
    names.push_back(c.name.c_str());
    weights.push_back(c.weight);
  }
  const auto& f = recorded.frame;
  const auto& flags = recorded.rangeFlags;
  pane.SetFrameAndRanges(f[0], f[1], f[2], f[3], recorded.yScaleMode, recorded.xMin, recorded.xMax, recorded.yMin,
                         recorded.yMax, flags[0] != 0, flags[1] != 0, flags[2] != 0);
  const auto& d = recorded.drawing;
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), d[0],
                              d[1] != 0, d[2], d[3] != 0);
  pane.SetAxisTitles(recorded.xTitle.c_str(), recorded.yTitle.c_str());
  pane.SetSubtitle(recorded.subtitle);
  if (recorded.xMarks) pane.SetXWindowMarks(recorded.xMarks->halfWidth, recorded.xMarks->centre);
  if (recorded.yMarks) pane.SetYWindowMarks(recorded.yMarks->halfWidth, recorded.yMarks->centre);
}

}  // namespace

TGraph& OpenRecordedPlotWindow(const RecordedPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, kPlotOrdinary, 1, false);
  graph->SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) graph->SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  // The panes must exist before the loop below indexes them.
  graph->CreatePanes(static_cast<int>(plot.panes.size()), false);
  for (std::size_t i = 0; i < plot.panes.size(); ++i) ShowPane(plot.panes[i], *graph->panes[i]);
  return KeepPlotWindow(std::move(graph));
}
