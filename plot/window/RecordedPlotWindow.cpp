/*
 * Turns a recorded plot, held as plain data, into a plot window. One route builds a finished
 * record straight into a window kept with the menus' plots. The other opens the window first, runs
 * a builder that fills the record while captions and gauge follow it, and draws the panes only
 * once the builder has succeeded. Both share the same caption and pane steps, so a record looks
 * alike whichever way it arrives.
 */
#include "plot/window/RecordedPlotWindow.h"

#include <memory>
#include <vector>

#include "distributions/distribution2.h"
#include "plot/recording/RecordedPlot.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"

namespace {

// The recorded points (at least one) as a curve with its own abscissae; a single point makes a
// curve of no width.
std::unique_ptr<distribution2> CurveOf(const RecordedCurve& recorded) {
  // The last point's index, at least 1: five points give 4, and a single point also gives 1, its
  // second end being set below to the same values. An empty curve must not get here, since front()
  // and back() need a point.
  const int last = std::max(static_cast<int>(recorded.x.size()) - 1, 1);
  auto curve = std::make_unique<distribution2>(recorded.x.front(), recorded.x.back(), last);
  for (std::size_t k = 0; k < recorded.x.size(); ++k) curve->SetPoint(static_cast<int>(k), recorded.x[k], recorded.y[k]);
  if (recorded.x.size() == 1) curve->SetPoint(1, recorded.x[0], recorded.y[0]);
  return curve;
}

void FillPane(TMyPlot& pane, const RecordedPane& recorded) {
  const auto& f = recorded.frame;
  const auto& flags = recorded.rangeFlags;
  pane.SetFrameAndRanges(f[0], f[1], f[2], f[3], recorded.yScaleMode, recorded.xMin, recorded.xMax, recorded.yMin,
                         recorded.yMax, flags[0] != 0, flags[1] != 0, flags[2] != 0);
  // Owns the curves that the raw pointers in curves refer to, until this function returns; the
  // names point into the record itself.
  std::vector<std::unique_ptr<distribution2>> owned;
  std::vector<const distribution2*> curves;
  std::vector<const char*> names;
  std::vector<double> weights;
  for (const RecordedCurve& curve : recorded.curves) {
    // Skipped before any of the arrays grows, so that one index means the same curve in all of
    // them.
    if (curve.x.empty()) continue;
    owned.push_back(CurveOf(curve));
    curves.push_back(owned.back().get());
    names.push_back(curve.name.c_str());
    weights.push_back(curve.weight);
  }
  const auto& d = recorded.drawing;
  pane.SetDistribution2Curves(static_cast<int>(curves.size()), curves.data(), names.data(), weights.data(), d[0],
                              d[1] != 0, d[2], d[3] != 0);
  pane.SetAxisTitles(recorded.xTitle.c_str(), recorded.yTitle.c_str());
  if (!recorded.subtitle.empty()) pane.SetSubtitle(recorded.subtitle);
  if (recorded.xMarks) pane.SetXWindowMarks(recorded.xMarks->halfWidth, recorded.xMarks->centre);
  if (recorded.yMarks) pane.SetYWindowMarks(recorded.yMarks->halfWidth, recorded.yMarks->centre);
  pane.SetDrawSymbols(recorded.symbols);
}

// The title and header lines of the plot so far (those that changed).
void ShowCaptions(TGraph& graph, const RecordedPlot& plot) {
  if (!plot.title.empty() && plot.title != graph.titleCopy) graph.SetTitle(plot.title.c_str());
  for (int line = 0; line < 3; ++line) {
    const std::string& text = plot.header[static_cast<std::size_t>(line)];
    const std::string* shown = graph.GetHeaderText(line);
    // A line the window lacks is set only if there is text for it; one it has is also overwritten
    // by an empty text.
    if (shown ? *shown != text : !text.empty()) graph.SetHeaderText(text, line);
  }
}

void ShowPanes(TGraph& graph, const RecordedPlot& plot) {
  graph.CreatePanes(static_cast<int>(plot.panes.size()), false);
  for (std::size_t j = 0; j < plot.panes.size() && j < graph.panes.size(); ++j)
    FillPane(*graph.panes[j], plot.panes[j]);
}

}  // namespace

TGraph& ShowRecordedPlot(const RecordedPlot& plot) {
  auto graph = std::make_unique<TGraph>(nullptr, plot.kind, 1, false);
  ShowCaptions(*graph, plot);
  ShowPanes(*graph, plot);
  return KeepPlotWindow(std::move(graph));
}

TGraph* OpenRecordedPlot(RecordedPlot& plot, const std::function<bool(RecordedPlot&)>& build,
                         const PlotWindowPlace& place) {
  TGraph& graph = OpenPlotWindow(plot.kind, place);
  bool drawn = false;
  ComputeWithGauge(graph, [&](const PlotProgress&) {
    // The window follows the plot as it is built: captions, and the gauge as the plot moves it.
    // The gauge shown for the computation stays until the plot hides one it showed itself.
    bool reporting = false;
    plot.watcher = [&graph, &reporting](const RecordedPlot& built) {
      ShowCaptions(graph, built);
      if (built.busy && !graph.busy) graph.ShowProgress();
      if (built.busy) graph.SetProgress(built.progress);
      // Hides only on the change from busy to idle: reports of idle, busy, busy, idle hide the
      // gauge once, at the fourth.
      if (reporting && !built.busy) graph.HideProgress();
      reporting = built.busy;
    };
    // The watcher refers to locals of this lambda, so it is removed on every way out, an exception
    // from build included.
    struct Unwatched {
      RecordedPlot& plot;
      ~Unwatched() { plot.watcher = nullptr; }
    } unwatched{plot};
    drawn = build(plot);
  });
  if (!drawn) {
    graph.CloseWindow();
    return nullptr;
  }
  ShowCaptions(graph, plot);
  ShowPanes(graph, plot);
  graph.Invalidate(true);
  return &graph;
}

TGraph* OpenRecordedPlot(const std::function<bool(RecordedPlot&)>& build, const PlotWindowPlace& place) {
  RecordedPlot plot;
  return OpenRecordedPlot(plot, build, place);
}
