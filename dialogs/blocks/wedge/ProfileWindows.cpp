#include "dialogs/blocks/wedge/ProfileWindows.h"

#include <QWidget>
#include <chrono>
#include <cmath>
#include <utility>

#include "plot/recording/RecordedPlot.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/RecordedPlotWindow.h"

namespace {

constexpr int kLegendBox = 1, kSimpleLine = 0;
constexpr int kCurvesScaleMode = 1;  // y from the curves, the top raised by the automatic margin

ProfileClock& Clock() {
  static ProfileClock clock;
  return clock;
}

// The window draws a pair of lines; a single mark (half-width 0) becomes a pair too close to
// tell apart.
WindowMarks MarksOf(const PlotMark& mark, double low, double high) {
  const double single = 1e-4 * std::abs(high - low);
  return {mark.halfWidth > 0 ? mark.halfWidth : single, mark.centre};
}

RecordedPane RecordedPaneOf(const PlotPane& pane) {
  RecordedPane recorded;
  const auto& f = pane.frame;
  recorded.SetFrameAndRanges(f[0], f[1], f[2], f[3], kCurvesScaleMode, pane.xLow, pane.xHigh, pane.yLow, pane.yHigh,
                             0, 1, 0);
  for (const PlotCurve& curve : pane.curves) recorded.curves.push_back({curve.name, 1.0, curve.x, curve.y});
  recorded.drawing = {kLegendBox, 1, kSimpleLine, 0};
  recorded.SetAxisTitles(pane.xTitle, pane.yTitle);
  recorded.SetSubtitle(pane.subtitle);
  // A pane shows one pair of marks in each direction.
  if (!pane.xMarks.empty()) recorded.xMarks = MarksOf(pane.xMarks.front(), pane.xLow, pane.xHigh);
  if (!pane.yMarks.empty()) recorded.yMarks = MarksOf(pane.yMarks.front(), pane.yLow, pane.yHigh);
  return recorded;
}

}  // namespace

TGraph& OpenProfilePlotWindow(const PlotDescription& plot) {
  RecordedPlot recorded;
  recorded.SetTitle(plot.title);
  for (int line = 0; line < 3; ++line) recorded.SetHeaderText(plot.header[static_cast<std::size_t>(line)], line);
  for (const PlotPane& pane : plot.panes) recorded.panes.push_back(RecordedPaneOf(pane));
  TGraph& window = ShowRecordedPlot(recorded);
  if (plot.maximised) window.GetWidget()->showMaximized();
  return window;
}

ProfileClock SetProfileClock(ProfileClock clock) { return std::exchange(Clock(), std::move(clock)); }

std::tm ProfileTimeNow() {
  if (Clock()) return Clock()();
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
